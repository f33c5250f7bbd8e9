#pragma once
// The cards whose membership has expired (the day after the expiry date onwards).

#include "RiepilogoScadenze.h"

class TfrmScadute : public RiepilogoScadenze
{
    Q_OBJECT
public:
    static const QString TitoloStampa;
    explicit TfrmScadute(QWidget* parent = nullptr);
};
