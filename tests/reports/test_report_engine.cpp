/*
 * Builds report templates (a page with margins, bands, and text, picture, shape and line objects
 * placed in millimetres) and checks what prepare() turns them into. Preparing yields PreparedPages
 * of PreparedItems on the sheet, with wrapped lines, expanded expressions, fitted pictures and
 * bands split or moved across pages. Each test adds objects, calls prepare(), and then reads
 * preparedPages(). Some go on to render a page with pageImage or write a PDF, which the PdfPages
 * helpers read back. The preview, printing and PDF saving are driven through setPrintHandler and
 * SeamRecorder instead of real printers and file dialogs.
 */
#include "Modale.h"
#include "PdfPages.h"
#include "Rettangoli.h"
#include "SeamRecorder.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "reports/core/Report.h"
#include "reports/core/ReportFonts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

// Lets PreviewButtons be a column in previewWindow_data.
Q_DECLARE_METATYPE(reports::PreviewButtons)

namespace {

// Allowed difference when comparing band and piece edges with the 10 mm margin and the 287 mm
// bottom.
constexpr double Tolerance = 0.01; // mm

// A report whose only band holds `lines` lines of Arial 10 and splits over as many A4 pages as they need.
Report longBandReport(int lines)
{
    // The report name also becomes the suggested PDF name, "Prova.pdf", in
    // previewPrintsAndSavesThroughTheSeams.
    Report report(QStringLiteral("Prova"));
    ReportPage& page = report.page();
    page.margins = QMarginsF(10, 10, 10, 10);
    Band& band = page.addBand(BandKind::MasterData, QStringLiteral("Dati"), 0);
    // Without this, a band taller than a page could not be spread over several pages.
    band.allowSplit = true;
    TextObject& text = band.addText(QStringLiteral("txtDati"), QRectF());
    for (int i = 0; i < lines; ++i)
        text.addLine(QStringLiteral("Riga %1").arg(i + 1));
    // The band is exactly as tall as its lines, in report units. 150 or 200 lines therefore make
    // it taller than one A4 page and force a split.
    const double height = lines * UnitFontMetrics(reportFont(text.fontFamily, text.fontSize, false)).lineSpacing();
    text.setGeometry(QRectF(0, 0, mmToUnits(100), height));
    band.setHeight(height);
    return report;
}

// Restores the real printing and preview when a test ends, whatever happened in it.
struct OutputHandlersReset
{
    // Runs at the end of the scope even when a QVERIFY returns early. No handler that captures a
    // finished test's locals is left installed for the next test.
    ~OutputHandlersReset()
    {
        setPrintHandler({});
        setPreviewHandler({});
    }
};

} // namespace

// Each slot builds its own Report, so no template or prepared state passes from one test to the
// next.
class TestReportEngine : public QObject
{
    Q_OBJECT
private slots:
    void findObjectOnPageAndInBands();
    void textLines_data();
    void textLines();
    void orientationSwapsPaperAndObjectsFollowMargins();
    void expressions_data();
    void expressions();
    void wordWrapStaysInsideTheBox();
    void verticallyCentredText();
    void picturesKeepTheirProportions_data();
    void picturesKeepTheirProportions();
    void renderedPageShowsObjectsWhereTheyAre();
    void largePictureIsReducedSmoothlyOnScreen();
    void bandSplitsBetweenLinesOnly();
    void bandThatMayNotSplitMovesWhole();
    void courierNewIsFixedPitch();
    void pdfHasOnePagePerPreparedPage();
    void sharpPictureKeepsItsPixels_data();
    void sharpPictureKeepsItsPixels();
    void previewWindow_data();
    void previewWindow();
    void previewPrintsAndSavesThroughTheSeams();
    void noPrinterOffersPdf_data();
    void noPrinterOffersPdf();
    void pdfThatCannotBeWrittenIsReported();
};

