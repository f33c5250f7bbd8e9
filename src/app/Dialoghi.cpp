/*
 * Every request passes through Chiedi, which hands a Richiesta to the installed Gestore if there
 * is one and otherwise shows a modal QFileDialog set up by the request's type. The three public
 * functions only build the Richiesta, leaving unused fields empty. The Gestore lives in a
 * function-local static, so ImpostaGestore changes the answer of every later call until it is
 * replaced again.
 */
#include "Dialoghi.h"

#include <QDir>
#include <QFileDialog>

namespace Dialoghi {
namespace {

Gestore& gestoreAttivo()
{
    static Gestore gestore;
    return gestore;
}

// The request type picks the accept and file modes. A Salva with estensione "jpg" turns a typed
// "foto" into "foto.jpg".
QString MostraDialogo(QWidget* parent, const Richiesta& r)
{
    QFileDialog dialogo(parent, r.titolo, r.cartella, r.filtro);
    if (r.tipo == Richiesta::Tipo::Salva) {
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        dialogo.setDefaultSuffix(r.estensione);
    } else if (r.tipo == Richiesta::Tipo::Cartella) {
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(QFileDialog::Directory);
        dialogo.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(QFileDialog::ExistingFile);
    }
    if (!r.nomeProposto.isEmpty())
        dialogo.selectFile(r.nomeProposto);
    // Cancelling or closing the dialog gives an empty text, the same answer a Gestore uses to mean
    // cancel.
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty text rather than failing if the list is empty.
    return dialogo.selectedFiles().value(0);
}

QString Chiedi(QWidget* parent, const Richiesta& r)
{
    const Gestore gestore = gestoreAttivo();
    // An empty std::function tests false, so ImpostaGestore({}) brings the real dialogs back.
    return gestore ? gestore(parent, r) : MostraDialogo(parent, r);
}

} // namespace

QString ApriFile(QWidget* parent, const QString& titolo, const QString& cartella, const QString& filtro,
                 const QString& nomeProposto)
{
    return Chiedi(parent, Richiesta{Richiesta::Tipo::Apri, titolo, cartella, filtro, nomeProposto, QString()});
}

QString SalvaFile(QWidget* parent, const QString& titolo, const QString& cartella, const QString& filtro,
                  const QString& nomeProposto, const QString& estensione)
{
    return Chiedi(parent, Richiesta{Richiesta::Tipo::Salva, titolo, cartella, filtro, nomeProposto, estensione});
}

QString ScegliCartella(QWidget* parent, const QString& titolo, const QString& cartella)
{
    return Chiedi(parent, Richiesta{Richiesta::Tipo::Cartella, titolo, cartella, QString(), QString(), QString()});
}

void ImpostaGestore(Gestore gestore)
{
    gestoreAttivo() = std::move(gestore);
}

} // namespace Dialoghi
