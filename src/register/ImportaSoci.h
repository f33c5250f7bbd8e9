#pragma once
// Member import into a register row: every card of the member archive with a name, one line each in list
// order; a double click copies the chosen member's data into the page editor's row named by lblMemory
// ("socio_a" ... "socio_d"). Only the editor's fields change: the page is stored when the user saves it.
// Opened as a fresh modal instance (ApriModale) by the editor's import arrows, the row's key in lblMemory.

#include "archive/FinestraElenco.h"

struct TSchedaSocio;
class TfrmRegistro;

class TfrmImportaSoci : public FinestraElenco
{
    Q_OBJECT
public:
    static const QString TitoloStampa;

    explicit TfrmImportaSoci(QWidget* parent = nullptr);

    void Elenca() override;

    // Copies the card's nine imported fields, trimmed, into row `riga` (0..3 for A..D) of the editor: name,
    // birth place and date, tax code, the address joined from street, postal code, town and province, phone,
    // card number, registration date as admission date, fee. The row's other fields stay.
    static void CopiaInRiga(TfrmRegistro& editor, int riga, const TSchedaSocio& scheda);

protected:
    void Scegli(int indiceRecord, const QString& riga) override;
};
