// Membership cards: the window opened from the card editor, the cards it chooses and their order, the sheets as
// they are laid out (ten ID-1 cards, cut marks, first position, long names), the preview's PDF, the PDF's text,
// the QR codes read back by a real decoder and the printed sheet looked at as pixels.

#include "CartellaTemporanea.h"
#include "FixedClock.h"
#include "Modale.h"
#include "PdfPages.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/PulsantiImmagine.h"
#include "archive/FotoSocio.h"
#include "archive/Tessere.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "reports/TessereSoci.h"
#include "reports/core/ReportFonts.h"
#include "storage/Percorsi.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace prova;
using namespace reports;

namespace {

// The sheet as designed: ID-1 cards, two columns of five, the block centred on A4 portrait.
constexpr double kLarghezza = 85.60, kAltezza = 53.98;
constexpr double kSinistra = (210.0 - 2 * kLarghezza) / 2; // 19.4
constexpr double kAlto = (297.0 - 5 * kAltezza) / 2;       // 13.55

// Position 1 to 10 of a card on the sheet, in mm, filled two to a row with odd positions on the
// left. Position 4 is column 1, row 1, so x = 19.4 + 85.6 = 105 and y = 13.55 + 53.98 = 67.53.
QRectF carta(int posizione)
{
    const int i = posizione - 1;
    return QRectF(kSinistra + (i % 2) * kLarghezza, kAlto + (i / 2) * kAltezza, kLarghezza, kAltezza);
}

// Item names carry the card's position in two digits: ("txtNome", 4) gives "txtNome04", and an
// empty name gives just the suffix "04".
QString numerato(const char* nome, int posizione)
{
    return QLatin1String(nome) + QStringLiteral("%1").arg(posizione, 2, 10, QLatin1Char('0'));
}

// The heading used by prepara and pdfDiProva. Tests that go through the window read theirs from
// Libro_Soci.ini instead.
const IntestazioneAssociazione kAssociazione{QStringLiteral("Circolo Culturale Aurora"),
                                             QStringLiteral("Via dell'Indipendenza 12, 40121 Bologna")};

// Positions on a page that hold a card (by the name's box).
QList<int> posizioniOccupate(const PreparedPage& pagina)
{
    QList<int> posizioni;
    for (int p = 1; p <= 10; ++p)
        if (!pagina.itemsNamed(numerato("txtNome", p)).isEmpty())
            posizioni.append(p);
    return posizioni;
}

QString testoDi(const PreparedPage& pagina, const QString& nome)
{
    const auto elementi = pagina.itemsNamed(nome);
    // Exactly one item must have the name. None or several give "(missing)", which no expected
    // text equals, so the comparison fails and shows why.
    return elementi.size() == 1 ? elementi.first()->lines.join(u'\n') : QStringLiteral("(missing)");
}

std::optional<PreparedReport> prepara(const QList<Tessera>& tessere, int prima = 1, bool conFoto = true)
{
    // Each card is fetched by its index through the callback; the count, first position and photo
    // choice are passed as given.
    return PreparaTessere(kAssociazione, int(tessere.size()), prima, conFoto,
                          [&tessere](int i) { return tessere.at(i); });
}

QList<Tessera> tessereNumerate(int quante)
{
    QList<Tessera> tessere;
    // Card i is named "Socio i" with number "T-i", one expiry for all and no photo, so a name
    // tells which card landed where.
    for (int i = 1; i <= quante; ++i)
        tessere.append(
            {QStringLiteral("Socio %1").arg(i), QStringLiteral("T-%1").arg(i), QStringLiteral("31/12/2025"), QImage()});
    return tessere;
}

// On the indicator, which takes the click whatever the length of the label.
void cliccaScelta(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

QString eseguibile(const char* nome)
{
    // Empty when the tool is not on PATH; the tests that need it then skip themselves.
    return QStandardPaths::findExecutable(QLatin1String(nome));
}

// Runs a tool, returns its standard output; an empty text when it fails.
QByteArray esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess processo;
    processo.start(programma, argomenti);
    // A one-minute timeout, a crash or a non-zero exit all give an empty result, which the
    // callers' checks then reject.
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return QByteArray();
    return processo.readAllStandardOutput();
}

// Centres (mm) of the runs of columns (or rows) of `immagine` at `dpi` that hold a dark pixel inside `zona` (mm).
QList<double> segniScuri(const QImage& immagine, double dpi, const QRectF& zona, Qt::Orientation lungo)
{
    // Pixels per mm: about 5.906 at 150 dpi.
    const double k = dpi / 25.4;
    // da..a runs along the scan direction and traDa..traA runs across it. A Horizontal scan walks
    // the columns and looks down each one.
    const int da = int((lungo == Qt::Horizontal ? zona.left() : zona.top()) * k);
    const int a = int((lungo == Qt::Horizontal ? zona.right() : zona.bottom()) * k);
    const int traDa = int((lungo == Qt::Horizontal ? zona.top() : zona.left()) * k);
    const int traA = int((lungo == Qt::Horizontal ? zona.bottom() : zona.right()) * k);
    QList<double> centri;
    int inizio = -1;
    for (int i = da; i <= a; ++i) {
        bool scuro = false;
        // The i < a test keeps the last index light, so a run that reaches the end of the zone is
        // still closed and its centre recorded.
        for (int j = traDa; j < traA && !scuro && i < a; ++j) {
            const QPoint p = lungo == Qt::Horizontal ? QPoint(i, j) : QPoint(j, i);
            // Only gray below 160 counts as dark, so the light antialiasing around a mark does not
            // widen its run.
            scuro = qGray(immagine.pixel(p)) < 160;
        }
        if (scuro && inizio < 0)
            inizio = i;
        if (!scuro && inizio >= 0) {
            // The centre is halfway between the first dark index and the first light one after it.
            // A run over pixels 114 and 115 gives (114 + 116) / 2 = 115 px, about 19.47 mm at 150
            // dpi.
            centri.append((inizio + i) / 2.0 / k);
            inizio = -1;
        }
    }
    return centri;
}

// Pixels that are not white inside a region (mm).
int nonBianchi(const QImage& immagine, double dpi, const QRectF& mm)
{
    const double k = dpi / 25.4;
    int quanti = 0;
    for (int y = int(mm.top() * k); y < int(mm.bottom() * k); ++y)
        for (int x = int(mm.left() * k); x < int(mm.right() * k); ++x)
            quanti += qGray(immagine.pixel(x, y)) < 235;
    return quanti;
}

} // namespace

