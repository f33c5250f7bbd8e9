#include "reports/DisegniStampa.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
constexpr double RisoluzioneDisegni = 600.0; // dots per inch
}

QImage DisegnoPerStampa(const QString& nome, double larghezzaMm, double altezzaMm)
{
    QSvgRenderer svg(QStringLiteral(":/immagini/") + nome + QStringLiteral(".svg"));
    const double puntiPerMm = RisoluzioneDisegni / 25.4;
    QImage immagine(qRound(larghezzaMm * puntiPerMm), qRound(altezzaMm * puntiPerMm),
                    QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    svg.render(&pittore);
    return immagine;
}
