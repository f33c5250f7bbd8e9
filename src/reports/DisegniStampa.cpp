/*
 * Gives the program's sheets their common Report setup and turns SVG drawings from the resources
 * into pictures for them. FoglioStampa only sets options on a new Report. DisegnoPerStampa renders
 * at RisoluzioneDisegni, so a picture's pixel size follows its size in millimetres.
 */
#include "reports/DisegniStampa.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
constexpr double RisoluzioneDisegni = 600.0; // dots per inch
}

reports::Report FoglioStampa(const QString& nome, reports::PreviewButtons pulsanti,
                             QPageLayout::Orientation orientamento, const QMarginsF& margini)
{
    reports::Report report(nome);
    report.expressionsEnabled = false;
    report.previewOptions.maximized = true;
    report.previewOptions.zoomPercent = 100;
    report.previewOptions.buttons = pulsanti;
    report.printOptions.showDialog = true;
    reports::ReportPage& pagina = report.page();
    pagina.setOrientation(orientamento);
    pagina.margins = margini;
    return report;
}

QImage DisegnoPerStampa(const QString& nome, double larghezzaMm, double altezzaMm)
{
    QSvgRenderer svg(QStringLiteral(":/immagini/") + nome + QStringLiteral(".svg"));
    // At 600 dpi a millimetre is about 23.6 dots, so a 160 x 12 mm drawing becomes 3780 x 283
    // pixels after qRound.
    const double puntiPerMm = RisoluzioneDisegni / 25.4;
    QImage immagine(qRound(larghezzaMm * puntiPerMm), qRound(altezzaMm * puntiPerMm),
                    QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the fill keeps the parts the drawing leaves blank
    // transparent on the sheet.
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    svg.render(&pittore);
    return immagine;
}
