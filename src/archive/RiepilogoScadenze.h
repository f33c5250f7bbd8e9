#pragma once
// The two expiry lists of the card editor, alike but for their rule, caption, banner and print title: each
// reads the whole archive when shown and lists the cards whose membership needs attention (the rules themselves,
// DaElencare, are in storage/RegoleSoci.h for every other count of the same cards).

#include "FinestraElenco.h"
#include "storage/RegoleSoci.h"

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
