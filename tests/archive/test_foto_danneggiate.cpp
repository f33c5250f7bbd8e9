// Photo files that are no picture, are cut short, or are huge, shown through the card editor, the zoom window and
// the card's print preview rendered to PDF: the placeholder or the scaled picture, never a crash, never the whole
// picture in memory, and the photo file left as it was.

#include "ArchivioDanneggiato.h"
#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/PulsantiImmagine.h"
#include "archive/FotoSocio.h"
#include "archive/SceltaStampaScheda.h"
#include "archive/Zoom.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace prova;

namespace {

enum class Esito
{
    Segnaposto, // the placeholder
    Scalata,    // the picture, scaled down to the longest side the program keeps
    Qualsiasi,  // a picture cut short: what the decoder makes of it, or the placeholder
};

// A grey JPEG of any size whose every 8 x 8 block costs two bits: one-code Huffman tables make each block's DC
// difference and its end-of-block a single 0 bit. Without the scan data it is just the header. A progressive
// one (header only) has `componenti` full-size components.
QByteArray JpegUniforme(int larghezza, int altezza, bool completo = true, bool progressivo = false, int componenti = 1)
{
    QByteArray j;
    auto u16 = [&j](int v) {
        j.append(char(v >> 8));
        j.append(char(v & 0xFF));
    };
    auto byte = [&j](int v) { j.append(char(v)); };
    j.append("\xFF\xD8\xFF\xDB", 4); // start of image, quantisation table
    u16(67);
    byte(0);
    j.append(QByteArray(64, '\x01'));
    j.append(progressivo ? "\xFF\xC2" : "\xFF\xC0", 2); // the frame
    u16(8 + 3 * componenti);
    byte(8);
    u16(altezza);
    u16(larghezza);
    byte(componenti);
    for (int c = 1; c <= componenti; ++c) {
        byte(c);
        byte(0x11);
        byte(0);
    }
    for (int classe : {0x00, 0x10}) { // DC and AC tables: one code of one bit, for symbol 0
        j.append("\xFF\xC4", 2);
        u16(20);
        byte(classe);
        byte(1);
        j.append(QByteArray(15, '\0'));
        byte(0);
    }
    j.append("\xFF\xDA", 2); // start of scan: every component, all coefficients (a progressive one: DC only)
    u16(6 + 2 * componenti);
    byte(componenti);
    for (int c = 1; c <= componenti; ++c) {
        byte(c);
        byte(0);
    }
    for (int v : {0, progressivo ? 0 : 63, 0})
        byte(v);
    if (completo) {
        const qint64 blocchi = qint64((larghezza + 7) / 8) * ((altezza + 7) / 8);
        j.append(QByteArray(int((blocchi * 2 + 7) / 8), '\0'));
        j.append("\xFF\xD9", 2);
    }
    return j;
}

// A drawing of a few kilobytes whose every group draws the one before it ten times: 10^livelli shapes.
QByteArray DisegnoEsplosivo(int livelli)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "width=\"400\" height=\"300\"><g id=\"g0\"><path d=\"M0 0 L400 300 L0 300 Z\"/></g>";
    for (int i = 1; i <= livelli; ++i) {
        svg += "<g id=\"g" + QByteArray::number(i) + "\">";
        for (int k = 0; k < 10; ++k)
            svg += "<use xlink:href=\"#g" + QByteArray::number(i - 1) + "\" x=\"" + QByteArray::number(k) + "\"/>";
        svg += "</g>";
    }
    return svg + "</svg>";
}

QByteArray JpegVero(bool progressivo = false)
{
    QImage immagine(640, 480, QImage::Format_RGB32);
    QPainter pittore(&immagine);
    QLinearGradient sfumatura(0, 0, 640, 480);
    sfumatura.setColorAt(0, Qt::darkBlue);
    sfumatura.setColorAt(1, Qt::yellow);
    pittore.fillRect(immagine.rect(), sfumatura);
    pittore.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpg");
    scrittore.setProgressiveScanWrite(progressivo);
    scrittore.write(immagine);
    return buffer.data();
}

} // namespace

Q_DECLARE_METATYPE(Esito)

class TestFotoDanneggiate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void cardZoomAndPrint_data();
    void cardZoomAndPrint();

private:
    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
    TfrmAnagrafica* w = nullptr;
};

// One window set for every case: each case gets a fresh program folder and a new card on screen.
void TestFotoDanneggiate::initTestCase()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    w = ApriEditore();
    QVERIFY(w);
}

void TestFotoDanneggiate::cleanupTestCase()
{
    Finestre::Distruggi();
    w = nullptr;
    m_cartella.reset();
}

