#pragma once
// Printing of the register page: the page editor's fields in the printed layout, on the default printer after
// the print dialog. Opened as a fresh modal instance by the editor: `auto* w = new TfrmStampaRegistro(this);
// w->exec(); delete w;`.

#include "FinestraStampaRegistro.h"

class TfrmStampaRegistro : public FinestraStampaRegistro
{
    Q_OBJECT
public:
    explicit TfrmStampaRegistro(QWidget* parent = nullptr);

protected:
    void Emetti() override;
};
