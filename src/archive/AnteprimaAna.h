#pragma once
// The card editor's print preview: the current card on an A4 sheet, with or without the member's photo, shown in
// the report preview. See SceltaStampaScheda for how it is opened.

#include "SceltaStampaScheda.h"

class TfrmAnteprimaAna : public SceltaStampaScheda
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaAna(QWidget* parent = nullptr);

protected:
    void Emetti(const reports::Report& report) override;
};
