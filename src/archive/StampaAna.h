#pragma once
// The card editor's print window: the current card on an A4 sheet, with or without the member's photo, sent to
// the printer after the print dialog. See SceltaStampaScheda for how it is opened.

#include "SceltaStampaScheda.h"

class TfrmStampaAna : public SceltaStampaScheda
{
    Q_OBJECT
public:
    explicit TfrmStampaAna(QWidget* parent = nullptr);

protected:
    void Emetti(const reports::Report& report) override;
};
