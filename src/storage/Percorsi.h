#pragma once
// Where every file is: NomiFile, the names of the files and folders that live in the data folder; the data folder
// itself and where the program's own files are; and the paths built from them (data files, member photos,
// attachments). Every data file is data folder + name; the working directory is never used.

#include <QString>
#include <functional>

namespace NomiFile {
inline const QString ArchivioSoci = QStringLiteral("Soci.pro");
inline const QString CartellaFoto = QStringLiteral("Schedario");
inline const QString CartellaAllegati = QStringLiteral("Documenti_Allegati");
inline const QString EstensioneRegistro = QStringLiteral(".lib");
inline const QString Impostazioni = QStringLiteral("Libro_Soci.ini");
inline const QString Password = QStringLiteral("unins000.dll");
inline const QString Esportazione = QStringLiteral("Soci.xls");
inline const QString Guida = QStringLiteral("Guida.pdf");
// The first-access password store as the build leaves it beside the executable: under its own name there it
// would make the build folder look like a portable data folder. Installed, it is share/quirvane/unins000.dll.
inline const QString ModelloPassword = QStringLiteral("unins000.dll.modello");
} // namespace NomiFile

// The data folder with its trailing separator: the one chosen at start (ImpostaCartellaProgramma), or, when
// none was chosen (tools, tests that do not need one), the executable's folder.
QString CartellaProgramma();
// Points the program at its data folder (at start, after a change, in tests); an empty text drops the choice.
// A private folder (the default ~/Quirvane) is the user's alone: from here on every folder and file the program
// creates gets owner-only permissions (0700, 0600), whichever writer creates it, because the process's file
// creation mask becomes 077. Any other folder (given at start, chosen by the user: perhaps a share of several
// workstations) keeps its own permissions, and new files follow the mask the program was started with.
void ImpostaCartellaProgramma(const QString& cartella, bool privata = false);
bool CartellaProgrammaPrivata();
// The permissions of a folder or file created for a data folder that is not (yet) the one in use, where the mask
// of the folder in use would be wrong: 0700 and 0600 for a private one, otherwise 0777 and 0666 less the mask the
// program was started with.
unsigned PermessiNuovaCartella(bool privata);
unsigned PermessiNuovoFile(bool privata);

// The running executable's folder with its trailing separator.
QString CartellaEseguibile();

// A file that comes with the program (Guida.pdf, the first-access store): <exe>/../share/quirvane/<name> once
// installed, otherwise <exe>/<name> as in a build or a portable folder. When neither exists, the installed
// path, so that a caller reports a missing file by its proper place.
QString FileProgramma(const QString& nome);
// Tests put the program's own files in a folder of theirs; an empty text goes back to the executable's.
void ImpostaCartellaFileProgramma(const QString& cartella);

// Data folder + name.
QString PercorsoDati(const QString& nome);

// Schedario/Socio_<position>.jpg; the folder is created when missing. Blanks in the position are dropped.
QString PercorsoFotoSocio(const QString& posizione);

// True for a name that can only be a file directly inside a folder: not empty after trimming,
// no path separator, not "." or "..", no control characters.
bool NomeFileSemplice(const QString& nome);

// Documenti_Allegati/<name>; empty when the name is not a bare file name.
QString PercorsoAllegato(const QString& nomeFile);

// Bytes of the attachment name fields (File01..03) of a member card and of a register page.
inline constexpr int CapacitaNomeAllegato = 250;

// The name under which a picked file is copied into Documenti_Allegati, such that the card's field holds it
// exactly: trimmed, characters Windows-1252 cannot hold as "_", the base name shortened (the extension kept) to
// `capacita` bytes. A name that needed none of this comes back as it is. An adapted name taken by another file
// (`occupato`) gets " (2)", " (3)"... before the extension.
QString NomeAllegato(const QString& nome, int capacita, const std::function<bool(const QString&)>& occupato);
