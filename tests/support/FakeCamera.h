#pragma once
// A camera for tests: while a FakeCamera is alive, Fotocamera::Crea() makes sources that deliver only the
// frames the test feeds them. Every source's starts and stops are counted in a log that outlives it, so a
// test can tell that a window stopped its camera before being destroyed. Header only: link quirvane_gui.

#include "app/Fotocamera.h"

#include <QImage>
#include <QPointer>
#include <memory>

class FakeCamera
{
public:
    struct Log
    {
        int starts = 0;
        int stops = 0;
        bool running = false;   // last call was a start
        bool destroyed = false; // the source is gone
        bool runningAtDestruction = false;
    };

    class Source : public Fotocamera::Sorgente
    {
    public:
        Source(QObject* parent, std::shared_ptr<Log> log) : Fotocamera::Sorgente(parent), m_log(std::move(log)) {}
        ~Source() override
        {
            m_log->runningAtDestruction = m_log->running;
            m_log->destroyed = true;
        }
        void avvia() override
        {
            ++m_log->starts;
            m_log->running = true;
        }
        void ferma() override
        {
            ++m_log->stops;
            m_log->running = false;
        }
        bool attiva() const override { return m_log->running; }
        // Delivers a frame whatever the state, as a late frame from a real device may arrive.
        void feed(const QImage& frame) { emit fotogramma(frame); }

    private:
        std::shared_ptr<Log> m_log;
    };

    FakeCamera()
    {
        Fotocamera::ImpostaFabbrica([this](QObject* parent) {
            m_log = std::make_shared<Log>();
            m_source = new Source(parent, m_log);
            return m_source.data();
        });
    }
    ~FakeCamera() { Fotocamera::ImpostaFabbrica({}); }
    FakeCamera(const FakeCamera&) = delete;
    FakeCamera& operator=(const FakeCamera&) = delete;

    // The last source made, or null once it is destroyed.
    Source* source() const { return m_source.data(); }
    // The log of the last source made; kept after the source is gone.
    const Log& log() const { return *m_log; }

private:
    QPointer<Source> m_source;
    std::shared_ptr<Log> m_log = std::make_shared<Log>();
};