// The text lies on the page itself and the picture inside a band, so the lookups on report search
// both.
void TestReportEngine::findObjectOnPageAndInBands()
{
    Report report;
    report.page().addText(QStringLiteral("txtPagina"), rectFromMm(0, 0, 10, 5));
    Band& band = report.page().addBand(BandKind::ReportTitle, QStringLiteral("Titolo"), mmToUnits(8));
    band.addPicture(QStringLiteral("imgLogo"), rectFromMm(0, 0, 10, 5));

    QVERIFY(report.findText(QStringLiteral("txtPagina")));
    QCOMPARE(report.findBand(QStringLiteral("Titolo")), &band);
    QVERIFY(report.findPicture(QStringLiteral("imgLogo")));
    // The caller knows the kind: a typed lookup of another kind finds nothing.
    QVERIFY(!report.findText(QStringLiteral("imgLogo")));
    QVERIFY(!report.findBand(QStringLiteral("txtPagina")));
    QVERIFY(!report.findObject(QStringLiteral("txtAssente")));
    // An empty name finds nothing rather than the first object that has no name.
    QVERIFY(!report.findObject(QString()));
}

void TestReportEngine::textLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line") << "Riepilogo" << QStringList{"Riepilogo"};
    // CR LF counts as one break, and a lone LF or CR each as one too.
    QTest::newRow("CR LF, LF and CR") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    // A trailing break gives a final empty line, and a blank line in the middle is kept.
    QTest::newRow("empty lines kept") << "a\n\nb\n" << QStringList{"a", "", "b", ""};
    // Empty text gives no lines at all, not one empty line.
    QTest::newRow("empty text") << "" << QStringList{};
}

void TestReportEngine::textLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TextObject object(QStringLiteral("txt"), QRectF());
    // The leftover line proves that setText replaces the earlier lines rather than adding to them.
    object.addLine(QStringLiteral("vecchia"));
    object.setText(text);
    QCOMPARE(object.lines(), lines);
    QCOMPARE(object.lineCount(), lines.size());

    object.clearLines();
    QCOMPARE(object.lineCount(), 0);
    // addLine stores the line as given, spaces included.
    object.addLine(QStringLiteral("  con spazi  "));
    QCOMPARE(object.lines(), QStringList{"  con spazi  "});
}

// Landscape swaps the paper to 297 × 210 mm. Objects land at their position plus the left and top
// margins: (5, 7) with margins 10 and 20 gives (15, 27).
void TestReportEngine::orientationSwapsPaperAndObjectsFollowMargins()
{
    Report report(QStringLiteral("Orientamento"));
    ReportPage& page = report.page();
    page.margins = QMarginsF(10, 20, 0, 0);
    page.addShape(QStringLiteral("shpRiquadro"), rectFromMm(5, 7, 30, 12));
    QCOMPARE(page.paperSize(), QSizeF(210, 297));

    page.setOrientation(QPageLayout::Landscape);
    QCOMPARE(page.paperSize(), QSizeF(297, 210));
    report.prepare();
    QCOMPARE(report.preparedPages().pages.size(), 1);
    const PreparedPage& prepared = report.preparedPages().pages.first();
    QCOMPARE(prepared.paperSize, QSizeF(297, 210));
    QCOMPARE(prepared.orientation, QPageLayout::Landscape);
    QVERIFY2(vicino(prepared.items.first().rect, QRectF(15, 27, 30, 12)),
             qPrintable(testoRett(prepared.items.first().rect)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orientamento.pdf"));
    QVERIFY(writePdf(path, report.preparedPages()));
    const QVector<QSizeF> sizes = pdfPageSizes(path);
    QCOMPARE(sizes.size(), 1);
    // 297 mm is 297 / 25.4 × 72 ≈ 841.9 points, and 210 mm ≈ 595.3, so the PDF page is landscape
    // too.
    QVERIFY2(std::abs(sizes[0].width() - 842) < 1 && std::abs(sizes[0].height() - 595) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(sizes[0].width()).arg(sizes[0].height())));

    // Preparing again after switching back gives portrait paper, so prepare() works from the
    // template each time.
    page.setOrientation(QPageLayout::Portrait);
    report.prepare();
    QCOMPARE(report.preparedPages().pages.first().paperSize, QSizeF(210, 297));
}

// [DATE] is replaced only when both the report and the object have expressions on. Unknown
// brackets and a lone "[" stay as typed. The expected date is the one given to orologio.
void TestReportEngine::expressions_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("object");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::newRow("date") << true << true << "Stampa del [DATE]."
                          << "Stampa del 05/03/2024.";
    QTest::newRow("twice") << true << true << "[DATE]-[DATE]"
                           << "05/03/2024-05/03/2024";
    QTest::newRow("unknown brackets stay") << true << true << "[Nome] [DATE] ["
                                           << "[Nome] 05/03/2024 [";
    QTest::newRow("object off") << true << false << "Stampa del [DATE]."
                                << "Stampa del [DATE].";
    QTest::newRow("report off") << false << true << "Stampa del [DATE]."
                                << "Stampa del [DATE].";
}

