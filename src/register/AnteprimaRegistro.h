#pragma once
// Preview of the register page on screen: the page editor's fields in the printed layout, before printing on
// paper. Opened as a fresh modal instance (ApriModale) by the editor.

#include "FinestraStampaRegistro.h"

class TfrmAnteprimaRegistro : public FinestraStampaRegistro
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaRegistro(QWidget* parent = nullptr);

protected:
    void Emetti() override;
};
