// A Qt generic plugin that drives the installed program as a user would, with no test hook in the program:
// started with QT_PLUGIN_PATH=<folder holding generic/> and QT_QPA_GENERIC_PLUGINS="pilota:<member name>", it
// types the first-access password, opens the member archive, saves one card under the given name, answers
// the message boxes and leaves through the program's own exit. Each step is written to stderr; a step that
// is not reached in time ends the process with exit code 3.

#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Avanza runs on every tick of this interval, and each tick does at most one step or answers one
// message box.
constexpr int kIntervalloMs = 50;
// Counted from the plugin's creation: within 90 seconds every step must have run and the process
// must have ended.
constexpr int kLimiteMs = 90 * 1000;

void Scrivi(const QString& testo)
{
    std::fprintf(stderr, "pilota: %s\n", qPrintable(testo));
    // Flushed at once, because Fallisci leaves through std::_Exit, which flushes no stdio buffer.
    std::fflush(stderr);
}

[[noreturn]] void Fallisci(const QString& testo)
{
    Scrivi(QStringLiteral("ERRORE: ") + testo);
    // _Exit ends the process without destructors or atexit handlers, so neither a modal event loop
    // nor the program's own shutdown can hold it; code 3 marks a failed run.
    std::_Exit(3);
}

// Hidden windows of the set are skipped, so a step keeps waiting until its window is actually
// shown; null while none matches.
QWidget* FinestraVisibile(const char* nome)
{
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (finestra->isVisible() && finestra->objectName() == QLatin1String(nome))
            return finestra;
    return nullptr;
}

template <typename T> T* Controllo(QWidget* finestra, const char* nome)
{
    T* controllo = finestra->findChild<T*>(QLatin1String(nome));
    // The window is already visible, so a missing control cannot appear later: it ends the run
    // instead of waiting.
    if (!controllo)
        Fallisci(QStringLiteral("%1 non ha il controllo %2").arg(finestra->objectName(), QLatin1String(nome)));
    return controllo;
}

// Clicks are queued: a click that opens a modal box must not run inside the timer, or the timer would stay
// blocked in the box's event loop and never see the box.
void Clicca(QAbstractButton* pulsante)
{
    QPointer<QAbstractButton> p(pulsante);
    // The button is also the context object, so the queued call is dropped if the button is
    // destroyed; the QPointer covers deletion between dispatch and the click.
    QTimer::singleShot(0, pulsante, [p] {
        if (p)
            p->click();
    });
}

// A clickable picture is a label that reacts to the mouse button going down and up inside it.
void CliccaImmagine(QWidget* immagine)
{
    QPointer<QWidget> p(immagine);
    QTimer::singleShot(0, immagine, [p] {
        if (!p)
            return;
        // Press and release both go to the centre of the widget, in its own coordinates, with the
        // matching screen position.
        const QPointF centro = QRectF(p->rect()).center();
        const QPointF globale = p->mapToGlobal(centro);
        QMouseEvent premuto(QEvent::MouseButtonPress, centro, globale, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(p, &premuto);
        // The press alone may close or destroy the window that holds the picture, so the release
        // is sent only if the widget still exists.
        if (!p)
            return;
        // After the release no button remains down, hence NoButton in the buttons argument.
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, centro, globale, Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier);
        QCoreApplication::sendEvent(p, &rilasciato);
    });
}

void Digita(QLineEdit* campo, const QString& testo)
{
    // Focus first, so the field behaves as though the user were typing into it.
    campo->setFocus();
    for (const QChar carattere : testo) {
        // Key_unknown with the character as the event text makes the line edit insert that text,
        // with no key code that could trigger a shortcut.
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(carattere));
        QCoreApplication::sendEvent(campo, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(carattere));
        QCoreApplication::sendEvent(campo, &rilasciato);
    }
}

