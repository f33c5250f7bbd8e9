// The webcam window, fed by a fake camera.

#include "FakeCamera.h"
#include "Modale.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Fotocamera.h"
#include "archive/FotoSocio.h"
#include "archive/WebCam.h"

#include <QApplication>
#include <QCameraDevice>
#include <QDir>
#include <QFrame>
#include <QImageReader>
#include <QMediaDevices>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using prova::Tinta;

namespace {
// Loads one of the window's drawings from the Qt resource ":/immagini/<nome>.svg", so a test can
// compare a widget's picture with it pixel for pixel through QImage equality.
QImage Disegno(const char* nome)
{
    return QImage(QStringLiteral(":/immagini/%1.svg").arg(QLatin1String(nome)));
}

// Treats two colours as the same when red, green and blue each differ by less than 12. That leaves
// room for JPEG loss and for the smoothing of a scaled view: 0x20 and 0x2B match, but 0x20 and
// 0x2C do not.
bool Vicino(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12 && qAbs(qBlue(a) - qBlue(b)) < 12;
}
} // namespace

// Each test gets a fresh fake camera, seam recorder and window from init, and cleanup tears them
// down again.
class TestWebCam : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithDrawingsAndCameraOff();
    void tabOrder();
    void liveViewCaptureAndSwitchOff();
    void liveViewScaledToFit();
    void captureWithoutCameraCopiesDrawing();
    void leaving_data();
    void leaving();
    void destructionStopsCamera();
    void saveFrame_data();
    void saveFrame();
    void saveFrameFailureShowsPlaceholder();
    void saveFrameCancelled();
    void realCameraAbsentShowsNothing();

private:
    // The fake camera's frame source; the tests feed pictures through it as camera frames.
    FakeCamera::Source* camera() const { return m_camera->source(); }

    // Created before the window in init and destroyed after it in cleanup. The window can
    // therefore take this fake as its camera, and the fake's log can still be read once the window
    // is gone.
    std::unique_ptr<FakeCamera> m_camera;
    std::unique_ptr<SeamRecorder> m_seams;
    std::unique_ptr<TfrmWebCam> m_finestra;
};

void TestWebCam::init()
{
    m_camera = std::make_unique<FakeCamera>();
    m_seams = std::make_unique<SeamRecorder>();
    m_finestra = std::make_unique<TfrmWebCam>();
    // Proves the window took the fake's source as its camera; every later feed() depends on this.
    QCOMPARE(m_finestra->camCamera, static_cast<Fotocamera::Sorgente*>(camera()));
}

void TestWebCam::cleanup()
{
    // Reverse order of init: the window goes first, while the fake it uses is still alive.
    m_finestra.reset();
    m_seams.reset();
    m_camera.reset();
}

