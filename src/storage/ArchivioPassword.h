#pragma once
// The password store: unins000.dll in the program folder, an INI file whose key "Valore" of section
// "Accesso" holds the scrambled access password (see Crypt.h).

#include <QByteArray>
#include <QString>
#include <optional>

inline const QString SezioneAccesso = QStringLiteral("Accesso");
inline const QString ChiaveValore = QStringLiteral("Valore");

// Program folder + unins000.dll.
QString PercorsoArchivioPassword();

// The form in which passwords are stored and compared: letters a-z upper-cased (no other character
// changes), then trimmed.
QString NormalizzaPassword(const QString& testo);

// The stored password, decoded and trimmed. Empty text when the file, section or key is missing (an empty
// password never matches a typed one, which is never empty); no value when the stored text is not hexadecimal.
std::optional<QString> LeggiPassword();

enum class EsitoVerifica
{
    Corretta,
    Errata,
    ErroreLettura
};
// Compares the normalised typed text with the stored password.
EsitoVerifica VerificaPassword(const QString& digitata);

// Stores NormalizzaPassword(nuova), creating file, section and key when missing and keeping the rest of the
// file. False, with the store unchanged, when the normalised password is not PasswordMemorizzabile or the
// file cannot be written.
bool ScriviPassword(const QString& nuova);

// The whole content of a store that holds only the given password (normalised):
// "[Accesso]\r\nValore=<hex>\r\n".
QByteArray ContenutoArchivioPassword(const QString& password);
