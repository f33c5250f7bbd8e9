/*
 * Qt Test checks for the list report from CreaRiepilogoDati as StampaElenco prints it: where the
 * template items sit on a landscape sheet, how a long list breaks over pages, page numbers, the
 * date footer, long lines being cut, and printing again. init installs a print handler that copies
 * each printed report into m_printed, and print() checks that exactly one report arrived for the
 * call and returns a reference to it. The helpers gather the body lines page after page and find
 * bands by name, so tests compare input with output directly. Report heights are in units and
 * sheet positions in millimetres, converted with MmPerUnit.
 */
#include "PdfPages.h"
#include "Rettangoli.h"
#include "SeamRecorder.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"
#include "reports/RiepilogoDati.h"
#include "reports/core/ReportFonts.h"

#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

using namespace reports;

namespace {

// Allowance for comparing band and item edges with the printable area.
constexpr double Tolerance = 0.01; // mm
constexpr double MmPerUnit = 1 / 3.7795;
// The printable area of the landscape sheet ends 10 mm above the bottom edge.
constexpr double AreaBottom = 200.0;

// Builds count lines: the number right-aligned in 4 characters, then the name padded to 30, then a
// fixed code and date. For example, i = 7 gives "   7  ROSSI MARIO 7" followed by padding. A count
// of zero or less gives an empty list.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1  %2  RSSMRA80A01H501U  31/12/2024")
                         .arg(i, 4)
                         .arg(QStringLiteral("ROSSI MARIO %1").arg(i).leftJustified(30)));
    return lines;
}

// Every line of the list body as printed, page after page.
QStringList printedLines(const PreparedReport& report)
{
    QStringList lines;
    for (const PreparedPage& page : report.pages) {
        // Only the list body is gathered, so title, footer and page numbers never mix into the
        // compared lines.
        for (const PreparedItem* item : page.itemsNamed(QStringLiteral("txtRiepilogo")))
            lines += item->lines;
    }
    return lines;
}

// Returns the first band with that name, or nullptr. Most callers dereference the result without a
// check.
const PreparedBand* bandNamed(const PreparedPage& page, const QString& name)
{
    for (const PreparedBand& band : page.bands) {
        if (band.name == name)
            return &band;
    }
    return nullptr;
}

} // namespace

class TestRiepilogoDati : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void templateOnTheSheet_data();
    void templateOnTheSheet();
    void emptyList();
    void threeLines();
    void longListRunsOverPages();
    void everyPageShowsItsNumber_data();
    void everyPageShowsItsNumber();
    void longLineIsCutNotWrapped();
    void footerShowsDateOfPrinting();
    void printingTwiceGivesTheSameList();
    void linesPrintExactlyAsShown();
    void pdfThroughThePrintSeam();

private:
    const PreparedReport& print(const QStringList& lines, const QString& title = QStringLiteral("Riepilogo soci"));

    Report m_report;
    // A deque keeps references to its existing elements valid on push_back, so a reference from an
    // earlier print() stays usable after later prints in the same test.
    std::deque<PreparedReport> m_printed; // stable references
};

void TestRiepilogoDati::init()
{
    // A fresh report for each test, so text and band heights left by one test's list never reach
    // the next.
    m_report = CreaRiepilogoDati();
    m_printed.clear();
    // The handler copies the prepared pages and opens no printer, so tests read the result instead
    // of printing.
    setPrintHandler([this](const PreparedReport& pages, QWidget*) { m_printed.push_back(pages); });
}

void TestRiepilogoDati::cleanup()
{
    // Clears the handler so that nothing pushes into this object after the test ends.
    setPrintHandler({});
}

const PreparedReport& TestRiepilogoDati::print(const QStringList& lines, const QString& title)
{
    const int before = int(m_printed.size());
    StampaElenco(m_report, lines, title);
    // Printed exactly once, through the print seam.
    [&] { QCOMPARE(int(m_printed.size()), before + 1); }();
    // When the count is wrong, callers get an empty report with zero pages. Their own checks then
    // fail instead of reading a missing element.
    static const PreparedReport nothing;
    return int(m_printed.size()) == before + 1 ? m_printed.back() : nothing;
}

