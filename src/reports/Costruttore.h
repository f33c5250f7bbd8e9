#pragma once
// Building a template with free-standing objects in code: lines, boxes, texts and drawings placed in
// millimetres from the sheet's top-left corner (templates whose page has no margins).

#include "reports/core/Report.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace reports {

// The smallest size a value of a printed sheet shrinks to before it is cut.
inline constexpr double PuntiMinimi = 6.0;

class Costruttore
{
public:
    explicit Costruttore(ReportPage& pagina) : m_pagina(pagina) {}

    // A thin black line from (sinistra, alto), as wide and as high as given (one of the two is 0).
    LineObject& linea(const QString& nome, double sinistra, double alto, double larghezza, double altezza);

    // A filled rectangle, with or without the thin black outline.
    ShapeObject& riquadro(const QString& nome, double sinistra, double alto, double larghezza, double altezza,
                          const QColor& colore, bool cornice = true);

    // A single-line text cell in Arial, vertically centred, printed literally; a value too long shrinks down to
    // PuntiMinimi, then is cut at the right with "…".
    TextObject& testo(const QString& nome, double sinistra, double alto, double larghezza, double altezza, double punti,
                      const QColor& colore, Qt::Alignment allineamento, const QString& contenuto = QString());

    PictureObject& immagine(const QString& nome, double sinistra, double alto, double larghezza, double altezza,
                            const QString& disegno, bool centrata);

private:
    ReportPage& m_pagina;
};

} // namespace reports
