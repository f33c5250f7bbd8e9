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

// Where Libro_Soci.ini keeps the frontispiece, and the association's name in it.
namespace ChiaviFrontespizio {
inline const QString Sezione = QStringLiteral("Frontespizio Registro");
inline const QString Associazione = QStringLiteral("Denominazione Associazione");
} // namespace ChiaviFrontespizio

// The data folder with its trailing separator: the one chosen at start (ImpostaCartellaProgramma), or, when
// none was chosen (tools, tests that do not need one), the executable's folder.
QString CartellaProgramma();
// Points the program at its data folder (at start, after a change, in tests); an empty text drops the choice.
void ImpostaCartellaProgramma(const QString& cartella);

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
