/*
 * Builds the list report and prints it. CreaRiepilogoDati lays out a landscape page with a title
 * band, one master-data band holding a single text for all the lines of the list, a footer band
 * and a page-level page-number text. StampaElenco looks those objects up by the names given here,
 * replaces the lines, sizes the text and band to them, then prepares and prints. Renaming an
 * object in one function and not the other trips the assertion or makes StampaElenco return
 * without printing.
 */
#include "reports/RiepilogoDati.h"

#include "reports/ReportOutput.h"
#include "storage/Orologio.h"

using namespace reports;

namespace {
const QColor GrigioArdesia(0x70, 0x80, 0x90); // slate grey
}

Report CreaRiepilogoDati()
{
    Report report(QStringLiteral("Riepilogo dati"), QStringLiteral("Page"));
    ReportPage& page = report.page();
    page.setOrientation(QPageLayout::Landscape);
    page.margins = QMarginsF(10, 10, 10, 10);

    Band& titolo = page.addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle"), mmToUnits(8));
    TextObject& txtTitolo = titolo.addText(QStringLiteral("txtTitolo"), rectFromMm(2, 1, 273, 5));
    txtTitolo.fontFamily = QStringLiteral("Verdana");
    txtTitolo.fontSize = 9;
    txtTitolo.bold = true;
    txtTitolo.color = Qt::white;
    txtTitolo.fill = GrigioArdesia;
    txtTitolo.horizontalAlignment = Qt::AlignHCenter;
    txtTitolo.setText(QStringLiteral("Riepilogo"));

    Band& dati = page.addBand(BandKind::MasterData, QStringLiteral("MasterData"), mmToUnits(28));
    // One row: the band prints once and its single text carries all the lines; allowSplit lets
    // that band run on across pages.
    dati.rowCount = 1;
    dati.allowSplit = true;
    TextObject& txtRiepilogo = dati.addText(QStringLiteral("txtRiepilogo"), rectFromMm(3, 0, 273, 28));
    txtRiepilogo.fontFamily = QStringLiteral("Courier New");
    txtRiepilogo.fontSize = 8;
    // No wrapping keeps one printed line per list line, which the height computed in StampaElenco
    // relies on.
    txtRiepilogo.wordWrap = false;
    // Each line takes exactly its share of the height the list gives the text, so the lines fill it.
    txtRiepilogo.lineHeight = AltezzaRigaRiepilogo;
    // The lines are data: a bracket in a member's text prints as it is.
    txtRiepilogo.expressions = false;

    Band& piede = page.addBand(BandKind::Footer, QStringLiteral("Footer"), mmToUnits(8));
    TextObject& txtPagina = piede.addText(QStringLiteral("txtPagina"), rectFromMm(3, 2, 272, 5));
    txtPagina.fontFamily = QStringLiteral("Verdana");
    txtPagina.fontSize = 8;
    txtPagina.bold = true;
    txtPagina.color = Qt::white;
    txtPagina.fill = GrigioArdesia;
    txtPagina.horizontalAlignment = Qt::AlignHCenter;
    txtPagina.setText(QStringLiteral("Stampa eseguita in data [DATE]"));

    // On the page itself, below the printable area, so that it prints at the foot of every page.
    TextObject& txtNumeroPagina = page.addText(QStringLiteral("txtNumeroPagina"), rectFromMm(3, 191, 272, 5));
    txtNumeroPagina.fontFamily = QStringLiteral("Verdana");
    txtNumeroPagina.fontSize = 8;
    txtNumeroPagina.horizontalAlignment = Qt::AlignHCenter;
    txtNumeroPagina.wordWrap = false;
    txtNumeroPagina.setText(QStringLiteral("Pagina [PAGE#] di [TOTALPAGES#]"));
    return report;
}

void StampaElenco(Report& frxReport, const QStringList& righe, const QString& titolo, QWidget* parent)
{
    TextObject* txtTitolo = frxReport.findText(QStringLiteral("txtTitolo"));
    TextObject* txtRiepilogo = frxReport.findText(QStringLiteral("txtRiepilogo"));
    Band* masterData = frxReport.findBand(QStringLiteral("MasterData"));
    Q_ASSERT(txtTitolo && txtRiepilogo && masterData);
    if (!txtTitolo || !txtRiepilogo || !masterData)
        return;

    txtTitolo->setText(titolo);
    // Cleared first so that lines from an earlier print of this template do not remain.
    txtRiepilogo->clearLines();
    for (const QString& riga : righe)
        txtRiepilogo->addLine(riga);
    // Example: 40 lines give a text 40 × 12.822 = 512.88 units high and a band of 522.88; an empty
    // list leaves a text 0 high in a band of 10.
    txtRiepilogo->setHeight(txtRiepilogo->lineCount() * AltezzaRigaRiepilogo);
    masterData->setHeight(txtRiepilogo->height() + SpazioSottoRiepilogo);

    // Prepared only after the sizing, so the pagination uses the new heights.
    frxReport.prepare();
    print(frxReport, parent);
}
