/*
 * Passes the preview dialog's name, title, instruction keys, option captions and icon to
 * SceltaStampaScheda, and hands the report it is given to the report preview, with this window as
 * parent.
 */
#include "AnteprimaAna.h"

#include "reports/ReportOutput.h"

TfrmAnteprimaAna::TfrmAnteprimaAna(QWidget* parent)
    : SceltaStampaScheda(parent,
                         {QStringLiteral("TfrmAnteprimaAna"), QStringLiteral(" Anteprima di stampa"),
                          QStringLiteral("istruzioniAnteprimaAna"), QStringLiteral("istruzioniAnteprimaAna2"),
                          QStringLiteral("Anteprima dati con foto."), QStringLiteral("Anteprima dati senza foto."),
                          QStringLiteral("Mostra anteprima"), QStringLiteral("icoAnteprima")})
{
}

void TfrmAnteprimaAna::Emetti(const reports::Report& report)
{
    reports::showPreview(report, this);
}
