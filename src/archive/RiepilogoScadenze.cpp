#include "RiepilogoScadenze.h"

#include "ElencoSoci.h"
#include "PannelloElenco.h"
#include "app/Finestre.h"
#include "archive/Anagrafica.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"

#include <QApplication>

RiepilogoScadenze::RiepilogoScadenze(QWidget* parent, RegolaScadenza regola, const char* classe, const QString& titolo,
                                     const QString& banner, const QString& titoloStampa)
    : FinestraElenco(parent, classe, titolo, banner, titoloStampa), m_regola(regola)
{
}

void RiepilogoScadenze::Elenca()
{
    panElenco->Svuota();
    // One date for the whole listing: a listing that runs across midnight may use either day.
    const QDate oggi = Oggi();
    const RegolaScadenza regola = m_regola;
    RigheCompatte righe;
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        // The rule reads two fields; the line keeps five, and is made only when shown.
        bool errore = false;
        righe = ElencaRecord(
            archivio, TracciatoSocio(),
            [regola, &oggi](const char* record) { return DaElencare(record, regola, oggi).value_or(false); }, errore);
        // A failed read ends the listing: the lines found up to it are shown.
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        // The listing ends here; the lines found so far are shown.
    }
    panElenco->Riempi(std::move(righe), true);
}

void RiepilogoScadenze::Scegli(int indiceRecord, const QString& riga)
{
    if (TfrmAnagrafica* editore = Finestre::Anagrafica())
        CaricaSchedaScelta(editore, indiceRecord, riga);
}
