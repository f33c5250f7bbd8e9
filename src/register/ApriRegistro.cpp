/*
 * Lists the register files that TArchivioRegistro::ElencoRegistri returns and lets the user open
 * one, delete one or open the frontispiece dialog. The text of lblMemory is the state the handlers
 * share: btnApriClick sets it to "registro", while showing the window and deleting reset it to
 * "avvio". closeEvent reads it to decide between opening the register editor on the selected entry
 * and returning to the start window. So opening is a two-step path: the button records the choice
 * and closes, and the close does the work.
 */
#include "ApriRegistro.h"

#include "AspettoRegistro.h"
#include "FrontespizioReg.h"
#include "Registro.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "app/Messaggi.h"
#include "app/Modale.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/PaginaRegistro.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace {
// Fixed panel size; controls inside use absolute coordinates, e.g. the list is kLarghezza - 60 =
// 760 wide, leaving 30 pixels on each side.
constexpr int kLarghezza = 820;
constexpr int kAltezza = 620;

const QString ElencoVuoto = QStringLiteral("Attenzione: l'elenco non contiene nessun Libro Soci.");
} // namespace

TfrmApriRegistro::TfrmApriRegistro(QWidget* parent) : QWidget(parent)
{
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmApriRegistro"));
    setWindowTitle(QStringLiteral(" Quirvane - Compilazione Libro Soci"));
    SfondoGradiente(this, AspettoRegistro::BluRegistro);
    setWindowState(Qt::WindowMaximized);

    // PannelloCentrale puts a grid on this window, so the 820 x 620 panel stays centred however
    // the maximised window is sized.
    panApri = AspettoRegistro::PannelloCentrale(this, QStringLiteral("panApri"), kLarghezza, kAltezza);
    shpSfondo = AspettoRegistro::SfondoPannello(panApri, QStringLiteral("shpSfondo"));

    icoIstruzioni = new ImmagineCliccabile(panApri, QStringLiteral("icoIstruzioni"),
                                           QStringLiteral("istruzioniApriRegistro"), false);
    icoIstruzioni->move(30, 24);

    // Sorting stays off so the entries keep the order ElencoRegistri gives them; one entry at most
    // can be selected.
    lstFiles = new QListWidget(panApri);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFiles->setSortingEnabled(false);
    lstFiles->setGeometry(30, 226, kLarghezza - 60, 264);
    // Only a selected entry is marked: the item that merely has the keyboard's attention looks like the others.
    lstFiles->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #6792B7; outline: 0; }"
                                           "QListWidget::item:!selected { background: white; }"
                                           "QListWidget::item:selected { background: #427AA8; color: white; }"));

    // Shows 0 until showEvent finds at least one register.
    lblCreati = new QLabel(QStringLiteral("Sono stati creati 0 Libri Soci."), panApri);
    lblCreati->setObjectName(QStringLiteral("lblCreati"));
    lblCreati->setFont(QFont(QStringLiteral("Verdana"), 12));
    lblCreati->setStyleSheet(QStringLiteral("color: #008000;"));
    lblCreati->setGeometry(30, 496, kLarghezza - 60, 26);

    btnApri = AspettoRegistro::PulsanteImmagine(panApri, QStringLiteral("btnApri"), QStringLiteral("Apri archivio"),
                                                QStringLiteral("icoAvanti"), 200);
    btnApri->move(30, 540);
    btnAnnulla = AspettoRegistro::PulsanteImmagine(panApri, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                                   QStringLiteral("imgEsci"), 160);
    btnAnnulla->move(242, 540);
    btnFrontespizio = AspettoRegistro::PulsanteImmagine(
        panApri, QStringLiteral("btnFrontespizio"), QStringLiteral("Frontespizio"), QStringLiteral("icoStampa"), 190);
    btnFrontespizio->move(414, 540);
    btnElimina = new ImmagineCliccabile(panApri, QStringLiteral("btnElimina"), QStringLiteral("icoCestino"));
    btnElimina->setPixmap(
        Immagine(QStringLiteral("icoCestino")).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    btnElimina->resize(40, 40);
    // Right-aligned from the panel's edge: 820 - 30 - 48 - 16 - 40 = 686, so the 40-pixel trash
    // icon spans x 686 to 726.
    btnElimina->move(kLarghezza - 30 - 48 - 16 - 40, 543);
    btnElimina->setToolTip(QStringLiteral("Elimina il Libro Soci selezionato"));
    imgGuida = new ImmagineCliccabile(panApri, QStringLiteral("imgGuida"), QStringLiteral("imgGuida"));
    imgGuida->move(kLarghezza - imgGuida->width() - 30, 539);
    imgGuida->setToolTip(QStringLiteral("Guida"));

    // Hidden labels used as plain text holders; lblMemory starts at "avvio", so closing without
    // choosing returns to the start window.
    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->hide();
    lblMemory = CreaMemoria(this);
    lblMemory->setText(QStringLiteral("avvio"));

    connect(btnApri, &ImmagineCliccabile::clic, this, &TfrmApriRegistro::btnApriClick);
    // Annulla only closes; closeEvent then sends the user back because lblMemory is not
    // "registro".
    connect(btnAnnulla, &ImmagineCliccabile::clic, this, [this] { close(); });
    connect(btnElimina, &ImmagineCliccabile::clic, this, &TfrmApriRegistro::btnEliminaClick);
    // The frontispiece dialog is modal; activateWindow takes focus back for this window once it
    // returns.
    connect(btnFrontespizio, &ImmagineCliccabile::clic, this, [this] {
        ApriModale<TfrmFrontespizioReg>(this);
        activateWindow();
    });
    connect(imgGuida, &ImmagineCliccabile::clic, this,
            [this] { TfrmGuida::Mostra(this, ArgomentoGuida::ApriRegistro); });
}

