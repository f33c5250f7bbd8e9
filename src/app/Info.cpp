/*
 * Builds the information dialog: logo, a contact link with its picture, and a close button,
 * centred on the primary screen. Mostra opens it through ApriModale, so each call gets a new
 * window that is destroyed once exec() returns. The link hands IndirizzoContatto to TMisc::Open.
 */
#include "Info.h"

#include "Aspetto.h"
#include "CasaEditrice.h"
#include "Modale.h"
#include "OpenURL.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TfrmInfo::TfrmInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Quirvane"));
    FinestraDialogo(this, 520, 300);
    SfondoGradiente(this, Qt::black);

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("logoInfo"), false);
    imgLogo->move(20, 20);

    imgEmail = new ImmagineCliccabile(this, QStringLiteral("imgEmail"), QStringLiteral("imgEmail"));
    imgEmail->move(110, 176);
    lnkWeb = new Collegamento(this, QStringLiteral("lnkWeb"), CasaEditrice::Email);
    lnkWeb->setGeometry(150, 176, 300, 32);
    lnkWeb->associaImmagine(imgEmail);
    connect(lnkWeb, &Collegamento::clic, this, [] { TMisc::Open(IndirizzoContatto()); });

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(205, 240, 110, 34);
    btnChiudi->setCursor(Qt::PointingHandCursor);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // This runs after FinestraDialogo has sized the window, because rect() supplies the centre;
    // without a primary screen the window stays where Qt puts it.
    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

// The whole address is wrapped in double quotes like every Open target; Destinazione strips them
// and keeps the mailto address whole.
QString TfrmInfo::IndirizzoContatto()
{
    // Subject and body go as they are, blanks included.
    return QStringLiteral("\"mailto:") + CasaEditrice::Email +
           QStringLiteral("?subject=Software Quirvane&body=Salve, "
                          "desidererei avere le seguenti informazioni "
                          "sul software in oggetto:\"");
}

void TfrmInfo::Mostra(QWidget* chiamante)
{
    ApriModale<TfrmInfo>(chiamante);
}
