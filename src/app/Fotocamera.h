#pragma once
// The camera. Windows take frames only from a Fotocamera::Sorgente made by Fotocamera::Crea(), so that tests
// can install a source of their own (ImpostaFabbrica) that feeds pictures without any device.

#include <QImage>
#include <QObject>
#include <functional>

namespace Fotocamera {

// A source of frames from the default video capture device.
class Sorgente : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts or stops delivering frames. Both may be called in any state; without a device they do nothing.
    virtual void avvia() = 0;
    virtual void ferma() = 0;
    virtual bool attiva() const = 0;

signals:
    // One frame, always on the GUI thread, at the size the device delivers it.
    void fotogramma(const QImage& immagine);
};

// A new source owned by `parent`: the real camera, or what the installed factory makes.
Sorgente* Crea(QObject* parent);

// Replaces the real camera (tests); an empty function brings it back. The factory sets the parent it is given.
using Fabbrica = std::function<Sorgente*(QObject* parent)>;
void ImpostaFabbrica(Fabbrica fabbrica);

} // namespace Fotocamera
