/*
 * Turns the bytes of a spreadsheet file into rows of cell texts and hands them one at a time to a
 * VisitaRiga callback, which returns false to stop the reading. The file can be CSV, an HTML
 * table, or an XLSX or ODS zip package. RiconosciFoglio picks the format from the first bytes and
 * LeggiFoglio calls the matching reader. The zip readers stream their XML through XmlZip and
 * gather each row in a RigaInCostruzione, while CSV and HTML work on the whole text decoded by
 * TestoCsv or TestoHtml. Only the first sheet or table is read, and numbers, dates and booleans
 * become texts through NumeroInCella, DataIso and Booleano.
 */
#include "LetturaFogli.h"

#include "Codifica.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <zip.h>

namespace {

// A sheet of Excel or Calc has at most this many columns; cells beyond are not read.
constexpr int ColonneMassime = 16384;
// Rows a repeated row of an OpenDocument sheet stands for, at most.
constexpr qint64 RigheMassime = 1 << 20;
// Bytes handed to the XML reader at a time.
constexpr zip_uint64_t BloccoXml = 1 << 20;

// User-facing messages returned in place of the empty string that means success; kDanneggiato
// covers both a package that cannot be opened and XML that breaks off or is malformed.
const QString kDanneggiato =
    QStringLiteral("Il file è danneggiato o non è un foglio di calcolo: non è stato possibile leggerlo.");
const QString kSenzaFoglio = QStringLiteral("Il file non contiene nessun foglio di lavoro.");
const QString kXlsBinario =
    QStringLiteral("Il file è una cartella di lavoro di Excel 97-2003, che il programma non può leggere. Salvarlo dal "
                   "proprio foglio di calcolo nel formato .xlsx, .ods o .csv e importare quel file.");

// The texts every boolean cell becomes: ODS boolean-value cells and XLSX cells of type b both go
// through here.
QString Booleano(bool valore)
{
    return valore ? QStringLiteral("VERO") : QStringLiteral("FALSO");
}

// A date or date and time written yyyy-mm-dd[Thh:mm:ss] as dd/mm/yyyy; the text itself when it is no such date.
QString DataIso(const QString& testo)
{
    // Only the first ten characters are parsed, so a time part is dropped rather than shown.
    const QDate data = QDate::fromString(testo.left(10), Qt::ISODate);
    return data.isValid() && testo.size() >= 10 ? data.toString(QStringLiteral("dd/MM/yyyy")) : testo;
}

// The value of an attribute by its local name, whatever its prefix.
QStringView Attributo(const QXmlStreamReader& xml, QLatin1StringView nome)
{
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == nome)
            return a.value();
    return {};
}

// ---- CSV ----

bool ComeFormula(QChar c)
{
    // LeggiCsv strips a cell's leading apostrophe only when one of these follows it, so '=1 reads
    // back as =1 while 'abc keeps its apostrophe.
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// ---- zip packages ----

struct ChiudiZip
{
    // zip_discard closes the archive without writing anything back, which fits packages opened
    // read-only.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ChiudiFileZip
{
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Zip = std::unique_ptr<zip_t, ChiudiZip>;
using FileZip = std::unique_ptr<zip_file_t, ChiudiFileZip>;

// The source reads straight from the bytes of contenuto without owning them (freep 0), so the
// QByteArray must outlive the returned Zip; LeggiFoglio's caller holds it for the whole read.
Zip ApriZip(const QByteArray& contenuto)
{
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* sorgente =
        zip_source_buffer_create(contenuto.constData(), zip_uint64_t(contenuto.size()), 0, &errore);
    zip_error_fini(&errore);
    if (!sorgente)
        return nullptr;
    zip_error_init(&errore);
    zip_t* z = zip_open_from_source(sorgente, ZIP_RDONLY, &errore);
    zip_error_fini(&errore);
    // When opening fails the source still belongs to this code and is freed here; on success the
    // archive takes it over and zip_discard releases it.
    if (!z) {
        zip_source_free(sorgente);
        return nullptr;
    }
    return Zip(z);
}

bool HaVoce(zip_t* z, const char* nome)
{
    // Exact lookup of an entry name, with no flags.
    return zip_name_locate(z, nome, 0) >= 0;
}

// An XML entry of the package read piece by piece: the whole of a large sheet is never in memory.
class XmlZip
{
public:
    // The entry name is passed as UTF-8. When the entry is missing, m_file stays null and aperto()
    // is false, yet prossimo can still be called and returns Invalid at once.
    XmlZip(zip_t* z, const QString& nome)
    {
        m_file.reset(zip_fopen(z, nome.toUtf8().constData(), 0));
        m_blocco.resize(BloccoXml);
    }
    bool aperto() const { return bool(m_file); }
    QXmlStreamReader xml;

    // Feeds the reader one block of the entry whenever it runs out of data, so a
    // PrematureEndOfDocumentError counts as an error only once zip_fread has returned 0 and
    // m_finito is set. A zip read error is raised as an XML error, so fallito() reports it too.
    QXmlStreamReader::TokenType prossimo()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t != QXmlStreamReader::Invalid || xml.error() != QXmlStreamReader::PrematureEndOfDocumentError ||
                m_finito || !m_file)
                return t;
            const zip_int64_t letti = zip_fread(m_file.get(), m_blocco.data(), BloccoXml);
            if (letti < 0) {
                xml.raiseError(QStringLiteral("zip"));
                return QXmlStreamReader::Invalid;
            }
            if (letti == 0)
                m_finito = true;
            else
                xml.addData(QByteArray(m_blocco.data(), qsizetype(letti)));
        }
    }
    // The text of the current element and every element inside it.
    QString testo()
    {
        QString t;
        // Must be called right after a StartElement: depth starts at 1 and the matching EndElement
        // is consumed, so the caller's loop goes on after the element. On Invalid the text read so
        // far is returned.
        for (int profondita = 1; profondita > 0;) {
            const QXmlStreamReader::TokenType k = prossimo();
            if (k == QXmlStreamReader::StartElement)
                ++profondita;
            else if (k == QXmlStreamReader::EndElement)
                --profondita;
            else if (k == QXmlStreamReader::Characters)
                t += xml.text();
            else if (k == QXmlStreamReader::Invalid)
                break;
        }
        return t;
    }
    bool fallito() const { return xml.hasError(); }

private:
    FileZip m_file;
    std::vector<char> m_blocco;
    bool m_finito = false;
};