// Rebuilds the list from scratch on each call, so a file deleted or added elsewhere shows up at
// the next refill.
int TfrmApriRegistro::RiempiElenco()
{
    lstFiles->clear();
    // Set on each item: the list's own style must not decide the look of the names.
    const QFont carattere(QStringLiteral("Courier New"), 14);
    for (const QString& voce : TArchivioRegistro::ElencoRegistri()) {
        auto* elemento = new QListWidgetItem(voce, lstFiles);
        elemento->setFont(carattere);
        elemento->setForeground(Qt::black);
    }
    // Leaves no current and no selected item, so both buttons warn until the user clicks an entry.
    lstFiles->setCurrentRow(-1);
    lstFiles->clearSelection();
    return lstFiles->count();
}

void TfrmApriRegistro::MostraConteggio(int quanti)
{
    lblCreati->setText(QStringLiteral("Sono stati creati %1 Libri Soci.").arg(quanti));
}

// Spontaneous shows (the window system restoring the window) return early and keep the user's
// selection; a programmatic show refills the list.
void TfrmApriRegistro::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    // Each real show starts from "avvio", so a "registro" left by an earlier opening cannot leak
    // into the next close.
    lblMemory->setText(QStringLiteral("avvio"));
    // With no register found the count keeps what it said before.
    if (const int quanti = RiempiElenco(); quanti > 0)
        MostraConteggio(quanti);
    activateWindow();
}

// Checks an empty list first, then a selected entry; on success it stores the path, marks
// "registro" and closes, leaving the actual opening to closeEvent.
void TfrmApriRegistro::btnApriClick()
{
    if (lstFiles->count() == 0) {
        Messaggi::Avviso(this, ElencoVuoto);
        return;
    }
    QListWidgetItem* scelto = lstFiles->currentItem();
    // An item can be current without being selected (e.g. after a ctrl-click deselects it), so
    // both conditions are tested.
    if (!scelto || !scelto->isSelected()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: selezionare dall'elenco il Libro Soci prima di premere il "
                                              "pulsante Apri archivio."));
        return;
    }
    lblFile->setText(TArchivioRegistro::PercorsoRegistro(scelto->text()));
    lblMemory->setText(QStringLiteral("registro"));
    close();
}

void TfrmApriRegistro::btnEliminaClick()
{
    if (lstFiles->count() == 0) {
        Messaggi::Avviso(this, ElencoVuoto);
        return;
    }
    QListWidgetItem* scelto = lstFiles->currentItem();
    if (!scelto || !scelto->isSelected()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: selezionare dall'elenco il Libro Soci da eliminare prima "
                                              "di premere il pulsante del cestino."));
        return;
    }
    // Nothing is deleted unless the user confirms the question.
    if (!Messaggi::Domanda(this, QStringLiteral("Si sta per eliminare il Libro Soci selezionato. Si ricorda che il "
                                                "file eliminato non potrà essere recuperato.\r\n\r\nSi conferma "
                                                "l'eliminazione dell'archivio?")))
        return;
    // The name is copied out because RiempiElenco below clears the list, which deletes the item
    // scelto points to.
    const QString voce = scelto->text();
    lblFile->setText(TArchivioRegistro::PercorsoRegistro(voce));
    if (TArchivioRegistro::EliminaFileRegistro(voce))
        Messaggi::Informazione(this, QStringLiteral("Il Libro Soci è stato eliminato con successo."));
    else
        Messaggi::Avviso(this,
                         QStringLiteral("Attenzione: non è stato possibile eliminare il Libro Soci \"%1\".\r\n\r\n"
                                        "Il file potrebbe essere già stato eliminato o spostato da un altro "
                                        "programma, oppure mancano i privilegi di scrittura nella cartella di "
                                        "installazione del programma. L'elenco è stato aggiornato.")
                             .arg(TArchivioRegistro::NomeRegistro(voce)));
    // Unlike showEvent, the count is written even when it is 0, so deleting the last register
    // shows "Sono stati creati 0 Libri Soci.".
    lblMemory->setText(QStringLiteral("avvio"));
    MostraConteggio(RiempiElenco());
}

// Every close is accepted. The register editor opens only when lblMemory reads "registro" and an
// item is still current; any other close hands over to the start window.
void TfrmApriRegistro::closeEvent(QCloseEvent* evento)
{
    evento->accept();
    QListWidgetItem* scelto = lstFiles->currentItem();
    if (Trim(lblMemory->text()) == u"registro" && scelto) {
        TfrmRegistro* registro = Finestre::Registro();
        registro->Apri(scelto->text());
        Finestre::Passa(this, registro);
        return;
    }
    Finestre::Passa(this, Finestre::Avvio());
}
