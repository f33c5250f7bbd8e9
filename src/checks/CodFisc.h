#pragma once
// The codice fiscale check window: tells whether a 16-character tax code carries the right check character.
// Opened through ControllaCodiceFiscale (AperturaControlli.h).

#include "FinestraControllo.h"

class TfrmCodFisc : public FinestraControllo
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* parent = nullptr);

    QLineEdit* txtCodFisc;

protected:
    void btnControllaClick() override;
};
