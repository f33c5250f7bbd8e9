/*
 * The expiry rules proper, applied either to a decoded card or to raw record bytes, plus a pass
 * that counts both lists over the whole archive. Both DaElencare forms reject anonymised cards
 * first, then hand the expiry date and notice days to one shared rule, so the lists and the counts
 * judge each card alike.
 */
#include "Scadenze.h"

#include "Formati.h"
#include "RegoleSoci.h"

bool IscrizioneScaduta(const QDate& scadenza, const QDate& oggi)
{
    // Strictly after: on the expiry date itself the membership is not yet expired.
    return oggi > scadenza;
}

bool IscrizioneInScadenza(const QDate& scadenza, int giorniPreavviso, const QDate& oggi)
{
    // Example: expiry 10/06 with 30 notice days is listed from 11/05 on; a negative value moves
    // the start past the expiry date.
    return scadenza.addDays(-giorniPreavviso) <= oggi;
}

namespace {

// The rule on a card's expiry date and notice days. Nothing when the date (or, for InScadenza, the notice days)
// could not be read.
std::optional<bool> Regola(const std::optional<QDate>& scadenza, const std::optional<int>& preavviso,
                           RegolaScadenza regola, const QDate& oggi)
{
    if (!scadenza)
        return std::nullopt;
    // The expired rule never needs the notice days, so a card whose notice days cannot be read is
    // still judged.
    if (regola == RegolaScadenza::Scaduta)
        return IscrizioneScaduta(*scadenza, oggi);
    if (!preavviso)
        return std::nullopt;
    return IscrizioneInScadenza(*scadenza, *preavviso, oggi);
}

} // namespace

std::optional<bool> DaElencare(const TSchedaSocio& scheda, RegolaScadenza regola, const QDate& oggi)
{
    if (SchedaAnonimizzata(scheda))
        return false;
    return Regola(TestoInData(scheda.DataSca),
                  regola == RegolaScadenza::InScadenza ? GiorniPreavviso(scheda.Preavviso) : std::nullopt, regola,
                  oggi);
}

std::optional<bool> DaElencare(const char* record, RegolaScadenza regola, const QDate& oggi)
{
    // Straight from the record's bytes: scans of the whole archive call this once per card.
    if (SchedaAnonimizzata(record))
        return false;
    // Looked up on the first call only; later calls reuse the entries.
    static const TSchedaSocio::Campo& dataSca = TSchedaSocio::CampoDi(&TSchedaSocio::DataSca);
    static const TSchedaSocio::Campo& preavviso = TSchedaSocio::CampoDi(&TSchedaSocio::Preavviso);
    const VistaTesto data = VistaShortText(record + dataSca.offset, dataSca.capacita);
    return Regola(TestoInData(data.dati, data.lunghezza),
                  regola == RegolaScadenza::InScadenza
                      ? GiorniPreavviso(VistaShortText(record + preavviso.offset, preavviso.capacita))
                      : std::nullopt,
                  regola, oggi);
}

ConteggioScadenze ContaScadenze(TArchivioSoci& archivio, const QDate& oggi, const std::function<bool()>& continua)
{
    constexpr int kBlocco = 4096;
    ConteggioScadenze conteggio;
    archivio.LeggiTuttiRecord([&](int indice, const char* record) {
        // Expired is tried first, so a card counts in at most one total; an unreadable value
        // counts in neither.
        if (DaElencare(record, RegolaScadenza::Scaduta, oggi).value_or(false))
            ++conteggio.scadute;
        else if (DaElencare(record, RegolaScadenza::InScadenza, oggi).value_or(false))
            ++conteggio.inScadenza;
        // With no callback the scan never stops; otherwise it asks after cards 4096, 8192 and so
        // on, and stops on false.
        return !continua || (indice + 1) % kBlocco != 0 || continua();
    });
    return conteggio;
}