void TestReportEngine::expressions()
{
    QFETCH(bool, report);
    QFETCH(bool, object);
    QFETCH(QString, text);
    QFETCH(QString, printed);
    Report template_;
    template_.expressionsEnabled = report;
    FixedClock orologio(QDateTime(QDate(2024, 3, 5), QTime(23, 59)));
    TextObject& txt = template_.page().addText(QStringLiteral("txtData"), rectFromMm(0, 0, 150, 10));
    txt.expressions = object;
    txt.setText(text);
    template_.prepare();
    QCOMPARE(template_.preparedPages().pages.first().items.first().lines, QStringList{printed});
    // Preparing does not change the template's own text.
    QCOMPARE(txt.text(), text);
}

// txtA must wrap within its width: first the sentence at word gaps, then the 60-letter word, which
// fits no line and is broken between letters. txtB, with wrapping off, keeps the whole sentence on
// one line even though it is wider than its box.
void TestReportEngine::wordWrapStaysInsideTheBox()
{
    const QString text =
        QStringLiteral("Il presente Libro Soci contiene i dati di ogni associato con indicazione della "
                       "quota d'iscrizione versata e della data di ammissione.");
    const QString word = QString(60, QLatin1Char('M'));
    Report report;
    TextObject& wrapped = report.page().addText(QStringLiteral("txtA"), rectFromMm(0, 0, 40, 60));
    wrapped.setText(text + QLatin1Char('\n') + word);
    TextObject& cut = report.page().addText(QStringLiteral("txtB"), rectFromMm(0, 70, 40, 6));
    cut.wordWrap = false;
    cut.setText(text);
    report.prepare();
    const PreparedPage& page = report.preparedPages().pages.first();

    const PreparedItem* a = page.itemsNamed(QStringLiteral("txtA")).first();
    const UnitFontMetrics metrics(reportFont(wrapped.fontFamily, wrapped.fontSize, false));
    // Usable width is the box less gapX on each side, measured with the same font metrics the
    // engine uses.
    const double room = mmToUnits(40) - 2 * wrapped.gapX;
    QVERIFY(a->lines.size() > 4);
    for (const QString& line : a->lines)
        QVERIFY2(metrics.advance(line) <= room + 0.01, qPrintable(line));
    // Nothing lost or added: the words in order, then the long word broken between characters.
    const QString joined = a->lines.join(QLatin1Char(' '));
    QVERIFY2(joined.startsWith(text + QLatin1Char(' ')), qPrintable(joined));
    const QString rest = joined.mid(text.size() + 1);
    // A space inside the rest shows the long word was split over at least two lines; removing the
    // spaces gives back the word with no letter lost.
    QVERIFY(rest.contains(QLatin1Char(' ')));
    QCOMPARE(QString(rest).remove(QLatin1Char(' ')), word);

    const PreparedItem* b = page.itemsNamed(QStringLiteral("txtB")).first();
    QCOMPARE(b->lines, QStringList{text});
    QVERIFY(!b->wordWrap);
}

// The box is at 20 mm, plus the 10 mm margin, so it starts at 30 on the sheet and is 20 tall. With
// a line height of about 4 mm the two lines make an 8 mm block, whose top is 30 + (20 − 8) / 2 =
// 36.
void TestReportEngine::verticallyCentredText()
{
    Report report;
    report.page().margins = QMarginsF(10, 10, 10, 10);
    TextObject& text = report.page().addText(QStringLiteral("txtCentro"), rectFromMm(0, 20, 100, 20));
    text.verticalAlignment = Qt::AlignVCenter;
    text.setText(QStringLiteral("Una\nDue"));
    report.prepare();
    const PreparedItem& item = report.preparedPages().pages.first().items.first();
    const double block = 2 * item.lineHeight;
    QVERIFY(item.lineHeight > 3 && item.lineHeight < 5); // Arial 10
    QVERIFY2(vicino(item.firstLineTop, 30 + (20 - block) / 2), qPrintable(QString::number(item.firstLineTop)));
}

