// Soci.pro of any length, read through the archive's block reader: exactly the whole records are visited,
// in order, each with its own bytes; a trailing fragment is never handed out.

#include "Verifica.h"
#include "storage/Percorsi.h"
#include "storage/SchedaSocio.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    // Static, so the temporary folder is created once per process and reused by every input.
    static QTemporaryDir cartella;
    // The comma expression calls ImpostaCartellaProgramma once, during the first call, and yields
    // true.
    static const bool impostata = (ImpostaCartellaProgramma(cartella.path()), true);
    VERIFICA(impostata && cartella.isValid());

    {
        // The inner block closes the file before the archive opens the same path.
        QFile file(TArchivioSoci::Percorso());
        VERIFICA(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        VERIFICA(file.write(reinterpret_cast<const char*>(dati), qint64(dimensione)) == qint64(dimensione));
    }

    // Only whole records count: 2 × Dimensione + 5 bytes give 2, and the 5 trailing bytes must
    // never be handed out.
    const int attese = int(dimensione / TSchedaSocio::Dimensione);
    int visitate = 0;
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    VERIFICA(archivio.NumeroSchede() == attese);
    archivio.LeggiTuttiRecord([&](int indice, const char* record) {
        VERIFICA(indice == visitate && indice < attese);
        VERIFICA(std::memcmp(record, dati + size_t(indice) * TSchedaSocio::Dimensione, TSchedaSocio::Dimensione) == 0);
        // The field read is discarded; it is run on arbitrary bytes only so that a crash would be
        // caught.
        TSchedaSocio::LeggiCampo(record, &TSchedaSocio::DataSca);
        ++visitate;
        return true;
    });
    VERIFICA(visitate == attese);
    // With no whole record, attese − 1 would be −1, so the last-record read is skipped.
    if (attese > 0)
        VERIFICA(archivio.LeggiRecord(attese - 1) ==
                 QByteArray(reinterpret_cast<const char*>(dati) + size_t(attese - 1) * TSchedaSocio::Dimensione,
                            TSchedaSocio::Dimensione));
    archivio.Chiudi();
    return 0;
}