class TestTessere : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sheetLayout_data();
    void sheetLayout();
    void longNamesShrinkThenAreCut_data();
    void longNamesShrinkThenAreCut();
    void cardTexts_data();
    void cardTexts();
    void photosAreKeptSmallAndSheetsComeOneAtATime();
    void countText_data();
    void countText();

    void windowChoicesAndCount();
    void cardsOfTheArchiveByName_data();
    void cardsOfTheArchiveByName();
    void cardShownInTheEditor();
    void withoutAssociationName_data();
    void withoutAssociationName();
    void previewSavesPdf();

    void pdfText();
    void qrCodesReadBack();
    void printedSheetAlignsWithCutMarks();

private:
    void scriviArchivio();
    // Opens the window from the editor, lets `azione` set it and clicks Anteprima; the pages the preview got.
    std::optional<PreparedReport> anteprima(const std::function<void(TfrmTessere*)>& azione);
    // Prepares the cards from position prima and writes them as tessere.pdf in the working folder;
    // returns an empty string on any failure.
    QString pdfDiProva(const QList<Tessera>& tessere, int prima = 1);

    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
    std::unique_ptr<FixedClock> m_orologio;
    // Working folder for PDFs and renderings, kept apart from the archive folder.
    std::unique_ptr<QTemporaryDir> m_lavoro;
    // The card editor opened by scriviArchivio. It stays null in the tests that never open it, so
    // cleanup destroys the windows only when there are some.
    TfrmAnagrafica* w = nullptr;
};

void TestTessere::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    // The clock's year is the year field's starting value that windowChoicesAndCount expects.
    m_orologio = std::make_unique<FixedClock>(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    m_lavoro = std::make_unique<QTemporaryDir>();
}

void TestTessere::cleanup()
{
    // The handlers installed by anteprima capture its local variables by reference. Clearing them
    // keeps a later test from calling into a call that has already returned.
    setPreviewHandler({});
    setPrintHandler({});
    if (w)
        Finestre::Distruggi();
    w = nullptr;
    m_lavoro.reset();
    m_orologio.reset();
    m_seams.reset();
    m_cartella.reset();
}

// Four cards in file order, a photo for the third; the association in the frontispiece settings.
void TestTessere::scriviArchivio()
{
    // Names as written: the lower-case "bianchi" checks that ordering by name ignores case.
    m_cartella->scrivi(QStringLiteral("Soci.pro"),
                       Scheda("Verdi Anna", {{Cittadinanza, "A-0002"}}) +
                           Scheda("bianchi Luca", {{Cittadinanza, "A-0003"}, {DataSca, "15/06/2026"}}) +
                           Scheda("Rossi Mario", {{Cittadinanza, "A-0147"}}) +
                           Scheda("Neri Paolo", {{Cittadinanza, "A-0005"}, {DataSca, ""}}));
    // The photo is stored under "3", the third card in file order (Rossi Mario), so only that card
    // has one.
    QVERIFY(ScriviFotoJpeg(Tinta(QSize(600, 800), Qt::red), PercorsoFotoSocio(QStringLiteral("3"))));
    m_cartella->scrivi(QStringLiteral("Libro_Soci.ini"),
                       "[Frontespizio Registro]\r\nDenominazione Associazione=Circolo Culturale Aurora\r\n"
                       "Sede Legale=Via Roma 1, Bologna\r\n");
    // Opens the card editor over this archive; every window test starts from its Tessere button.
    w = ApriEditore();
    QVERIFY(w);
}

std::optional<PreparedReport> TestTessere::anteprima(const std::function<void(TfrmTessere*)>& azione)
{
    std::optional<PreparedReport> pagine;
    int anteprime = 0;
    // The handler stands in for the preview window. It records the pages and how many times it is
    // called, and checks that the cards window is the parent.
    setPreviewHandler([&](const PreparedReport& p, QWidget* genitore) {
        QVERIFY(qobject_cast<TfrmTessere*>(genitore));
        pagine = p;
        ++anteprime;
    });
    // The dialog is opened by clicking Tessere in the editor. The action sets it up and clicks
    // Anteprima, and the dialog is then closed by rejecting it.
    const bool aperta = AlDialogo<TfrmTessere>([&] { clicca(w->btnTessere); },
                                               [&](TfrmTessere* t) {
                                                   azione(t);
                                                   clicca(t->btnAnteprima);
                                               },
                                               Chiusura::Rifiuta);
    // No pages come back when the dialog never opened, when the preview was never reached (after a
    // cancelled warning, for one), or when it was reached more than once.
    return aperta && anteprime <= 1 ? pagine : std::nullopt;
}

QString TestTessere::pdfDiProva(const QList<Tessera>& tessere, int prima)
{
    const std::optional<PreparedReport> pagine = prepara(tessere, prima);
    const QString pdf = m_lavoro->filePath(QStringLiteral("tessere.pdf"));
    // An empty path stands for any failure, in preparing or in writing, and callers check for it
    // first.
    if (!pagine || !writePdf(pdf, *pagine))
        return QString();
    return pdf;
}