// The picture is scaled to fit the 40 mm box without distortion. For example, 200 × 100 is 2 : 1,
// giving 40 × 20. Centred, it is moved down by (40 − 20) / 2 = 10, to y 20.
void TestReportEngine::picturesKeepTheirProportions_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QRectF>("drawn");
    // Box 40 x 40 mm at (10, 10) on the sheet.
    QTest::newRow("wide, centred") << QSize(200, 100) << true << true << QRectF(10, 20, 40, 20);
    QTest::newRow("wide, top left") << QSize(200, 100) << false << true << QRectF(10, 10, 40, 20);
    QTest::newRow("tall, centred") << QSize(50, 100) << true << true << QRectF(20, 10, 20, 40);
    // An 8 × 4 picture is enlarged to fill the box, not drawn at its pixel size.
    QTest::newRow("small, enlarged") << QSize(8, 4) << true << true << QRectF(10, 20, 40, 20);
    // With proportions off, the picture fills the whole box.
    QTest::newRow("stretched") << QSize(200, 100) << true << false << QRectF(10, 10, 40, 40);
}

void TestReportEngine::picturesKeepTheirProportions()
{
    QFETCH(QSize, picture);
    QFETCH(bool, centred);
    QFETCH(bool, keep);
    QFETCH(QRectF, drawn);
    Report report;
    PictureObject& object = report.page().addPicture(QStringLiteral("imgFoto"), rectFromMm(10, 10, 40, 40));
    object.centered = centred;
    object.keepAspectRatio = keep;
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::red);
    object.setPicture(image);
    report.prepare();
    const PreparedItem& item = report.preparedPages().pages.first().items.first();
    QVERIFY2(vicino(item.pictureRect, drawn), qPrintable(testoRett(item.pictureRect)));
    // Only the drawn picture moves; the item keeps the box's own rectangle. The default margins
    // add nothing here.
    QVERIFY(vicino(item.rect, QRectF(10, 10, 40, 40)));
}

// Draws the prepared page at 10 pixels per mm and samples pixels at sheet coordinates. Every
// object appears offset by the 10 mm margins: for example, the filled shape at (10, 10) covers
// (20, 20) to (60, 40) on the sheet.
void TestReportEngine::renderedPageShowsObjectsWhereTheyAre()
{
    Report report;
    ReportPage& page = report.page();
    page.margins = QMarginsF(10, 10, 10, 10);
    ShapeObject& band = page.addShape(QStringLiteral("fascia"), rectFromMm(10, 10, 40, 20));
    band.fill = QColor(0x64, 0x95, 0xED);
    band.frame = false;
    page.addShape(QStringLiteral("riquadro"), rectFromMm(60, 10, 40, 20));
    page.addLine(QStringLiteral("riga"), rectFromMm(10, 50, 90, 0));
    page.addLine(QStringLiteral("verticale"), rectFromMm(120, 10, 0, 30));
    PictureObject& picture = page.addPicture(QStringLiteral("imgFoto"), rectFromMm(130, 10, 40, 20));
    picture.centered = true;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    picture.setPicture(red);
    report.prepare();

    const QImage image = pageImage(report.preparedPages().pages.first(), 254); // 10 pixels per mm
    // Sheet millimetres to pixels: (40, 30) mm samples pixel (400, 300).
    auto at = [&](double x, double y) { return image.pixelColor(qRound(x * 10), qRound(y * 10)); };
    auto dark = [&](double x, double y) { return at(x, y).lightness() < 128; };
    QCOMPARE(at(40, 30), QColor(0x64, 0x95, 0xED)); // filled shape, sheet = margins + position
    QCOMPARE(at(19, 30), QColor(Qt::white));
    // The frame's corner at (70, 20) and its bottom edge just above 40 are dark, while the centre
    // stays white.
    QVERIFY(dark(70, 20) && dark(90, 39.95) && !dark(90, 30));  // outline only
    QVERIFY(dark(50, 60) && !dark(50, 61) && !dark(115, 60));   // (20, 60) to (110, 60)
    QVERIFY(dark(130, 35) && !dark(131, 35) && !dark(130, 55)); // (130, 20) to (130, 50)
    QCOMPARE(at(150, 30), QColor(Qt::red));                     // 20 x 20 picture centred in a 40 x 20 box
    QCOMPARE(at(145, 25), QColor(Qt::white));
}

