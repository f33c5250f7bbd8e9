/*
 * Print variant of the sheet choice window. It supplies the print texts and icon, and its Emetti
 * sends the prepared sheet to reports::print with this window as parent.
 */
#include "StampaAna.h"

#include "reports/ReportOutput.h"

TfrmStampaAna::TfrmStampaAna(QWidget* parent)
    : SceltaStampaScheda(parent, {QStringLiteral("TfrmStampaAna"), QStringLiteral(" Stampa scheda"),
                                  QStringLiteral("istruzioniStampaAna"), QStringLiteral("istruzioniStampaAna2"),
                                  QStringLiteral("Stampa dati con foto."), QStringLiteral("Stampa dati senza foto."),
                                  QStringLiteral("Stampa"), QStringLiteral("icoStampa")})
{
}

void TfrmStampaAna::Emetti(const reports::Report& report)
{
    reports::print(report, this);
}
