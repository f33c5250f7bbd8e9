#pragma once
// The two expiry lists of the card editor, alike but for their rule, caption, banner and print title: each
// reads the whole archive when shown and lists the cards whose membership needs attention (the rules themselves,
// DaElencare, are in storage/Scadenze.h for every other count of the same cards).

#include "FinestraElenco.h"
#include "Promemoria.h"
#include "storage/RegoleSoci.h"

#include <QDate>
#include <vector>

class RiepilogoScadenze : public FinestraElenco
{
    Q_OBJECT
public:
    // Reads the archive and fills the list (done by itself every time the window is shown). A failure ends
    // the listing quietly with the lines found so far.
    void Elenca() override;

    // "Invia promemoria": a reminder e-mail to every listed member with an address.
    QPushButton* btnPromemoria;
    // The listed members, in file order, with their addresses and phones (read from the archive when asked).
    std::vector<Destinatario> Destinatari() const;

protected:
    RiepilogoScadenze(QWidget* parent, RegolaScadenza regola, const char* classe, const QString& titolo,
                      const QString& banner, const QString& titoloStampa);
    // Loads the chosen card into the card editor.
    void Scegli(int indiceRecord, const QString& riga) override;

private:
    RegolaScadenza m_regola;
    QDate m_oggi; // the day of the listing shown
};