void TestReportEngine::largePictureIsReducedSmoothlyOnScreen()
{
    // Fine black and white stripes, drawn at a fortieth of their size: every screen pixel covers many stripes
    // and must come out grey, not as whichever stripe one sample happened to hit.
    Report report;
    PictureObject& picture = report.page().addPicture(QStringLiteral("imgTitolo"), rectFromMm(10, 10, 10, 10));
    // The stripes have a period of 6 pixels, 3 white then 3 black, so a fair average of many
    // stripes is about 128 grey.
    QImage stripes(400, 400, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 6 < 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    picture.setPicture(stripes);
    report.prepare();

    const QImage image = pageImage(report.preparedPages().pages.first(), 25.4); // 1 pixel per mm
    // The box covers pixels 10 to 19; only the inner 12 to 17 are checked, away from edge pixels
    // that mix in the white sheet.
    for (int y = 12; y < 18; ++y)
        for (int x = 12; x < 18; ++x)
            QVERIFY2(qAbs(qGray(image.pixel(x, y)) - 128) < 32,
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(qGray(image.pixel(x, y)))));
}

// The 150 lines are spread over at least two A4 pages. Each page gets one piece of the text that
// stays within the 10 mm and 287 mm margins and holds only whole lines. Together, the pieces give
// the original lines in order.
void TestReportEngine::bandSplitsBetweenLinesOnly()
{
    Report report = longBandReport(150);
    report.prepare();
    const PreparedReport& prepared = report.preparedPages();
    QVERIFY(prepared.pages.size() >= 2);
    QStringList printed;
    for (const PreparedPage& page : prepared.pages) {
        const auto pieces = page.itemsNamed(QStringLiteral("txtDati"));
        QCOMPARE(pieces.size(), 1);
        const PreparedItem* piece = pieces.first();
        QVERIFY(piece->rect.top() >= 10 - Tolerance);
        QVERIFY2(piece->rect.bottom() <= 287 + Tolerance, qPrintable(testoRett(piece->rect)));
        // Whole lines only, each inside the piece of text on this page.
        QVERIFY(vicino(piece->firstLineTop, piece->rect.top()));
        // The piece's last line must end inside its rectangle, so no line is cut at the page edge.
        QVERIFY(piece->firstLineTop + piece->lines.size() * piece->lineHeight <= piece->rect.bottom() + Tolerance);
        printed += piece->lines;
    }
    QCOMPARE(printed, report.findText(QStringLiteral("txtDati"))->lines());
    // The first page is used to the last whole line that fits.
    const PreparedItem* first = prepared.pages.first().itemsNamed(QStringLiteral("txtDati")).first();
    // Less than one line height is left unused on the first page, so the split happens at the last
    // line that fits.
    QVERIFY(first->rect.bottom() > 287 - first->lineHeight);
}

// With 277 mm usable, the 100 mm title and the 200 mm data band do not fit together. The data band
// then starts page 2 at the top margin, and the footer follows it directly at 210 mm.
void TestReportEngine::bandThatMayNotSplitMovesWhole()
{
    Report report(QStringLiteral("Blocchi"));
    ReportPage& page = report.page();
    page.margins = QMarginsF(10, 10, 10, 10);
    Band& title = page.addBand(BandKind::ReportTitle, QStringLiteral("Titolo"), mmToUnits(100));
    title.addText(QStringLiteral("txtTitolo"), rectFromMm(0, 0, 100, 10)).setText(QStringLiteral("Titolo"));
    Band& data = page.addBand(BandKind::MasterData, QStringLiteral("Dati"), mmToUnits(200));
    data.addShape(QStringLiteral("shpDati"), rectFromMm(0, 0, 100, 200));
    Band& footer = page.addBand(BandKind::Footer, QStringLiteral("Piede"), mmToUnits(10));
    footer.addText(QStringLiteral("txtPiede"), rectFromMm(0, 0, 100, 10)).setText(QStringLiteral("Fine"));
    report.prepare();

    const auto& pages = report.preparedPages().pages;
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0].bands.size(), 1);
    QCOMPARE(pages[1].bands.size(), 2);
    QCOMPARE(pages[1].bands[0].name, QStringLiteral("Dati"));
    // The band is 190 mm wide, the 210 mm sheet less both 10 mm margins.
    QVERIFY(vicino(pages[1].bands[0].rect, QRectF(10, 10, 190, 200)));
    QVERIFY(vicino(pages[1].itemsNamed(QStringLiteral("shpDati")).first()->rect, QRectF(10, 10, 100, 200)));
    QVERIFY(vicino(pages[1].bands[1].rect, QRectF(10, 210, 190, 10)));

    // Allowed to split, the band still cannot cut a shape: the cut falls above it.
    data.allowSplit = true;
    report.prepare();
    QCOMPARE(report.preparedPages().pages.size(), 2);
    // Page 1 holds no part of the 200 mm shape; the whole shape is on page 2.
    QVERIFY(report.preparedPages().pages[0].itemsNamed(QStringLiteral("shpDati")).isEmpty());
    QCOMPARE(report.preparedPages().pages[1].itemsNamed(QStringLiteral("shpDati")).size(), 1);
}

