#pragma once
// The IBAN check window: tells whether a 27-character IBAN passes the MOD 97-10 check.
// Opened through ControllaIban (AperturaControlli.h).

#include "FinestraControllo.h"

class TfrmIban : public FinestraControllo
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget* parent = nullptr);

    QLineEdit* txtIban;

protected:
    void btnControllaClick() override;
};
