#pragma once
// The program's own drawings placed on printed sheets.

#include <QImage>
#include <QString>

// The drawing ":/immagini/<nome>.svg" as a picture of the given size in millimetres, drawn at print resolution
// so that it stays sharp on paper and in the preview. Transparent where the drawing leaves the paper blank.
QImage DisegnoPerStampa(const QString& nome, double larghezzaMm, double altezzaMm);