void TestReportEngine::courierNewIsFixedPitch()
{
    // The system must supply a fixed-pitch font for this family; the family it did pick is printed
    // if the check fails.
    const QFont font = reportFont(QStringLiteral("Courier New"), 8, false);
    QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(QFontInfo(font).family()));
    const UnitFontMetrics metrics(font);
    // In a fixed-pitch font, ten narrow letters and ten wide ones take the same width.
    QCOMPARE(metrics.advance(QStringLiteral("iiiiiiiiii")), metrics.advance(QStringLiteral("MMMMMMMMMM")));
    // Each line of the member lists takes at most 12.822 units.
    QVERIFY(metrics.lineSpacing() <= 12.822);
}

// The PDF written holds exactly as many page objects as prepared pages, at least three for 200
// lines.
void TestReportEngine::pdfHasOnePagePerPreparedPage()
{
    Report report = longBandReport(200);
    report.prepare();
    const int pages = int(report.preparedPages().pages.size());
    QVERIFY(pages >= 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pagine.pdf"));
    QVERIFY(writePdf(path, report.preparedPages()));
    QCOMPARE(pdfPageCount(path), pages);

    // Writing fails and returns false when the target folder does not exist.
    QVERIFY(!writePdf(dir.filePath(QStringLiteral("manca/pagine.pdf")), report.preparedPages()));
    // A prepared report with no pages writes no PDF.
    QVERIFY(!writePdf(dir.filePath(QStringLiteral("vuoto.pdf")), PreparedReport()));
}

void TestReportEngine::sharpPictureKeepsItsPixels_data()
{
    QTest::addColumn<bool>("smooth");
    QTest::newRow("smooth") << true;
    QTest::newRow("sharp") << false;
}

// A 4-pixel picture is stretched over 40 mm, so each pixel becomes a 10 mm module, with edges at
// 30 and 40 mm inside the scanned span. Smoothing is carried to the prepared item and decides
// whether those edges blend.
void TestReportEngine::sharpPictureKeepsItsPixels()
{
    QFETCH(bool, smooth);
    // Four pixels, black and white alternating, stretched over 40 mm: a code's modules.
    QImage moduli(4, 1, QImage::Format_Grayscale8);
    for (int x = 0; x < 4; ++x)
        moduli.scanLine(0)[x] = x % 2 ? 255 : 0;
    Report report;
    PictureObject& picture = report.page().addPicture(QStringLiteral("imgCodice"), rectFromMm(10, 10, 40, 10));
    picture.setPicture(moduli);
    picture.keepAspectRatio = false;
    picture.smooth = smooth;
    report.prepare();
    QCOMPARE(report.preparedPages().pages.value(0).items.value(0).smoothPicture, smooth);
    const QImage page = pageImage(report.preparedPages().pages.first(), 100);
    // Pixels per mm at 100 dpi, about 3.94.
    const double k = 100 / 25.4;
    int grey = 0;
    for (int x = int(20.5 * k); x < int(49.5 * k); ++x) {
        const int level = qGray(page.pixel(x, int(15 * k)));
        // A level strictly between 20 and 235 counts as grey, allowing a little tolerance on pure
        // black and white.
        grey += level > 20 && level < 235;
    }
    // Sharp: every pixel black or white. Smooth: blended ramps between the modules.
    QCOMPARE(grey > 0, smooth);
}

// By default, every preview action is shown. A reduced set hides the thumbnail and save-PDF
// actions, and hidden actions are still found by name as children.
void TestReportEngine::previewWindow_data()
{
    QTest::addColumn<PreviewButtons>("buttons");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("every button") << PreviewOptions().buttons
                                  << QStringList{"actionPrint",      "actionSavePdf",   "actionZoomIn",
                                                 "actionZoomOut",    "actionWholePage", "actionFullScreen",
                                                 "actionThumbnails", "actionClose"}
                                  << QStringList{};
    QTest::newRow("no thumbnails") << PreviewButtons(PreviewButton::Print | PreviewButton::Zoom |
                                                     PreviewButton::FullScreen | PreviewButton::Close)
                                   << QStringList{"actionPrint", "actionZoomIn", "actionFullScreen", "actionClose"}
                                   << QStringList{"actionThumbnails", "actionSavePdf"};
}

// The preview opens modal and maximized, at 100%, on page 1, with a thumbnail per page. The
// thumbnails start hidden and become visible only when their action is shown. Zoom in steps to
// 125%.
void TestReportEngine::previewWindow()
{
    QFETCH(PreviewButtons, buttons);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    Report report = longBandReport(200);
    report.previewOptions.buttons = buttons;
    report.prepare();
    const int pages = int(report.preparedPages().pages.size());

    struct Seen
    {
        // thumbnailsAtStart starts true, so the later check that it is false also proves that look
        // ran.
        bool modal = false, maximized = false, thumbnailsAtStart = true, thumbnailsShown = false;
        QString zoom, zoomedIn, pageLabel;
        int thumbnails = 0;
        QStringList shown, hidden;
    } seen;
    const auto look = [&](ReportPreview* preview) {
        seen.modal = preview->isModal();
        seen.maximized = preview->windowState() & Qt::WindowMaximized;
        seen.zoom = preview->findChild<QLabel*>(QStringLiteral("zoomLabel"))->text();
        seen.pageLabel = preview->findChild<QLabel*>(QStringLiteral("pageLabel"))->text().trimmed();
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->objectName().startsWith(QLatin1String("action")))
                (action->isVisible() ? seen.shown : seen.hidden).append(action->objectName());
        }
        auto* list = preview->findChild<QListWidget*>(QStringLiteral("thumbnailList"));
        seen.thumbnailsAtStart = list->isVisible();
        seen.thumbnails = list->count();
        auto* thumbnails = preview->findChild<QAction*>(QStringLiteral("actionThumbnails"));
        // The action is triggered only when enabled; thumbnailsShown then tells whether the list
        // could be made visible at all.
        if (thumbnails->isEnabled())
            thumbnails->trigger();
        seen.thumbnailsShown = list->isVisible();
        auto* zoomIn = preview->findChild<QAction*>(QStringLiteral("actionZoomIn"));
        zoomIn->trigger();
        seen.zoomedIn = preview->findChild<QLabel*>(QStringLiteral("zoomLabel"))->text();
        // Closing through the window's own action is the way this dialog ends for AlDialogo.
        preview->findChild<QAction*>(QStringLiteral("actionClose"))->trigger();
    };
    QVERIFY(AlDialogo<ReportPreview>([&] { showPreview(report); }, look, Chiusura::DallAzione));
    // Once closed, no modal window is left behind.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(seen.modal);
    QVERIFY(seen.maximized);
    QCOMPARE(seen.zoom, QStringLiteral("100%"));
    QCOMPARE(seen.zoomedIn, QStringLiteral("125%"));
    QCOMPARE(seen.pageLabel, QStringLiteral("Pagina 1 di %1").arg(pages));
    for (const QString& name : shown)
        QVERIFY2(seen.shown.contains(name), qPrintable(name));
    for (const QString& name : hidden)
        QVERIFY2(seen.hidden.contains(name), qPrintable(name));
    // The list holds one thumbnail per prepared page in both rows, whether or not it is shown.
    QCOMPARE(seen.thumbnails, pages);
    QVERIFY(!seen.thumbnailsAtStart);
    QCOMPARE(seen.thumbnailsShown, shown.contains(QStringLiteral("actionThumbnails")));
}