void TestRiepilogoDati::templateOnTheSheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wrap");
    const QColor slate(0x70, 0x80, 0x90);
    // Margins of 10 mm; title band 8 mm, then the body of three lines, 10 units below it, then the footer band.
    const double body = (3 * 12.822 + 10) * MmPerUnit;
    QTest::newRow("txtTitolo") << "txtTitolo" << QRectF(12, 11, 273, 5) << "Verdana" << 9.0 << true << QColor(Qt::white)
                               << slate << int(Qt::AlignHCenter) << true;
    // The body is exactly three lines high: 38.466 units, about 10.18 mm.
    QTest::newRow("txtRiepilogo") << "txtRiepilogo" << QRectF(13, 18, 273, 3 * 12.822 * MmPerUnit) << "Courier New"
                                  << 8.0 << false << QColor(Qt::black) << QColor() << int(Qt::AlignLeft) << false;
    QTest::newRow("txtPagina") << "txtPagina" << QRectF(13, 18 + body + 2, 272, 5) << "Verdana" << 8.0 << true
                               << QColor(Qt::white) << slate << int(Qt::AlignHCenter) << true;
    // Under the printable area, at the foot of the sheet.
    QTest::newRow("txtNumeroPagina") << "txtNumeroPagina" << QRectF(13, 201, 272, 5) << "Verdana" << 8.0 << false
                                     << QColor(Qt::black) << QColor() << int(Qt::AlignHCenter) << false;
}

void TestRiepilogoDati::templateOnTheSheet()
{
    QFETCH(QString, name);
    QFETCH(QRectF, rect);
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QFETCH(QColor, fill);
    QFETCH(int, alignment);
    QFETCH(bool, wrap);
    const PreparedReport& printed = print(numberedLines(3));
    QCOMPARE(printed.reportName, QStringLiteral("Riepilogo dati"));
    QCOMPARE(m_report.page().name(), QStringLiteral("Page"));
    QCOMPARE(printed.pages.size(), 1);
    const PreparedPage& page = printed.pages.first();
    QCOMPARE(page.paperSize, QSizeF(297, 210));
    QCOMPARE(page.orientation, QPageLayout::Landscape);

    const auto items = page.itemsNamed(name);
    QCOMPARE(items.size(), 1);
    const PreparedItem& item = *items.first();
    // On failure, the message shows the rectangle actually printed.
    QVERIFY2(vicino(item.rect, rect), qPrintable(testoRett(item.rect)));
    QCOMPARE(item.fontFamily, family);
    QCOMPARE(item.fontSize, size);
    QCOMPARE(item.bold, bold);
    QCOMPARE(item.color, color);
    QCOMPARE(item.fill, fill);
    QCOMPARE(int(item.horizontalAlignment), alignment);
    QCOMPARE(item.wordWrap, wrap);
    // The first line starts at the item's top edge, with no vertical centring.
    QVERIFY(vicino(item.firstLineTop, rect.top())); // top-aligned
}

void TestRiepilogoDati::emptyList()
{
    const PreparedReport& printed = print({}, QStringLiteral("Riepilogo soci con iscrizione scaduta"));
    // With no lines, the text item shrinks to zero height and the band keeps only its 10 extra
    // units.
    QCOMPARE(m_report.findText(QStringLiteral("txtRiepilogo"))->height(), 0.0);
    QCOMPARE(m_report.findBand(QStringLiteral("MasterData"))->height(), 10.0);

    QCOMPARE(printed.pages.size(), 1);
    const PreparedPage& page = printed.pages.first();
    // The three bands follow each other with no gap: the title at 10 mm, the body right under it,
    // and the footer right after the body's 10 units.
    QCOMPARE(page.bands.size(), 3);
    QVERIFY(vicino(page.bands[0].rect, QRectF(10, 10, 277, 8)));
    QVERIFY(vicino(page.bands[1].rect, QRectF(10, 18, 277, 10 * MmPerUnit)));
    QVERIFY(vicino(page.bands[2].rect, QRectF(10, 18 + 10 * MmPerUnit, 277, 8)));
    QCOMPARE(page.bands[0].name, QStringLiteral("ReportTitle"));
    QCOMPARE(page.bands[1].name, QStringLiteral("MasterData"));
    QCOMPARE(page.bands[2].name, QStringLiteral("Footer"));
    QCOMPARE(page.itemsNamed(QStringLiteral("txtTitolo")).first()->lines,
             QStringList{"Riepilogo soci con iscrizione scaduta"});
    QVERIFY(printedLines(printed).isEmpty());
    QCOMPARE(page.itemsNamed(QStringLiteral("txtPagina")).size(), 1);
}