// The cells of a row being read: empty cells before a full one are added only when it comes, so that a row
// repeated empty to the sheet's last column costs nothing.
class RigaInCostruzione
{
public:
    // A cell is kept only if its column is in range, comes after every column already stored and
    // has text, so of out-of-order or repeated columns the first one counts. Example: on an empty
    // row poni(3, "x") gives "", "", "", "x", and a later poni(2, "y") is ignored.
    void poni(int colonna, const QString& testo)
    {
        if (colonna < 0 || colonna >= ColonneMassime || colonna < m_celle.size() || testo.isEmpty())
            return;
        while (m_celle.size() < colonna)
            m_celle.append(QString());
        m_celle.append(testo);
    }
    int colonne() const { return int(m_celle.size()); }
    bool vuota() const { return m_celle.isEmpty(); }
    const QStringList& celle() const { return m_celle; }
    void svuota() { m_celle.clear(); }

private:
    QStringList m_celle;
};

// ---- XLSX ----

int ColonnaDaRiferimento(QStringView riferimento)
{
    // Reads the leading letters of a reference such as B12 as a base-26 number with A=1, so B
    // gives 2 and AA gives 27, returned zero-based as 1 and 26. No leading letter, a letter
    // outside A to Z, or a column past ColonneMassime gives -1.
    int colonna = 0;
    qsizetype i = 0;
    for (; i < riferimento.size() && riferimento[i].isLetter(); ++i) {
        const char16_t c = riferimento[i].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return -1;
        colonna = colonna * 26 + (c - u'A' + 1);
        // Checked at each letter so a long run of letters cannot overflow; XFD gives 16384, the
        // last column allowed.
        if (colonna > ColonneMassime)
            return -1;
    }
    return i == 0 ? -1 : colonna - 1;
}

