// A member card record read from untrusted bytes: every field decodes within its capacity, a single field
// reads as the whole decode reads it, and a decoded card survives encoding unchanged.

#include "Verifica.h"
#include "storage/SchedaSocio.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace {
bool Uguali(const TSchedaSocio& a, const TSchedaSocio& b)
{
    for (const auto& c : TSchedaSocio::Campi())
        if (a.*c.valore != b.*c.valore)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    // Exactly one record, so that the sanitizer sees any read past its end; short inputs are zero-padded.
    QByteArray record(TSchedaSocio::Dimensione, '\0');
    std::memcpy(record.data(), dati, std::min<size_t>(dimensione, TSchedaSocio::Dimensione));
    const TSchedaSocio scheda = TSchedaSocio::Decodifica(record.constData());

    for (const auto& c : TSchedaSocio::Campi()) {
        const QString& valore = scheda.*c.valore;
        VERIFICA(valore.size() <= c.capacita);
        VERIFICA(TSchedaSocio::LeggiCampo(record.constData(), c.valore) == valore);
        if (!valore.isEmpty())
            VERIFICA(valore.front().unicode() > 32 && valore.back().unicode() > 32);
    }

    const QByteArray ricodificato = scheda.Codifica();
    VERIFICA(ricodificato.size() == TSchedaSocio::Dimensione);
    VERIFICA(Uguali(TSchedaSocio::Decodifica(ricodificato.constData()), scheda));
    // Encoding is stable: a second pass writes the same bytes.
    VERIFICA(TSchedaSocio::Decodifica(ricodificato.constData()).Codifica() == ricodificato);
    return 0;
}
