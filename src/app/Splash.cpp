/*
 * Builds the about dialog at fixed positions over a gradient: the publisher's logo, a clickable
 * web address and a Chiudi button. Mostra opens a fresh instance modally, centred over its caller.
 */
#include "Splash.h"

#include "Aspetto.h"
#include "CasaEditrice.h"
#include "Modale.h"
#include "OpenURL.h"

#include <QLabel>
#include <QPushButton>

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmSplash"));
    setWindowTitle(QStringLiteral(" Quirvane - \u00A9 ") + CasaEditrice::Nome +
                   QStringLiteral(". Tutti i diritti riservati."));
    FinestraDialogo(this, 560, 400);
    SfondoGradiente(this, QColor(0x1C, 0x2B, 0x4A));

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("logoSplash"), false);
    imgLogo->move(20, 20);

    imgWeb = new ImmagineCliccabile(this, QStringLiteral("imgWeb"), QStringLiteral("imgWeb"));
    imgWeb->move(150, 296);
    lnkWeb = new Collegamento(this, QStringLiteral("lnkWeb"), CasaEditrice::SitoBreve);
    lnkWeb->setGeometry(190, 296, 260, 32);
    lnkWeb->associaImmagine(imgWeb);
    // The link shows the short address but opens the full one, wrapped in double quotes before
    // TMisc::Open receives it.
    connect(lnkWeb, &Collegamento::clic, this,
            [] { TMisc::Open(QLatin1Char('"') + CasaEditrice::Sito + QLatin1Char('"')); });

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(225, 346, 110, 34);
    btnChiudi->setCursor(Qt::PointingHandCursor);
    // Chiudi accepts the dialog, which ends the modal run started by Mostra.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmSplash::Mostra(QWidget* chiamante)
{
    // Centred over the window that opens it.
    ApriModale<TfrmSplash>(chiamante, [chiamante](TfrmSplash* finestra) { CentraSopra(finestra, chiamante); });
}