void TestRiepilogoDati::threeLines()
{
    const QStringList lines = numberedLines(3);
    const PreparedReport& printed = print(lines);
    // 3 × 12.822 = 38.466 units for the text; adding the band's 10 units gives 48.466.
    QVERIFY(qFuzzyCompare(m_report.findText(QStringLiteral("txtRiepilogo"))->height(), 38.466));
    QVERIFY(qFuzzyCompare(m_report.findBand(QStringLiteral("MasterData"))->height(), 48.466));

    QCOMPARE(printed.pages.size(), 1);
    const PreparedPage& page = printed.pages.first();
    QCOMPARE(printedLines(printed), lines);
    QVERIFY(vicino(bandNamed(page, QStringLiteral("MasterData"))->rect.height(), 48.466 * MmPerUnit));
    QCOMPARE(page.itemsNamed(QStringLiteral("txtTitolo")).size(), 1);
    QCOMPARE(page.itemsNamed(QStringLiteral("txtPagina")).size(), 1);
    // Each line takes at most 12.822 units; taking all of it, the lines fill the body and no blank space
    // gathers above the footer however long the list.
    const PreparedItem* body = page.itemsNamed(QStringLiteral("txtRiepilogo")).first();
    // The 1e-9 absorbs floating-point error in the unit conversion.
    QVERIFY(body->lineHeight <= 12.822 * MmPerUnit + 1e-9);
    QVERIFY(vicino(body->firstLineTop + 3 * body->lineHeight, body->rect.bottom()));
}

void TestRiepilogoDati::longListRunsOverPages()
{
    const QStringList lines = numberedLines(200);
    const PreparedReport& printed = print(lines);
    // At about 3.39 mm a line, roughly 53 lines fit below the title on the first page and 56 on
    // each later page, so 200 lines need at least four pages.
    QVERIFY2(printed.pages.size() >= 4, qPrintable(QString::number(printed.pages.size())));

    for (int i = 0; i < printed.pages.size(); ++i) {
        const PreparedPage& page = printed.pages[i];
        const bool first = i == 0;
        const bool last = i == printed.pages.size() - 1;
        QCOMPARE(page.itemsNamed(QStringLiteral("txtTitolo")).size(), first ? 1 : 0);
        QCOMPARE(page.itemsNamed(QStringLiteral("txtPagina")).size(), last ? 1 : 0);
        const auto bodies = page.itemsNamed(QStringLiteral("txtRiepilogo"));
        QCOMPARE(bodies.size(), 1);
        const PreparedItem& body = *bodies.first();
        // The body starts under the title bar on the first page and at the top of the area on the others.
        QVERIFY(vicino(body.rect.top(), first ? 18 : 10));
        QVERIFY(vicino(body.firstLineTop, body.rect.top()));
        // Whole lines only, all inside the printable area.
        const double linesBottom = body.firstLineTop + body.lines.size() * body.lineHeight;
        QVERIFY2(linesBottom <= body.rect.bottom() + Tolerance && body.rect.bottom() <= AreaBottom + Tolerance,
                 qPrintable(testoRett(body.rect)));
        // A page other than the last is filled: one more line would not have fitted.
        if (!last)
            QVERIFY(linesBottom + body.lineHeight > AreaBottom);
        // No band, including the footer on the last page, may reach below the printable area.
        for (const PreparedBand& band : page.bands)
            QVERIFY(band.rect.bottom() <= AreaBottom + Tolerance);
    }
    QCOMPARE(printedLines(printed), lines);

    // The footer right after the last line: the 10 units of the band, then the bar.
    const PreparedPage& lastPage = printed.pages.last();
    const PreparedItem* lastBody = lastPage.itemsNamed(QStringLiteral("txtRiepilogo")).first();
    const PreparedBand* footer = bandNamed(lastPage, QStringLiteral("Footer"));
    QVERIFY(footer);
    // The footer sits directly under the body item, after the 10 units (about 2.65 mm) that remain
    // of the body band.
    QVERIFY2(vicino(footer->rect.top(), lastBody->rect.bottom() + 10 * MmPerUnit), qPrintable(testoRett(footer->rect)));
}

