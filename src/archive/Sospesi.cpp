/*
 * Summary window of cards whose membership is expiring or has expired. It only passes
 * RegolaScadenza::InScadenza, its names, caption, logo and print title to RiepilogoScadenze.
 */
#include "Sospesi.h"

const QString TfrmSospesi::TitoloStampa = QStringLiteral("Riepilogo soci con iscrizione in scadenza o scaduta");

TfrmSospesi::TfrmSospesi(QWidget* parent)
    : RiepilogoScadenze(parent, RegolaScadenza::InScadenza, "TfrmSospesi",
                        QStringLiteral(" Riepilogo soci con iscrizione in scadenza o scaduta"),
                        QStringLiteral("logoSospesi"), TitoloStampa)
{
}
