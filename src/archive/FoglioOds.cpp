/*
 * Writes the grid as an OpenDocument spreadsheet. content.xml is streamed row by row into a
 * temporary file beside the target. It is then packed with the mimetype and four fixed XML parts
 * into a zip at the ReplacingFile's temporary path, which replaces the target only on commit.
 * Progress covers the rows up to 0.7 and libzip's packing for the rest. A stop while rows are
 * written ends at once; a stop during packing is latched in Imballaggio and turned into libzip's
 * cancel.
 */
#include "FoglioOds.h"

#include "CelleSoci.h"
#include "GrigliaSoci.h"
#include "storage/Formati.h"
#include "storage/ReplacingFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <zip.h>

namespace {

// kImpostazioni names the same sheet inside its literal text, so the two names must change
// together.
const QString kFoglio = QStringLiteral("Riepilogo Soci");
// The same version that the manifest and the other fixed parts declare in their own text.
const QString kVersione = QStringLiteral("1.2");
// Writing content.xml is most of the work, packing it the rest.
constexpr double QuotaRighe = 0.7;

// Added without its terminating zero, uncompressed and first.
const char kMimetype[] = "application/vnd.oasis.opendocument.spreadsheet";

// Lists every part added to the zip except mimetype.
const char kManifest[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                         "manifest:version=\"1.2\">"
                         "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
                         "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
                         "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                         "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
                         "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>"
                         "<manifest:file-entry manifest:full-path=\"settings.xml\" manifest:media-type=\"text/xml\"/>"
                         "</manifest:manifest>";

const char kMeta[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                     "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" office:version=\"1.2\">"
                     "<office:meta><meta:generator>Quirvane/" QUIRVANE_VERSIONE "</meta:generator></office:meta>"
                     "</office:document-meta>";

// The cell style every other one derives from.
const char kStili[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" office:version=\"1.2\">"
                      "<office:styles><style:style style:name=\"Default\" style:family=\"table-cell\"/></office:styles>"
                      "</office:document-styles>";

// The heading row frozen: the sheet's view split below row 1, the lower pane active. Calc resolves the set's name
// "ooo:view-settings" through the ooo prefix: without its declaration the whole view is ignored.
const char kImpostazioni[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\" xmlns:ooo=\"http://openoffice.org/2004/office\" "
    "office:version=\"1.2\">"
    "<office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
    "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>"
    "<config:config-item config:name=\"ViewId\" config:type=\"string\">view1</config:config-item>"
    "<config:config-item-map-named config:name=\"Tables\">"
    "<config:config-item-map-entry config:name=\"Riepilogo Soci\">"
    "<config:config-item config:name=\"CursorPositionX\" config:type=\"int\">0</config:config-item>"
    "<config:config-item config:name=\"CursorPositionY\" config:type=\"int\">1</config:config-item>"
    "<config:config-item config:name=\"HorizontalSplitMode\" config:type=\"short\">0</config:config-item>"
    "<config:config-item config:name=\"VerticalSplitMode\" config:type=\"short\">2</config:config-item>"
    "<config:config-item config:name=\"HorizontalSplitPosition\" config:type=\"int\">0</config:config-item>"
    "<config:config-item config:name=\"VerticalSplitPosition\" config:type=\"int\">1</config:config-item>"
    "<config:config-item config:name=\"ActiveSplitRange\" config:type=\"short\">2</config:config-item>"
    "<config:config-item config:name=\"PositionLeft\" config:type=\"int\">0</config:config-item>"
    "<config:config-item config:name=\"PositionRight\" config:type=\"int\">0</config:config-item>"
    "<config:config-item config:name=\"PositionTop\" config:type=\"int\">0</config:config-item>"
    "<config:config-item config:name=\"PositionBottom\" config:type=\"int\">1</config:config-item>"
    "</config:config-item-map-entry></config:config-item-map-named>"
    "<config:config-item config:name=\"ActiveTable\" config:type=\"string\">Riepilogo Soci</config:config-item>"
    "</config:config-item-map-entry></config:config-item-map-indexed>"
    "</config:config-item-set></office:settings></office:document-settings>";

// Column letters of a 1-based column number: 1 -> "A", 18 -> "R".
QString LettereColonna(int numero)
{
    QString lettere;
    // Bijective base 26, so there is no zero letter. For 28: (28-1)%26 is 1, giving "B", and then
    // (27)/26 is 1, giving "A", so the result is "AB".
    for (; numero > 0; numero = (numero - 1) / 26)
        lettere.prepend(QChar(u'A' + (numero - 1) % 26));
    return lettere;
}

// A paragraph of text as the format keeps it: runs of blanks and a leading blank would collapse into one or
// vanish, so every blank after the first of a run goes as <text:s/> with its count.
void Paragrafo(QXmlStreamWriter& xml, const QString& testo)
{
    xml.writeStartElement(QStringLiteral("text:p"));
    qsizetype inizio = 0;
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n;) {
        // Only a blank that opens the text or follows another blank starts a run. The first blank
        // after a word stays in the plain text.
        if (testo.at(i) != u' ' || (i > 0 && testo.at(i - 1) != u' ')) {
            ++i;
            continue;
        }
        qsizetype fine = i;
        while (fine < n && testo.at(fine) == u' ')
            ++fine;
        // testo[i] is a blank at the start or after another blank: [i, fine) goes as counted blanks.
        if (i > inizio)
            xml.writeCharacters(testo.mid(inizio, i - inizio));
        // For "a   b", "a " is written, then one text:s with count 2, then "b". A leading "  x"
        // gives a text:s with count 2, then "x".
        xml.writeEmptyElement(QStringLiteral("text:s"));
        // A single blank needs no count, because text:c defaults to one.
        if (fine - i > 1)
            xml.writeAttribute(QStringLiteral("text:c"), QString::number(fine - i));
        inizio = i = fine;
    }
    if (inizio < n)
        xml.writeCharacters(inizio == 0 ? testo : testo.mid(inizio));
    xml.writeEndElement();
}

void Cella(QXmlStreamWriter& xml, const CellaEsportata& cella, const QLocale& italiano)
{
    // The text decides, not the type: an empty text gives an empty cell even in a date or amount
    // column.
    if (cella.testo.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("table:table-cell"));
        return;
    }
    xml.writeStartElement(QStringLiteral("table:table-cell"));
    switch (cella.tipo) {
    case TipoCella::Data:
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ceData"));
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("date"));
        // The ISO date is the value a spreadsheet computes with; the paragraph is only its shown
        // text.
        xml.writeAttribute(QStringLiteral("office:date-value"), cella.data.toString(Qt::ISODate));
        Paragrafo(xml, DataInTesto(cella.data));
        break;
    case TipoCella::Importo:
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ceEuro"));
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("currency"));
        xml.writeAttribute(QStringLiteral("office:currency"), QStringLiteral("EUR"));
        xml.writeAttribute(QStringLiteral("office:value"),
                           QString::number(cella.importo, 'g', QLocale::FloatingPointShortest));
        Paragrafo(xml, italiano.toString(cella.importo, 'f', 2) + QStringLiteral(" \u20AC"));
        break;
    case TipoCella::Testo:
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
        Paragrafo(xml, cella.testo);
        break;
    }
    xml.writeEndElement();
}

void StiliAutomatici(QXmlStreamWriter& xml, const std::vector<ColonnaEsportata>& colonne)
{
    // The column styles co1 to coN match the table-column elements by number. ceTitolo, ceData and
    // ceEuro are the names that the heading row and Cella refer to, and NData and NEuro are the
    // number formats those styles use.
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    for (size_t k = 0; k < colonne.size(); ++k) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("co%1").arg(k + 1));
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-column"));
        xml.writeEmptyElement(QStringLiteral("style:table-column-properties"));
        xml.writeAttribute(QStringLiteral("fo:break-before"), QStringLiteral("auto"));
        // Soci.xls's widths are screen pixels, 96 to the inch.
        xml.writeAttribute(QStringLiteral("style:column-width"),
                           QString::number(colonne[k].larghezzaPixel * 2.54 / 96.0, 'f', 3) + QStringLiteral("cm"));
        xml.writeEndElement();
    }

    // dd/mm/yyyy
    xml.writeStartElement(QStringLiteral("number:date-style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("NData"));
    // The long style gives a two-digit day and month and a full year.
    const auto parte = [&xml](const QString& nome) {
        xml.writeEmptyElement(nome);
        xml.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
    };
    parte(QStringLiteral("number:day"));
    xml.writeTextElement(QStringLiteral("number:text"), QStringLiteral("/"));
    parte(QStringLiteral("number:month"));
    xml.writeTextElement(QStringLiteral("number:text"), QStringLiteral("/"));
    parte(QStringLiteral("number:year"));
    xml.writeEndElement();

    // 1.234,50 €
    xml.writeStartElement(QStringLiteral("number:currency-style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("NEuro"));
    xml.writeEmptyElement(QStringLiteral("number:number"));
    xml.writeAttribute(QStringLiteral("number:decimal-places"), QStringLiteral("2"));
    xml.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("number:grouping"), QStringLiteral("true"));
    xml.writeTextElement(QStringLiteral("number:text"), QStringLiteral(" "));
    xml.writeStartElement(QStringLiteral("number:currency-symbol"));
    xml.writeAttribute(QStringLiteral("number:language"), QStringLiteral("it"));
    xml.writeAttribute(QStringLiteral("number:country"), QStringLiteral("IT"));
    xml.writeCharacters(QStringLiteral("\u20AC"));
    xml.writeEndElement();
    xml.writeEndElement();

    // Every cell style derives from the Default style declared in styles.xml.
    const auto stileCella = [&xml](const QString& nome, const QString& formato, bool grassetto) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), nome);
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
        xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Default"));
        if (!formato.isEmpty())
            xml.writeAttribute(QStringLiteral("style:data-style-name"), formato);
        if (grassetto) {
            xml.writeEmptyElement(QStringLiteral("style:text-properties"));
            xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
            xml.writeAttribute(QStringLiteral("style:font-weight-asian"), QStringLiteral("bold"));
            xml.writeAttribute(QStringLiteral("style:font-weight-complex"), QStringLiteral("bold"));
        }
        xml.writeEndElement();
    };
    stileCella(QStringLiteral("ceTitolo"), QString(), true);
    stileCella(QStringLiteral("ceData"), QStringLiteral("NData"), false);
    stileCella(QStringLiteral("ceEuro"), QStringLiteral("NEuro"), false);
    xml.writeEndElement();
}

