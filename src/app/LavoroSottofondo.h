#pragma once
// Long reads of the whole archive run on a thread of their own, so that the window that asked for them stays
// responsive; their result comes back to the window on the GUI thread.
//
//     m_lavoro = new LavoroSottofondo(this);
//     m_lavoro->Avvia<Risultato>([percorso](LavoroSottofondo::Stato& stato) { ... return risultato; },
//                                [this](std::optional<Risultato> r) { ... });
//
// The work must not touch widgets nor the program's globals (data folder, clock): the window reads them before
// starting it and hands them over.

#include <QObject>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class LavoroSottofondo : public QObject
{
    Q_OBJECT
public:
    // What the work and the window share while it runs.
    class Stato
    {
    public:
        // The work asks this now and then, and ends early when it turns true.
        bool Fermato() const { return m_fermato.load(std::memory_order_relaxed); }
        // The work tells how far it got; the window reads it (Fatti, Totale) to show progress.
        void Avanzamento(qint64 fatti, qint64 totale)
        {
            m_totale.store(totale, std::memory_order_relaxed);
            m_fatti.store(fatti, std::memory_order_relaxed);
        }
        qint64 Fatti() const { return m_fatti.load(std::memory_order_relaxed); }
        qint64 Totale() const { return m_totale.load(std::memory_order_relaxed); }

    private:
        friend class LavoroSottofondo;
        std::atomic<bool> m_fermato{false};
        std::atomic<qint64> m_fatti{0};
        std::atomic<qint64> m_totale{0};
    };

    explicit LavoroSottofondo(QObject* parent) : QObject(parent) {}
    ~LavoroSottofondo() override { Ferma(); }

    // Starts `lavoro` on a thread of its own, after stopping the one still running (whose result is dropped).
    // When it ends, `fatto` runs on the GUI thread with its result, or with nothing when it threw; never after
    // Ferma or once this object is gone.
    template <class T> void Avvia(std::function<T(Stato&)> lavoro, std::function<void(std::optional<T>)> fatto)
    {
        Ferma();
        auto stato = std::make_shared<Stato>();
        auto risultato = std::make_shared<std::optional<T>>();
        m_stato = stato;
        m_thread = QThread::create([lavoro = std::move(lavoro), stato, risultato] {
            try {
                *risultato = lavoro(*stato);
            } catch (const std::exception&) {
                risultato->reset();
            }
        });
        const quint64 generazione = ++m_generazione;
        connect(m_thread, &QThread::finished, this, [this, generazione, stato, risultato, fatto = std::move(fatto)] {
            if (generazione != m_generazione || stato->Fermato())
                return;
            Chiudi();
            fatto(std::move(*risultato));
        });
        m_thread->start();
    }

    // Asks the running work to stop and waits for it; its result is dropped.
    void Ferma()
    {
        if (m_stato)
            m_stato->m_fermato = true;
        ++m_generazione;
        Chiudi();
    }

    bool InCorso() const { return m_thread != nullptr; }
    // The shared state of the work running, or null.
    const Stato* StatoCorrente() const { return m_thread ? m_stato.get() : nullptr; }

private:
    void Chiudi()
    {
        if (m_thread) {
            m_thread->wait();
            delete m_thread;
            m_thread = nullptr;
        }
        m_stato.reset();
    }

    QThread* m_thread = nullptr;
    std::shared_ptr<Stato> m_stato;
    quint64 m_generazione = 0;
};