// The print action goes to the print handler once, with all pages and the preview as parent. The
// save action asks the seam for a file, offering the report name plus ".pdf", and writes every
// page there. Neither action produces any message.
void TestReportEngine::previewPrintsAndSavesThroughTheSeams()
{
    // Removes the print handler installed below, which captures printedPages by reference, when
    // the slot returns.
    OutputHandlersReset reset;
    SeamRecorder recorder;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anteprima.pdf"));
    // The recorder answers the save dialog with this path instead of asking the user.
    recorder.answerFile(path);
    Report report = longBandReport(120);
    report.prepare();

    QVector<int> printedPages;
    setPrintHandler([&](const PreparedReport& pages, QWidget* parent) {
        printedPages.append(int(pages.pages.size()));
        QVERIFY(qobject_cast<ReportPreview*>(parent));
    });
    QVERIFY(AlDialogo<ReportPreview>([&] { showPreview(report); },
                                     [](ReportPreview* preview) {
                                         preview->findChild<QAction*>(QStringLiteral("actionPrint"))->trigger();
                                         preview->findChild<QAction*>(QStringLiteral("actionSavePdf"))->trigger();
                                         preview->findChild<QAction*>(QStringLiteral("actionClose"))->trigger();
                                     },
                                     Chiusura::DallAzione));

    const int pages = int(report.preparedPages().pages.size());
    QCOMPARE(printedPages, QVector<int>{pages});
    QCOMPARE(recorder.fileRequests().size(), 1);
    const Dialoghi::Richiesta& request = recorder.fileRequests().first();
    QCOMPARE(request.tipo, Dialoghi::Richiesta::Tipo::Salva);
    QCOMPARE(request.nomeProposto, QStringLiteral("Prova.pdf"));
    QVERIFY(request.filtro.contains(QLatin1String("*.pdf")));
    QCOMPARE(pdfPageCount(path), pages);
    QVERIFY(recorder.messages().isEmpty());
}

