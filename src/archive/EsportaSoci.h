#pragma once
// The member archive written from the export window's grid in the format the user chooses: Soci.xls (the HTML
// table of FoglioSoci), Soci.xlsx, Soci.ods or Soci.csv, each replacing the old file only when complete.

#include <QString>
#include <array>
#include <functional>

class ModelloGrigliaSoci;

enum class FormatoEsportazione
{
    Xls,
    Xlsx,
    Ods,
    Csv,
};

struct DescrizioneFormato
{
    FormatoEsportazione formato;
    QString voce;       // in the window's list
    QString estensione; // also the remembered choice
};

// In the order of the window's list; the first one is the default.
const std::array<DescrizioneFormato, 4>& FormatiEsportazione();
const DescrizioneFormato& Descrizione(FormatoEsportazione formato);
// "Soci.xlsx", in the data folder.
QString NomeFileEsportazione(FormatoEsportazione formato);

// Every writer reports after each RighePerAvanzamento rows (and while packing, where there is any) the share of
// its work done, from 0 to 1. A false answer stops it.
inline constexpr int RighePerAvanzamento = 500;
using Avanzamento = std::function<bool(double fatto)>;

enum class EsitoEsportazione
{
    Riuscita,
    Fallita,
    Annullata,
};

// The heading row, then one row per grid row with its 18 exported cells. Unless the export succeeds, the old file
// (if any) stays as it was and no temporary file is left.
EsitoEsportazione EsportaSoci(FormatoEsportazione formato, const QString& percorso, const ModelloGrigliaSoci& griglia,
                              const Avanzamento& avanzamento = {});
