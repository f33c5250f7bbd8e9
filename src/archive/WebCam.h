#pragma once
// The webcam window: a live view from the default camera, a captured still beside it, saved to disk or
// handed to the card editor. Opened as a fresh modal instance (ApriModale); when it is accepted the opener
// reads FotoImportata() before the window is destroyed.

#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QPushButton;
class RiquadroFoto;
namespace Fotocamera {
class Sorgente;
}

class TfrmWebCam : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWebCam(QWidget* parent = nullptr);
    ~TfrmWebCam() override;

    // The captured photo handed over by "Importa foto in scheda" (the window then closes as accepted).
    QImage FotoImportata() const { return m_fotoImportata; }

    QFrame* panCamera;
    RiquadroFoto* imgCamera;
    QFrame* panTarget;
    RiquadroFoto* imgTarget;
    QPushButton* btnAccendi;
    QPushButton* btnSpegni;
    QPushButton* btnCattura;
    QPushButton* btnSalvaFotogramma;
    QPushButton* btnImportaFoto;
    QPushButton* btnClose;
    // Hidden: the webcam drawing, this window's placeholder.
    RiquadroFoto* imgBianco;
    // The default camera (objectName "camCamera"); it touches no device before the first Switch on.
    Fotocamera::Sorgente* camCamera;

    // Every way out (Import, Cancel, Esc) passes here: the camera is stopped first.
    void done(int risultato) override;

private:
    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();
    void fotogrammaRicevuto(const QImage& fotogramma);

    QImage m_fotoImportata;
};
