#pragma once
// The printed statistics: the charts of the statistics window as pictures, with the title and the totals line,
// one chart per landscape page or all of them on one portrait A4 page.

#include "reports/core/PreparedReport.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QVector>

struct GraficoStampa
{
    QString nome; // the chart's objectName: the picture's name on the page
    QImage immagine;
};

inline const QString TitoloStampaStatistiche = QStringLiteral("Statistiche dell'archivio soci");

// The room each chart gets on paper, in millimetres: the window draws the charts at that shape.
QSizeF SpazioGrafico(bool unaPagina);

// The pages, ready for the preview, the printer or a PDF file. `totali` is printed under the title.
reports::PreparedReport PagineStatistiche(const QString& totali, const QVector<GraficoStampa>& grafici, bool unaPagina);
