#include "Fotocamera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>
#include <atomic>
#include <memory>

namespace Fotocamera {
namespace {

Fabbrica& fabbricaAttiva()
{
    static Fabbrica fabbrica;
    return fabbrica;
}

// Qt Multimedia: the default camera into a video sink, set up on the first start only, so that a window
// that never switches the camera on never loads the multimedia backend.
//
// The sink may report frames on a thread of the camera. They are handed to the GUI thread without
// blocking the camera thread: a camera thread waiting for the GUI could deadlock against a GUI thread that
// is stopping the camera. A frame that arrives while the previous one still waits for the GUI is dropped;
// the live view only needs the newest.
class FotocameraQt : public Sorgente
{
public:
    explicit FotocameraQt(QObject* parent) : Sorgente(parent) {}

    ~FotocameraQt() override
    {
        if (!m_dispositivo)
            return;
        disconnect(&m_dispositivo->sink, nullptr, this, nullptr);
        m_dispositivo->camera.stop();
    }

    void avvia() override
    {
        if (m_attiva)
            return;
        if (!m_dispositivo) {
            const QCameraDevice predefinita = QMediaDevices::defaultVideoInput();
            if (predefinita.isNull())
                return; // no camera: nothing to show, nothing to report
            m_dispositivo = std::make_unique<Dispositivo>(predefinita);
            connect(&m_dispositivo->sink, &QVideoSink::videoFrameChanged, this, &FotocameraQt::fotogrammaPronto,
                    Qt::DirectConnection);
        }
        m_attiva = true;
        m_dispositivo->camera.start();
    }

    void ferma() override
    {
        m_attiva = false;
        if (m_dispositivo)
            m_dispositivo->camera.stop();
    }

    bool attiva() const override { return m_attiva; }

private:
    struct Dispositivo
    {
        explicit Dispositivo(const QCameraDevice& d) : camera(d)
        {
            sessione.setCamera(&camera);
            sessione.setVideoSink(&sink);
        }
        ~Dispositivo()
        {
            sessione.setVideoSink(nullptr);
            sessione.setCamera(nullptr);
        }
        QCamera camera;
        QVideoSink sink;
        QMediaCaptureSession sessione;
    };

    // Runs on whichever thread the sink reports from.
    void fotogrammaPronto(const QVideoFrame& quadro)
    {
        if (QThread::currentThread() == thread()) {
            consegna(quadro);
            return;
        }
        if (m_inAttesa.exchange(true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, quadro] {
                m_inAttesa = false;
                consegna(quadro);
            },
            Qt::QueuedConnection);
    }

    void consegna(const QVideoFrame& quadro)
    {
        // A frame queued before the camera was stopped does not reach the window.
        if (!m_attiva)
            return;
        const QImage immagine = quadro.toImage();
        if (!immagine.isNull())
            emit fotogramma(immagine);
    }

    std::unique_ptr<Dispositivo> m_dispositivo;
    bool m_attiva = false;
    std::atomic<bool> m_inAttesa{false};
};

} // namespace

Sorgente* Crea(QObject* parent)
{
    const Fabbrica fabbrica = fabbricaAttiva();
    return fabbrica ? fabbrica(parent) : new FotocameraQt(parent);
}

void ImpostaFabbrica(Fabbrica fabbrica)
{
    fabbricaAttiva() = std::move(fabbrica);
}

} // namespace Fotocamera
