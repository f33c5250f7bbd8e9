/*
 * Print window of the register page: the base window takes its name, title, logo, instructions,
 * button caption and icon, and Emetti prints repScheda through reports::print.
 */
#include "StampaRegistro.h"

#include "reports/ReportOutput.h"

TfrmStampaRegistro::TfrmStampaRegistro(QWidget* parent)
    : FinestraStampaRegistro(parent, {QStringLiteral("TfrmStampaRegistro"), QStringLiteral(" Stampa scheda"),
                                      QStringLiteral("logoStampaRegistro"), QStringLiteral("istruzioniStampaRegistro"),
                                      QStringLiteral("Stampa"), QStringLiteral("icoStampa")})
{
}

void TfrmStampaRegistro::Emetti()
{
    reports::print(repScheda, this);
}
