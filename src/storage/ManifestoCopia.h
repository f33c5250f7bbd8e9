#pragma once
// The manifest of a backup archive (MANIFEST.txt) and the rules for the paths a backup may hold. The same rules
// decide what a backup takes from the data folder and what a restore accepts from an archive, so that every copy
// made can be restored and nothing else can.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What a path relative to the data folder is, for a backup.
enum class TipoFileDati
{
    Nessuno,      // not a data file: never copied, never restored
    ArchivioSoci, // Soci.pro
    Registro,     // <name>.lib
    Altro,        // Libro_Soci.ini, unins000.dll, the files under Schedario/ and Documenti_Allegati/
};

// The kind of data file a relative path ("Schedario/Socio_1.jpg") names; Nessuno for anything else, a path that
// MotivoPercorsoNonAmmesso refuses included.
TipoFileDati TipoFile(const QString& percorso);

// Empty when the relative path can be stored in a backup and written back on this system: not empty, no leading
// "/", no "\", no empty, "." or ".." part, no control characters, each part at most 255 bytes in UTF-8.
// Otherwise why not, in Italian.
QString MotivoPercorsoNonAmmesso(const QString& percorso);

// The bytes of one record of a record file; 0 for a file of another kind.
int DimensioneRecord(TipoFileDati tipo);

struct VoceManifesto
{
    QString percorso; // relative, "/" between the parts
    qint64 dimensione = 0;
    QByteArray sha256;    // 64 lower-case hexadecimal digits
    QDateTime modificato; // UTC, milliseconds
};

struct ManifestoCopia
{
    static inline const QString NomeFile = QStringLiteral("MANIFEST.txt");
    // Larger manifests are refused unread: 200,000 cards with a photo each stay far below.
    static constexpr qint64 DimensioneMassima = 64 << 20;

    QString versione;
    QDateTime data; // local time of the copy, to the second
    bool automatica = false;
    QList<VoceManifesto> file;

    // Counted from the entries: cards of Soci.pro, registers, pages of all registers, bytes of all files.
    int Schede() const;
    int Registri() const;
    qint64 Pagine() const;
    qint64 TotaleByte() const;

    // The text of MANIFEST.txt (UTF-8): a header of "Chiave: valore" lines, a blank line, a line naming the
    // columns, then one line per file: SHA-256, bytes, modification time, path, separated by tabs.
    QByteArray Testo() const;
    // Reads a manifest back. Nothing when the text is not a manifest, names a path twice or a path no copy may
    // hold, gives a record file a size that is not a whole number of records, or has counts and totals that
    // disagree with its entries; `errore` then says why, in Italian.
    static std::optional<ManifestoCopia> Leggi(const QByteArray& testo, QString* errore = nullptr);
};