// content.xml into `file`, row after row. False when a write fails or `avanzamento` says stop.
bool ScriviContenuto(QFile& file, const ModelloGrigliaSoci& griglia, const Avanzamento& avanzamento)
{
    const std::vector<ColonnaEsportata>& colonne = ColonneEsportate();
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("office:document-content"));
    // The namespaces are declared by hand, because every element and attribute below is written
    // with its prefix spelled out in the name.
    const std::pair<const char*, const char*> spazi[] = {
        {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
    };
    for (const auto& [prefisso, uri] : spazi)
        xml.writeAttribute(QStringLiteral("xmlns:") + QLatin1String(prefisso), QLatin1String(uri));
    xml.writeAttribute(QStringLiteral("office:version"), kVersione);
    StiliAutomatici(xml, colonne);

    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:spreadsheet"));
    xml.writeStartElement(QStringLiteral("table:table"));
    xml.writeAttribute(QStringLiteral("table:name"), kFoglio);
    for (size_t k = 0; k < colonne.size(); ++k) {
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("co%1").arg(k + 1));
        xml.writeAttribute(QStringLiteral("table:default-cell-style-name"), QStringLiteral("Default"));
    }
    // The heading row, in bold through ceTitolo, one string cell per exported column.
    xml.writeStartElement(QStringLiteral("table:table-row"));
    for (const ColonnaEsportata& c : colonne) {
        xml.writeStartElement(QStringLiteral("table:table-cell"));
        xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ceTitolo"));
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
        Paragrafo(xml, c.intestazione);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    const int righe = griglia.rowCount();
    CellaEsportata cella;
    for (int r = 0; r < righe; ++r) {
        xml.writeStartElement(QStringLiteral("table:table-row"));
        for (const ColonnaEsportata& c : colonne) {
            LeggiCella(griglia, r, c, cella);
            Cella(xml, cella, italiano);
        }
        xml.writeEndElement();
        // Errors and progress are checked only after each block of 500 rows. A write failure after
        // the last full block is caught by the final check.
        if ((r + 1) % RighePerAvanzamento == 0) {
            // A stop returns false at once with content.xml unfinished, and ScriviFoglioOds then
            // returns before it opens any zip.
            if (xml.hasError() || (avanzamento && !avanzamento(QuotaRighe * (r + 1) / righe)))
                return false;
        }
    }
    xml.writeEndElement(); // table:table

    // The autofilter over the heading row and every data row.
    xml.writeStartElement(QStringLiteral("table:database-ranges"));
    xml.writeEmptyElement(QStringLiteral("table:database-range"));
    xml.writeAttribute(QStringLiteral("table:name"), QStringLiteral("__Anonymous_Sheet_DB__0"));
    const QString foglio = QLatin1Char('\'') + kFoglio + QLatin1Char('\'');
    xml.writeAttribute(QStringLiteral("table:target-range-address"), foglio + QStringLiteral(".A1:") + foglio + u'.' +
                                                                         LettereColonna(int(colonne.size())) +
                                                                         QString::number(righe + 1));
    xml.writeAttribute(QStringLiteral("table:display-filter-buttons"), QStringLiteral("true"));
    xml.writeEndElement();

    xml.writeEndDocument();
    // The flush and the file's own error state are checked as well, so a buffered write that fails
    // at the end still counts as a failure.
    return !xml.hasError() && file.flush() && file.error() == QFileDevice::NoError;
}

