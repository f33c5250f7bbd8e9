#pragma once
// Which folder holds the data. In order: --cartella on the command line, the variable QUIRVANE_CARTELLA, the
// executable's own folder when it already holds a password store and can be written (a portable copy), the
// folder the user chose in the program, and ~/Quirvane. A folder that cannot be used stops the start: the
// program never falls back silently to another folder, where the user would find an empty archive.

#include <QString>

namespace SceltaCartella {

enum class Origine
{
    RigaDiComando,
    Variabile,
    Programma,
    Utente,
    Predefinita
};
// "indicata sulla riga di comando", "indicata dalla variabile QUIRVANE_CARTELLA", "cartella del programma",
// "scelta dall'utente", "cartella predefinita".
QString DescrizioneOrigine(Origine origine);

inline const QString Variabile = QStringLiteral("QUIRVANE_CARTELLA");
inline const QString NomePredefinito = QStringLiteral("Quirvane");

// Everything the choice depends on; empty texts are sources that are absent.
struct Fonti
{
    QString rigaDiComando;
    QString variabile;
    QString cartellaEseguibile;
    QString sceltaUtente;
    QString home;
    // Relative paths on the command line or in the variable are taken from here, as a shell user means them.
    QString cartellaLavoro;
};

struct Esito
{
    // Absolute and clean, without trailing separator.
    QString cartella;
    Origine origine = Origine::Predefinita;
    // Why the folder cannot be used, in Italian; empty when it can.
    QString errore;
    bool valida() const { return errore.isEmpty(); }
};

// The sources of this process: the given command-line value, the environment, the executable, the choice
// remembered for this user and the home folder.
Fonti FontiCorrenti(const QString& rigaDiComando);

// Picks the folder and makes it ready: created when missing (except a remembered choice, which may be a network
// folder or a removable disk that is not there now) and tried with a real write.
Esito Risolvi(const Fonti& fonti);

// A folder the user picks in the program: created when missing (a name typed in the folder dialog), then tried
// with a real write.
Esito PreparaScelta(const QString& cartella);

// Empty when a file can be created in the folder; otherwise why not, in Italian. Nothing is left behind.
QString MotivoNonScrivibile(const QString& cartella);

// The first-access password store that comes with the program (share/quirvane/unins000.dll installed, the
// template beside the executable in a build); empty when there is none.
QString ModelloArchivioPassword();
// Copies the first-access store into the folder when it has no store; an existing store is never touched.
// False when a copy was needed and could not be made.
bool PreparaArchivioPassword(const QString& cartella);

// The folder in use and how it was chosen.
void Applica(const Esito& esito);
Origine OrigineAttuale();
// A folder given at start (command line, variable) or a portable copy's own folder cannot be changed from
// the program: the next start would use it again. Empty when it can be changed, otherwise why not.
QString MotivoBlocco();

// The user's choice, remembered in the user's configuration folder.
QString SceltaRicordata();
bool RicordaScelta(const QString& cartella);

// The start: resolves the folder for the given command-line value (empty: none), shows an error naming the
// folder and the reason when it cannot be used, puts the first-access store in place. False: the program ends
// with exit code 2.
bool Avvia(const QString& rigaDiComando);

// What a folder holds: whole cards of Soci.pro (-1 when there is no Soci.pro) and registers.
int NumeroSchede(const QString& cartella);
int NumeroRegistri(const QString& cartella);

} // namespace SceltaCartella