// The user is asked whether to save a PDF instead. The file is written only after a yes and a
// chosen file. A no asks for no file at all.
void TestReportEngine::noPrinterOffersPdf_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes, file chosen") << true << true << true;
    QTest::newRow("yes, save cancelled") << true << false << false;
    QTest::newRow("no") << false << true << false;
}

void TestReportEngine::noPrinterOffersPdf()
{
    // The question appears only when the system lists no printers.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("A printer is installed on this system");
    QFETCH(bool, yes);
    QFETCH(bool, chooseFile);
    QFETCH(bool, written);
    SeamRecorder recorder;
    recorder.answer(yes ? Messaggi::Risposta::Si : Messaggi::Risposta::No);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
    if (chooseFile)
        recorder.answerFile(path);
    else
        recorder.cancelFile();
    // Three lines fit on one page, so the written PDF must hold one page.
    Report report = longBandReport(3);
    report.prepare();

    print(report);

    QCOMPARE(recorder.messages().size(), 1);
    QCOMPARE(recorder.messages().first().tipo, Messaggi::Tipo::Domanda);
    QCOMPARE(recorder.messages().first().testo, TestoNessunaStampante);
    QCOMPARE(recorder.fileRequests().size(), yes ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path), written);
    if (written)
        QCOMPARE(pdfPageCount(path), 1);
}

// The chosen path is an existing folder, so the PDF cannot be written there.
void TestReportEngine::pdfThatCannotBeWrittenIsReported()
{
    SeamRecorder recorder;
    QTemporaryDir dir;
    // A folder standing where the file must go.
    const QString path = dir.filePath(QStringLiteral("cartella.pdf"));
    QVERIFY(QDir().mkdir(path));
    recorder.answerFile(path);
    Report report = longBandReport(3);
    report.prepare();

    // savePdf returns false and reports one error, whose text is TestoPdfNonSalvato followed by
    // the path.
    QVERIFY(!savePdf(report.preparedPages()));
    QCOMPARE(recorder.messages().size(), 1);
    QCOMPARE(recorder.messages().first().tipo, Messaggi::Tipo::Errore);
    QCOMPARE(recorder.messages().first().testo, TestoPdfNonSalvato + path);
}

QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
