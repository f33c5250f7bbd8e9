// The manifest of a backup, as a damaged or forged archive may carry it: an accepted manifest names only data files
// that a restore may write, holds whole records, and is written back to the very same text.

#include "Verifica.h"
#include "storage/ManifestoCopia.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QByteArray testo(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    const auto manifesto = ManifestoCopia::Leggi(testo);
    if (!manifesto)
        return 0;
    qint64 totale = 0;
    for (const VoceManifesto& v : manifesto->file) {
        const TipoFileDati tipo = TipoFile(v.percorso);
        VERIFICA(tipo != TipoFileDati::Nessuno);
        VERIFICA(MotivoPercorsoNonAmmesso(v.percorso).isEmpty());
        VERIFICA(!v.percorso.split(u'/').contains(QStringLiteral("..")));
        VERIFICA(v.dimensione >= 0);
        if (const int record = DimensioneRecord(tipo); record > 0)
            VERIFICA(v.dimensione % record == 0);
        totale += v.dimensione;
    }
    VERIFICA(totale == manifesto->TotaleByte());
    const QByteArray scritto = manifesto->Testo();
    const auto riletto = ManifestoCopia::Leggi(scritto);
    VERIFICA(riletto);
    VERIFICA(riletto->Testo() == scritto);
    return 0;
}
