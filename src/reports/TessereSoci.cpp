/*
 * Lays out printed membership cards, one report per sheet of up to ten cards, then joins each
 * sheet's prepared pages into one prepared report. PreparaTessere asks the caller for each card as
 * its sheet comes up and pairs it with its position. FoglioTessere then adds the cut marks and,
 * through AggiungiTessera, each card's band, texts, photo and QR code inside the rectangle that
 * RiquadroTessera gives. ScadenzaTessera and TestoQrTessera both clean values through Pulito, so
 * the card and its QR code show the same text.
 */
#include "reports/TessereSoci.h"

#include "reports/Costruttore.h"
#include "reports/DisegniStampa.h"
#include "reports/QrCode.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"

using namespace reports;

namespace {

const QColor BluAcciaio(0x46, 0x82, 0xB4); // steel blue
const QColor BluNotte(0x1F, 0x3F, 0x6E);
const QString Trattino = QStringLiteral("\u2014");

// The block of ten cards, centred on the A4 sheet.
constexpr double LarghezzaFoglio = 210.0;
constexpr double AltezzaFoglio = 297.0;
constexpr int RigheTessere = TesserePerFoglio / ColonneTessere;
// Five rows of two cards. The block's corner is (210 − 2 × 85.60) / 2 = 19.4 mm from the left and
// (297 − 5 × 53.98) / 2 = 13.55 mm from the top.
constexpr double SinistraBlocco = (LarghezzaFoglio - ColonneTessere * LarghezzaTessera) / 2;
constexpr double AltoBlocco = (AltezzaFoglio - RigheTessere * AltezzaTessera) / 2;

// Cut marks: in the margins, along every card edge, clear of the cards.
constexpr double DistanzaTaglio = 2.0;
constexpr double LunghezzaTaglio = 5.0;
constexpr double SpessoreTaglio = 0.75; // units, about 0.2 mm

// Inside a card, millimetres from its top-left corner. Nothing prints closer than 2 mm to the edge, so that a
// sheet fed a little askew still cuts clean.
constexpr double Bordo = 2.0;
constexpr double AltezzaIntestazione = 12.5;
constexpr double SinistraTesti = 3.0;
constexpr double FotoSinistra = 3.0, FotoAlto = 23.5, FotoLarghezza = 20.0, FotoAltezza = 26.0;
constexpr double LatoQr = 21.0;
constexpr double QrSinistra = LarghezzaTessera - 3.0 - LatoQr;
constexpr double QrAlto = AltezzaTessera - 3.0 - LatoQr;
constexpr double DestraTesti = QrSinistra - 1.0;
constexpr int ZonaQuietaQr = 2; // modules; the card around the code is blank for more

QString Numerato(const char* nome, int posizione)
{
    // Names carry the two-digit position, so each card's objects stay apart: Numerato("imgQr", 3)
    // gives "imgQr03".
    return QLatin1String(nome) + QStringLiteral("%1").arg(posizione, 2, 10, QLatin1Char('0'));
}

// A value as one printed line: control characters of a damaged record become blanks.
QString Pulito(const QString& testo)
{
    QString risultato = testo;
    // Each control character (below 32, or 127) becomes a blank before Trim, so "Rossi\tMario"
    // prints as "Rossi Mario".
    for (QChar& c : risultato)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = u' ';
    return Trim(risultato);
}

QImage FotoRidotta(const QImage& foto)
{
    // A null photo comes back null. A photo larger than LatoFotoTessera on either side is fitted
    // into a 260 × 260 square, keeping its shape: 1200 × 1600 becomes 195 × 260. Smaller photos
    // keep their size.
    if (foto.isNull())
        return foto;
    QImage ridotta = foto;
    if (foto.width() > LatoFotoTessera || foto.height() > LatoFotoTessera)
        ridotta = foto.scaled(LatoFotoTessera, LatoFotoTessera, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Three bytes a pixel: two thousand cards' photos stay within a couple of hundred megabytes.
    return ridotta.convertToFormat(QImage::Format_RGB888);
}

void SegniDiTaglio(Costruttore& c)
{
    const double destraBlocco = SinistraBlocco + ColonneTessere * LarghezzaTessera;
    const double bassoBlocco = AltoBlocco + RigheTessere * AltezzaTessera;
    const QString nome = QStringLiteral("shpTaglio");
    // Three column edges and six row edges, each with a mark at both ends: 6 vertical and 12
    // horizontal marks, all under the one name "shpTaglio".
    for (int colonna = 0; colonna <= ColonneTessere; ++colonna) {
        const double x = SinistraBlocco + colonna * LarghezzaTessera;
        // The top mark starts at 13.55 − 2 − 5 = 6.55 mm and runs 5 mm, so it stops 2 mm above the
        // block. The bottom mark starts 2 mm below the block.
        c.linea(nome, x, AltoBlocco - DistanzaTaglio - LunghezzaTaglio, 0, LunghezzaTaglio).penWidth = SpessoreTaglio;
        c.linea(nome, x, bassoBlocco + DistanzaTaglio, 0, LunghezzaTaglio).penWidth = SpessoreTaglio;
    }
    for (int riga = 0; riga <= RigheTessere; ++riga) {
        const double y = AltoBlocco + riga * AltezzaTessera;
        c.linea(nome, SinistraBlocco - DistanzaTaglio - LunghezzaTaglio, y, LunghezzaTaglio, 0).penWidth =
            SpessoreTaglio;
        c.linea(nome, destraBlocco + DistanzaTaglio, y, LunghezzaTaglio, 0).penWidth = SpessoreTaglio;
    }
}

void AggiungiTessera(Costruttore& c, ReportPage& pagina, const IntestazioneAssociazione& intestazione,
                     const Tessera& tessera, int posizione, bool conFoto)
{
    // The card's rectangle, clamped to positions 1 to 10, places every item below. All offsets are
    // from its top-left corner.
    const QRectF carta = RiquadroTessera(posizione);
    const double x0 = carta.left();
    const double y0 = carta.top();
    const auto nome = [posizione](const char* base) { return Numerato(base, posizione); };
    const Qt::Alignment centro = Qt::AlignHCenter;

    c.riquadro(nome("bkgIntestazione"), x0 + Bordo, y0 + Bordo, LarghezzaTessera - 2 * Bordo, AltezzaIntestazione,
               BluAcciaio, false);
    const QString sede = Pulito(intestazione.sedeLegale);
    const double larghezzaBanda = LarghezzaTessera - 2 * SinistraTesti;
    // Without a registered office, the name is centred over the whole 12.5 mm band. With one, the
    // name takes a 6.2 mm box from 2.6 mm and the office a 5 mm box from 8.6 mm, both 79.6 mm wide
    // (the card less 3 mm on each side).
    if (sede.isEmpty()) {
        c.testo(nome("txtAssociazione"), x0 + SinistraTesti, y0 + Bordo, larghezzaBanda, AltezzaIntestazione, 10,
                Qt::white, centro, Pulito(intestazione.denominazione))
            .bold = true;
    } else {
        c.testo(nome("txtAssociazione"), x0 + SinistraTesti, y0 + 2.6, larghezzaBanda, 6.2, 10, Qt::white, centro,
                Pulito(intestazione.denominazione))
            .bold = true;
        c.testo(nome("txtSede"), x0 + SinistraTesti, y0 + 8.6, larghezzaBanda, 5.0, 7, Qt::white, centro, sede);
    }

    // The year joins the title only when the cleaned expiry reads as a date through TestoInData;
    // otherwise the title stays "TESSERA SOCIALE".
    const std::optional<QDate> data = TestoInData(Pulito(tessera.scadenza));
    QString titolo = QStringLiteral("TESSERA SOCIALE");
    if (data)
        titolo += QStringLiteral(" ") + QString::number(data->year());
    c.testo(nome("txtTitolo"), x0 + SinistraTesti, y0 + 15.5, larghezzaBanda, 6.5, 11, BluNotte, Qt::AlignLeft, titolo)
        .bold = true;

    double sinistra = SinistraTesti;
    // With a photo, the texts start 2 mm to its right, at 3 + 20 + 2 = 25 mm, leaving 60.6 − 25 =
    // 35.6 mm instead of 57.6 mm. With conFoto off or no photo, they start at 3 mm.
    if (conFoto && !tessera.foto.isNull()) {
        PictureObject& foto = pagina.addPicture(
            nome("imgFoto"), rectFromMm(x0 + FotoSinistra, y0 + FotoAlto, FotoLarghezza, FotoAltezza));
        foto.setPicture(FotoRidotta(tessera.foto));
        foto.centered = true;
        sinistra = FotoSinistra + FotoLarghezza + 2.0;
    }
    const double larghezza = DestraTesti - sinistra;
    const QString numero = Pulito(tessera.numero);
    c.testo(nome("txtNome"), x0 + sinistra, y0 + 24.0, larghezza, 6.5, 10, Qt::black, Qt::AlignLeft,
            Pulito(tessera.nome))
        .bold = true;
    // An empty card number prints as "Tessera n. —".
    c.testo(nome("txtTessera"), x0 + sinistra, y0 + 31.5, larghezza, 5.0, 8, Qt::black, Qt::AlignLeft,
            QStringLiteral("Tessera n. ") + (numero.isEmpty() ? Trattino : numero));
    c.testo(nome("txtValidita"), x0 + sinistra, y0 + 37.0, larghezza, 5.0, 8, Qt::black, Qt::AlignLeft,
            QStringLiteral("Valida fino al ") + ScadenzaTessera(tessera.scadenza));

    // When qrCodeImage gives back a null image, the card gets no imgQr object.
    const QImage qr = qrCodeImage(TestoQrTessera(tessera), ZonaQuietaQr);
    if (!qr.isNull()) {
        PictureObject& codice =
            pagina.addPicture(nome("imgQr"), rectFromMm(x0 + QrSinistra, y0 + QrAlto, LatoQr, LatoQr));
        codice.setPicture(qr);
        codice.centered = true;
        codice.smooth = false;
    }
}

Report FoglioTessere(const IntestazioneAssociazione& intestazione, const QVector<QPair<int, Tessera>>& tessere,
                     bool conFoto)
{
    // Zero margins are passed so that the millimetre positions count from the sheet's own corner,
    // as RiquadroTessera's rectangles do.
    Report report = FoglioStampa(QStringLiteral("Tessere sociali"),
                                 PreviewButton::Print | PreviewButton::SavePdf | PreviewButton::Zoom |
                                     PreviewButton::FullScreen | PreviewButton::Thumbnails | PreviewButton::Close,
                                 QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    ReportPage& pagina = report.page();
    Costruttore c(pagina);
    // Every sheet gets the full set of cut marks, even one holding only a few cards.
    SegniDiTaglio(c);
    for (const auto& [posizione, tessera] : tessere)
        AggiungiTessera(c, pagina, intestazione, tessera, posizione, conFoto);
    return report;
}

} // namespace

QRectF RiquadroTessera(int posizione)
{
    // Out-of-range positions are clamped: 0 acts as 1, and 15 as 10. Position 4 gives index 3,
    // which is column 1, row 1: left 19.4 + 85.60 = 105 mm, top 13.55 + 53.98 = 67.53 mm.
    const int indice = std::clamp(posizione, 1, TesserePerFoglio) - 1;
    return QRectF(SinistraBlocco + (indice % ColonneTessere) * LarghezzaTessera,
                  AltoBlocco + (indice / ColonneTessere) * AltezzaTessera, LarghezzaTessera, AltezzaTessera);
}

QString ScadenzaTessera(const QString& scadenza)
{
    const QString testo = Pulito(scadenza);
    // An empty expiry prints as the dash. A text that TestoInData reads as a date is rewritten by
    // DataInTesto; anything else prints as stored.
    if (testo.isEmpty())
        return Trattino;
    if (const std::optional<QDate> data = TestoInData(testo))
        return DataInTesto(*data);
    return testo;
}

QString TestoQrTessera(const Tessera& tessera)
{
    const QString scadenza = ScadenzaTessera(tessera.scadenza);
    const auto riga = [](const QString& didascalia, const QString& valore) {
        // An empty value leaves the caption with its colon and no blank, e.g. "Socio:".
        return valore.isEmpty() ? didascalia + u':' : didascalia + QStringLiteral(": ") + valore;
    };
    return riga(QStringLiteral("Tessera n."), Pulito(tessera.numero)) + u'\n' +
           riga(QStringLiteral("Socio"), Pulito(tessera.nome)) + u'\n' +
           riga(QStringLiteral("Valida fino al"), scadenza == Trattino ? QString() : scadenza);
}

int FogliTessere(int quante, int primaPosizione)
{
    // Zero or a negative count needs no sheet.
    if (quante <= 0)
        return 0;
    const int occupate = std::clamp(primaPosizione, 1, TesserePerFoglio) - 1 + quante;
    // Cells used up to the last card, rounded up to whole sheets: 5 cards from position 8 fill 7 +
    // 5 = 12 cells, and (12 + 9) / 10 = 2 sheets.
    return (occupate + TesserePerFoglio - 1) / TesserePerFoglio;
}

std::optional<PreparedReport> PreparaTessere(const IntestazioneAssociazione& intestazione, int quante,
                                             int primaPosizione, bool conFoto,
                                             const std::function<Tessera(int indice)>& tessera,
                                             const std::function<bool(int fatte)>& avanzamento)
{
    PreparedReport risultato;
    // Only the first sheet starts at primaPosizione, clamped to 1 to 10. After each sheet the
    // position goes back to 1.
    int posizione = std::clamp(primaPosizione, 1, TesserePerFoglio);
    int indice = 0;
    // With quante at 0 or below, the loop never runs and an empty prepared report comes back, not
    // nullopt.
    while (indice < quante) {
        // One sheet at a time: its report, with its photos, is gone before the next one is read.
        QVector<QPair<int, Tessera>> foglio;
        // Fills the sheet from the current position up to 10, or until the cards run out. For 12
        // cards from position 8, cards 0 to 2 go to positions 8 to 10, then cards 3 to 11 go to
        // positions 1 to 9 of the second sheet.
        for (; indice < quante && posizione <= TesserePerFoglio; ++indice, ++posizione) {
            Tessera t = tessera(indice);
            // Photos are dropped here as well, so a caller that still supplies them keeps no image
            // in memory when they do not print.
            if (!conFoto)
                t.foto = QImage();
            foglio.append({posizione, std::move(t)});
        }
        posizione = 1;
        Report report = FoglioTessere(intestazione, foglio, conFoto);
        report.prepare();
        const PreparedReport& pagine = report.preparedPages();
        // The report's name and options come from the first sheet that yields pages; later sheets
        // only add their pages.
        if (risultato.pages.isEmpty()) {
            risultato.reportName = pagine.reportName;
            risultato.previewOptions = pagine.previewOptions;
            risultato.printOptions = pagine.printOptions;
        }
        risultato.pages += pagine.pages;
        // Progress is the count of cards taken so far: 3, then 12 in the example above. A false
        // answer discards the pages already made.
        if (avanzamento && !avanzamento(indice))
            return std::nullopt;
    }
    return risultato;
}
