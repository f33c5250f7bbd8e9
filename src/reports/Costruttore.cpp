#include "reports/Costruttore.h"

#include "reports/DisegniStampa.h"

namespace reports {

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
    // A long value shrinks, then is cut at the right edge of its cell: the layout of the sheet never moves.
    t.wordWrap = false;
    t.minFontSize = PuntiMinimi;
    // The values are the user's own text: brackets print as typed.
    t.expressions = false;
    t.setText(contenuto);
    return t;
}

PictureObject& Costruttore::immagine(const QString& nome, double sinistra, double alto, double larghezza,
                                     double altezza, const QString& disegno, bool centrata)
{
    PictureObject& p = m_pagina.addPicture(nome, rectFromMm(sinistra, alto, larghezza, altezza));
    p.setPicture(DisegnoPerStampa(disegno, larghezza, altezza));
    p.centered = centrata;
    return p;
}

} // namespace reports
