/*
 * Reads, checks and writes the access password kept in an INI file, always in normalised form.
 * Both the stored and the typed text go through `NormalizzaPassword`, so comparisons ignore the
 * case of a–z and any surrounding blanks.
 */
#include "ArchivioPassword.h"

#include "Codifica.h"
#include "Crypt.h"
#include "IniFile.h"
#include "Percorsi.h"

QString PercorsoArchivioPassword()
{
    return PercorsoDati(NomiFile::Password);
}

QString NormalizzaPassword(const QString& testo)
{
    QString maiuscolo = testo;
    for (QChar& c : maiuscolo)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    return Trim(maiuscolo);
}

std::optional<QString> LeggiPassword()
{
    const auto decodificata =
        DecodificaPassword(readIniString(PercorsoArchivioPassword(), SezioneAccesso, ChiaveValore));
    if (!decodificata)
        return std::nullopt;
    return Trim(*decodificata);
}

EsitoVerifica VerificaPassword(const QString& digitata)
{
    const auto memorizzata = LeggiPassword();
    if (!memorizzata)
        return EsitoVerifica::ErroreLettura;
    // An empty stored password rejects every attempt instead of accepting an empty one.
    if (memorizzata->isEmpty())
        return EsitoVerifica::Errata;
    return *memorizzata == NormalizzaPassword(digitata) ? EsitoVerifica::Corretta : EsitoVerifica::Errata;
}

bool ScriviPassword(const QString& nuova)
{
    const QString password = NormalizzaPassword(nuova);
    if (!PasswordMemorizzabile(password))
        return false;
    return writeIniString(PercorsoArchivioPassword(), SezioneAccesso, ChiaveValore, CodificaPassword(password));
}

QByteArray ContenutoArchivioPassword(const QString& password)
{
    // Built by hand with CRLF line ends, as `[section]`, `key=value`.
    return '[' + SezioneAccesso.toLatin1() + "]\r\n" + ChiaveValore.toLatin1() + '=' +
           CodificaPassword(NormalizzaPassword(password)).toLatin1() + "\r\n";
}
