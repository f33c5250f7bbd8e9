#pragma once
// The two expiry lists of the card editor, alike but for their rule, caption, banner and print title: each
// reads the whole archive when shown and lists the cards whose membership needs attention.

#include "FinestraElenco.h"
#include "storage/SchedaSocio.h"

#include <QDate>
#include <optional>

enum class RegolaScadenza
{
    Scaduta,    // today is after the expiry date
    InScadenza, // today is on or after the expiry date less the card's notice days
};

// Whether the card is listed on `oggi`. Nothing when the card's expiry date (or, for InScadenza, its notice
// days) cannot be read: another program may have written the file, and such a card is left out of the list.
std::optional<bool> DaElencare(const TSchedaSocio& scheda, RegolaScadenza regola, const QDate& oggi);

class RiepilogoScadenze : public FinestraElenco
{
    Q_OBJECT
public:
    // Reads the archive and fills the list (done by itself every time the window is shown). A failure ends
    // the listing quietly with the lines found so far.
    void Elenca() override;

protected:
    RiepilogoScadenze(QWidget* parent, RegolaScadenza regola, const char* classe, const QString& titolo,
                      const QString& banner, const QString& titoloStampa);
    // Loads the chosen card into the card editor.
    void Scegli(int indiceRecord, const QString& riga) override;

private:
    RegolaScadenza m_regola;
};
