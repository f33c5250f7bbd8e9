#pragma once
// Drawing prepared pages: on paper (QPrinter), into a PDF file (QPdfWriter) or into a picture (preview).

#include "reports/core/PreparedReport.h"

#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace reports {

// Draws one page with a painter whose origin is the sheet's top-left corner; pixelsPerMm is the device's
// resolution. Fonts are resolved by the painter's device, so the device's own resolution must match.
void renderPage(QPainter& painter, const PreparedPage& page, double pixelsPerMm);

// The page as a white picture at the given resolution (dots per inch).
QImage pageImage(const PreparedPage& page, double dotsPerInch);

// Draws pages firstPage..lastPage (1-based, clamped to the pages there are) on a paged device, each on a
// sheet of its own size and orientation, full page. False when the device cannot be painted on.
bool renderPages(QPagedPaintDevice& device, const PreparedReport& report, int firstPage = 1, int lastPage = 1 << 30);

// Writes every page into a PDF file. False when the file cannot be written.
bool writePdf(const QString& path, const PreparedReport& report);

} // namespace reports