// A custom format shows a date when a d or y appears outside quotes, escapes and brackets:
// dd/mm/yyyy is a date, [Red]0.00 and 0"d" are not. Formats with only h, m or s are not dates, so
// times are shown as numbers.
bool FormatoData(const QString& codice)
{
    // Quoted texts, escaped characters and bracketed parts (colours, locales, elapsed time) say nothing of dates.
    bool traVirgolette = false;
    int parentesi = 0;
    for (qsizetype i = 0; i < codice.size(); ++i) {
        const QChar c = codice.at(i);
        if (c == u'"')
            traVirgolette = !traVirgolette;
        else if (traVirgolette)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[')
            ++parentesi;
        else if (c == u']')
            parentesi = std::max(0, parentesi - 1);
        else if (parentesi == 0 && (c == u'd' || c == u'D' || c == u'y' || c == u'Y'))
            return true;
    }
    return false;
}

bool FormatoPredefinitoData(int id)
{
    // Built-in format ids treated as dates; StiliData uses this only when styles.xml defines no
    // numFmt with that id.
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// For each cell style (the s attribute), whether it shows a date.
std::vector<bool> StiliData(zip_t* z)
{
    // An index into the result is the position of an xf among the cellXfs children, which is what
    // a cell's s attribute refers to. propri is consulted as each xf is seen, so only numFmt
    // elements before cellXfs count, and xf elements of cellStyleXfs are skipped because inCellXfs
    // is set only by cellXfs. A missing styles.xml gives an empty vector, and then no cell is
    // shown as a date.
    std::vector<bool> stili;
    XmlZip x(z, QStringLiteral("xl/styles.xml"));
    if (!x.aperto())
        return stili;
    QHash<int, bool> propri;
    bool inCellXfs = false;
    for (;;) {
        const auto t = x.prossimo();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
            break;
        if (t == QXmlStreamReader::StartElement) {
            if (x.xml.name() == u"numFmt") {
                propri.insert(Attributo(x.xml, QLatin1StringView("numFmtId")).toInt(),
                              FormatoData(Attributo(x.xml, QLatin1StringView("formatCode")).toString()));
            } else if (x.xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && x.xml.name() == u"xf") {
                const int id = Attributo(x.xml, QLatin1StringView("numFmtId")).toInt();
                stili.push_back(propri.contains(id) ? propri.value(id) : FormatoPredefinitoData(id));
            }
        } else if (t == QXmlStreamReader::EndElement && x.xml.name() == u"cellXfs") {
            // Nothing after cellXfs is needed, so the rest of styles.xml is not read.
            break;
        }
    }
    return stili;
}

// The text of an <si> or <is> element: its <t> runs, leaving out the phonetic hints.
QString TestoRicco(XmlZip& x)
{
    // Called right after the start of <si> or <is>: each <t> is consumed whole by testo(), <rPh>
    // is read and discarded, and any other element such as a run only raises the depth, so the <t>
    // runs inside it are still found.
    QString testo;
    for (int profondita = 1; profondita > 0;) {
        const auto t = x.prossimo();
        if (t == QXmlStreamReader::Invalid)
            break;
        if (t == QXmlStreamReader::EndElement) {
            --profondita;
        } else if (t == QXmlStreamReader::StartElement) {
            if (x.xml.name() == u"t")
                testo += x.testo();
            else if (x.xml.name() == u"rPh")
                x.testo();
            else
                ++profondita;
        }
    }
    return testo;
}

// Where the first sheet is, from the workbook and its relationships; and whether dates count from 1904.
QString PrimoFoglioXlsx(zip_t* z, bool* sistema1904)
{
    // Only the first <sheet> is used. Its r:id is found under the local name id because Attributo
    // ignores prefixes, and sheetId has a different local name. workbookPr is checked on the way;
    // when it is absent, sistema1904 keeps the caller's value.
    QString id;
    {
        XmlZip x(z, QStringLiteral("xl/workbook.xml"));
        while (x.aperto()) {
            const auto t = x.prossimo();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
                break;
            if (t != QXmlStreamReader::StartElement)
                continue;
            if (x.xml.name() == u"workbookPr") {
                const QStringView v = Attributo(x.xml, QLatin1StringView("date1904"));
                *sistema1904 = v == u"1" || v == u"true";
            } else if (x.xml.name() == u"sheet") {
                id = Attributo(x.xml, QLatin1StringView("id")).toString();
                break;
            }
        }
    }
    if (!id.isEmpty()) {
        XmlZip x(z, QStringLiteral("xl/_rels/workbook.xml.rels"));
        while (x.aperto()) {
            const auto t = x.prossimo();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
                break;
            if (t == QXmlStreamReader::StartElement && x.xml.name() == u"Relationship" &&
                Attributo(x.xml, QLatin1StringView("Id")) == id) {
                const QString destinazione = Attributo(x.xml, QLatin1StringView("Target")).toString();
                // A Target starting with "/" is a path from the package root; otherwise it is
                // relative to xl/, so worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
                return destinazione.startsWith(u'/') ? destinazione.mid(1) : QStringLiteral("xl/") + destinazione;
            }
        }
    }
    // Used when the workbook names no sheet or no relationship matches; LeggiXlsx returns
    // kSenzaFoglio if this entry is missing too.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

QString LeggiXlsx(zip_t* z, const VisitaRiga& visita)
{
    // Styles and shared strings are read whole before the sheet because cells refer to them by
    // index; the sheet itself is streamed. A missing sharedStrings.xml leaves the list empty, and
    // a cell of type s then gets an empty text.
    bool sistema1904 = false;
    const QString foglio = PrimoFoglioXlsx(z, &sistema1904);
    const std::vector<bool> stiliData = StiliData(z);
    QStringList condivise;
    {
        XmlZip x(z, QStringLiteral("xl/sharedStrings.xml"));
        while (x.aperto()) {
            const auto t = x.prossimo();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
                break;
            if (t == QXmlStreamReader::StartElement && x.xml.name() == u"si")
                condivise.append(TestoRicco(x));
            else if (t == QXmlStreamReader::EndElement && x.xml.name() == u"sst")
                break;
        }
        // Malformed shared strings end the read before any row is handed on.
        if (x.fallito())
            return kDanneggiato;
    }

    XmlZip x(z, foglio);
    if (!x.aperto())
        return kSenzaFoglio;
    RigaInCostruzione riga;
    int prossimaColonna = 0;
    for (;;) {
        const auto t = x.prossimo();
        if (t == QXmlStreamReader::Invalid)
            return kDanneggiato;
        if (t == QXmlStreamReader::EndDocument)
            return QString();
        // A row is handed on at its end, and only if it holds at least one text; a visitor
        // returning false ends the read as a success.
        if (t == QXmlStreamReader::EndElement && x.xml.name() == u"row") {
            if (!riga.vuota() && !visita(riga.celle()))
                return QString();
            riga.svuota();
        } else if (t == QXmlStreamReader::EndElement && x.xml.name() == u"sheetData") {
            return QString();
        } else if (t == QXmlStreamReader::StartElement && x.xml.name() == u"row") {
            // Cells without an r attribute take the column after the previous cell of the same
            // row.
            prossimaColonna = 0;
        } else if (t == QXmlStreamReader::StartElement && x.xml.name() == u"c") {
            const QStringView riferimento = Attributo(x.xml, QLatin1StringView("r"));
            const int colonna = riferimento.isEmpty() ? prossimaColonna : ColonnaDaRiferimento(riferimento);
            // After an unreadable reference, the following cells without one are pushed past the
            // last column, so poni drops them.
            prossimaColonna = colonna < 0 ? ColonneMassime : colonna + 1;
            const QString tipo = Attributo(x.xml, QLatin1StringView("t")).toString();
            const int stile = Attributo(x.xml, QLatin1StringView("s")).toInt();
            QString valore, inlinea;
            bool haValore = false;
            // Reads the cell's children up to its own end: <v> gives the stored value, <is> an
            // inline string, and a formula or any other child is skipped whole.
            for (int profondita = 1; profondita > 0;) {
                const auto k = x.prossimo();
                if (k == QXmlStreamReader::Invalid)
                    return kDanneggiato;
                if (k == QXmlStreamReader::EndElement) {
                    --profondita;
                } else if (k == QXmlStreamReader::StartElement) {
                    if (x.xml.name() == u"v") {
                        valore = x.testo();
                        haValore = true;
                    } else if (x.xml.name() == u"is") {
                        inlinea = TestoRicco(x);
                    } else {
                        x.testo(); // a formula, or anything else: only the value counts
                    }
                }
            }
            QString testo;
            // The type t decides the text. inlineStr and s are strings, b gives VERO or FALSO, d
            // an ISO date, and str and e the value as stored. With no t the value is a number,
            // shown as a date when the cell's style is a date style. Example: t="s" with <v>3</v>
            // is the fourth shared string, and an index out of range gives an empty cell.
            if (tipo == u"inlineStr") {
                testo = inlinea;
            } else if (!haValore) {
                testo.clear();
            } else if (tipo == u"s") {
                bool ok = false;
                const int i = valore.trimmed().toInt(&ok);
                testo = ok && i >= 0 && i < condivise.size() ? condivise.at(i) : QString();
            } else if (tipo == u"b") {
                testo = Booleano(valore.trimmed() == u"1");
            } else if (tipo == u"d") {
                testo = DataIso(valore.trimmed());
            } else if (tipo == u"str" || tipo == u"e") {
                testo = valore;
            } else {
                bool ok = false;
                const double numero = valore.trimmed().toDouble(&ok);
                // A value that does not parse as a number is kept as written instead of being
                // dropped.
                if (!ok) {
                    testo = valore;
                } else if (stile >= 0 && stile < int(stiliData.size()) && stiliData[size_t(stile)]) {
                    const std::optional<QDate> data = DataDaSeriale(numero, sistema1904);
                    // A serial that DataDaSeriale refuses, such as day 60 or one below 1, is shown
                    // as the number itself.
                    testo = data ? data->toString(QStringLiteral("dd/MM/yyyy")) : NumeroInCella(numero);
                } else {
                    testo = NumeroInCella(numero);
                }
            }
            riga.poni(colonna, testo);
        }
    }
}

// ---- ODS ----

// The text of a <text:p> and what it holds: spaces counted by text:s, tabs, line breaks, spans and links.
QString TestoParagrafo(XmlZip& x)
{
    // Called right after the start of <text:p>; each start raises the depth and each end lowers
    // it, so spans and links only pass their text through. text:s adds c spaces, clamped to
    // 1..1000, so a missing c gives one space and c="3" gives three.
    QString testo;
    for (int profondita = 1; profondita > 0;) {
        const auto t = x.prossimo();
        if (t == QXmlStreamReader::Invalid)
            break;
        if (t == QXmlStreamReader::Characters) {
            testo += x.xml.text();
        } else if (t == QXmlStreamReader::EndElement) {
            --profondita;
        } else if (t == QXmlStreamReader::StartElement) {
            ++profondita;
            const QStringView nome = x.xml.name();
            if (nome == u"s") {
                const int quanti = Attributo(x.xml, QLatin1StringView("c")).toInt();
                testo += QString(std::clamp(quanti, 1, 1000), u' ');
            } else if (nome == u"tab") {
                testo += u'\t';
            } else if (nome == u"line-break") {
                testo += u'\n';
            } else if (nome == u"annotation" || nome == u"note") {
                // testo() consumes the element up to and including its end, which this loop never
                // sees, so the depth raised above is lowered here by hand.
                x.testo(); // a comment on the cell is not its content
                --profondita;
            }
        }
    }
    return testo;
}

QString LeggiOds(zip_t* z, const VisitaRiga& visita)
{
    // Only the first table of content.xml is read, and the read ends at that table's end; a
    // document with no table gives kSenzaFoglio. Cells carry no column reference, so colonna is
    // counted through number-columns-repeated, and covered cells of merged areas take their
    // columns as well.
    XmlZip x(z, QStringLiteral("content.xml"));
    if (!x.aperto())
        return kSenzaFoglio;
    bool nelFoglio = false;
    qint64 righeDate = 0;
    RigaInCostruzione riga;
    qint64 ripetizioniRiga = 1;
    qint64 colonna = 0;
    for (;;) {
        const auto t = x.prossimo();
        if (t == QXmlStreamReader::Invalid)
            return kDanneggiato;
        if (t == QXmlStreamReader::EndDocument)
            return nelFoglio ? QString() : kSenzaFoglio;
        const QStringView nome = x.xml.name();
        if (t == QXmlStreamReader::StartElement) {
            if (nome == u"table" && !nelFoglio) {
                nelFoglio = true;
            } else if (nelFoglio && nome == u"table-row") {
                riga.svuota();
                colonna = 0;
                bool ok = false;
                // A missing or unusable repeat count means the row appears once.
                ripetizioniRiga = Attributo(x.xml, QLatin1StringView("number-rows-repeated")).toLongLong(&ok);
                if (!ok || ripetizioniRiga < 1)
                    ripetizioniRiga = 1;
            } else if (nelFoglio && (nome == u"table-cell" || nome == u"covered-table-cell")) {
                bool ok = false;
                qint64 ripetizioni = Attributo(x.xml, QLatin1StringView("number-columns-repeated")).toLongLong(&ok);
                if (!ok || ripetizioni < 1)
                    ripetizioni = 1;
                const QStringView tipo = Attributo(x.xml, QLatin1StringView("value-type"));
                QString valore;
                // Numbers, percentages and currencies are taken from the value attribute rather
                // than from the displayed text; other types have no branch here and fall back to
                // the paragraphs.
                if (tipo == u"float" || tipo == u"percentage" || tipo == u"currency") {
                    bool numero = false;
                    const double v = Attributo(x.xml, QLatin1StringView("value")).toDouble(&numero);
                    if (numero)
                        valore = NumeroInCella(v);
                } else if (tipo == u"date") {
                    valore = DataIso(Attributo(x.xml, QLatin1StringView("date-value")).toString());
                } else if (tipo == u"boolean") {
                    const QStringView b = Attributo(x.xml, QLatin1StringView("boolean-value"));
                    valore = Booleano(b == u"true" || b == u"1");
                }
                // The paragraphs of the cell, one per line; they are the content of a text or a time.
                QStringList paragrafi;
                for (int profondita = 1; profondita > 0;) {
                    const auto k = x.prossimo();
                    if (k == QXmlStreamReader::Invalid)
                        return kDanneggiato;
                    if (k == QXmlStreamReader::EndElement) {
                        --profondita;
                    } else if (k == QXmlStreamReader::StartElement) {
                        if (x.xml.name() == u"p")
                            paragrafi.append(TestoParagrafo(x));
                        else
                            x.testo();
                    }
                }
                // A typed cell whose attribute is missing or unreadable also falls back to its
                // text. Several paragraphs become lines of one cell.
                if (valore.isEmpty())
                    valore = paragrafi.join(u'\n');
                // A repeated cell puts its value in each repeated column up to the sheet's limit;
                // an empty one adds nothing, so a row repeated empty across all columns costs only
                // the clamp below.
                for (qint64 r = 0; !valore.isEmpty() && r < ripetizioni && colonna + r < ColonneMassime; ++r)
                    riga.poni(int(colonna + r), valore);
                colonna = std::min<qint64>(colonna + ripetizioni, ColonneMassime);
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (nelFoglio && nome == u"table") {
                return QString();
            } else if (nelFoglio && nome == u"table-row") {
                if (riga.vuota())
                    continue;
                // A repeated row is handed on once per repetition, but the sheet gives at most
                // RigheMassime rows in all, counted in righeDate. A row with no text, however
                // often repeated, is skipped.
                for (qint64 r = 0; r < ripetizioniRiga && righeDate < RigheMassime; ++r, ++righeDate)
                    if (!visita(riga.celle()))
                        return QString();
            }
        }
    }
}

// ---- HTML ----

QString Entita(const QString& nome)
{
    // Resolves the name between "&" and ";": one of a few named entities in any case, or a code
    // point in decimal (#65) or hexadecimal (#x41), both giving A. Zero, values past 0x10FFFF and
    // surrogate codes give an empty string, which SenzaEntita takes as leaving the text as
    // written.
    static const QHash<QString, QChar> nomi = {{QStringLiteral("amp"), u'&'},   {QStringLiteral("lt"), u'<'},
                                               {QStringLiteral("gt"), u'>'},    {QStringLiteral("quot"), u'"'},
                                               {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), u' '},
                                               {QStringLiteral("euro"), u'€'}};
    if (nome.startsWith(u'#')) {
        bool ok = false;
        const uint codice = nome.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? nome.mid(2).toUInt(&ok, 16)
                                                                                      : nome.mid(1).toUInt(&ok, 10);
        if (ok && codice > 0 && codice <= 0x10FFFF && !(codice >= 0xD800 && codice <= 0xDFFF)) {
            const char32_t c = codice;
            return QString::fromUcs4(&c, 1);
        }
        return QString();
    }
    const auto it = nomi.constFind(nome.toLower());
    return it == nomi.cend() ? QString() : QString(*it);
}

QString SenzaEntita(QStringView testo)
{
    QString uscita;
    uscita.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == u'&') {
            const qsizetype fine = testo.indexOf(u';', i);
            // Only a ";" within ten characters of "&" ends an entity; an unknown or unterminated
            // one keeps the "&" as is. Example: "&amp;lt;" becomes "&lt;", because the scan
            // resumes after the first ";".
            if (fine > i && fine - i <= 10) {
                const QString sostituto = Entita(testo.mid(i + 1, fine - i - 1).toString());
                if (!sostituto.isEmpty()) {
                    uscita += sostituto;
                    i = fine;
                    continue;
                }
            }
        }
        uscita += c;
    }
    return uscita;
}

QString TestoHtml(const QByteArray& contenuto)
{
    // The charset is looked for only in the first 4096 bytes, lower-cased. The 16 bytes after
    // "charset=" are read with quotes turned into blanks, so charset="utf-8" and charset=utf-8
    // both match. Any other charset, or none, falls back to TestoCsv's guess.
    const QByteArray testa = contenuto.left(4096).toLower();
    const qsizetype charset = testa.indexOf("charset=");
    if (charset >= 0) {
        const QByteArray nome = testa.mid(charset + 8, 16).replace('"', ' ').trimmed();
        if (nome.startsWith("utf-8"))
            return QString::fromUtf8(contenuto);
        if (nome.startsWith("windows-1252") || nome.startsWith("iso-8859-1") || nome.startsWith("latin1"))
            return cp1252::decode(contenuto);
    }
    return TestoCsv(contenuto);
}

void LeggiHtml(const QByteArray& contenuto, const VisitaRiga& visita)
{
    const QString testo = TestoHtml(contenuto);
    // Reading starts at the first table; text before it is ignored, and a document without
    // "<table" gives no rows.
    qsizetype i = testo.indexOf(QLatin1String("<table"), 0, Qt::CaseInsensitive);
    if (i < 0)
        return;
    QStringList celle;
    QString cella;
    bool inCella = false;
    bool inRiga = false;
    const auto chiudiCella = [&] {
        if (inCella)
            celle.append(SenzaEntita(cella));
        cella.clear();
        inCella = false;
    };
    // Closes the open cell, hands the row on if it holds any cell, and reports whether the visitor
    // wants more. A row of only empty cells is still handed on, since celle counts cells, not
    // texts.
    const auto chiudiRiga = [&] {
        chiudiCella();
        bool continua = true;
        if (inRiga && !celle.isEmpty())
            continua = visita(celle);
        celle.clear();
        inRiga = false;
        return continua;
    };
    i = testo.indexOf(u'>', i);
    // Each turn copies the text up to the next "<" into the open cell and then acts on that tag,
    // so text inside tags, such as attributes, is never copied. i points at the ">" of the last
    // tag, so ++i steps past it.
    while (i >= 0 && ++i < testo.size()) {
        const qsizetype apre = testo.indexOf(u'<', i);
        if (apre < 0)
            break;
        if (inCella)
            cella += QStringView(testo).mid(i, apre - i);
        qsizetype chiude = testo.indexOf(u'>', apre);
        if (chiude < 0)
            break;
        // The tag's name, lower case, with its leading "/" if it closes.
        qsizetype n = apre + 1;
        // The name ends at a blank or ">", so <td class=x> gives td and <br /> gives br, while
        // <br/> keeps its slash and is matched as br/.
        while (n < chiude && !testo.at(n).isSpace() && testo.at(n) != u'>')
            ++n;
        const QString tag = testo.mid(apre + 1, n - apre - 1).toLower();
        // A <tr> closes any row still open, so a missing </tr> does not merge rows; a <td> outside
        // any row starts one.
        if (tag == u"tr") {
            if (!chiudiRiga())
                return;
            inRiga = true;
        } else if (tag == u"/tr") {
            if (!chiudiRiga())
                return;
        } else if (tag == u"td" || tag == u"th") {
            chiudiCella();
            inRiga = true;
            inCella = true;
        } else if (tag == u"/td" || tag == u"/th") {
            chiudiCella();
        } else if (tag == u"br" || tag == u"br/") {
            if (inCella)
                cella += u'\n';
        } else if (tag == u"/table") {
            break;
        } else if (tag.startsWith(QLatin1String("!--"))) {
            chiude = testo.indexOf(QLatin1String("-->"), apre);
            if (chiude < 0)
                break;
            chiude += 2;
        }
        i = chiude;
    }
    // Hands on the last row when it lacks </tr> or the table lacks </table>.
    chiudiRiga();
}

} // namespace

