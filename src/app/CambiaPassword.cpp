/*
 * Builds the change-password window and carries out the change. The OK button is enabled only
 * while all three masked fields hold non-blank text. On OK, the old password is checked with
 * VerificaPassword, the new one is compared with its confirmation, its normalized form is tested
 * with PasswordMemorizzabile, and it is written with ScriviPassword. Each failure shows one
 * message and returns, clearing only the fields the user must retype. Every show empties the
 * fields, and every close hands control back to the password window through Riprendi.
 */
#include "CambiaPassword.h"

#include "Aspetto.h"
#include "Convenzioni.h"
#include "Finestre.h"
#include "Messaggi.h"
#include "Password.h"
#include "storage/ArchivioPassword.h"
#include "storage/Codifica.h"
#include "storage/Crypt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// One message serves both a failed read during the check and a failed write of the new password.
const QString ErroreModifica = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                              "della password. Si consiglia di reinstallare il software.");

// Bold caption 380 px wide at x=40 on row y. The object name is set so the label can be found by
// name.
QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo, int y)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    l->setGeometry(40, y, 380, 22);
    return l;
}

// Masked entry 34 px high. The rows sit 74 px apart (146, 220, 294), each 24 px below its caption.
QLineEdit* campo(QWidget* parent, const char* nome, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    e->setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Bold));
    e->setGeometry(40, y, 380, 34);
    return e;
}
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    FinestraDialogo(this, 460, 430);
    SfondoGradiente(this, Colori::BluAcciaio);

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("logoCambiaPassword"), false);
    imgLogo->move(20, 16);

    lblRigo05 = etichetta(this, "lblRigo05", QStringLiteral("Vecchia password:"), 122);
    txtPasswordOld = campo(this, "txtPasswordOld", 146);
    lblRigo06 = etichetta(this, "lblRigo06", QStringLiteral("Nuova password:"), 196);
    txtPasswordNew = campo(this, "txtPasswordNew", 220);
    lblRigo07 = etichetta(this, "lblRigo07", QStringLiteral("Conferma nuova password:"), 270);
    txtConferma = campo(this, "txtConferma", 294);
    // Only the new password and its confirmation get the protection help; the old password is
    // typed as it is.
    for (QWidget* w : {static_cast<QWidget*>(lblRigo06), static_cast<QWidget*>(txtPasswordNew),
                       static_cast<QWidget*>(lblRigo07), static_cast<QWidget*>(txtConferma)})
        w->setToolTip(TfrmPassword::AiutoProtezione());

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(190, 360, 110, 34);
    // Starts disabled; aggiornaOK enables it once every field has text.
    cmdOK->setEnabled(false);
    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(310, 360, 110, 34);
    for (QPushButton* b : {cmdOK, cmdEsci}) {
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
    }
    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdOK);
    setTabOrder(cmdOK, cmdEsci);

    m_convenzioni = new Convenzioni(this);
    // Convenzioni draws the focus rectangle around each field.
    m_convenzioni->rettangoli({txtPasswordOld, txtPasswordNew, txtConferma});
    // The chain closes on itself: Enter moves focus old → new → confirm → old, so Enter alone
    // never presses OK.
    m_convenzioni->catena({txtPasswordOld, txtPasswordNew, txtConferma, txtPasswordOld});
    for (QLineEdit* e : {txtPasswordOld, txtPasswordNew, txtConferma}) {
        // textChanged also fires on clear(), so emptying the fields in showEvent or after an error
        // disables OK again.
        connect(e, &QLineEdit::textChanged, this, &TfrmCambiaPassword::aggiornaOK);
        AlRilascioTasto(e, [this] { aggiornaOK(); });
    }

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);

    // Centres on the primary screen's free area; without a screen the window stays where it was
    // placed.
    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TfrmCambiaPassword::aggiornaOK()
{
    // Trim makes a field of spaces count as empty.
    cmdOK->setEnabled(!Trim(txtPasswordOld->text()).isEmpty() && !Trim(txtPasswordNew->text()).isEmpty() &&
                      !Trim(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // Each of the three outcomes either returns with a message or falls through to the
    // new-password checks.
    switch (VerificaPassword(txtPasswordOld->text())) {
    case EsitoVerifica::ErroreLettura:
        Messaggi::Semplice(this, ErroreModifica);
        return;
    case EsitoVerifica::Errata:
        Messaggi::Semplice(this, QStringLiteral("Attenzione: vecchia password errata."));
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    case EsitoVerifica::Corretta:
        break;
    }
    // Case-sensitive on purpose: both typings must match letter for letter.
    if (Trim(txtPasswordNew->text()) != Trim(txtConferma->text())) {
        Messaggi::Semplice(this, QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                                "E' necessario reinserire entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }
    // The store keeps one byte per character and a length below 256.
    if (!PasswordMemorizzabile(NormalizzaPassword(txtPasswordNew->text()))) {
        Messaggi::Semplice(this, QStringLiteral("Attenzione: la nuova password può contenere al massimo 255 caratteri "
                                                "e solo lettere, cifre e simboli dell'alfabeto latino. E' necessario "
                                                "reinserire entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }
    if (!ScriviPassword(txtPasswordNew->text())) {
        Messaggi::Semplice(this, ErroreModifica);
        return;
    }
    Messaggi::Semplice(this, QStringLiteral("Modifica della password completata con successo."));
    // close() runs closeEvent, which resumes the password window.
    close();
}

void TfrmCambiaPassword::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Fields are cleared on every show, so text from an earlier opening never remains.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    activateWindow();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* evento)
{
    // Closing only hides this window; the password window comes back with an empty field.
    evento->accept();
    // When no password window exists, closing resumes nothing.
    if (TfrmPassword* password = Finestre::Password())
        password->Riprendi();
}
