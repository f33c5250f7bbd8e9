// A register page record read from untrusted bytes: every field decodes within its capacity and a decoded
// page survives encoding unchanged.

#include "Verifica.h"
#include "storage/PaginaRegistro.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace {
// Compares two pages through Valore for each entry of Campi(), so equality covers exactly the
// fields the layout lists and stops at the first difference.
bool Uguali(const TPaginaRegistro& a, const TPaginaRegistro& b)
{
    for (const auto& c : TPaginaRegistro::Campi())
        if (a.Valore(c) != b.Valore(c))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    // Exactly one record: longer input is cut at Dimensione, shorter input leaves the rest
    // zero-filled, so Decodifica always reads a full record.
    QByteArray record(TPaginaRegistro::Dimensione, '\0');
    std::memcpy(record.data(), dati, std::min<size_t>(dimensione, TPaginaRegistro::Dimensione));
    const TPaginaRegistro pagina = TPaginaRegistro::Decodifica(record.constData());

    for (const auto& c : TPaginaRegistro::Campi()) {
        // Each field's span, one byte plus its capacity counted from its offset, must end inside
        // the record.
        VERIFICA(c.offset + 1 + c.capacita <= TPaginaRegistro::Dimensione);
        VERIFICA(pagina.Valore(c).size() <= c.capacita);
    }

    const QByteArray ricodificato = pagina.Codifica();
    VERIFICA(ricodificato.size() == TPaginaRegistro::Dimensione);
    VERIFICA(Uguali(TPaginaRegistro::Decodifica(ricodificato.constData()), pagina));
    // A decode of the re-encoded bytes must encode to the very same bytes: one pass reaches a
    // fixed point.
    VERIFICA(TPaginaRegistro::Decodifica(ricodificato.constData()).Codifica() == ricodificato);
    return 0;
}
