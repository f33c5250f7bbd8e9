#pragma once
// Drives a modal dialog from inside its own event loop, as a user answers it. Header only: tests that use it link
// quirvane_gui, which brings the widgets.

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// How the dialog ends once the action has run on it.
enum class Chiusura
{
    Accetta,    // accept(), as an OK button does
    Rifiuta,    // reject(), as Escape or a Cancel button do
    Chiudi,     // close(), as the title bar's cross does
    DallAzione, // the action itself closes it, with one of the dialog's own buttons say
};

// Runs `apri`, which must open a modal dialog of class T. A zero timer armed before it finds the dialog once its
// event loop runs; `azione` acts on it there, then it ends as `chiusura` says. Whatever goes otherwise fails the
// test at the caller's line, with the reason: no modal dialog opened, one of another class (hidden, so that the
// test goes on), a dialog still open that the action should have closed, one the action closed although the
// caller meant to close it, one that did not close when told to (hidden). False after a failure, so that
// QVERIFY(AlDialogo<...>(...)) also leaves the test function there.
template <typename T>
bool AlDialogo(const std::function<void()>& apri, const std::function<void(T*)>& azione, Chiusura chiusura,
               const char* file = __builtin_FILE(), int riga = __builtin_LINE())
{
    const QByteArray classe = T::staticMetaObject.className();
    QByteArray errore;
    bool trovato = false;
    // A timer of this call, not a free single shot: it cannot fire into a later part of the test when the action
    // opened nothing.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        T* dialogo = qobject_cast<T*>(modale);
        if (!dialogo) {
            if (modale) {
                errore = "a modal " + QByteArray(modale->metaObject()->className()) + " opened instead of a " + classe;
                modale->hide(); // ends its event loop, whatever its buttons
            } else {
                errore = "no modal window was active once the event loop ran, " + classe + " expected";
            }
            return;
        }
        trovato = true;
        const bool giaFallito = QTest::currentTestFailed();
        QPointer<T> guardia(dialogo);
        azione(dialogo);
        const bool fallitoNellAzione = !giaFallito && QTest::currentTestFailed();
        const bool aperto = guardia && guardia->isVisible();
        if (chiusura == Chiusura::DallAzione) {
            if (aperto) {
                // A failed check inside the action explains it already.
                if (!fallitoNellAzione)
                    errore = "the action left the " + classe + " open";
                guardia->hide();
            }
            return;
        }
        if (!aperto) {
            if (!fallitoNellAzione)
                errore = "the action closed the " + classe + ", which the test meant to close itself";
            return;
        }
        auto* qdialog = qobject_cast<QDialog*>(guardia.data());
        if (chiusura == Chiusura::Chiudi)
            guardia->close();
        else if (!qdialog)
            errore = classe + " is no QDialog to accept or reject";
        else if (chiusura == Chiusura::Accetta)
            qdialog->accept();
        else
            qdialog->reject();
        if (guardia && guardia->isVisible()) {
            if (errore.isEmpty())
                errore = "the " + classe + " stayed open when told to close";
            guardia->hide();
        }
    });
    timer.start(0);
    apri();
    if (!trovato && errore.isEmpty())
        errore = "no modal " + classe + " opened";
    if (errore.isEmpty())
        return true;
    QTest::qFail(errore.constData(), file, riga);
    return false;
}