void TestFotoDanneggiate::init()
{
    m_cartella.reset(); // the folder of the case before is forgotten before the new one is set
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    w->PulisciScheda();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void TestFotoDanneggiate::cleanup()
{
    reports::setPreviewHandler({});
    m_seams.reset();
}

void TestFotoDanneggiate::cardZoomAndPrint_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("cartella"); // a folder stands where the photo file should be
    QTest::addColumn<Esito>("esito");
    QTest::addColumn<QSize>("dimensione"); // of a picture shown scaled

    const QByteArray vero = JpegVero();
    const QByteArray grande = JpegUniforme(12000, 9000);
    QTest::newRow("random bytes") << Casuale(21, 5000) << false << Esito::Segnaposto << QSize();
    QTest::newRow("text file") << QByteArray("Foto del socio: vedi cartella allegati.\r\n") << false
                               << Esito::Segnaposto << QSize();
    QTest::newRow("empty file") << QByteArray() << false << Esito::Segnaposto << QSize();
    QTest::newRow("folder named like the photo") << QByteArray() << true << Esito::Segnaposto << QSize();
    QTest::newRow("a drawing of ten billion shapes (SVG)")
        << DisegnoEsplosivo(10) << false << Esito::Segnaposto << QSize();
    QTest::newRow("JPEG cut in the middle") << vero.left(vero.size() * 2 / 5) << false << Esito::Qualsiasi << QSize();
    QTest::newRow("JPEG header only") << vero.left(300) << false << Esito::Qualsiasi << QSize();
    QTest::newRow("header claims 60000 x 60000")
        << JpegUniforme(60000, 60000, false) << false << Esito::Segnaposto << QSize();
    QTest::newRow("12000 x 9000 pixels") << grande << false << Esito::Scalata << QSize(2400, 1800);
    // A progressive picture is decoded whole before it can be scaled, several bytes for every pixel.
    QTest::newRow("an ordinary progressive photo") << JpegVero(true) << false << Esito::Scalata << QSize(640, 480);
    QTest::newRow("progressive 12000 x 9000, three components")
        << JpegUniforme(12000, 9000, false, true, 3) << false << Esito::Segnaposto << QSize();
    QTest::newRow("progressive header claims 49000 x 49000")
        << JpegUniforme(49000, 49000, false, true, 3) << false << Esito::Segnaposto << QSize();
    QTest::newRow("12000 x 9000 pixels cut short")
        << grande.left(grande.size() / 3) << false << Esito::Qualsiasi << QSize();
}

void TestFotoDanneggiate::cardZoomAndPrint()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, cartella);
    QFETCH(Esito, esito);
    QFETCH(QSize, dimensione);

    m_cartella->scrivi(QStringLiteral("Soci.pro"), Scheda("Rossi Mario"));
    const QString foto = m_cartella->file(QStringLiteral("Schedario/Socio_1.jpg"));
    QVERIFY(QDir(m_cartella->percorso()).mkdir(QStringLiteral("Schedario")));
    if (cartella)
        QVERIFY(QDir().mkdir(foto));
    else
        m_cartella->scrivi(QStringLiteral("Schedario/Socio_1.jpg"), contenuto);

    clicca(w->cmdPrimo);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
    const QImage mostrata = w->Foto();
    QVERIFY(!mostrata.isNull());
    const bool segnaposto = mostrata == w->imgBianco->pixmap().toImage();
    if (esito == Esito::Segnaposto)
        QVERIFY(segnaposto);
    if (esito == Esito::Scalata)
        QCOMPARE(mostrata.size(), dimensione);
    // Never more than the program's largest photo in memory.
    QVERIFY(mostrata.width() <= LatoMassimoFoto && mostrata.height() <= LatoMassimoFoto);
    QVERIFY(!w->grab().isNull());

    // The zoom window shows the same picture, drawn to fit the screen.
    bool zoom = false;
    QVERIFY(AlDialogo<TfrmZoom>([&] { clicca(w->btnZoomFoto); },
                                [&](TfrmZoom* z) {
                                    zoom = true;
                                    QCOMPARE(z->imgFoto->Foto(), mostrata);
                                    QVERIFY(!z->grab().isNull());
                                },
                                Chiusura::Chiudi));
    QVERIFY(zoom);

    // The card with its photo, previewed and rendered to a PDF file.
    reports::PreparedReport pagine;
    reports::setPreviewHandler([&](const reports::PreparedReport& p, QWidget*) { pagine = p; });
    QVERIFY(AlDialogo<SceltaStampaScheda>([&] { clicca(w->btnAnteprima); },
                                          [](SceltaStampaScheda* s) { clicca(s->btnStampa); }, Chiusura::DallAzione));
    QCOMPARE(pagine.pages.size(), 1);
    const auto figure = pagine.pages.first().itemsNamed(QStringLiteral("imgFoto"));
    QCOMPARE(figure.size(), 1);
    QCOMPARE(figure.first()->picture, mostrata);
    const QString pdf = m_cartella->file(QStringLiteral("scheda.pdf"));
    QVERIFY(reports::writePdf(pdf, pagine));
    QVERIFY(m_cartella->leggi(QStringLiteral("scheda.pdf")).startsWith("%PDF"));

    QVERIFY(m_seams->messages().isEmpty());
    if (!cartella)
        QCOMPARE(m_cartella->leggi(QStringLiteral("Schedario/Socio_1.jpg")), contenuto);
}

QTEST_MAIN(TestFotoDanneggiate)
#include "test_foto_danneggiate.moc"
