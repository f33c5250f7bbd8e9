#pragma once
// The program folder and the names of the files and folders that live in it.
// Every data file is program folder + name; the working directory is never used.

#include <QString>

namespace NomiFile {
inline const QString ArchivioSoci = QStringLiteral("Soci.pro");
inline const QString CartellaFoto = QStringLiteral("Schedario");
inline const QString CartellaAllegati = QStringLiteral("Documenti_Allegati");
inline const QString EstensioneRegistro = QStringLiteral(".lib");
inline const QString Impostazioni = QStringLiteral("Libro_Soci.ini");
inline const QString Password = QStringLiteral("unins000.dll");
inline const QString Esportazione = QStringLiteral("Soci.xls");
inline const QString Guida = QStringLiteral("Guida.pdf");
} // namespace NomiFile

// The executable's folder with its trailing separator.
QString CartellaProgramma();
// Tests point the program at another folder; an empty text goes back to the executable's folder.
void ImpostaCartellaProgramma(const QString& cartella);

// Program folder + name.
QString PercorsoDati(const QString& nome);

// Schedario/Socio_<position>.jpg; the folder is created when missing. Blanks in the position are dropped.
QString PercorsoFotoSocio(const QString& posizione);

// True for a name that can only be a file directly inside a folder: not empty after trimming,
// no path separator, not "." or "..", no control characters.
bool NomeFileSemplice(const QString& nome);

// Documenti_Allegati/<name>; empty when the name is not a bare file name.
QString PercorsoAllegato(const QString& nomeFile);