void TestRiepilogoDati::everyPageShowsItsNumber_data()
{
    QTest::addColumn<int>("righe");
    QTest::addColumn<int>("pagine");
    QTest::newRow("one page") << 3 << 1;
    QTest::newRow("two pages") << 60 << 2;
    QTest::newRow("many pages") << 200 << 4;
}

void TestRiepilogoDati::everyPageShowsItsNumber()
{
    QFETCH(int, righe);
    QFETCH(int, pagine);
    const PreparedReport& printed = print(numberedLines(righe));
    QCOMPARE(printed.pages.size(), pagine);
    for (int i = 0; i < printed.pages.size(); ++i) {
        const PreparedPage& page = printed.pages[i];
        const auto numbers = page.itemsNamed(QStringLiteral("txtNumeroPagina"));
        QCOMPARE(numbers.size(), 1);
        // The total is known on every page. For example, the second of four pages reads "Pagina 2
        // di 4".
        QCOMPARE(numbers.first()->lines, QStringList{QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(pagine)});
        // Below everything else of the page, on the sheet.
        QVERIFY(numbers.first()->rect.top() >= AreaBottom - Tolerance);
        QVERIFY(numbers.first()->rect.bottom() <= page.paperSize.height());
    }
    // The date of printing stays on the last page.
    QCOMPARE(printed.pages.last().itemsNamed(QStringLiteral("txtPagina")).size(), 1);
}

void TestRiepilogoDati::longLineIsCutNotWrapped()
{
    QString line;
    // Seventeen blocks of ten digits give 170 characters, more than the roughly 160 that fit.
    while (line.size() < 170)
        line += QStringLiteral("0123456789");
    const PreparedReport& printed = print({line});
    QCOMPARE(printed.pages.size(), 1);
    const PreparedPage& page = printed.pages.first();
    const PreparedItem& body = *page.itemsNamed(QStringLiteral("txtRiepilogo")).first();
    QCOMPARE(body.lines, QStringList{line});
    // The item stays one line high, which shows the text was not wrapped onto a second line.
    QVERIFY(vicino(body.rect.height(), 12.822 * MmPerUnit));

    // A fixed-pitch font, of which about 160 characters fit in the 273 mm body.
    const QFont font = reportFont(body.fontFamily, body.fontSize, body.bold);
    QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(QFontInfo(font).family()));
    // Width of one character in mm. With a fixed-pitch font, every character has this width.
    const double character = UnitFontMetrics(font).advance(QStringLiteral("0")) * MmPerUnit;
    // gapX is the item's inner padding, taken off both sides before dividing by the character
    // width.
    const int fitting = int((body.rect.width() - 2 * body.gapX) / character);
    QVERIFY2(fitting >= 155 && fitting <= 165, qPrintable(QString::number(fitting)));

    // On paper the line stops at the body's right edge (286 mm on the sheet); the margin beyond stays blank.
    const QImage image = pageImage(page, 254); // 10 pixels per mm
    const int top = qRound(body.firstLineTop * 10);
    const int bottom = qRound((body.firstLineTop + body.lineHeight) * 10);
    const int edge = qRound(body.rect.right() * 10);
    // The body's right edge is at 13 + 273 = 286 mm, which is 2860 pixels at 10 pixels per mm.
    QCOMPARE(edge, 2860);
    // Counts dark pixels (lightness below 160) in the row band of the single line, between the two
    // columns.
    auto inkBetween = [&](int fromX, int toX) {
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = fromX; x < toX; ++x)
                ink += image.pixelColor(x, y).lightness() < 160 ? 1 : 0;
        }
        return ink;
    };
    // Ink in the last 4 mm before the edge shows the text really runs up to the edge.
    QVERIFY(inkBetween(edge - 40, edge) > 0);
    // Starting one pixel past the edge leaves out the edge column itself. Any ink beyond it would
    // mean the text spilled over.
    QCOMPARE(inkBetween(edge + 1, image.width()), 0);
}

