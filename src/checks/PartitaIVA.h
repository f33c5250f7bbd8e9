#pragma once
// The partita IVA check window: tells whether an 11-digit VAT number carries the right check digit and
// names the VAT office that issued it. Opened through ControllaCodiceFiscale (AperturaControlli.h).

#include "FinestraControllo.h"

class TfrmPartitaIva : public FinestraControllo
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* parent = nullptr);

    QLineEdit* txtPartitaIva;

protected:
    void btnControllaClick() override;
};
