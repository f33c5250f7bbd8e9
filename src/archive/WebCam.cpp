/*
 * A dialog for taking a member photo with a camera. The left frame shows live frames, Cattura
 * copies the current one into the right frame, and that captured photo can be saved as a JPEG or
 * kept in m_fotoImportata when the dialog is accepted. Frames arrive through the Fotocamera
 * source's fotogramma signal and are drawn only while the camera is active. The camera is stopped
 * on import, on Annulla, in done and in the destructor. imgBianco is a hidden placeholder whose
 * image replaces the captured photo when saving fails.
 */
#include "WebCam.h"

#include "app/Aspetto.h"
#include "app/Dialoghi.h"
#include "app/Fotocamera.h"
#include "app/QuadroFoto.h"
#include "storage/Formati.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QPushButton>
#include <QStandardPaths>

namespace {
const QColor BluWebCam{0x4F, 0x73, 0x97};
const QColor AzzurroCornice{0xD3, 0xE2, 0xEE};
const QString TitoloSalva = QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg.");

// A light blue frame 6 units larger on every side than the 366 x 274 photo it holds.
QFrame* cornice(QWidget* parent, const char* nome, int x, int y)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(nome));
    // 378 x 286 is the 366 x 274 photo plus 6 on every side.
    f->setGeometry(x, y, 378, 286);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border: 1px solid #9DB6CE; }")
                         .arg(f->objectName(), AzzurroCornice.name()));
    return f;
}

QuadroFoto* foto(QWidget* parent, const char* nome, const QString& disegno)
{
    auto* q = new QuadroFoto(parent, QString::fromLatin1(nome));
    // Placed at (6, 6) inside its frame, giving the even 6-unit margin.
    q->setGeometry(6, 6, 366, 274);
    // Loads the placeholder drawing from the Qt resources as ":/immagini/<name>.svg".
    q->ImpostaFoto(QImage(QStringLiteral(":/immagini/") + disegno + QStringLiteral(".svg")));
    return q;
}

QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo, const QString& icona, const QRect& g)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(g);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    // An empty icon name leaves the button with text only.
    if (!icona.isEmpty()) {
        b->setIcon(QIcon(Immagine(icona)));
        b->setIconSize(QSize(22, 22));
    }
    return b;
}

// Where the save dialog opens: the user's pictures folder, or home when there is none.
QString CartellaImmagini()
{
    const QString immagini = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation may name a folder that does not exist, or return nothing; both fall back to
    // home.
    return QFileInfo(immagini).isDir() ? immagini : QDir::homePath();
}
} // namespace

TfrmWebCam::TfrmWebCam(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmWebCam"));
    setWindowTitle(QStringLiteral(" Cattura foto con webcam"));
    ImpostaFormati();
    FinestraDialogo(this, 807, 405);
    SfondoGradiente(this, BluWebCam);

    panCamera = cornice(this, "panCamera", 12, 14);
    imgCamera = foto(panCamera, "imgCamera", QStringLiteral("disegnoWebcam"));
    panTarget = cornice(this, "panTarget", 417, 14);
    imgTarget = foto(panTarget, "imgTarget", QStringLiteral("disegnoFotocamera"));
    // Parented to the dialog but never shown; it only keeps a copy of the blank drawing.
    imgBianco = foto(this, "imgBianco", QStringLiteral("disegnoWebcam"));
    imgBianco->hide();

    // Left: the camera's two buttons under its frame; right: two rows under the captured photo.
    btnAccendi = pulsante(this, "btnAccendi", QStringLiteral("Accendi webcam"), QStringLiteral("icoWebcam"),
                          QRect(12, 312, 378, 36));
    btnSpegni = pulsante(this, "btnSpegni", QStringLiteral("Spegni webcam"), QString(), QRect(12, 356, 378, 36));
    btnCattura = pulsante(this, "btnCattura", QStringLiteral("Cattura foto"), QStringLiteral("icoFoto"),
                          QRect(417, 312, 185, 36));
    btnSalvaFotogramma = pulsante(this, "btnSalvaFotogramma", QStringLiteral("Salva foto su disco"),
                                  QStringLiteral("icoSalva"), QRect(610, 312, 185, 36));
    btnImportaFoto = pulsante(this, "btnImportaFoto", QStringLiteral("Importa foto in scheda"),
                              QStringLiteral("icoImporta"), QRect(417, 356, 185, 36));
    btnClose = pulsante(this, "btnClose", QStringLiteral("Annulla"), QString(), QRect(610, 356, 185, 36));

    setTabOrder(btnAccendi, btnCattura);
    setTabOrder(btnCattura, btnSalvaFotogramma);
    setTabOrder(btnSalvaFotogramma, btnSpegni);
    setTabOrder(btnSpegni, btnImportaFoto);
    setTabOrder(btnImportaFoto, btnClose);

    camCamera = Fotocamera::Crea(this);
    camCamera->setObjectName(QStringLiteral("camCamera"));
    // Frames reach the live view only through this signal.
    connect(camCamera, &Fotocamera::Sorgente::fotogramma, this, &TfrmWebCam::fotogrammaRicevuto);

    connect(btnAccendi, &QPushButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(btnSpegni, &QPushButton::clicked, this, &TfrmWebCam::btnSpegniClick);
    connect(btnCattura, &QPushButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(btnSalvaFotogramma, &QPushButton::clicked, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(btnImportaFoto, &QPushButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmWebCam::btnCloseClick);
}

TfrmWebCam::~TfrmWebCam()
{
    camCamera->ferma();
}

void TfrmWebCam::done(int risultato)
{
    // accept, reject and Esc all pass through done, so closing by any of these stops the camera.
    camCamera->ferma();
    QDialog::done(risultato);
}

void TfrmWebCam::btnAccendiClick()
{
    camCamera->avvia();
}

void TfrmWebCam::btnSpegniClick()
{
    // The live view keeps the last frame.
    camCamera->ferma();
}

void TfrmWebCam::fotogrammaRicevuto(const QImage& fotogramma)
{
    // A frame still under way when the camera was switched off must not replace the last one shown.
    if (camCamera->attiva())
        imgCamera->ImpostaFoto(fotogramma);
}

void TfrmWebCam::btnCatturaClick()
{
    // Copies whatever the live view shows: the last frame, or the placeholder if the camera was
    // never on.
    imgTarget->ImpostaFoto(imgCamera->Foto());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    QString percorso = Dialoghi::SalvaFile(this, TitoloSalva, CartellaImmagini(), QStringLiteral("File Jpeg (*.jpg)"),
                                           QStringLiteral("Foto.jpg"), QStringLiteral("jpg"));
    // An empty path means the save dialog was cancelled.
    if (percorso.isEmpty())
        return;
    // The extension is added only when there is none, so a name with another suffix keeps it.
    if (QFileInfo(percorso).suffix().isEmpty())
        percorso += QStringLiteral(".jpg");
    if (!ScriviFotoJpeg(imgTarget->Foto(), percorso))
        imgTarget->ImpostaFoto(imgBianco->Foto());
}

void TfrmWebCam::btnImportaFotoClick()
{
    // The camera stops before the photo is copied, so the dialog returns Accepted with the photo
    // left in m_fotoImportata.
    camCamera->ferma();
    m_fotoImportata = imgTarget->Foto();
    accept();
}

void TfrmWebCam::btnCloseClick()
{
    // Stops the camera even before done does, then closes as rejected.
    camCamera->ferma();
    reject();
}
