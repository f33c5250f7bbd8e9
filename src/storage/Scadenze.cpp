#include "Scadenze.h"

#include "Formati.h"

bool IscrizioneScaduta(const QDate& scadenza, const QDate& oggi)
{
    return oggi > scadenza;
}

bool IscrizioneInScadenza(const QDate& scadenza, int giorniPreavviso, const QDate& oggi)
{
    return scadenza.addDays(-giorniPreavviso) <= oggi;
}

namespace {

// The rule on a card's expiry date and the text of its notice days (read only when needed).
template <class Preavviso>
std::optional<bool> Regola(const std::optional<QDate>& scadenza, Preavviso preavvisoTesto, RegolaScadenza regola,
                           const QDate& oggi)
{
    if (!scadenza)
        return std::nullopt;
    if (regola == RegolaScadenza::Scaduta)
        return IscrizioneScaduta(*scadenza, oggi);
    bool numero = false;
    const int preavviso = preavvisoTesto().toInt(&numero, 10);
    if (!numero)
        return std::nullopt;
    return IscrizioneInScadenza(*scadenza, preavviso, oggi);
}

} // namespace

std::optional<bool> DaElencare(const TSchedaSocio& scheda, RegolaScadenza regola, const QDate& oggi)
{
    if (SchedaAnonimizzata(scheda))
        return false;
    return Regola(
        TestoInData(scheda.DataSca), [&] { return scheda.Preavviso; }, regola, oggi);
}

std::optional<bool> DaElencare(const char* record, RegolaScadenza regola, const QDate& oggi)
{
    if (SchedaAnonimizzata(record))
        return false;
    return Regola(
        TestoInData(TSchedaSocio::CampoGrezzo(record, &TSchedaSocio::DataSca)),
        [record] { return TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Preavviso); }, regola, oggi);
}

ConteggioScadenze ContaScadenze(TArchivioSoci& archivio, const QDate& oggi, const std::function<bool()>& continua)
{
    constexpr int kBlocco = 4096;
    ConteggioScadenze conteggio;
    archivio.LeggiTuttiRecord([&](int indice, const char* record) {
        if (DaElencare(record, RegolaScadenza::Scaduta, oggi).value_or(false))
            ++conteggio.scadute;
        else if (DaElencare(record, RegolaScadenza::InScadenza, oggi).value_or(false))
            ++conteggio.inScadenza;
        return !continua || (indice + 1) % kBlocco != 0 || continua();
    });
    return conteggio;
}