class Pilota : public QObject
{
public:
    explicit Pilota(const QString& nomeSocio) : m_nomeSocio(nomeSocio)
    {
        // The name is the part of the plugin specification after "pilota:"; without it the card
        // step could not be filled.
        if (m_nomeSocio.isEmpty())
            Fallisci(QStringLiteral("manca il nome del socio (QT_QPA_GENERIC_PLUGINS=pilota:<nome>)"));
        // Steps run strictly in order. Each returns false while its window is not there yet, and
        // Avanza retries it on the next tick; true means its actions have been carried out or
        // queued.
        m_passi = {
            {"accesso con la password di primo accesso",
             [] {
                 QWidget* finestra = FinestraVisibile("TfrmPassword");
                 if (!finestra)
                     return false;
                 Digita(Controllo<QLineEdit>(finestra, "txtPassword"), QStringLiteral("pergolatimbrox"));
                 Clicca(Controllo<QAbstractButton>(finestra, "cmdOK"));
                 return true;
             }},
            {"archivio dei soci dalla finestra di avvio",
             [] {
                 QWidget* finestra = FinestraVisibile("TfrmAvvio");
                 if (!finestra)
                     return false;
                 CliccaImmagine(Controllo<QWidget>(finestra, "imgAnagrafica"));
                 return true;
             }},
            {"scheda compilata e salvata",
             [this] {
                 // Card fields are set with setText, not typed, so no key events reach the card
                 // window.
                 QWidget* finestra = FinestraVisibile("TfrmAnagrafica");
                 if (!finestra)
                     return false;
                 Controllo<QLineEdit>(finestra, "txtDipendente")->setText(m_nomeSocio);
                 Controllo<QLineEdit>(finestra, "txtStipendio")->setText(QStringLiteral("25,00"));
                 Controllo<QLineEdit>(finestra, "txtDataSca")->setText(QStringLiteral("31/12/2030"));
                 Clicca(Controllo<QAbstractButton>(finestra, "btnSalva"));
                 return true;
             }},
            {"conferma dell'inserimento in archivio",
             [this] { return m_messaggi.contains(QStringLiteral("inserita in archivio")); }},
            {"uscita dall'archivio dei soci",
             [] {
                 QWidget* finestra = FinestraVisibile("TfrmAnagrafica");
                 if (!finestra)
                     return false;
                 Clicca(Controllo<QAbstractButton>(finestra, "btnEsci"));
                 return true;
             }},
            {"uscita dal programma",
             [] {
                 QWidget* finestra = FinestraVisibile("TfrmAvvio");
                 // Waits until the member archive has really gone, so the exit picture is clicked
                 // only after btnEsci has taken effect.
                 if (!finestra || FinestraVisibile("TfrmAnagrafica"))
                     return false;
                 CliccaImmagine(Controllo<QWidget>(finestra, "imgEsci"));
                 return true;
             }},
        };

        // Owned by the plugin object, so it ticks for as long as the program runs.
        auto* orologio = new QTimer(this);
        connect(orologio, &QTimer::timeout, this, &Pilota::Avanza);
        orologio->start(kIntervalloMs);
        // Armed until the process ends: a program that does not quit fails as well.
        QTimer::singleShot(kLimiteMs, this, [this] {
            // Names the step that was waiting when time ran out, or the closing itself once every
            // step has been done.
            Fallisci(QStringLiteral("tempo scaduto; passo non raggiunto: ") +
                     (m_passo < m_passi.size() ? QLatin1String(m_passi[m_passo].descrizione)
                                               : QLatin1String("chiusura del programma")));
        });
        Scrivi(QStringLiteral("avviato"));
    }

private:
    // One scripted action: the text written to stderr when it succeeds, and the function that
    // tries it.
    struct Passo
    {
        const char* descrizione;
        std::function<bool()> esegui;
    };

    void Avanza()
    {
        // While any modal window is active no step runs; the tick only answers it, since the
        // program is blocked in that window's loop.
        if (QWidget* modale = QApplication::activeModalWidget()) {
            RispondiMessaggio(modale);
            return;
        }
        // After the last step the ticks only answer message boxes until the program quits or the
        // time limit fires.
        if (m_passo >= m_passi.size())
            return;
        // The index moves on only when esegui returns true; "fatto" is written once, when the last
        // step succeeds.
        if (m_passi[m_passo].esegui()) {
            Scrivi(QLatin1String(m_passi[m_passo].descrizione));
            if (++m_passo == m_passi.size())
                Scrivi(QStringLiteral("fatto"));
        }
    }

    void RispondiMessaggio(QWidget* modale)
    {
        // Only message boxes are expected as modal windows; any other modal dialog ends the run
        // with its class and object name.
        auto* messaggio = qobject_cast<QMessageBox*>(modale);
        if (!messaggio)
            Fallisci(QStringLiteral("finestra modale inattesa: ") + modale->metaObject()->className() +
                     QLatin1Char(' ') + modale->objectName());
        // The click is queued, so the same box may still be active on the next tick; remembering
        // it prevents a second click. The QPointer turns null once the box is destroyed.
        if (messaggio == m_risposto)
            return; // the answer is on its way
        m_risposto = messaggio;
        // Ok is preferred, then Yes, then the box's default button.
        QAbstractButton* pulsante = messaggio->button(QMessageBox::Ok);
        if (!pulsante)
            pulsante = messaggio->button(QMessageBox::Yes);
        if (!pulsante)
            pulsante = messaggio->defaultButton();
        if (!pulsante)
            Fallisci(QStringLiteral("messaggio senza OK né Sì: ") + messaggio->text());
        Scrivi(QStringLiteral("messaggio \"%1\" -> %2").arg(messaggio->text().simplified(), pulsante->text()));
        // Every answered text is kept, one per line, for steps that wait on a particular message.
        m_messaggi += messaggio->text() + QLatin1Char('\n');
        Clicca(pulsante);
    }

    QString m_nomeSocio;
    std::vector<Passo> m_passi;
    // Index of the next step to try; equal to m_passi.size() once all have run.
    size_t m_passo = 0;
    // The box already answered, held weakly so that a destroyed box does not leave a dangling
    // pointer.
    QPointer<QMessageBox> m_risposto;
    QString m_messaggi;
};

} // namespace

class PilotaPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "pilota.json")
public:
    QObject* create(const QString& chiave, const QString& parametri) override
    {
        // Only the key "pilota" creates the driver; the parameters are the member name that
        // follows the colon in the plugin specification.
        return chiave == QLatin1String("pilota") ? new Pilota(parametri) : nullptr;
    }
};

#include "pilota.moc"
