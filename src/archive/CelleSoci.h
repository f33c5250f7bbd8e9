#pragma once
// The cells of the typed exports (.xlsx, .ods, .csv): the grid's exported columns in the order of Soci.xls, and
// each cell with its type. A date column's valid date and the fee's valid amount become values a spreadsheet
// can sort and add up; every other cell, and any text that is not a valid date or amount, stays text exactly as
// the card holds it, so that leading zeros and formula-like texts survive.

#include <QDate>
#include <QString>
#include <vector>

class ModelloGrigliaSoci;

enum class TipoCella
{
    Testo,
    Data,
    Importo,
};

struct ColonnaEsportata
{
    int colonna; // in the grid
    QString intestazione;
    int larghezzaPixel; // as Soci.xls gives it
    TipoCella tipo;     // what a valid text of the column becomes
};

struct CellaEsportata
{
    TipoCella tipo = TipoCella::Testo;
    // Trimmed, control characters as blanks; set for every type.
    QString testo;
    QDate data;
    double importo = 0;
};

// The 18 columns Soci.xls exports, in its order.
const std::vector<ColonnaEsportata>& ColonneEsportate();

CellaEsportata LeggiCella(const ModelloGrigliaSoci& griglia, int riga, const ColonnaEsportata& colonna);
// The same into `cella`, whose text keeps its room from cell to cell: the writers read every cell of the archive
// this way with no allocation of their own.
void LeggiCella(const ModelloGrigliaSoci& griglia, int riga, const ColonnaEsportata& colonna, CellaEsportata& cella);

// The characters below 32, which a damaged card may hold and the markup of the files does not allow, as blanks.
QString SenzaControlli(const QString& testo);