void TestRiepilogoDati::footerShowsDateOfPrinting()
{
    // The clock stays fixed while this object is in scope, so the footer date is known: dd/MM/yyyy
    // gives 05/03/2024.
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    const PreparedReport& printed = print(numberedLines(2));
    const auto footers = printed.pages.last().itemsNamed(QStringLiteral("txtPagina"));
    QCOMPARE(footers.size(), 1);
    QCOMPARE(footers.first()->lines, QStringList{"Stampa eseguita in data 05/03/2024"});
}

void TestRiepilogoDati::printingTwiceGivesTheSameList()
{
    const QStringList first = numberedLines(5);
    // Held by value, so the comparison below works on an independent copy of the first result.
    const PreparedReport once = print(first);
    const PreparedReport& twice = print(first);
    QCOMPARE(printedLines(twice), first);
    QCOMPARE(twice.pages.size(), once.pages.size());
    // A second print of the same list gives the same band geometry, so nothing from the first
    // print adds up in the template.
    QCOMPARE(bandNamed(twice.pages.first(), QStringLiteral("MasterData"))->rect,
             bandNamed(once.pages.first(), QStringLiteral("MasterData"))->rect);

    // A shorter list afterwards leaves nothing of the longer one.
    const QStringList second = numberedLines(2);
    const PreparedReport& shorter = print(second, QStringLiteral("Riepilogo pagine Libro Soci"));
    QCOMPARE(printedLines(shorter), second);
    // 2 × 12.822 + 10 = 35.644 units. The band takes the shorter list's height, not the 74.11 left
    // by the five lines before.
    QVERIFY(qFuzzyCompare(m_report.findBand(QStringLiteral("MasterData"))->height(), 2 * 12.822 + 10));
    QCOMPARE(shorter.pages.first().itemsNamed(QStringLiteral("txtTitolo")).first()->lines,
             QStringList{"Riepilogo pagine Libro Soci"});
}

void TestRiepilogoDati::linesPrintExactlyAsShown()
{
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    // Leading and trailing spaces, empty lines, blank lines and bracketed text, including an
    // unclosed bracket, must all come out unchanged.
    const QStringList lines{"  Rossi Mario  [DATE]  ", "", "[Nome] Bianchi [", "   "};
    const PreparedReport& printed = print(lines, QStringLiteral("Soci [attivi]"));
    QCOMPARE(printedLines(printed), lines);
    QCOMPARE(printed.pages.first().itemsNamed(QStringLiteral("txtTitolo")).first()->lines,
             QStringList{"Soci [attivi]"});
    // Empty and blank lines still count as lines of the text item.
    QCOMPARE(m_report.findText(QStringLiteral("txtRiepilogo"))->lineCount(), 4);
}

void TestRiepilogoDati::pdfThroughThePrintSeam()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("riepilogo.pdf"));
    int pages = 0;
    // This replaces init's handler for this test only, so print() is not used here; cleanup clears
    // this handler too.
    setPrintHandler([&](const PreparedReport& prepared, QWidget*) {
        pages = int(prepared.pages.size());
        // QVERIFY inside the lambda returns only from the lambda, so the test still goes on to
        // check the file.
        QVERIFY(writePdf(path, prepared));
    });
    StampaElenco(m_report, numberedLines(200), QStringLiteral("Riepilogo soci in archivio"));

    QVERIFY(pages >= 4);
    QCOMPARE(pdfPageCount(path), pages);
    const QVector<QSizeF> sizes = pdfPageSizes(path);
    QCOMPARE(sizes.size(), pages);
    for (const QSizeF& size : sizes)
        QVERIFY(std::abs(size.width() - 842) < 1 && std::abs(size.height() - 595) < 1);
}

// Generates main() for this test class. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestRiepilogoDati)
#include "test_riepilogo_dati.moc"
