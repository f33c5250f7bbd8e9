#include "FoglioXlsx.h"

#include "CelleSoci.h"
#include "GrigliaSoci.h"
#include "storage/ReplacingFile.h"

#include <QFile>

#include <xlsxwriter.h>

namespace {

const char kFoglio[] = "Riepilogo Soci";
const char kFormatoData[] = "dd/mm/yyyy";
const char kFormatoEuro[] = "#,##0.00 \"\xE2\x82\xAC\""; // the euro sign in UTF-8
// Rows are most of the work; packing the file (workbook_close) is the rest and reports nothing.
constexpr double QuotaRighe = 0.8;

// Day 0 of the serial numbers, valid from March 1900 on (Excel counts a 29 February 1900 that never was).
const QDate GiornoZero(1899, 12, 30);

} // namespace

double LarghezzaCaratteri(int pixel)
{
    // The default font's digit is 7 pixels wide and a column adds 5 pixels of margin.
    return pixel > 12 ? (pixel - 5) / 7.0 : pixel / 12.0;
}

bool ScriviFoglioXlsx(const QString& percorso, const ModelloGrigliaSoci& griglia, const Avanzamento& avanzamento)
{
    ReplacingFile uscita(percorso);
    if (!uscita.isValid())
        return false;
    const QByteArray nome = QFile::encodeName(uscita.temporaryPath());
    lxw_workbook_options opzioni = {};
    opzioni.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(nome.constData(), &opzioni);
    if (!libro)
        return false;

    const std::vector<ColonnaEsportata>& colonne = ColonneEsportate();
    const int righe = griglia.rowCount();
    lxw_worksheet* foglio = workbook_add_worksheet(libro, kFoglio);
    lxw_format* grassetto = workbook_add_format(libro);
    lxw_format* data = workbook_add_format(libro);
    lxw_format* euro = workbook_add_format(libro);
    bool riuscito = foglio && grassetto && data && euro;
    if (riuscito) {
        format_set_bold(grassetto);
        format_set_num_format(data, kFormatoData);
        format_set_num_format(euro, kFormatoEuro);
        worksheet_freeze_panes(foglio, 1, 0);
        riuscito = worksheet_autofilter(foglio, 0, 0, lxw_row_t(righe), lxw_col_t(colonne.size() - 1)) == LXW_NO_ERROR;
    }
    for (size_t k = 0; riuscito && k < colonne.size(); ++k) {
        const auto c = lxw_col_t(k);
        riuscito = worksheet_set_column(foglio, c, c, LarghezzaCaratteri(colonne[k].larghezzaPixel), nullptr) ==
                       LXW_NO_ERROR &&
                   worksheet_write_string(foglio, 0, c, colonne[k].intestazione.toUtf8().constData(), grassetto) ==
                       LXW_NO_ERROR;
    }

    // Rows strictly in order: the constant-memory mode writes each row out once the next one starts.
    CellaEsportata cella;
    for (int r = 0; riuscito && r < righe; ++r) {
        const auto riga = lxw_row_t(r + 1);
        for (size_t k = 0; riuscito && k < colonne.size(); ++k) {
            LeggiCella(griglia, r, colonne[k], cella);
            const auto c = lxw_col_t(k);
            lxw_error esito = LXW_NO_ERROR;
            switch (cella.tipo) {
            case TipoCella::Data:
                esito = worksheet_write_number(foglio, riga, c, double(GiornoZero.daysTo(cella.data)), data);
                break;
            case TipoCella::Importo:
                esito = worksheet_write_number(foglio, riga, c, cella.importo, euro);
                break;
            case TipoCella::Testo:
                // As a string even when it looks like a number: "007" and "00184" keep their zeros.
                if (!cella.testo.isEmpty())
                    esito = worksheet_write_string(foglio, riga, c, cella.testo.toUtf8().constData(), nullptr);
                break;
            }
            riuscito = esito == LXW_NO_ERROR;
        }
        if (riuscito && avanzamento && (r + 1) % RighePerAvanzamento == 0)
            riuscito = avanzamento(QuotaRighe * (r + 1) / righe);
    }

    // workbook_close is the one call that releases the workbook with its row store (lxw_workbook_free leaves the
    // store's temporary file open), so a stopped export is packed all the same, into the temporary file that
    // `uscita` then removes. It frees the workbook whatever its result.
    const lxw_error chiusura = workbook_close(libro);
    return riuscito && chiusura == LXW_NO_ERROR && uscita.commit();
}
