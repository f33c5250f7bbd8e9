#pragma once
// The cards whose membership has expired (the day after the expiry date onwards). From here the secretary also
// anonymises, in one go, the cards of members whose membership ended more than a number of years ago.

#include "RiepilogoScadenze.h"

class QPushButton;
class QSpinBox;

// Whether the card's membership ended more than `anni` years before `oggi`: on the expiry date plus `anni` years
// not yet, from the day after on. Never for an anonymised card or an expiry date that cannot be read.
bool ScadutaDaPiuDi(const char* record, int anni, const QDate& oggi);

// After anonymising: the files of the cards that could not be deleted (in use, no right to), named to the user.
void AvvisaFileRimasti(QWidget* parent, const QStringList& file);

class TfrmScadute : public RiepilogoScadenze
{
    Q_OBJECT
public:
    static const QString TitoloStampa;
    // The number of years, remembered for this user.
    static const QString ChiaveAnni;
    static constexpr int AnniPredefiniti = 10;

    explicit TfrmScadute(QWidget* parent = nullptr);

    QPushButton* btnAnonimizzaScadute;
    QSpinBox* spnAnni;

private:
    void btnAnonimizzaScaduteClick();
};