// Decides from the content alone. A zip package is ODS only if it has content.xml and no
// xl/workbook.xml. A zip that cannot be opened, or has neither entry, is reported as XLSX so that
// LeggiFoglio returns kDanneggiato. HTML is recognised in the first 1024 bytes, trimmed and
// lower-cased. Everything else, empty content included, is CSV.
FormatoFoglio RiconosciFoglio(const QByteArray& contenuto)
{
    if (contenuto.startsWith("PK\x03\x04")) {
        if (const Zip z = ApriZip(contenuto)) {
            if (HaVoce(z.get(), "xl/workbook.xml"))
                return FormatoFoglio::Xlsx;
            if (HaVoce(z.get(), "content.xml"))
                return FormatoFoglio::Ods;
        }
        return FormatoFoglio::Xlsx; // a damaged package: said so when it is read
    }
    // Content starting with these eight bytes is taken as the older binary workbook, which is
    // refused with kXlsBinario.
    if (contenuto.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return FormatoFoglio::Xls;
    const QByteArray inizio = contenuto.left(1024).trimmed().toLower();
    if (inizio.startsWith("<html") || inizio.startsWith("<!doctype html") || inizio.startsWith("<table") ||
        (inizio.startsWith("<") && inizio.contains("<table")))
        return FormatoFoglio::Html;
    return FormatoFoglio::Csv;
}

// CSV and HTML never fail, so their cases always return an empty string, and an .xls gets its
// message without being read. The package is opened again here, and the same entry checks as in
// RiconosciFoglio choose the reader.
QString LeggiFoglio(const QByteArray& contenuto, const VisitaRiga& visita)
{
    switch (RiconosciFoglio(contenuto)) {
    case FormatoFoglio::Csv:
        LeggiCsv(contenuto, visita);
        return QString();
    case FormatoFoglio::Html:
        LeggiHtml(contenuto, visita);
        return QString();
    case FormatoFoglio::Xls:
        return kXlsBinario;
    case FormatoFoglio::Xlsx:
    case FormatoFoglio::Ods:
        break;
    }
    const Zip z = ApriZip(contenuto);
    if (!z)
        return kDanneggiato;
    if (HaVoce(z.get(), "xl/workbook.xml"))
        return LeggiXlsx(z.get(), visita);
    if (HaVoce(z.get(), "content.xml"))
        return LeggiOds(z.get(), visita);
    return kDanneggiato;
}

QString LeggiFileFoglio(const QString& percorso, const VisitaRiga& visita)
{
    // The whole file is read into memory because every reader starts from its bytes; the error
    // texts add Qt's own reason to the message.
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Impossibile aprire il file: ") + file.errorString() + u'.';
    const QByteArray contenuto = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Impossibile leggere il file: ") + file.errorString() + u'.';
    return LeggiFoglio(contenuto, visita);
}

QString TestoCsv(const QByteArray& contenuto)
{
    // A byte order mark decides the encoding and is dropped: three bytes for UTF-8, two for UTF-16
    // little or big endian. Without one, the bytes are read as UTF-8 if the whole buffer is valid
    // UTF-8; otherwise cp1252::decode reads all of them, so a single byte that breaks UTF-8
    // changes the decoding of the whole text.
    if (contenuto.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(contenuto.constData() + 3, contenuto.size() - 3);
    if (contenuto.startsWith("\xFF\xFE") || contenuto.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(contenuto.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return utf16(contenuto.mid(2));
    }
    // Stateless, so hasError judges this buffer alone, including a sequence cut off at its end.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString testo = utf8(contenuto);
    if (!utf8.hasError())
        return testo;
    return cp1252::decode(contenuto);
}

// Counts semicolons, tabs and commas on the first line, ignoring those inside double quotes; a
// line break inside quotes does not end that line. The largest count wins, and ties go to ";" then
// tab. Example: a,b;c gives ";" (one each), a,b,c gives ",", and a line with none gives ";".
QChar SeparatoreCsv(const QString& testo)
{
    int puntiEVirgola = 0, tabulazioni = 0, virgole = 0;
    bool traVirgolette = false;
    for (QChar c : testo) {
        if (c == u'"')
            traVirgolette = !traVirgolette;
        else if (traVirgolette)
            continue;
        else if (c == u'\n' || c == u'\r')
            break;
        else if (c == u';')
            ++puntiEVirgola;
        else if (c == u'\t')
            ++tabulazioni;
        else if (c == u',')
            ++virgole;
    }
    if (puntiEVirgola >= tabulazioni && puntiEVirgola >= virgole)
        return u';';
    return tabulazioni >= virgole ? u'\t' : u',';
}

// Splits fields at the separator and rows at LF, CR or CR LF, handing each row on as soon as it
// ends; a quoted field may hold separators, line breaks and doubled quotes. An empty line inside
// the text gives a row with one empty cell, a final line break adds no row, and empty content
// gives no rows.
void LeggiCsv(const QByteArray& contenuto, const VisitaRiga& visita)
{
    const QString testo = TestoCsv(contenuto);
    const QChar separatore = SeparatoreCsv(testo);
    const QChar* c = testo.constData();
    const qsizetype n = testo.size();
    QStringList celle;
    QString cella;
    qsizetype i = 0;
    while (i < n) {
        // One field.
        cella.clear();
        if (c[i] == u'"') {
            ++i;
            for (;;) {
                const qsizetype virgolette = testo.indexOf(u'"', i);
                if (virgolette < 0) { // unclosed: the rest of the file is the field
                    cella += QStringView(c + i, n - i);
                    i = n;
                    break;
                }
                cella += QStringView(c + i, virgolette - i);
                i = virgolette + 1;
                // A doubled quote inside a quoted field stands for one quote and does not close
                // it: "a""b" reads a"b.
                if (i < n && c[i] == u'"') {
                    cella += u'"';
                    ++i;
                    continue;
                }
                break;
            }
            // The protecting apostrophe is removed only in quoted fields and only before the
            // characters ComeFormula lists.
            if (cella.size() > 1 && cella.front() == u'\'' && ComeFormula(cella.at(1)))
                cella.remove(0, 1);
            // Anything between the closing quote and the separator belongs to the field, as spreadsheets read it.
            const qsizetype inizio = i;
            while (i < n && c[i] != separatore && c[i] != u'\n' && c[i] != u'\r')
                ++i;
            // Example: "ab"cd reads abcd.
            cella += QStringView(c + inizio, i - inizio);
        } else {
            const qsizetype inizio = i;
            while (i < n && c[i] != separatore && c[i] != u'\n' && c[i] != u'\r')
                ++i;
            cella = QString(c + inizio, i - inizio);
        }
        celle.append(cella);
        // After a separator the row goes on with the next field; the visitor is called only at a
        // line end or the end of the text. Example: "a;" then LF gives a and an empty cell through
        // the next turn, and "a;" at the very end gives the same through the branch below.
        if (i < n && c[i] == separatore) {
            ++i;
            if (i < n)
                continue;
            celle.append(QString()); // a separator at the very end: one more empty cell
        } else if (i < n && c[i] == u'\r') {
            ++i;
            if (i < n && c[i] == u'\n')
                ++i;
        } else if (i < n) {
            ++i; // LF
        }
        if (!visita(celle))
            return;
        celle.clear();
    }
}

// The serial is a day count whose fraction, the time of day, is dropped; a non-finite serial or
// one below 1 gives nothing. In the 1904 system day 1 is the day after the base. Otherwise serials
// from 61 count from one base and those below 60 from a base one day later, so 59 and 61 fall on
// consecutive days.
std::optional<QDate> DataDaSeriale(double seriale, bool sistema1904)
{
    if (!std::isfinite(seriale) || seriale < 1 || seriale >= 2958466)
        return std::nullopt;
    const qint64 giorni = qint64(std::floor(seriale));
    QDate data;
    if (sistema1904)
        data = QDate(1904, 1, 1).addDays(giorni);
    else if (giorni >= 61)
        data = QDate(1899, 12, 30).addDays(giorni);
    else if (giorni < 60) // Excel's 29 February 1900 (day 60) never was
        data = QDate(1899, 12, 31).addDays(giorni);
    // Day 60 leaves data invalid, so it is refused here along with anything past year 9999.
    if (!data.isValid() || data.year() > 9999)
        return std::nullopt;
    return data;
}

QString NumeroInCella(double valore)
{
    // Whole numbers below 10^15 in magnitude lose their decimals, so 3.0 gives 3, and the limit
    // keeps the cast to qint64 in range. Other values get up to 15 significant digits with a comma
    // as decimal separator, so 2.5 gives 2,5, while 1e15 comes out as 1e+15 with no point to
    // replace.
    if (std::isfinite(valore) && std::fabs(valore) < 1e15 && valore == std::floor(valore))
        return QString::number(qint64(valore));
    QString testo = QString::number(valore, 'g', 15);
    testo.replace(u'.', u',');
    return testo;
}
