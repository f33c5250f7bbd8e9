#include "Navigazione.h"

Meta Destinazione(Freccia freccia, int conteggio, int posizione)
{
    switch (freccia) {
    case Freccia::Primo:
        return conteggio > 0 ? Meta::Record(0) : Meta::Vuoto();
    case Freccia::Ultimo:
        return conteggio > 0 ? Meta::Record(conteggio - 1) : Meta::Vuoto();
    case Freccia::Avanti:
        if (conteggio == 0)
            return Meta::Vuoto(true);
        // A new record stands before the first one; on the last record Next is silent.
        return posizione < conteggio ? Meta::Record(posizione) : Meta::Nessuna();
    case Freccia::Indietro:
        // On the first record Previous is silent, whatever the file holds.
        if (posizione == 1)
            return Meta::Nessuna();
        if (conteggio == 0)
            return Meta::Vuoto();
        // From a new record Previous goes to the first one, as Next does.
        return Meta::Record(posizione >= 2 ? posizione - 2 : 0);
    }
    return Meta::Nessuna();
}