void TestTessere::sheetLayout_data()
{
    QTest::addColumn<int>("quante");
    QTest::addColumn<int>("prima");
    QTest::addColumn<QList<QList<int>>>("pagine"); // positions taken on each sheet
    QTest::newRow("one card") << 1 << 1 << QList<QList<int>>{{1}};
    QTest::newRow("a full sheet") << 10 << 1 << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    QTest::newRow("eleven") << 11 << 1 << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1}};
    // Four cards from position 8 fill 8, 9 and 10 of the first sheet and continue at position 1 of
    // a second.
    QTest::newRow("partly used sheet") << 4 << 8 << QList<QList<int>>{{8, 9, 10}, {1}};
    QTest::newRow("last position") << 1 << 10 << QList<QList<int>>{{10}};
    // No cards give no sheets at all, and FogliTessere must agree with 0.
    QTest::newRow("none") << 0 << 1 << QList<QList<int>>{};
}

void TestTessere::sheetLayout()
{
    QFETCH(int, quante);
    QFETCH(int, prima);
    QFETCH(QList<QList<int>>, pagine);
    const std::optional<PreparedReport> foglio = prepara(tessereNumerate(quante), prima);
    QVERIFY(foglio);
    QCOMPARE(foglio->pages.size(), pagine.size());
    // FogliTessere must count as many sheets as are actually prepared.
    QCOMPARE(FogliTessere(quante, prima), int(pagine.size()));
    // Card numbers run across sheets, so the second sheet of "eleven" must show Socio 11.
    int numero = 1;
    for (int k = 0; k < pagine.size(); ++k) {
        const PreparedPage& pagina = foglio->pages[k];
        QCOMPARE(pagina.paperSize, QSizeF(210, 297));
        QCOMPARE(pagina.orientation, QPageLayout::Portrait);
        QCOMPARE(posizioniOccupate(pagina), pagine[k]);
        for (int p : pagine[k]) {
            // Cards in order, each where the sheet has it, nothing within 2 mm of its edges.
            QCOMPARE(testoDi(pagina, numerato("txtNome", p)), QStringLiteral("Socio %1").arg(numero++));
            // Everything on a card must stay 2 mm inside its edges. The extra 0.001 mm around the
            // limit absorbs rounding in the item rectangles.
            const QRectF interno = carta(p).adjusted(2, 2, -2, -2);
            const QRectF margine = interno.adjusted(-0.001, -0.001, 0.001, 0.001);
            // The header background starts exactly at the inner corner, so a card's content is not
            // shifted inside its 2 mm margin.
            QCOMPARE(pagina.itemsNamed(numerato("bkgIntestazione", p)).value(0)->rect.topLeft(), interno.topLeft());
            const QString suffisso = numerato("", p);
            // Every item named with this position's suffix is checked, whatever its kind: texts,
            // photo, QR code and backgrounds.
            for (const PreparedItem& e : pagina.items)
                if (e.name.endsWith(suffisso))
                    QVERIFY2(margine.contains(e.rect), qPrintable(e.name));
            const PreparedItem* qr = pagina.itemsNamed(numerato("imgQr", p)).value(0);
            QVERIFY(qr);
            // The code is square, at least 20 mm wide, and drawn without smoothing, so its modules
            // keep hard edges for a scanner.
            QCOMPARE(qr->pictureRect.width(), qr->pictureRect.height());
            QVERIFY(qr->pictureRect.width() >= 20);
            QVERIFY(!qr->smoothPicture);
        }
        // Cut marks: every card edge of the block extended into the four margins, never over a card.
        const auto segni = pagina.itemsNamed(QStringLiteral("shpTaglio"));
        // Three vertical edges marked above and below the block and six horizontal edges marked
        // left and right make 6 + 12 = 18 marks. The count is the same on every sheet, however
        // many cards it holds.
        QCOMPARE(segni.size(), 2 * 3 + 2 * 6);
        const QRectF blocco(kSinistra, kAlto, 2 * kLarghezza, 5 * kAltezza);
        QList<double> verticali, orizzontali;
        for (const PreparedItem* s : segni) {
            const QRectF vicino = blocco.adjusted(-1.5, -1.5, 1.5, 1.5);
            // No end of a mark comes within 1.5 mm of the block, and every mark stays at least 4
            // mm inside the paper.
            QVERIFY(!vicino.contains(s->line.p1()) && !vicino.contains(s->line.p2()));
            QVERIFY(s->rect.top() >= 4 && s->rect.bottom() <= 293 && s->rect.left() >= 4 && s->rect.right() <= 206);
            (s->line.dx() == 0 ? verticali : orizzontali).append(s->line.dx() == 0 ? s->line.x1() : s->line.y1());
        }
        // After sorting, each edge appears as two equal values in a row, one per margin. The
        // verticals are 19.4, 105 and 190.6 mm.
        std::sort(verticali.begin(), verticali.end());
        std::sort(orizzontali.begin(), orizzontali.end());
        for (int i = 0; i < 3; ++i)
            QVERIFY(std::abs(verticali[2 * i] - (kSinistra + i * kLarghezza)) < 0.01 &&
                    std::abs(verticali[2 * i + 1] - (kSinistra + i * kLarghezza)) < 0.01);
        // The horizontals are 13.55 + i × 53.98 mm, for i from 0 to 5, ending at 283.45.
        for (int i = 0; i < 6; ++i)
            QVERIFY(std::abs(orizzontali[2 * i] - (kAlto + i * kAltezza)) < 0.01 &&
                    std::abs(orizzontali[2 * i + 1] - (kAlto + i * kAltezza)) < 0.01);
    }
}

