#pragma once
// The cards whose membership expires within the card's own notice days, or has expired, however long ago.

#include "RiepilogoScadenze.h"

class TfrmSospesi : public RiepilogoScadenze
{
    Q_OBJECT
public:
    static const QString TitoloStampa;
    explicit TfrmSospesi(QWidget* parent = nullptr);
};
