/*
 * Builds the password window and checks what is typed. OK stays disabled while the field holds
 * only blanks. Pressing Enter in the field or clicking OK runs cmdOKClick, which acts on
 * VerificaPassword's verdict for the untrimmed text: on success it hands over with
 * Finestre::Passa; otherwise it shows a notice, clearing the field for a wrong password. Closing
 * the window or pressing Esci ends the application, and Riprendi and showEvent put the focus back
 * in the field each time the window reappears.
 */
#include "Password.h"

#include "Aspetto.h"
#include "Avvio.h"
#include "CambiaPassword.h"
#include "Convenzioni.h"
#include "Finestre.h"
#include "Messaggi.h"
#include "TestiGuida.h"
#include "storage/ArchivioPassword.h"
#include "storage/Codifica.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo, const QRect& geometria)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(geometria);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

TfrmPassword::TfrmPassword(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(QStringLiteral(" Quirvane - Autenticazione"));
    FinestraDialogo(this, 460, 300);
    SfondoGradiente(this, Colori::BluAcciaio);

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("logoPassword"), false);
    imgLogo->move(20, 16);

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    lblRigo05->setGeometry(40, 124, 380, 22);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Bold));
    txtPassword->setGeometry(40, 154, 380, 34);

    cmdOK = pulsante(this, "cmdOK", QStringLiteral("OK"), QRect(40, 226, 110, 34));
    cmdOK->setEnabled(false);
    btnCambiaPassword =
        pulsante(this, "btnCambiaPassword", QStringLiteral("Cambia password"), QRect(165, 226, 140, 34));
    cmdEsci = pulsante(this, "cmdEsci", QStringLiteral("Esci"), QRect(320, 226, 100, 34));
    for (QPushButton* b : {cmdOK, btnCambiaPassword, cmdEsci})
        b->setAutoDefault(false);

    for (QWidget* w : {static_cast<QWidget*>(lblRigo05), static_cast<QWidget*>(txtPassword)})
        w->setToolTip(AiutoProtezione());

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, btnCambiaPassword);
    setTabOrder(btnCambiaPassword, cmdEsci);

    m_convenzioni = new Convenzioni(this);
    // Enter repeats the blank check that OK's enabled state makes, so a field of spaces never
    // reaches VerificaPassword.
    m_convenzioni->campo(txtPassword).rettangolo().invio([this] {
        if (!Trim(txtPassword->text()).isEmpty())
            cmdOKClick();
    });
    // OK's state is kept in step both on every text change and on each key release.
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::aggiornaOK);
    AlRilascioTasto(txtPassword, [this] { aggiornaOK(); });

    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, [this] {
        close();
        QApplication::quit();
    });
    connect(btnCambiaPassword, &QPushButton::clicked, this,
            [this] { Finestre::Passa(this, Finestre::CambiaPassword()); });

    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

QString TfrmPassword::AiutoProtezione()
{
    // The guide text is escaped so any '<' or '&' in it shows as written; the <p> wrapper makes Qt
    // treat the tooltip as rich text, which wraps long lines.
    return QStringLiteral("<p>") + TestiGuida::ProtezionePassword().toHtmlEscaped() + QStringLiteral("</p>");
}

void TfrmPassword::aggiornaOK()
{
    // Input of blanks only, such as three spaces, trims to empty and keeps OK disabled.
    cmdOK->setEnabled(!Trim(txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    // The untrimmed text goes to the check, so leading or trailing blanks count as part of the
    // password.
    switch (VerificaPassword(txtPassword->text())) {
    case EsitoVerifica::Corretta:
        Finestre::Passa(this, Finestre::Avvio());
        break;
    case EsitoVerifica::Errata:
        Messaggi::Semplice(this, QStringLiteral("Attenzione: password errata."));
        txtPassword->clear();
        txtPassword->setFocus();
        break;
    // Here the field is kept as typed, unlike after a wrong password.
    case EsitoVerifica::ErroreLettura:
        Messaggi::Semplice(this, QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                                "lettura della password. Si consiglia di reinstallare il software."));
        break;
    }
}

void TfrmPassword::Riprendi()
{
    // The field is cleared before showing, so the text typed before the change window opened does
    // not remain.
    txtPassword->clear();
    show();
    activateWindow();
    txtPassword->setFocus();
}

void TfrmPassword::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // This runs on every show, not only the first, so the field has the keyboard focus whenever
    // the window reappears.
    activateWindow();
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* evento)
{
    // The main window: closing it ends the program.
    evento->accept();
    QApplication::quit();
}
