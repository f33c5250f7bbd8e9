#pragma once
// Printing of the register page: the page editor's fields in the printed layout, on the default printer after
// the print dialog. Opened as a fresh modal instance (ApriModale) by the editor.

#include "FinestraStampaRegistro.h"

class TfrmStampaRegistro : public FinestraStampaRegistro
{
    Q_OBJECT
public:
    explicit TfrmStampaRegistro(QWidget* parent = nullptr);

protected:
    void Emetti() override;
};