// What libzip's callbacks need while it packs the file.
struct Imballaggio
{
    // Points to the caller's callback, which is tested for emptiness before each call. fermo
    // latches a stop for the cancel callback.
    const Avanzamento* avanzamento;
    bool fermo = false;
};

void AvanzamentoZip(zip_t*, double fatto, void* dati)
{
    auto* stato = static_cast<Imballaggio*>(dati);
    // Once fermo is set, the caller is asked no more. Packing at 0.5 is reported as 0.7 plus 0.3
    // times 0.5, which is 0.85.
    if (!stato->fermo && *stato->avanzamento && !(*stato->avanzamento)(QuotaRighe + (1 - QuotaRighe) * fatto))
        stato->fermo = true;
}

int AnnullaZip(zip_t*, void* dati)
{
    // A nonzero answer makes libzip stop packing, and zip_close then fails.
    return static_cast<Imballaggio*>(dati)->fermo ? 1 : 0;
}

} // namespace

bool ScriviFoglioOds(const QString& percorso, const ModelloGrigliaSoci& griglia, const Avanzamento& avanzamento)
{
    // The target stays untouched until commit. Every return before that leaves it as it was.
    ReplacingFile uscita(percorso);
    if (!uscita.isValid())
        return false;
    // Named after the output's temporary path, and removed when `contenuto` leaves scope. It must
    // still exist when zip_close reads it.
    QTemporaryFile contenuto(uscita.temporaryPath() + QStringLiteral(".content.XXXXXX"));
    if (!contenuto.open() || !ScriviContenuto(contenuto, griglia, avanzamento))
        return false;
    // Closed so that all of content.xml is in the file before libzip opens it by name.
    contenuto.close();

    int errore = 0;
    zip_t* archivio =
        zip_open(QFile::encodeName(uscita.temporaryPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    if (!archivio)
        return false;
    // Until zip_close succeeds the archive is dropped on every way out, and libzip's own temporary file with it.
    struct Scarto
    {
        zip_t* archivio;
        // Cleared after a successful zip_close, which has already freed the handle.
        ~Scarto()
        {
            if (archivio)
                zip_discard(archivio);
        }
    } scarto{archivio};

    const auto aggiungi = [archivio](const char* nome, zip_source_t* sorgente, bool comprimi) {
        if (!sorgente)
            return false;
        // On success the archive owns the source; on failure it is freed here. A null source only
        // reports failure.
        const zip_int64_t indice = zip_file_add(archivio, nome, sorgente, 0);
        if (indice < 0) {
            zip_source_free(sorgente);
            return false;
        }
        // The fastest deflate: the repetitive markup shrinks some twentyfold all the same. Plain rw-r--r-- entries:
        // content.xml would otherwise carry the private mode of its temporary file.
        return zip_set_file_compression(archivio, zip_uint64_t(indice), comprimi ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1) ==
                   0 &&
               zip_file_set_external_attributes(archivio, zip_uint64_t(indice), 0, ZIP_OPSYS_UNIX, 0100644u << 16) == 0;
    };
    const auto testo = [archivio](const char* dati, size_t lunghezza) {
        // Nothing is copied or freed: the static arrays live longer than the archive.
        return zip_source_buffer(archivio, dati, lunghezza, 0);
    };
    // The mimetype first and stored, so that the file's type can be read at a fixed offset.
    const QByteArray percorsoContenuto = QFile::encodeName(contenuto.fileName());
    // The order here is the order in the zip. The first failure stops the chain and returns false,
    // and Scarto then discards the archive.
    if (!aggiungi("mimetype", testo(kMimetype, sizeof kMimetype - 1), false) ||
        !aggiungi("META-INF/manifest.xml", testo(kManifest, sizeof kManifest - 1), true) ||
        !aggiungi("meta.xml", testo(kMeta, sizeof kMeta - 1), true) ||
        !aggiungi("styles.xml", testo(kStili, sizeof kStili - 1), true) ||
        !aggiungi("settings.xml", testo(kImpostazioni, sizeof kImpostazioni - 1), true) ||
        !aggiungi("content.xml", zip_source_file(archivio, percorsoContenuto.constData(), 0, -1), true))
        return false;

    Imballaggio stato{&avanzamento};
    // Progress is called about every 2% of packing. Both callbacks share `stato`, which lives
    // until this function returns.
    if (zip_register_progress_callback_with_state(archivio, 0.02, AvanzamentoZip, nullptr, &stato) != 0 ||
        zip_register_cancel_callback_with_state(archivio, AnnullaZip, nullptr, &stato) != 0)
        return false;
    // All packing, with the progress and cancel callbacks, happens inside zip_close.
    if (zip_close(archivio) != 0)
        return false;
    scarto.archivio = nullptr;
    // fermo is checked again, so a stop answered after libzip's last cancel check still leaves the
    // target as it was.
    return !stato.fermo && uscita.commit();
}