void TestTessere::longNamesShrinkThenAreCut_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("conFoto");
    QTest::addColumn<QString>("dimensione"); // "whole" at 10 points, "smaller", "cut"
    // There are three outcomes. The name fits at 10 points; it fits at a smaller size not below 6;
    // or at 6 points it still does not fit and is cut with an ellipsis.
    QTest::newRow("short") << "Rossi Mario" << true << "whole";
    QTest::newRow("long, no photo") << "Bartolomeo Giovanni Maria Della Rovere" << false << "smaller";
    // The photo leaves less width, so a shorter name than in the row above already has to shrink.
    QTest::newRow("long, beside the photo") << "Bartolomeo Della Rovere" << true << "smaller";
    QTest::newRow("too long") << "Sanseverino Caracciolo di Montenero Bartolomeo Gianmaria" << true << "cut";
    // A single word cannot be wrapped, so it is cut as well.
    QTest::newRow("one word") << "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww" << false << "cut";
}

void TestTessere::longNamesShrinkThenAreCut()
{
    QFETCH(QString, nome);
    QFETCH(bool, conFoto);
    QFETCH(QString, dimensione);
    const std::optional<PreparedReport> foglio =
        prepara({{nome, QStringLiteral("1"), QString(), Tinta(QSize(60, 80), Qt::blue)}}, 1, conFoto);
    QVERIFY(foglio);
    const PreparedItem* e = foglio->pages.value(0).itemsNamed(QStringLiteral("txtNome01")).value(0);
    QVERIFY(e);
    // Always one line: a long name is never wrapped onto a second.
    QCOMPARE(e->lines.size(), 1);
    const QString riga = e->lines.first();
    if (dimensione == QLatin1String("whole")) {
        QCOMPARE(e->fontSize, 10.0);
        QCOMPARE(riga, nome);
    } else if (dimensione == QLatin1String("smaller")) {
        QVERIFY(e->fontSize < 10.0 && e->fontSize >= 6.0);
        QCOMPARE(riga, nome);
    } else {
        QCOMPARE(e->fontSize, 6.0);
        QVERIFY(riga.endsWith(QStringLiteral("\u2026")));
        // The cut line keeps more than ten characters and, without the ellipsis and any space
        // before it, is the start of the name.
        QVERIFY(riga.size() > 10 && nome.startsWith(riga.chopped(1).trimmed()));
    }
    // Whatever it prints fits its box, which ends before the QR code.
    const UnitFontMetrics misure(reportFont(e->fontFamily, e->fontSize, e->bold));
    QVERIFY(unitsToMm(misure.advance(riga)) <= e->rect.width() - 2 * e->gapX + 0.01);
    const PreparedItem* qr = foglio->pages.value(0).itemsNamed(QStringLiteral("imgQr01")).value(0);
    QVERIFY(e->rect.right() < qr->rect.left());
    // Beside the photo, never over it.
    const auto foto = foglio->pages.value(0).itemsNamed(QStringLiteral("imgFoto01"));
    // The photo is present only when asked for, and the name box is then placed beside it rather
    // than over it.
    QCOMPARE(foto.size(), conFoto ? 1 : 0);
    if (conFoto)
        QVERIFY(!foto.first()->rect.intersects(e->rect));
}

void TestTessere::cardTexts_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("scadenza");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("tessera");
    QTest::addColumn<QString>("validita");
    QTest::addColumn<QString>("qr");
    // The title takes the year of the expiry date. The QR text joins three labelled lines with
    // newlines.
    QTest::newRow("expiry") << "A-0147"
                            << "31/12/2025"
                            << "TESSERA SOCIALE 2025"
                            << "Tessera n. A-0147"
                            << "Valida fino al 31/12/2025"
                            << "Tessera n.: A-0147\nSocio: Rossi Mario\nValida fino al: 31/12/2025";
    // The expiry is trimmed and written with a two-digit day and month, both on the card and in
    // the code.
    QTest::newRow("short date written in full") << "7"
                                                << " 5/3/2026 "
                                                << "TESSERA SOCIALE 2026"
                                                << "Tessera n. 7"
                                                << "Valida fino al 05/03/2026"
                                                << "Tessera n.: 7\nSocio: Rossi Mario\nValida fino al: 05/03/2026";
    // A missing value shows an em dash on the card but nothing after the colon in the code, where
    // "Tessera n.:" loses even its trailing space.
    QTest::newRow("no expiry, no number") << ""
                                          << ""
                                          << "TESSERA SOCIALE"
                                          << "Tessera n. \u2014"
                                          << "Valida fino al \u2014"
                                          << "Tessera n.:\nSocio: Rossi Mario\nValida fino al:";
}

void TestTessere::cardTexts()
{
    QFETCH(QString, numero);
    QFETCH(QString, scadenza);
    QFETCH(QString, titolo);
    QFETCH(QString, tessera);
    QFETCH(QString, validita);
    QFETCH(QString, qr);
    const Tessera t{QStringLiteral("Rossi Mario"), numero, scadenza, QImage()};
    // The QR text is checked on its own first, then the card's texts at position 6, the right-hand
    // card of the third row.
    QCOMPARE(TestoQrTessera(t), qr);
    const std::optional<PreparedReport> foglio = prepara({t}, 6);
    QVERIFY(foglio);
    const PreparedPage& p = foglio->pages.value(0);
    QCOMPARE(testoDi(p, "txtAssociazione06"), QStringLiteral("Circolo Culturale Aurora"));
    QCOMPARE(testoDi(p, "txtSede06"), QStringLiteral("Via dell'Indipendenza 12, 40121 Bologna"));
    QCOMPARE(testoDi(p, "txtTitolo06"), titolo);
    QCOMPARE(testoDi(p, "txtTessera06"), tessera);
    QCOMPARE(testoDi(p, "txtValidita06"), validita);
    // No photo given: nothing in its place.
    QVERIFY(p.itemsNamed(QStringLiteral("imgFoto06")).isEmpty());
}

