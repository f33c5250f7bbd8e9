#include "reports/StatisticheStampa.h"

#include "reports/core/Report.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"

using namespace reports;

namespace {

// Inside the 10 mm margins of A4.
constexpr double kLarghezzaVerticale = 190, kAltezzaVerticale = 277;
constexpr double kTitolo = 22; // title, totals and rule
constexpr int kRighe = 3;      // of charts on the single page, two to a row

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
    TextObject& riga = page.addText(QStringLiteral("txtTotali"), rectFromMm(0, 9, larghezza, 10));
    riga.fontFamily = QStringLiteral("Verdana");
    riga.fontSize = 8;
    riga.expressions = false;
    riga.setText(totali);
    page.addLine(QStringLiteral("linTitolo"), rectFromMm(0, kTitolo - 2, larghezza, 0));
    return kTitolo;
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

QSizeF SpazioGrafico(bool unaPagina)
{
    if (unaPagina)
        return QSizeF(kLarghezzaVerticale / 2 - 2, (kAltezzaVerticale - kTitolo) / kRighe - 2);
    return QSizeF(kAltezzaVerticale, kLarghezzaVerticale - kTitolo);
}

PreparedReport PagineStatistiche(const QString& totali, const QVector<GraficoStampa>& grafici, bool unaPagina)
{
    PreparedReport pagine;
    const QString nome = QStringLiteral("Statistiche");
    if (unaPagina) {
        // Portrait: two charts to a row; an odd last one in the middle of its row.
        Report report(nome);
        const double alto = Intestazione(report, totali, kLarghezzaVerticale);
        const double passoY = (kAltezzaVerticale - alto) / kRighe;
        const double passoX = kLarghezzaVerticale / 2;
        for (qsizetype i = 0; i < grafici.size(); ++i) {
            const bool sola = i == grafici.size() - 1 && grafici.size() % 2 == 1;
            const double x = sola ? passoX / 2 : double(i % 2) * passoX;
            const double y = alto + double(i / 2) * passoY;
            PictureObject& p =
                report.page().addPicture(grafici[i].nome, rectFromMm(x + 1, y + 1, passoX - 2, passoY - 2));
            p.centered = true;
            p.setPicture(grafici[i].immagine);
        }
        Accoda(pagine, report);
    } else {
        // One landscape page per chart, 277 x 190 mm inside the margins.
        for (const GraficoStampa& g : grafici) {
            Report report(nome);
            report.page().setOrientation(QPageLayout::Landscape);
            const double alto = Intestazione(report, totali, kAltezzaVerticale);
            PictureObject& p =
                report.page().addPicture(g.nome, rectFromMm(0, alto, kAltezzaVerticale, kLarghezzaVerticale - alto));
            p.centered = true;
            p.setPicture(g.immagine);
            Accoda(pagine, report);
        }
    }
    pagine.reportName = nome;
    return pagine;
}
