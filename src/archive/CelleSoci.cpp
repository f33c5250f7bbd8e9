/*
 * Builds the list of exported columns once, from the grid columns that have a sheet width, and
 * turns each grid cell into text, a date or an amount. LeggiCella reads the cell's raw bytes when
 * the grid has them, and its text otherwise. It blanks control characters and only then tries the
 * column's type. A parse that fails, or a value out of range, leaves the cell as text.
 */
#include "CelleSoci.h"

#include "GrigliaSoci.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"

#include <cmath>

namespace {

// Spreadsheets count dates from 1900 and Excel miscounts its first two months: earlier dates stay text, in every
// format alike.
const QDate PrimaData(1900, 3, 1);
// Beyond this an amount is no longer exact to the cent in a double.
constexpr double ImportoMassimo = 1e12;

// Compared by member pointer, so a column's type follows the field it shows, not its place in the
// grid. Every field not listed here is text.
TipoCella TipoColonna(QString TSchedaSocio::*campo)
{
    using S = TSchedaSocio;
    // PartitaIva holds the registration date.
    if (campo == &S::DataNasc || campo == &S::PartitaIva || campo == &S::DataSca)
        return TipoCella::Data;
    if (campo == &S::Stipendio)
        return TipoCella::Importo;
    return TipoCella::Testo;
}

} // namespace

const std::vector<ColonnaEsportata>& ColonneEsportate()
{
    // Built on the first call and then reused. Each entry keeps its grid index i, so skipping a
    // column with no sheet width does not shift the grid lookup.
    static const std::vector<ColonnaEsportata> colonne = [] {
        std::vector<ColonnaEsportata> v;
        const auto& griglia = ModelloGrigliaSoci::Colonne();
        for (int i = 0; i < int(griglia.size()); ++i) {
            const ColonnaGriglia& c = griglia[size_t(i)];
            if (c.larghezzaFoglio > 0)
                v.push_back({i, c.intestazione, c.larghezzaFoglio, TipoColonna(c.campo)});
        }
        return v;
    }();
    return colonne;
}

QString SenzaControlli(const QString& testo)
{
    // Looks for the first control character before copying, so a text without one is returned
    // unchanged.
    qsizetype i = 0;
    while (i < testo.size() && testo.at(i).unicode() >= 0x20)
        ++i;
    if (i == testo.size())
        return testo;
    QString uscita = testo;
    for (; i < uscita.size(); ++i)
        if (uscita.at(i).unicode() < 0x20)
            uscita[i] = u' ';
    return uscita;
}

CellaEsportata LeggiCella(const ModelloGrigliaSoci& griglia, int riga, const ColonnaEsportata& colonna)
{
    CellaEsportata cella;
    LeggiCella(griglia, riga, colonna, cella);
    return cella;
}

void LeggiCella(const ModelloGrigliaSoci& griglia, int riga, const ColonnaEsportata& colonna, CellaEsportata& cella)
{
    // Reset first: the same cella is reused from cell to cell, so a Data or Importo type from the
    // previous cell must not carry over.
    cella.tipo = TipoCella::Testo;
    VistaTesto byte;
    if (griglia.Byte(riga, colonna.colonna, byte)) {
        // Already trimmed: decoded into the kept room, control characters as blanks.
        cella.testo.resize(0);
        AccodaCp1252(cella.testo, byte);
        QChar* c = cella.testo.data();
        for (qsizetype i = 0; i < cella.testo.size(); ++i)
            if (c[i].unicode() < 0x20)
                c[i] = u' ';
    } else {
        cella.testo = SenzaControlli(Trim(griglia.Testo(riga, colonna.colonna)));
    }
    // An empty cell stays text in any column, and no parse is tried.
    if (cella.testo.isEmpty())
        return;
    if (colonna.tipo == TipoCella::Data) {
        const std::optional<QDate> data = TestoInData(cella.testo);
        // A date parsed as 28 February 1900 falls before PrimaData and stays text.
        if (data && *data >= PrimaData) {
            cella.tipo = TipoCella::Data;
            cella.data = *data;
        }
    } else if (colonna.tipo == TipoCella::Importo) {
        const std::optional<double> importo = TestoInNumero(cella.testo);
        // isfinite rejects infinities and NaN. For example, 2e12 fails the bound and stays text,
        // while -5.5 becomes an amount.
        if (importo && std::isfinite(*importo) && std::fabs(*importo) < ImportoMassimo) {
            cella.tipo = TipoCella::Importo;
            cella.importo = *importo;
        }
    }
}
