#include "reports/StatisticheStampa.h"

#include "reports/core/Report.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"

using namespace reports;

namespace {

// A page with the title and the totals at the top; returns the height they take, in millimetres.
double Intestazione(Report& report, const QString& totali, double larghezza)
{
    ReportPage& page = report.page();
    page.margins = QMarginsF(10, 10, 10, 10);
    TextObject& titolo = page.addText(QStringLiteral("txtTitolo"), rectFromMm(0, 0, larghezza, 8));
    titolo.fontFamily = QStringLiteral("Verdana");
    titolo.fontSize = 13;
    titolo.bold = true;
    titolo.color = QColor(0x2A, 0x52, 0x79);
    titolo.expressions = false;
    titolo.setText(TitoloStampaStatistiche + QStringLiteral(" al ") + DataInTesto(Oggi()));
    TextObject& riga = page.addText(QStringLiteral("txtTotali"), rectFromMm(0, 9, larghezza, 6));
    riga.fontFamily = QStringLiteral("Verdana");
    riga.fontSize = 9;
    riga.expressions = false;
    riga.setText(totali);
    page.addLine(QStringLiteral("linTitolo"), rectFromMm(0, 16, larghezza, 0));
    return 19;
}

void Accoda(PreparedReport& pagine, Report& report)
{
    report.prepare();
    if (pagine.pages.isEmpty())
        pagine = report.preparedPages();
    else
        pagine.pages += report.preparedPages().pages;
}

} // namespace

PreparedReport PagineStatistiche(const QString& totali, const QVector<GraficoStampa>& grafici, bool unaPagina)
{
    PreparedReport pagine;
    const QString nome = QStringLiteral("Statistiche");
    if (unaPagina) {
        // Portrait A4, 190 x 277 mm inside the margins: two columns, as many rows as needed.
        Report report(nome);
        const double larghezza = 190, altezza = 277;
        const double alto = Intestazione(report, totali, larghezza);
        const int righe = int((grafici.size() + 1) / 2);
        const double passoY = righe > 0 ? (altezza - alto) / righe : 0;
        const double passoX = larghezza / 2;
        for (qsizetype i = 0; i < grafici.size(); ++i) {
            // An odd last chart takes the whole row.
            const bool intera = i == grafici.size() - 1 && grafici.size() % 2 == 1;
            const double x = intera ? 0 : (i % 2) * passoX;
            const double y = alto + double(i / 2) * passoY;
            PictureObject& p = report.page().addPicture(
                grafici[i].nome, rectFromMm(x + 1, y + 1, (intera ? larghezza : passoX) - 2, passoY - 2));
            p.centered = true;
            p.setPicture(grafici[i].immagine);
        }
        Accoda(pagine, report);
    } else {
        // One landscape page per chart, 277 x 190 mm inside the margins.
        for (const GraficoStampa& g : grafici) {
            Report report(nome);
            report.page().setOrientation(QPageLayout::Landscape);
            const double larghezza = 277, altezza = 190;
            const double alto = Intestazione(report, totali, larghezza);
            PictureObject& p = report.page().addPicture(g.nome, rectFromMm(0, alto, larghezza, altezza - alto));
            p.centered = true;
            p.setPicture(g.immagine);
            Accoda(pagine, report);
        }
    }
    pagine.reportName = nome;
    return pagine;
}
