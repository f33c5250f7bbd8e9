#include "Scadenze.h"

#include "Formati.h"

namespace {

// The rule itself, on the two values read from a card.
std::optional<bool> Regola(const QString& dataSca, const QString& preavvisoTesto, RegolaScadenza regola,
                           const QDate& oggi)
{
    const std::optional<QDate> scadenza = TestoInData(dataSca);
    if (!scadenza)
        return std::nullopt;
    if (regola == RegolaScadenza::Scaduta)
        return oggi > *scadenza;
    bool numero = false;
    const int preavviso = preavvisoTesto.toInt(&numero, 10);
    if (!numero)
        return std::nullopt;
    return scadenza->addDays(-preavviso) <= oggi;
}

} // namespace

std::optional<bool> DaElencare(const TSchedaSocio& scheda, RegolaScadenza regola, const QDate& oggi)
{
    return Regola(scheda.DataSca, scheda.Preavviso, regola, oggi);
}

std::optional<bool> DaElencare(const char* record, RegolaScadenza regola, const QDate& oggi)
{
    const QString dataSca = TSchedaSocio::LeggiCampo(record, &TSchedaSocio::DataSca);
    if (regola == RegolaScadenza::Scaduta)
        return Regola(dataSca, QString(), regola, oggi);
    return Regola(dataSca, TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Preavviso), regola, oggi);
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
