#pragma once
// The program's own printed sheets: their common setup, and the drawings placed on them.

#include "reports/core/Report.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

// A sheet as the program's previews open it: texts printed literally, preview maximised at 100 % with the given
// buttons, the print dialog shown first; one page in the given orientation and margins (millimetres).
reports::Report FoglioStampa(const QString& nome, reports::PreviewButtons pulsanti,
                             QPageLayout::Orientation orientamento, const QMarginsF& margini);

// The drawing ":/immagini/<nome>.svg" as a picture of the given size in millimetres, drawn at print resolution
// so that it stays sharp on paper and in the preview. Transparent where the drawing leaves the paper blank.
QImage DisegnoPerStampa(const QString& nome, double larghezzaMm, double altezzaMm);
