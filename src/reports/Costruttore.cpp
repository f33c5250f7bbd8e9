#include "reports/Costruttore.h"

#include <QPainter>
#include <QSvgRenderer>

namespace reports {

namespace {
// Pictures are drawn once, at print resolution, so that they stay sharp on paper and in the preview.
constexpr double RisoluzioneDisegni = 600.0; // dots per inch
} // namespace

QImage Disegno(const QString& nome, double larghezzaMm, double altezzaMm)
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

LineObject& Costruttore::linea(const QString& nome, double sinistra, double alto, double larghezza, double altezza)
{
    return m_pagina.addLine(nome, rectFromMm(sinistra, alto, larghezza, altezza));
}

ShapeObject& Costruttore::riquadro(const QString& nome, double sinistra, double alto, double larghezza, double altezza,
                                   const QColor& colore, bool cornice)
{
    ShapeObject& forma = m_pagina.addShape(nome, rectFromMm(sinistra, alto, larghezza, altezza));
    forma.fill = colore;
    forma.frame = cornice;
    return forma;
}

TextObject& Costruttore::testo(const QString& nome, double sinistra, double alto, double larghezza, double altezza,
                               double punti, const QColor& colore, Qt::Alignment allineamento, const QString& contenuto)
{
    TextObject& t = m_pagina.addText(nome, rectFromMm(sinistra, alto, larghezza, altezza));
    t.fontFamily = QStringLiteral("Arial");
    t.fontSize = punti;
    t.color = colore;
    t.horizontalAlignment = allineamento;
    t.verticalAlignment = Qt::AlignVCenter;
    // A long value is cut at the edge of its cell: the layout of the sheet never moves.
    t.wordWrap = false;
    // The values are the user's own text: brackets print as typed.
    t.expressions = false;
    t.setText(contenuto);
    return t;
}

PictureObject& Costruttore::immagine(const QString& nome, double sinistra, double alto, double larghezza,
                                     double altezza, const QString& disegno, bool centrata)
{
    PictureObject& p = m_pagina.addPicture(nome, rectFromMm(sinistra, alto, larghezza, altezza));
    p.setPicture(Disegno(disegno, larghezza, altezza));
    p.centered = centrata;
    return p;
}

} // namespace reports