void TestTessere::photosAreKeptSmallAndSheetsComeOneAtATime()
{
    // A photo larger than a card needs, shared by every card, so that only the prepared copies cost memory.
    const QImage grande = Tinta(QSize(900, 1200), Qt::darkGreen);
    QList<int> chieste, avanzamenti;
    // Every card shares the same 900×1200 image, and the index of each request is recorded to see
    // which cards were read.
    const auto tessera = [&](int i) {
        chieste.append(i);
        return Tessera{QStringLiteral("Socio %1").arg(i), QString::number(i), QStringLiteral("31/12/2025"), grande};
    };
    // After each sheet the callback is told how many cards are done, and returning true lets the
    // preparation go on.
    const std::optional<PreparedReport> pagine = PreparaTessere(kAssociazione, 2000, 1, true, tessera, [&](int fatte) {
        avanzamenti.append(fatte);
        return true;
    });
    QVERIFY(pagine);
    // 2000 cards from position 1 fill exactly 200 sheets, with progress reported at 10, 20 and so
    // on up to 2000.
    QCOMPARE(pagine->pages.size(), 200);
    QCOMPARE(avanzamenti.size(), 200);
    QCOMPARE(avanzamenti.first(), 10);
    QCOMPARE(avanzamenti.last(), 2000);
    int foto = 0;
    for (const PreparedPage& p : pagine->pages)
        for (const PreparedItem& e : p.items)
            if (e.name.startsWith(QLatin1String("imgFoto"))) {
                ++foto;
                // Each prepared photo is reduced to at most LatoFotoTessera on its longer side and
                // to at most three bytes per pixel of that square.
                QVERIFY(std::max(e.picture.width(), e.picture.height()) <= LatoFotoTessera);
                QVERIFY(e.picture.sizeInBytes() <= 3 * LatoFotoTessera * LatoFotoTessera);
            }
    QCOMPARE(foto, 2000);

    // Cancelled after the first sheet: its cards were the only ones read, and nothing comes back.
    chieste.clear();
    // 25 cards from position 3: the first sheet holds positions 3 to 10, which are cards 0 to 7.
    // The callback's false after that sheet ends the preparation with nothing returned.
    QVERIFY(!PreparaTessere(kAssociazione, 25, 3, true, tessera, [](int) { return false; }));
    QCOMPARE(chieste, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

void TestTessere::countText_data()
{
    QTest::addColumn<int>("tessere");
    QTest::addColumn<int>("fogli");
    QTest::addColumn<QString>("testo");
    QTest::newRow("many") << 25 << 3 << "Saranno stampate 25 tessere su 3 fogli.";
    // The card and sheet words switch between singular and plural on their own, so 4 tessere still
    // go on 1 foglio.
    QTest::newRow("one sheet") << 4 << 1 << "Saranno stampate 4 tessere su 1 foglio.";
    QTest::newRow("one card") << 1 << 1 << "Sarà stampata 1 tessera su 1 foglio.";
    // Zero cards get a sentence of their own instead of "0 tessere su 0 fogli".
    QTest::newRow("none") << 0 << 0 << "Nessuna tessera da stampare.";
}

void TestTessere::countText()
{
    QFETCH(int, tessere);
    QFETCH(int, fogli);
    QFETCH(QString, testo);
    QCOMPARE(TfrmTessere::TestoConteggio(tessere, fogli), testo);
}

void TestTessere::windowChoicesAndCount()
{
    scriviArchivio();
    // In the editor's command column right after Stampa, with its description on the information line.
    QVERIFY(w->btnTessere->isVisible());
    // The Tessere button sits in the Stampa column, below Stampa and above Scadenze.
    QCOMPARE(w->btnTessere->geometry().left(), w->btnStampa->geometry().left());
    QVERIFY(w->btnTessere->geometry().top() > w->btnStampa->geometry().bottom());
    QVERIFY(w->btnTessere->geometry().bottom() < w->btnScadenze->geometry().top());
    // Hovering over the button puts its description on the information line.
    passaSopra(w->btnTessere, QPoint(1, 1));
    QCOMPARE(w->panInfo->text(), QStringLiteral("Stampa le tessere sociali, dieci per foglio A4."));

    QStringList visti;
    QVERIFY(AlDialogo<TfrmTessere>([&] { clicca(w->btnTessere); },
                                   [&](TfrmTessere* t) {
                                       QCOMPARE(t->windowTitle(), QStringLiteral(" Stampa tessere sociali"));
                                       // A new card on screen: nothing to print of it.
                                       QVERIFY(!t->optCorrente->isEnabled());
                                       QVERIFY(t->optTutte->isChecked());
                                       QCOMPARE(t->txtAnno->text(), QStringLiteral("2025"));
                                       QVERIFY(t->chkFoto->isChecked());
                                       QCOMPARE(t->spnPrimaPosizione->minimum(), 1);
                                       QCOMPARE(t->spnPrimaPosizione->maximum(), 10);
                                       // The texts are collected and compared together at the end,
                                       // so the whole sequence shows in one failure.
                                       visti << t->lblConteggio->text();
                                       // The year choice, for 2025, keeps two of the four cards.
                                       cliccaScelta(t->optAnno);
                                       visti << t->lblConteggio->text();
                                       // From position 10 the two cards need two sheets: position
                                       // 10 on the first and position 1 on the second.
                                       t->spnPrimaPosizione->setValue(10);
                                       visti << t->lblConteggio->text();
                                       t->txtAnno->clear();
                                       // Keys that are not digits are dropped, so "20x26" becomes
                                       // 2026, which only bianchi's 15/06/2026 matches.
                                       QTest::keyClicks(t->txtAnno, QStringLiteral("20x26"));
                                       visti << t->txtAnno->text() << t->lblConteggio->text();
                                       // No card expires in 1999, and Anteprima stays disabled
                                       // while there is nothing to print.
                                       t->txtAnno->setText(QStringLiteral("1999"));
                                       visti << t->lblConteggio->text();
                                       QVERIFY(!t->btnAnteprima->isEnabled());
                                       // Back to all cards, still from position 10: four cards on
                                       // two sheets.
                                       cliccaScelta(t->optTutte);
                                       visti << t->lblConteggio->text();
                                       QVERIFY(t->btnAnteprima->isEnabled());
                                       clicca(t->btnChiudi);
                                   },
                                   Chiusura::DallAzione));
    QCOMPARE(visti,
             (QStringList{"Saranno stampate 4 tessere su 1 foglio.", "Saranno stampate 2 tessere su 1 foglio.",
                          "Saranno stampate 2 tessere su 2 fogli.", "2026", "Sarà stampata 1 tessera su 1 foglio.",
                          "Nessuna tessera da stampare.", "Saranno stampate 4 tessere su 2 fogli."}));
}

void TestTessere::cardsOfTheArchiveByName_data()
{
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<bool>("conFoto");
    QTest::addColumn<QStringList>("nomi");
    QTest::addColumn<QString>("conLaFoto"); // the card printed with a photo, if any
    // Cards are printed in name order ignoring case, so "bianchi Luca" comes first. Only Rossi
    // Mario has a photo: third among all cards, first among the 2025 ones.
    QTest::newRow("all, photos") << "optTutte" << true
                                 << QStringList{"bianchi Luca", "Neri Paolo", "Rossi Mario", "Verdi Anna"}
                                 << "txtNome03";
    // With photos turned off, Rossi Mario's card prints without one.
    QTest::newRow("all, no photos") << "optTutte" << false
                                    << QStringList{"bianchi Luca", "Neri Paolo", "Rossi Mario", "Verdi Anna"} << "";
    QTest::newRow("expiring in 2025") << "optAnno" << true << QStringList{"Rossi Mario", "Verdi Anna"} << "txtNome01";
}

void TestTessere::cardsOfTheArchiveByName()
{
    QFETCH(QString, scelta);
    QFETCH(bool, conFoto);
    QFETCH(QStringList, nomi);
    QFETCH(QString, conLaFoto);
    scriviArchivio();
    const std::optional<PreparedReport> pagine = anteprima([&](TfrmTessere* t) {
        // The choice is found by the object name that the data row gives.
        cliccaScelta(t->findChild<QRadioButton*>(scelta));
        if (!conFoto)
            cliccaScelta(t->chkFoto);
        // The position is set back to 1 so the expected names start at the first place.
        t->spnPrimaPosizione->setValue(1);
    });
    QVERIFY(pagine);
    QCOMPARE(pagine->pages.size(), 1);
    const PreparedPage& p = pagine->pages.first();
    QStringList stampati;
    for (int pos : posizioniOccupate(p))
        stampati << testoDi(p, numerato("txtNome", pos));
    QCOMPARE(stampati, nomi);
    QCOMPARE(testoDi(p, "txtAssociazione01"), QStringLiteral("Circolo Culturale Aurora"));
    // With cards from the archive, the heading comes from Libro_Soci.ini and not from
    // kAssociazione.
    QCOMPARE(testoDi(p, "txtSede01"), QStringLiteral("Via Roma 1, Bologna"));
    QStringList conFotoStampata;
    for (const PreparedItem& e : p.items)
        if (e.name.startsWith(QLatin1String("imgFoto"))) {
            // The photo's position suffix is turned into the name box of the same card, to record
            // whose card carries it.
            conFotoStampata << QStringLiteral("txtNome") + e.name.right(2);
            // The red test photo must still be red at its centre after it is reduced.
            QCOMPARE(e.picture.pixelColor(e.picture.width() / 2, e.picture.height() / 2).red() > 200, true);
        }
    QCOMPARE(conFotoStampata, conLaFoto.isEmpty() ? QStringList() : QStringList{conLaFoto});
}

void TestTessere::cardShownInTheEditor()
{
    scriviArchivio();
    // First, then next twice, shows the third card, Rossi Mario.
    clicca(w->cmdPrimo);
    clicca(w->cmdAvanti);
    clicca(w->cmdAvanti);
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Rossi Mario"));
    // Printed as it stands on screen, unsaved edit included.
    w->txtDipendente->setText(QStringLiteral("Rossi Mario Alberto"));
    const std::optional<PreparedReport> pagine = anteprima([](TfrmTessere* t) {
        // With a saved card on screen, the current-card choice is available and preselected, with
        // one card to print.
        QVERIFY(t->optCorrente->isEnabled());
        QVERIFY(t->optCorrente->isChecked());
        QCOMPARE(t->lblConteggio->text(), QStringLiteral("Sarà stampata 1 tessera su 1 foglio."));
        t->spnPrimaPosizione->setValue(4);
    });
    QVERIFY(pagine);
    QCOMPARE(pagine->pages.size(), 1);
    const PreparedPage& p = pagine->pages.first();
    QCOMPARE(posizioniOccupate(p), QList<int>{4});
    QCOMPARE(testoDi(p, "txtNome04"), QStringLiteral("Rossi Mario Alberto"));
    QCOMPARE(testoDi(p, "txtTessera04"), QStringLiteral("Tessera n. A-0147"));
    // The photo written by scriviArchivio comes with this card.
    QCOMPARE(p.itemsNamed(QStringLiteral("imgFoto04")).size(), 1);
}

void TestTessere::withoutAssociationName_data()
{
    QTest::addColumn<Messaggi::Risposta>("risposta");
    QTest::newRow("print all the same") << Messaggi::Risposta::Ok;
    QTest::newRow("cancel") << Messaggi::Risposta::Annulla;
}

void TestTessere::withoutAssociationName()
{
    QFETCH(Messaggi::Risposta, risposta);
    scriviArchivio();
    // Without the settings file there is no association name, and that brings up the warning.
    QVERIFY(QFile::remove(m_cartella->file(QStringLiteral("Libro_Soci.ini"))));
    // The recorder gives this answer to the warning in place of a user.
    m_seams->answer(risposta);
    const std::optional<PreparedReport> pagine = anteprima([](TfrmTessere*) {});
    // Exactly one message is shown, the warning.
    QCOMPARE(m_seams->messageTexts(), QStringList{TfrmTessere::SenzaDenominazione});
    // Ok prints with an empty association line; Annulla goes back to the window without a preview.
    QCOMPARE(bool(pagine), risposta == Messaggi::Risposta::Ok);
    if (pagine)
        QCOMPARE(testoDi(pagine->pages.first(), "txtAssociazione01"), QString());
}

void TestTessere::previewSavesPdf()
{
    scriviArchivio();
    const QString pdf = m_lavoro->filePath(QStringLiteral("scelto.pdf"));
    m_seams->answerFile(pdf);
    QStringList azioni;
    QVERIFY(
        AlDialogo<TfrmTessere>([&] { clicca(w->btnTessere); },
                               [&](TfrmTessere* t) {
                                   // From position 8 the four cards take two sheets.
                                   t->spnPrimaPosizione->setValue(8);
                                   // The real preview window opens here. Its visible actions are
                                   // collected, Save PDF is triggered, and the preview is then
                                   // rejected.
                                   QVERIFY(AlDialogo<ReportPreview>(
                                       [&] { clicca(t->btnAnteprima); },
                                       [&](ReportPreview* anteprima) {
                                           for (QAction* a : anteprima->findChildren<QAction*>())
                                               if (a->isVisible() && a->objectName().startsWith("action"))
                                                   azioni << a->objectName();
                                           anteprima->findChild<QAction*>(QStringLiteral("actionSavePdf"))->trigger();
                                       },
                                       Chiusura::Rifiuta));
                               },
                               Chiusura::Rifiuta));
    QVERIFY(azioni.contains(QStringLiteral("actionPrint")));
    QVERIFY(azioni.contains(QStringLiteral("actionSavePdf")));
    // Only one file request is made, and its proposed name is fixed.
    QCOMPARE(m_seams->fileRequests().size(), 1);
    QCOMPARE(m_seams->fileRequests().first().nomeProposto, QStringLiteral("Tessere sociali.pdf"));
    QCOMPARE(pdfPageCount(pdf), 2);
    const QVector<QSizeF> formati = pdfPageSizes(pdf);
    // A4 in points: 210 mm × 72 / 25.4 ≈ 595.28 and 297 mm ≈ 841.89.
    QVERIFY(std::abs(formati.value(0).width() - 595.28) < 1 && std::abs(formati.value(0).height() - 841.89) < 1);
}

void TestTessere::pdfText()
{
    const QString pdftotext = eseguibile("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text cannot be read back");
    const QString pdf =
        pdfDiProva({{QStringLiteral("Rossi Mario"), QStringLiteral("A-0147"), QStringLiteral("31/12/2025"), QImage()},
                    {QStringLiteral("Nicolò D'Amico"), QStringLiteral("B-12"), QString(), QImage()}},
                   10);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfPageCount(pdf), 2);
    // With -layout and "-" as the target, pdftotext writes the text to standard output and
    // separates pages with a form feed.
    const QString testo = QString::fromUtf8(esegui(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    const QStringList pagine = testo.split(u'\f');
    QVERIFY(pagine.size() >= 2);
    for (const char* atteso : {"Circolo Culturale Aurora", "Via dell'Indipendenza 12, 40121 Bologna",
                               "TESSERA SOCIALE 2025", "Rossi Mario", "Tessera n. A-0147", "Valida fino al 31/12/2025"})
        QVERIFY2(pagine[0].contains(QLatin1String(atteso)), atteso);
    for (const QString& atteso :
         {QStringLiteral("Nicolò D'Amico"), QStringLiteral("Tessera n. B-12"), QStringLiteral("Valida fino al —")})
        QVERIFY2(pagine[1].contains(atteso), qPrintable(atteso));
    // Finding Rossi on the first page only shows that the page break falls between the two cards.
    QVERIFY(!pagine[1].contains(QLatin1String("Rossi")));
}

void TestTessere::qrCodesReadBack()
{
    const QString zbarimg = eseguibile("zbarimg");
    const QString pdftoppm = eseguibile("pdftoppm");
    if (zbarimg.isEmpty() || pdftoppm.isEmpty())
        QSKIP("zbarimg (zbar-tools) or pdftoppm (poppler-utils) is not installed: the codes cannot be read back");
    // Four codes of growing difficulty: a plain one, accented letters, characters outside ISO
    // 8859-1, and the longest name and number.
    const QList<Tessera> tessere = {
        {QStringLiteral("Rossi Mario"), QStringLiteral("A-0147"), QStringLiteral("31/12/2025"), QImage()},
        {QStringLiteral("Nicolò D'Amico"), QStringLiteral("B-12"), QString(), QImage()},
        // Not in ISO 8859-1: the typographic apostrophe and the euro sign travel as UTF-8.
        {QStringLiteral("D’Angelo Zoë"), QStringLiteral("€-9"), QStringLiteral("01/01/2030"), QImage()},
        {QStringLiteral("Sanseverino Caracciolo di Montenero Bartolomeo Gia"),
         QStringLiteral("ASD-2025-000123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ0"), QStringLiteral("31/12/2099"), QImage()},
    };
    const int prima = 7;
    const QString pdf = pdfDiProva(tessere, prima);
    QVERIFY(!pdf.isEmpty());
    // Each card's code on its own, from the page as a printer at 300 dpi would put it on paper.
    for (int i = 0; i < tessere.size(); ++i) {
        // From position 7 the cards take positions 7, 8, 9 and 10 of page 1; the same formulas
        // would carry an eleventh card to page 2.
        const int posizione = (prima - 1 + i) % 10 + 1;
        const int pagina = (prima - 1 + i) / 10 + 1;
        const QRectF c = carta(posizione);
        // The crop is the card's right half, from 10 mm past its middle and below its top 24 mm,
        // so zbarimg sees only that card's code.
        const QRectF zona(c.left() + c.width() / 2 + 10, c.top() + 24, c.width() / 2 - 10, c.height() - 24);
        const double k = 300.0 / 25.4;
        const QString png = m_lavoro->filePath(QStringLiteral("qr%1").arg(i));
        // pdftoppm crops with -x, -y, -W and -H in pixels at the chosen resolution, and
        // -singlefile writes the given name with .png added.
        esegui(pdftoppm,
               {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(pagina),
                QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-x"),
                QString::number(qRound(zona.x() * k)), QStringLiteral("-y"), QString::number(qRound(zona.y() * k)),
                QStringLiteral("-W"), QString::number(qRound(zona.width() * k)), QStringLiteral("-H"),
                QString::number(qRound(zona.height() * k)), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                png});
        QVERIFY(QFile::exists(png + QStringLiteral(".png")));
        // In raw, quiet mode zbarimg prints only the decoded text, followed by a newline that is
        // removed below.
        const QByteArray letto = esegui(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                  QStringLiteral("-Sqrcode.enable"), png + QStringLiteral(".png")});
        QString testo = QString::fromUtf8(letto);
        if (testo.endsWith(u'\n'))
            testo.chop(1);
        QCOMPARE(testo, TestoQrTessera(tessere[i]));
    }
}

void TestTessere::printedSheetAlignsWithCutMarks()
{
    const QString pdftoppm = eseguibile("pdftoppm");
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed: the sheet cannot be looked at");
    QList<Tessera> tessere;
    // Ten of the longest cards, with black photos, put as much ink as the layout allows close to
    // each card edge.
    for (int i = 0; i < 10; ++i)
        tessere.append({QStringLiteral("Sanseverino Caracciolo di Montenero Bartolomeo Gia"),
                        QStringLiteral("ASD-2025-000123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ0"),
                        QStringLiteral("31/12/2025"), Tinta(QSize(400, 300), Qt::black)});
    const QString pdf = pdfDiProva(tessere);
    QVERIFY(!pdf.isEmpty());
    const double dpi = 150;
    const QString png = m_lavoro->filePath(QStringLiteral("foglio"));
    esegui(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                      pdf, png});
    const QImage foglio(png + QStringLiteral(".png"));
    QVERIFY(!foglio.isNull());
    // The rendering must be A4 at 150 dpi, about 1240 × 1754 pixels, within 2 pixels.
    QVERIFY(std::abs(foglio.width() - 210 / 25.4 * dpi) < 2 && std::abs(foglio.height() - 297 / 25.4 * dpi) < 2);

    // The cut marks as they came out of the printer: in the top and bottom margins at the three vertical edges,
    // in the left and right margins at the six horizontal ones.
    const QList<double> xAttese = {kSinistra, kSinistra + kLarghezza, kSinistra + 2 * kLarghezza};
    QList<double> yAttese;
    for (int i = 0; i <= 5; ++i)
        yAttese << kAlto + i * kAltezza;
    // Both lists must have the same count, and each centre must be within 0.3 mm of its expected
    // edge.
    const auto vicini = [](const QList<double>& visti, const QList<double>& attesi) {
        if (visti.size() != attesi.size())
            return false;
        for (int i = 0; i < visti.size(); ++i)
            if (std::abs(visti[i] - attesi[i]) > 0.3)
                return false;
        return true;
    };
    const double basso = kAlto + 5 * kAltezza;
    const double destra = kSinistra + 2 * kLarghezza;
    // Each zone keeps 1 mm away from the paper edge and from the block, so only the marks fall
    // inside it.
    QVERIFY(vicini(segniScuri(foglio, dpi, QRectF(0, 1, 210, kAlto - 2), Qt::Horizontal), xAttese));
    QVERIFY(vicini(segniScuri(foglio, dpi, QRectF(0, basso + 1, 210, 297 - basso - 2), Qt::Horizontal), xAttese));
    QVERIFY(vicini(segniScuri(foglio, dpi, QRectF(1, 0, kSinistra - 2, 297), Qt::Vertical), yAttese));
    QVERIFY(vicini(segniScuri(foglio, dpi, QRectF(destra + 1, 0, 210 - destra - 2, 297), Qt::Vertical), yAttese));

    // Within 1.5 mm of every card edge, on both sides, the paper stays blank: long texts, photos and codes keep
    // inside their cards, and a sheet fed slightly askew still cuts clean.
    for (int p = 1; p <= 10; ++p) {
        const QRectF c = carta(p);
        // The strips are 3 mm wide, centred on each card edge, and stop 1.5 mm short of the card's
        // corners.
        const double f = 1.5;
        QCOMPARE(nonBianchi(foglio, dpi, QRectF(c.left() - f, c.top() + f, 2 * f, c.height() - 2 * f)), 0);
        QCOMPARE(nonBianchi(foglio, dpi, QRectF(c.right() - f, c.top() + f, 2 * f, c.height() - 2 * f)), 0);
        QCOMPARE(nonBianchi(foglio, dpi, QRectF(c.left() + f, c.top() - f, c.width() - 2 * f, 2 * f)), 0);
        QCOMPARE(nonBianchi(foglio, dpi, QRectF(c.left() + f, c.bottom() - f, c.width() - 2 * f, 2 * f)), 0);
        // And each card printed something: its blue band and its code.
        QVERIFY(pixelScuri(foglio.scaled(foglio.size() * (100 / dpi)), c.adjusted(60, 28, -3, -3)) > 500);
    }
}

QTEST_MAIN(TestTessere)
#include "test_tessere.moc"
