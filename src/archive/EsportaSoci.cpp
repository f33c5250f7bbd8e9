/*
 * Maps each export format to its list label and file extension, and sends an export to the
 * matching sheet writer. FormatiEsportazione holds the one static table that Descrizione searches
 * and NomeFileEsportazione takes the extension from. EsportaSoci wraps the caller's progress
 * callback so that a stop, once answered, sticks, and merges the writer's result and any cancel
 * into one outcome.
 */
#include "EsportaSoci.h"

#include "FoglioCsv.h"
#include "FoglioOds.h"
#include "FoglioSoci.h"
#include "FoglioXlsx.h"
#include "GrigliaSoci.h"

const std::array<DescrizioneFormato, 4>& FormatiEsportazione()
{
    static const std::array<DescrizioneFormato, 4> formati = {{
        {FormatoEsportazione::Xls, QStringLiteral("Excel 97-2003 (.xls)"), QStringLiteral("xls")},
        {FormatoEsportazione::Xlsx, QStringLiteral("Excel (.xlsx)"), QStringLiteral("xlsx")},
        {FormatoEsportazione::Ods, QStringLiteral("OpenDocument (.ods)"), QStringLiteral("ods")},
        {FormatoEsportazione::Csv, QStringLiteral("CSV (.csv)"), QStringLiteral("csv")},
    }};
    return formati;
}

const DescrizioneFormato& Descrizione(FormatoEsportazione formato)
{
    for (const DescrizioneFormato& d : FormatiEsportazione())
        if (d.formato == formato)
            return d;
    // A value missing from the table falls back to the first entry, Xls, so the returned reference
    // always points into the static table.
    return FormatiEsportazione().front();
}

QString NomeFileEsportazione(FormatoEsportazione formato)
{
    return QStringLiteral("Soci.") + Descrizione(formato).estensione;
}

EsitoEsportazione EsportaSoci(FormatoEsportazione formato, const QString& percorso, const ModelloGrigliaSoci& griglia,
                              const Avanzamento& avanzamento)
{
    // Once told to stop, every later report says so too, whatever the writer is doing.
    bool annullata = false;
    const Avanzamento controllo = [&annullata, &avanzamento](double fatto) {
        if (!annullata && avanzamento && !avanzamento(fatto))
            annullata = true;
        return !annullata;
    };
    bool scritto = false;
    switch (formato) {
    case FormatoEsportazione::Xls: {
        // The Xls writer reports rows done, not a share: dividing by at least 1 keeps an empty
        // grid from dividing by zero. With 1200 rows, 500 done reports about 0.42.
        const double righe = qMax(1, griglia.rowCount());
        scritto =
            ScriviFoglioSoci(percorso, griglia, [&controllo, righe](int fatte) { return controllo(fatte / righe); });
        break;
    }
    case FormatoEsportazione::Xlsx:
        scritto = ScriviFoglioXlsx(percorso, griglia, controllo);
        break;
    case FormatoEsportazione::Ods:
        scritto = ScriviFoglioOds(percorso, griglia, controllo);
        break;
    case FormatoEsportazione::Csv:
        scritto = ScriviFoglioCsv(percorso, griglia, controllo);
        break;
    }
    // A cancel takes precedence over the writer's result, since a stopped writer also returns
    // false.
    if (annullata)
        return EsitoEsportazione::Annullata;
    return scritto ? EsitoEsportazione::Riuscita : EsitoEsportazione::Fallita;
}