void TestWebCam::opensWithDrawingsAndCameraOff()
{
    TfrmWebCam* w = m_finestra.get();
    QCOMPARE(w->windowTitle(), QStringLiteral(" Cattura foto con webcam"));
    // Fixed geometry: the window and its two 366 by 274 picture boxes, with the live view inside
    // panCamera and the capture inside panTarget.
    QCOMPARE(w->size(), QSize(807, 405));
    QCOMPARE(w->imgCamera->size(), QSize(366, 274));
    QCOMPARE(w->imgTarget->size(), QSize(366, 274));
    QCOMPARE(w->imgCamera->parentWidget(), static_cast<QWidget*>(w->panCamera));
    QCOMPARE(w->imgTarget->parentWidget(), static_cast<QWidget*>(w->panTarget));
    // Before any frame arrives, the live view shows the webcam drawing and the capture box shows
    // the camera drawing. imgBianco holds the webcam drawing too, but stays hidden once the window
    // is shown.
    QCOMPARE(w->imgCamera->Foto(), Disegno("disegnoWebcam"));
    QCOMPARE(w->imgTarget->Foto(), Disegno("disegnoFotocamera"));
    QCOMPARE(w->imgBianco->Foto(), Disegno("disegnoWebcam"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(!w->imgBianco->isVisible());
    const QList<std::pair<QPushButton*, QString>> testi = {
        {w->btnAccendi, QStringLiteral("Accendi webcam")},
        {w->btnSpegni, QStringLiteral("Spegni webcam")},
        {w->btnCattura, QStringLiteral("Cattura foto")},
        {w->btnSalvaFotogramma, QStringLiteral("Salva foto su disco")},
        {w->btnImportaFoto, QStringLiteral("Importa foto in scheda")},
        {w->btnClose, QStringLiteral("Annulla")},
    };
    for (const auto& [pulsante, testo] : testi)
        QCOMPARE(pulsante->text(), testo);
    // Left buttons under the live view, the others under the captured photo.
    QVERIFY(w->btnAccendi->y() >= w->panCamera->geometry().bottom());
    QVERIFY(w->btnSpegni->y() > w->btnAccendi->y());
    // Opening the window does not switch the camera on.
    QCOMPARE(m_camera->log().starts, 0);
}

void TestWebCam::tabOrder()
{
    TfrmWebCam* w = m_finestra.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Starts from whatever has focus once the window is active. Six Tabs must pass through all six
    // buttons and wrap back to the first one, so the expected list ends where it began.
    QStringList ordine{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordine << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(ordine, QStringList({"btnAccendi", "btnCattura", "btnSalvaFotogramma", "btnSpegni", "btnImportaFoto",
                                  "btnClose", "btnAccendi"}));
}

void TestWebCam::liveViewCaptureAndSwitchOff()
{
    TfrmWebCam* w = m_finestra.get();
    // Three frames of distinct colours and sizes, so each comparison tells which frame the view
    // holds.
    const QImage primo = Tinta({640, 480}, Qt::red);
    const QImage secondo = Tinta({320, 240}, Qt::green);
    const QImage tardivo = Tinta({640, 480}, Qt::blue);

    clicca(w->btnAccendi);
    QVERIFY(m_camera->log().running);
    camera()->feed(primo);
    QCOMPARE(w->imgCamera->Foto(), primo);
    camera()->feed(secondo);
    QCOMPARE(w->imgCamera->Foto(), secondo); // the bitmap takes each frame's size
    // Frames reach only the live view; the capture box keeps its drawing until Cattura is pressed.
    QCOMPARE(w->imgTarget->Foto(), Disegno("disegnoFotocamera"));

    clicca(w->btnCattura);
    QCOMPARE(w->imgTarget->Foto(), secondo);

    clicca(w->btnSpegni);
    QVERIFY(!m_camera->log().running);
    camera()->feed(tardivo); // a frame still under way when the camera stopped
    // The late frame is dropped, so the view still holds the green one.
    QCOMPARE(w->imgCamera->Foto(), secondo);

    // Capture works with the camera off: the last frame.
    w->imgTarget->ImpostaFoto(QImage());
    clicca(w->btnCattura);
    QCOMPARE(w->imgTarget->Foto(), secondo);

    // Switched on again, the view goes live again.
    clicca(w->btnAccendi);
    camera()->feed(tardivo);
    QCOMPARE(w->imgCamera->Foto(), tardivo);
    // No message box was raised anywhere in the sequence.
    QVERIFY(m_seams->messages().isEmpty());
}

void TestWebCam::liveViewScaledToFit()
{
    TfrmWebCam* w = m_finestra.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    clicca(w->btnAccendi);
    // A wide frame (8:3): drawn across the whole width, 137 units high, centred from the top and bottom.
    camera()->feed(Tinta({640, 240}, Qt::red));
    // grab() renders at the screen's device pixel ratio, so scala turns the 366-unit layout
    // coordinates into grabbed pixels; it is 2 on a 2x screen.
    const QImage schermo = w->imgCamera->grab().toImage();
    const qreal scala = schermo.width() / 366.0;
    auto punto = [&](int x, int y) { return schermo.pixel(int(x * scala), int(y * scala)); };
    // Worked numbers: 366 / 640 is 0.571875, so 240 rows shrink to about 137, leaving (274 − 137)
    // / 2 ≈ 68.5 above and below. Red therefore runs from about row 69 to row 205. Columns 2 and
    // 363 and rows 72 and 201 probe just inside that area, while rows 62 and 211 fall in the
    // margins.
    QVERIFY(Vicino(punto(2, 137), qRgb(255, 0, 0)));
    QVERIFY(Vicino(punto(363, 137), qRgb(255, 0, 0)));
    QVERIFY(Vicino(punto(183, 72), qRgb(255, 0, 0)));
    QVERIFY(Vicino(punto(183, 201), qRgb(255, 0, 0)));
    QVERIFY(!Vicino(punto(183, 62), qRgb(255, 0, 0)));
    QVERIFY(!Vicino(punto(183, 211), qRgb(255, 0, 0)));
}

void TestWebCam::captureWithoutCameraCopiesDrawing()
{
    TfrmWebCam* w = m_finestra.get();
    // With the camera never switched on, capture copies the webcam drawing shown in the live view,
    // and it does not start the camera to do so.
    clicca(w->btnCattura);
    QCOMPARE(w->imgTarget->Foto(), Disegno("disegnoWebcam"));
    QCOMPARE(m_camera->log().starts, 0);
}

void TestWebCam::leaving_data()
{
    QTest::addColumn<QString>("uscita"); // the button, or "Esc"
    QTest::addColumn<bool>("cattura");
    QTest::addColumn<int>("risultato");
    QTest::addColumn<QString>("importata"); // "frame", "drawing" or "" (nothing handed over)
    // Only Importa accepts the dialog. It hands over the captured frame, or the camera drawing
    // when nothing was captured. Close and Esc reject the dialog and hand over a null image.
    QTest::newRow("import the capture") << QStringLiteral("btnImportaFoto") << true << int(QDialog::Accepted)
                                        << QStringLiteral("frame");
    QTest::newRow("import without capture")
        << QStringLiteral("btnImportaFoto") << false << int(QDialog::Accepted) << QStringLiteral("drawing");
    QTest::newRow("cancel") << QStringLiteral("btnClose") << true << int(QDialog::Rejected) << QString();
    QTest::newRow("escape") << QStringLiteral("Esc") << true << int(QDialog::Rejected) << QString();
}

void TestWebCam::leaving()
{
    QFETCH(QString, uscita);
    QFETCH(bool, cattura);
    QFETCH(int, risultato);
    QFETCH(QString, importata);
    const QImage fotogramma = Tinta({640, 480}, QColor(0x33, 0x66, 0x99));

    // As the card editor opens it.
    QWidget editore;
    // Parented to an editor widget and run modally with exec(); the second lambda receives the
    // open window while exec() is blocking.
    auto* w = new TfrmWebCam(&editore);
    // Recorded inside the dialog, so the check after exec() returns proves that leaving, by any of
    // the four ways, is what stopped the camera.
    bool accesaPrimaDiUscire = false;
    int esito = -1;
    QVERIFY(AlDialogo<TfrmWebCam>([&] { esito = w->exec(); },
                                  [&](TfrmWebCam* aperta) {
                                      QCOMPARE(aperta, w);
                                      clicca(w->btnAccendi);
                                      m_camera->source()->feed(fotogramma);
                                      if (cattura)
                                          clicca(w->btnCattura);
                                      accesaPrimaDiUscire = m_camera->log().running;
                                      if (uscita == QLatin1String("Esc"))
                                          QTest::keyClick(w, Qt::Key_Escape);
                                      else
                                          clicca(w->findChild<QPushButton*>(uscita));
                                  },
                                  Chiusura::DallAzione));
    QCOMPARE(esito, risultato);
    QVERIFY(accesaPrimaDiUscire);
    QVERIFY(!m_camera->log().running);
    if (importata == QLatin1String("frame"))
        QCOMPARE(w->FotoImportata(), fotogramma);
    else if (importata == QLatin1String("drawing"))
        QCOMPARE(w->FotoImportata(), Disegno("disegnoFotocamera"));
    else
        QVERIFY(w->FotoImportata().isNull());
    // Deleted by hand rather than left to editore, so the fake's log can show, before the test
    // ends, that the window destroyed its camera source.
    delete w;
    QVERIFY(m_camera->log().destroyed);
}

void TestWebCam::destructionStopsCamera()
{
    clicca(m_finestra->btnAccendi);
    QVERIFY(m_camera->log().running);
    m_finestra.reset();
    QVERIFY(m_camera->log().destroyed);
    // The camera had already been stopped when its source was destroyed.
    QVERIFY(!m_camera->log().runningAtDestruction);
}

void TestWebCam::saveFrame_data()
{
    QTest::addColumn<QString>("scelto");
    QTest::addColumn<QString>("scritto");
    // A name without an extension gets ".jpg". A given extension is kept as it is, and the bytes
    // are JPEG whatever it says.
    QTest::newRow("name without extension") << QStringLiteral("ritratto") << QStringLiteral("ritratto.jpg");
    QTest::newRow("name with extension") << QStringLiteral("ritratto.jpg") << QStringLiteral("ritratto.jpg");
    QTest::newRow("other extension, still JPEG") << QStringLiteral("ritratto.png") << QStringLiteral("ritratto.png");
}

void TestWebCam::saveFrame()
{
    QFETCH(QString, scelto);
    QFETCH(QString, scritto);
    QTemporaryDir cartella;
    TfrmWebCam* w = m_finestra.get();
    // Left half yellow, right half blue. Sampling at x 60 and x 260 catches a mirrored or
    // rearranged picture, and the size check catches rescaling.
    QImage fotogramma = Tinta({320, 240}, QColor(0x20, 0x80, 0xC0));
    {
        QPainter p(&fotogramma);
        p.fillRect(0, 0, 160, 240, QColor(0xF0, 0xD0, 0x10));
    }
    clicca(w->btnAccendi);
    camera()->feed(fotogramma);
    clicca(w->btnCattura);
    // An older file of that name is replaced.
    QFile vecchio(cartella.filePath(scritto));
    QVERIFY(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();

    m_seams->answerFile(cartella.filePath(scelto));
    clicca(w->btnSalvaFotogramma);

    // Exactly one save dialog is requested, with this title, filter, proposed name and default
    // extension.
    QCOMPARE(m_seams->fileRequests().size(), 1);
    const Dialoghi::Richiesta& r = m_seams->fileRequests().first();
    QCOMPARE(r.tipo, Dialoghi::Richiesta::Tipo::Salva);
    QCOMPARE(r.titolo, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(r.filtro, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(r.nomeProposto, QStringLiteral("Foto.jpg"));
    QCOMPARE(r.estensione, QStringLiteral("jpg"));

    QImageReader lettore(cartella.filePath(scritto));
    QCOMPARE(lettore.format(), QByteArray("jpeg"));
    const QImage letta = lettore.read();
    QCOMPARE(letta.size(), fotogramma.size());
    QVERIFY(Vicino(letta.pixel(60, 120), qRgb(0xF0, 0xD0, 0x10)));
    QVERIFY(Vicino(letta.pixel(260, 120), qRgb(0x20, 0x80, 0xC0)));
    // The folder holds only the written file: the old file was replaced rather than kept beside
    // it, and nothing temporary is left behind.
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files), QStringList{scritto}); // no leftovers
    // Saving leaves the captured photo in place.
    QCOMPARE(w->imgTarget->Foto(), fotogramma);
    QVERIFY(m_seams->messages().isEmpty());
}

void TestWebCam::saveFrameFailureShowsPlaceholder()
{
    QTemporaryDir cartella;
    // A directory at the chosen path makes writing the file fail.
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("Foto.jpg"))); // a folder where the file must go
    TfrmWebCam* w = m_finestra.get();
    clicca(w->btnAccendi);
    camera()->feed(Tinta({320, 240}, Qt::red));
    clicca(w->btnCattura);

    m_seams->answerFile(cartella.filePath(QStringLiteral("Foto.jpg")));
    clicca(w->btnSalvaFotogramma);

    // On failure the capture box falls back to the webcam drawing and no message is shown; the
    // directory itself is left untouched.
    QCOMPARE(w->imgTarget->Foto(), Disegno("disegnoWebcam"));
    QVERIFY(QFileInfo(cartella.filePath(QStringLiteral("Foto.jpg"))).isDir());
    QVERIFY(m_seams->messages().isEmpty());
}

void TestWebCam::saveFrameCancelled()
{
    TfrmWebCam* w = m_finestra.get();
    const QImage prima = w->imgTarget->Foto();
    // Cancelling the file dialog saves nothing and leaves the capture box as it was, here still
    // showing the opening drawing.
    m_seams->cancelFile();
    clicca(w->btnSalvaFotogramma);
    QCOMPARE(m_seams->fileRequests().size(), 1);
    QCOMPARE(w->imgTarget->Foto(), prima);
}

void TestWebCam::realCameraAbsentShowsNothing()
{
    // With the fake gone, the window builds a real camera source; m_seams stays alive so messages
    // are still recorded.
    m_finestra.reset();
    m_camera.reset(); // the real camera from here on
    // The rest holds only on a machine with no video input.
    if (!QMediaDevices::defaultVideoInput().isNull())
        QSKIP("this machine has a camera");
    TfrmWebCam w;
    QVERIFY(dynamic_cast<FakeCamera::Source*>(w.camCamera) == nullptr);
    QSignalSpy fotogrammi(w.camCamera, &Fotocamera::Sorgente::fotogramma);
    clicca(w.btnAccendi);
    QVERIFY(!w.camCamera->attiva());
    // Lets any queued frame signal arrive before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(fotogrammi.count(), 0);
    // With no device, the view keeps its drawing, capture copies that drawing, and switching off
    // again raises no message.
    QCOMPARE(w.imgCamera->Foto(), Disegno("disegnoWebcam"));
    clicca(w.btnCattura);
    QCOMPARE(w.imgTarget->Foto(), Disegno("disegnoWebcam"));
    clicca(w.btnSpegni);
    QVERIFY(m_seams->messages().isEmpty());
}

QTEST_MAIN(TestWebCam)
#include "test_webcam.moc"
