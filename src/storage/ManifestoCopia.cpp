/*
 * Writes and parses the backup manifest and decides which relative paths count as data files.
 * TipoFile runs MotivoPercorsoNonAmmesso first, so a refused path is always Nessuno, and then
 * matches a top-level name or the first folder; DimensioneRecord gives the record size for the two
 * record kinds. Testo derives the header counts from the entries through Schede, Registri, Pagine
 * and TotaleByte. Leggi parses the header, checks each entry line, then recomputes those same
 * counts and refuses the text when any of them differs, so a manifest reads back only when it
 * agrees with itself.
 */
#include "ManifestoCopia.h"

#include "PaginaRegistro.h"
#include "Percorsi.h"
#include "SchedaSocio.h"

#include <QHash>
#include <QSet>

namespace {

// Leggi compares the first line with this byte for byte, after a trailing CR is removed.
const QByteArray kIntestazione = QByteArrayLiteral("Quirvane - copia di sicurezza dei dati");
// Must come right after the blank line; its four tab-separated columns match the four fields Leggi
// splits from each entry line.
const QByteArray kColonne = QByteArrayLiteral("SHA-256\tByte\tModificato (UTC)\tPercorso");
// No zone and no milliseconds: Data is written and read back in this form, so a copy's time keeps
// only whole seconds.
const QString kFormatoData = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Longest part of a path most file systems hold, in bytes.
constexpr int kParteMassima = 255;
// The limit for the whole path in UTF-8 bytes, checked before the path is split into parts.
constexpr int kPercorsoMassimo = 4000;
// No data file comes near a terabyte; the cap keeps every sum of sizes far from overflowing.
constexpr qint64 kFileMassimo = qint64(1) << 40;

// Testo writes these keys and Leggi looks them up. Renaming one makes every manifest already
// written fail with an incomplete header.
const char* const kVersione = "Versione del programma";
const char* const kData = "Data";
const char* const kTipo = "Tipo";
const char* const kSchede = "Schede";
const char* const kRegistri = "Registri";
const char* const kPagine = "Pagine dei registri";
const char* const kFile = "File";
const char* const kByte = "Byte";

// Only lower-case digits pass, so a digest written in upper case is refused. An empty text passes,
// so Leggi checks the length of 64 before this.
bool Esadecimale(const QByteArray& testo)
{
    for (char c : testo)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// A count as the manifest writes it: digits only, no sign, no blanks.
std::optional<qint64> Numero(const QByteArray& testo)
{
    // At most 18 digits keeps toLongLong inside qint64, whose largest value has 19 digits. Leading
    // zeros are accepted: "007" gives 7.
    if (testo.isEmpty() || testo.size() > 18)
        return std::nullopt;
    for (char c : testo)
        if (c < '0' || c > '9')
            return std::nullopt;
    return testo.toLongLong();
}

// Sets the message only when a sink is given, and yields nothing, so each refusal in Leggi is a
// single return.
std::optional<ManifestoCopia> Rifiuta(QString* errore, const QString& motivo)
{
    if (errore)
        *errore = motivo;
    return std::nullopt;
}

} // namespace

QString MotivoPercorsoNonAmmesso(const QString& percorso)
{
    // The order of the checks decides which reason is reported: "/a/../b" is refused as absolute,
    // not for its "..".
    if (percorso.isEmpty())
        return QStringLiteral("il percorso è vuoto");
    if (percorso.startsWith(u'/'))
        return QStringLiteral("è un percorso assoluto");
    if (percorso.contains(u'\\'))
        return QStringLiteral("contiene il carattere \\");
    // The replacement character is refused as well, because Leggi's fromUtf8 puts it in place of
    // bytes that are not valid UTF-8.
    for (QChar c : percorso)
        if (c.unicode() < 32 || c.unicode() == 127 || c == QChar::ReplacementCharacter || c.isNonCharacter())
            return QStringLiteral("contiene caratteri non ammessi");
    if (percorso.toUtf8().size() > kPercorsoMassimo)
        return QStringLiteral("è troppo lungo");
    // Splitting "a//b" or "a/" yields an empty part, which is refused here.
    for (const QString& parte : percorso.split(u'/')) {
        if (parte.isEmpty() || parte == u"." || parte == u"..")
            return QStringLiteral("contiene una parte vuota, \".\" o \"..\"");
        if (parte.toUtf8().size() > kParteMassima)
            return QStringLiteral("contiene un nome troppo lungo");
    }
    return QString();
}

TipoFileDati TipoFile(const QString& percorso)
{
    if (!MotivoPercorsoNonAmmesso(percorso).isEmpty())
        return TipoFileDati::Nessuno;
    // A path without a slash is a top-level file. Otherwise only the first folder is looked at, so
    // "Schedario/x/y.jpg" is Altro too.
    const qsizetype barra = percorso.indexOf(u'/');
    if (barra < 0) {
        if (percorso == NomiFile::ArchivioSoci)
            return TipoFileDati::ArchivioSoci;
        // Registers are found by their extension in any case, as the register list finds them.
        if (percorso.size() > NomiFile::EstensioneRegistro.size() &&
            percorso.endsWith(NomiFile::EstensioneRegistro, Qt::CaseInsensitive))
            return TipoFileDati::Registro;
        if (percorso == NomiFile::Impostazioni || percorso == NomiFile::Password)
            return TipoFileDati::Altro;
        return TipoFileDati::Nessuno;
    }
    const QString cartella = percorso.left(barra);
    if (cartella == NomiFile::CartellaFoto || cartella == NomiFile::CartellaAllegati)
        return TipoFileDati::Altro;
    return TipoFileDati::Nessuno;
}

// Leggi skips its whole-record check when this returns 0.
int DimensioneRecord(TipoFileDati tipo)
{
    switch (tipo) {
    case TipoFileDati::ArchivioSoci:
        return TSchedaSocio::Dimensione;
    case TipoFileDati::Registro:
        return TPaginaRegistro::Dimensione;
    case TipoFileDati::Nessuno:
    case TipoFileDati::Altro:
        break;
    }
    return 0;
}

// Takes the first ArchivioSoci entry. Leggi refuses duplicate paths, and only the exact archive
// name matches, so at most one entry counts.
int ManifestoCopia::Schede() const
{
    for (const VoceManifesto& v : file)
        if (TipoFile(v.percorso) == TipoFileDati::ArchivioSoci)
            return int(v.dimensione / TSchedaSocio::Dimensione);
    return 0;
}

int ManifestoCopia::Registri() const
{
    int n = 0;
    for (const VoceManifesto& v : file)
        if (TipoFile(v.percorso) == TipoFileDati::Registro)
            ++n;
    return n;
}

// Sums the pages of every register entry. Leggi has already checked that each size is a whole
// number of pages, so the division drops nothing.
qint64 ManifestoCopia::Pagine() const
{
    qint64 n = 0;
    for (const VoceManifesto& v : file)
        if (TipoFile(v.percorso) == TipoFileDati::Registro)
            n += v.dimensione / TPaginaRegistro::Dimensione;
    return n;
}

qint64 ManifestoCopia::TotaleByte() const
{
    qint64 totale = 0;
    for (const VoceManifesto& v : file)
        totale += v.dimensione;
    return totale;
}

// The totals come from the same functions that Leggi uses to check them, so they always agree with
// the entries written below.
QByteArray ManifestoCopia::Testo() const
{
    QByteArray t;
    const auto riga = [&t](const char* chiave, const QByteArray& valore) {
        t += chiave;
        t += ": ";
        t += valore;
        t += '\n';
    };
    t += kIntestazione + '\n';
    riga(kVersione, versione.toUtf8());
    riga(kData, data.toString(kFormatoData).toUtf8());
    riga(kTipo, automatica ? "automatica" : "manuale");
    riga(kSchede, QByteArray::number(Schede()));
    riga(kRegistri, QByteArray::number(Registri()));
    riga(kPagine, QByteArray::number(Pagine()));
    riga(kFile, QByteArray::number(file.size()));
    riga(kByte, QByteArray::number(TotaleByte()));
    t += '\n';
    t += kColonne + '\n';
    for (const VoceManifesto& v : file) {
        // One line per entry, in list order. A path that passed MotivoPercorsoNonAmmesso holds no
        // tab or newline, so it cannot break the columns.
        t += v.sha256 + '\t' + QByteArray::number(v.dimensione) + '\t' +
             v.modificato.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '\t' + v.percorso.toUtf8() + '\n';
    }
    return t;
}

std::optional<ManifestoCopia> ManifestoCopia::Leggi(const QByteArray& testo, QString* errore)
{
    // The size is checked before splitting, so an oversized text is never split into lines.
    if (testo.size() > DimensioneMassima)
        return Rifiuta(errore, QStringLiteral("il manifesto è troppo grande"));
    // Removing the CRs lets a manifest saved with CR LF line ends read the same. Only one trailing
    // empty line is removed: the one left by the final newline that Testo writes.
    QList<QByteArray> righe = testo.split('\n');
    for (QByteArray& r : righe)
        if (r.endsWith('\r'))
            r.chop(1);
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    if (righe.isEmpty() || righe.first() != kIntestazione)
        return Rifiuta(errore, QStringLiteral("il manifesto non è quello di una copia di sicurezza di Quirvane"));

    // The header, up to the blank line.
    QHash<QByteArray, QByteArray> valori;
    qsizetype i = 1;
    // The header ends at the first empty line. Each line needs a non-empty key before ": ", and a
    // repeated key is refused. Unknown keys are kept but never read.
    for (; i < righe.size() && !righe.at(i).isEmpty(); ++i) {
        const QByteArray& r = righe.at(i);
        const qsizetype separatore = r.indexOf(": ");
        if (separatore <= 0 || valori.contains(r.left(separatore)))
            return Rifiuta(errore, QStringLiteral("l'intestazione del manifesto è illeggibile"));
        valori.insert(r.left(separatore), r.mid(separatore + 2));
    }
    // A missing key gives an empty value, which Numero refuses, so the header is then reported as
    // incomplete.
    const auto numero = [&valori](const char* chiave) { return Numero(valori.value(chiave)); };

    ManifestoCopia m;
    m.versione = QString::fromUtf8(valori.value(kVersione));
    m.data = QDateTime::fromString(QString::fromUtf8(valori.value(kData)), kFormatoData);
    const QByteArray tipo = valori.value(kTipo);
    m.automatica = tipo == "automatica";
    const auto schede = numero(kSchede), registri = numero(kRegistri), pagine = numero(kPagine);
    const auto quanti = numero(kFile), byte = numero(kByte);
    // The type must be exactly "manuale" or "automatica"; any other value or a date that fails to
    // parse counts as an incomplete header.
    if (!m.data.isValid() || (tipo != "manuale" && !m.automatica) || !schede || !registri || !pagine || !quanti ||
        !byte)
        return Rifiuta(errore, QStringLiteral("l'intestazione del manifesto è incompleta"));
    // If the header ran to the end of the text, i now points past the last line, and the check
    // below reports that no files are listed.
    ++i; // past the blank line
    if (i >= righe.size() || righe.at(i) != kColonne)
        return Rifiuta(errore, QStringLiteral("il manifesto non elenca i file"));

    QSet<QString> visti;
    for (++i; i < righe.size(); ++i) {
        const QList<QByteArray> campi = righe.at(i).split('\t');
        if (campi.size() != 4)
            return Rifiuta(errore, QStringLiteral("la riga %1 del manifesto è illeggibile").arg(i + 1));
        VoceManifesto v;
        v.sha256 = campi.at(0);
        const auto dimensione = Numero(campi.at(1));
        v.modificato = QDateTime::fromString(QString::fromUtf8(campi.at(2)), Qt::ISODateWithMs);
        v.percorso = QString::fromUtf8(campi.at(3));
        // fromUtf8 replaces invalid bytes, so comparing the re-encoded path with the raw field
        // refuses any path that is not valid UTF-8.
        if (v.sha256.size() != 64 || !Esadecimale(v.sha256) || !dimensione || *dimensione > kFileMassimo ||
            !v.modificato.isValid() || v.percorso.toUtf8() != campi.at(3))
            return Rifiuta(errore, QStringLiteral("la riga %1 del manifesto è illeggibile").arg(i + 1));
        v.dimensione = *dimensione;
        const TipoFileDati tipoFile = TipoFile(v.percorso);
        // A refused path reports its own reason; a well-formed path outside the data files is
        // reported as "non è un file di dati".
        if (tipoFile == TipoFileDati::Nessuno) {
            const QString motivo = MotivoPercorsoNonAmmesso(v.percorso);
            return Rifiuta(errore,
                           QStringLiteral("il manifesto elenca il percorso non ammesso \"%1\" (%2)")
                               .arg(v.percorso, motivo.isEmpty() ? QStringLiteral("non è un file di dati") : motivo));
        }
        // The comparison is case-sensitive, so two register names that differ only in case are
        // both accepted.
        if (visti.contains(v.percorso))
            return Rifiuta(errore, QStringLiteral("il manifesto elenca due volte \"%1\"").arg(v.percorso));
        visti.insert(v.percorso);
        // For example, a register whose size is three pages plus one byte is refused here. Files
        // of other kinds have a record size of 0 and skip this check.
        if (const int record = DimensioneRecord(tipoFile); record > 0 && v.dimensione % record != 0)
            return Rifiuta(errore,
                           QStringLiteral("\"%1\" non contiene un numero intero di schede o pagine").arg(v.percorso));
        m.file.append(v);
    }
    // The header's counts must equal those recomputed from the entries just read, so an entry that
    // was added, dropped or resized without updating the header is refused.
    if (m.file.size() != *quanti || m.TotaleByte() != *byte || m.Schede() != *schede || m.Registri() != *registri ||
        m.Pagine() != *pagine)
        return Rifiuta(errore, QStringLiteral("i totali del manifesto non corrispondono ai file elencati"));
    return m;
}
