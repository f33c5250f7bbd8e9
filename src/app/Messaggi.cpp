/*
 * Every notice goes through Mostra. When ImpostaGestore has set a handler, Mostra calls it;
 * otherwise MostraBox builds a real QMessageBox and maps the button pressed back to a Risposta.
 * The handler lives in a function-local static, so it exists before the first call and is shared
 * by every window.
 */
#include "Messaggi.h"

#include <QMessageBox>

namespace Messaggi {
namespace {

Gestore& gestoreAttivo()
{
    static Gestore gestore;
    return gestore;
}

Risposta MostraBox(Tipo tipo, QWidget* parent, const QString& testo, const QString& titolo)
{
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    // These defaults serve Avviso, Errore and Informazione: OK and Cancel, with OK focused.
    // Semplice drops Cancel, and Domanda switches to Yes and No with Yes as default.
    QMessageBox::StandardButtons pulsanti = QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox::StandardButton predefinito = QMessageBox::Ok;
    switch (tipo) {
    case Tipo::Semplice:
        pulsanti = QMessageBox::Ok;
        break;
    case Tipo::Avviso:
        icona = QMessageBox::Warning;
        break;
    case Tipo::Errore:
        icona = QMessageBox::Critical;
        break;
    case Tipo::Informazione:
        icona = QMessageBox::Information;
        break;
    case Tipo::Domanda:
        icona = QMessageBox::Question;
        pulsanti = QMessageBox::Yes | QMessageBox::No;
        predefinito = QMessageBox::Yes;
        break;
    }
    QMessageBox box(icona, titolo, testo, pulsanti, parent);
    // The texts may contain '<' and must never be taken for rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(predefinito);
    box.exec();
    // A box closed without a button leaves clickedButton null, whose standardButton is NoButton,
    // so it falls to the default and reads as Chiusa.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Risposta::Ok;
    case QMessageBox::Cancel:
        return Risposta::Annulla;
    case QMessageBox::Yes:
        return Risposta::Si;
    case QMessageBox::No:
        return Risposta::No;
    default:
        return Risposta::Chiusa;
    }
}

Risposta Mostra(Tipo tipo, QWidget* parent, const QString& testo, const QString& titolo)
{
    // A copy: the handler may be replaced while a nested event loop runs inside it.
    const Gestore gestore = gestoreAttivo();
    return gestore ? gestore(tipo, parent, testo, titolo) : MostraBox(tipo, parent, testo, titolo);
}

} // namespace

void Semplice(QWidget* parent, const QString& testo, const QString& titolo)
{
    Mostra(Tipo::Semplice, parent, testo, titolo);
}

Risposta Avviso(QWidget* parent, const QString& testo, const QString& titolo)
{
    return Mostra(Tipo::Avviso, parent, testo, titolo);
}

Risposta Errore(QWidget* parent, const QString& testo, const QString& titolo)
{
    return Mostra(Tipo::Errore, parent, testo, titolo);
}

Risposta Informazione(QWidget* parent, const QString& testo, const QString& titolo)
{
    return Mostra(Tipo::Informazione, parent, testo, titolo);
}

bool Domanda(QWidget* parent, const QString& testo, const QString& titolo)
{
    // Chiusa and No both give false, so a dismissed question counts as No.
    return Mostra(Tipo::Domanda, parent, testo, titolo) == Risposta::Si;
}

void ImpostaGestore(Gestore gestore)
{
    gestoreAttivo() = std::move(gestore);
}

} // namespace Messaggi
