/*
 * Preview form of the register print window: the base fills repScheda from the page editor, then
 * Emetti shows it on screen instead of sending it to a printer.
 */
#include "AnteprimaRegistro.h"

#include "reports/ReportOutput.h"

TfrmAnteprimaRegistro::TfrmAnteprimaRegistro(QWidget* parent)
    : FinestraStampaRegistro(parent,
                             {QStringLiteral("TfrmAnteprimaRegistro"), QStringLiteral(" Anteprima di stampa"),
                              QStringLiteral("logoAnteprimaRegistro"), QStringLiteral("istruzioniAnteprimaRegistro"),
                              QStringLiteral("Mostra anteprima"), QStringLiteral("icoAnteprima")})
{
}

void TfrmAnteprimaRegistro::Emetti()
{
    // Returns when the user closes the preview.
    reports::showPreview(repScheda, this);
}
