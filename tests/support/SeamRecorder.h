#pragma once
// While alive, message boxes, file dialogs and shell-open calls are recorded instead of shown, and answered
// from queues. The destructor puts the real ones back. Works from nested event loops (modal dialogs) too,
// since the recorder answers synchronously. Header only: tests that use it link quirvane_gui.

#include "FixedClock.h"
#include "app/Dialoghi.h"
#include "app/Messaggi.h"
#include "app/OpenURL.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

class SeamRecorder
{
public:
    struct Message
    {
        Messaggi::Tipo tipo;
        QString testo;
        QString titolo;
    };

    SeamRecorder()
    {
        Messaggi::ImpostaGestore([this](Messaggi::Tipo tipo, QWidget*, const QString& testo, const QString& titolo) {
            m_messages.append({tipo, testo, titolo});
            if (!m_answers.isEmpty())
                return m_answers.dequeue();
            return tipo == Messaggi::Tipo::Domanda ? Messaggi::Risposta::Si : Messaggi::Risposta::Ok;
        });
        Dialoghi::ImpostaGestore([this](QWidget*, const Dialoghi::Richiesta& richiesta) {
            m_fileRequests.append(richiesta);
            return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.dequeue();
        });
        TMisc::ImpostaGestore([this](const QString& sCommand) { m_opened.append(sCommand); });
    }

    ~SeamRecorder()
    {
        Messaggi::ImpostaGestore({});
        Dialoghi::ImpostaGestore({});
        TMisc::ImpostaGestore({});
    }

    SeamRecorder(const SeamRecorder&) = delete;
    SeamRecorder& operator=(const SeamRecorder&) = delete;

    // Message boxes take their answers in order; with none queued a notice gets OK and a question Yes.
    void answer(Messaggi::Risposta risposta) { m_answers.enqueue(risposta); }
    const QList<Message>& messages() const { return m_messages; }
    QStringList messageTexts() const
    {
        QStringList testi;
        for (const Message& m : m_messages)
            testi.append(m.testo);
        return testi;
    }
    int pendingAnswers() const { return int(m_answers.size()); }

    // File dialogs take their answers in order; an empty path, or none queued, is a cancel.
    void answerFile(const QString& path) { m_fileAnswers.enqueue(path); }
    void cancelFile() { m_fileAnswers.enqueue(QString()); }
    const QList<Dialoghi::Richiesta>& fileRequests() const { return m_fileRequests; }

    // Every TMisc::Open argument, exactly as passed.
    const QStringList& opened() const { return m_opened; }

    void clear()
    {
        m_messages.clear();
        m_answers.clear();
        m_fileRequests.clear();
        m_fileAnswers.clear();
        m_opened.clear();
    }

private:
    QList<Message> m_messages;
    QQueue<Messaggi::Risposta> m_answers;
    QList<Dialoghi::Richiesta> m_fileRequests;
    QQueue<QString> m_fileAnswers;
    QStringList m_opened;
};
