#include "Scadute.h"

const QString TfrmScadute::TitoloStampa = QStringLiteral("Riepilogo soci con iscrizione scaduta");

TfrmScadute::TfrmScadute(QWidget* parent)
    : RiepilogoScadenze(parent, RegolaScadenza::Scaduta, "TfrmScadute",
                        QStringLiteral(" Riepilogo soci con iscrizione scaduta"), QStringLiteral("logoScadute"),
                        TitoloStampa)
{
}
