/*
 * Turns prepared pages into drawing: renderPage walks a page's items, scales each millimetre
 * rectangle by the caller's pixels per millimetre and draws text, pictures, lines and boxes, each
 * between save and restore so that one item's clip, pen or hints never reach the next. pageImage
 * runs it on a white image, renderPages on a paged device with one sheet per page, and writePdf
 * hands a PDF writer to renderPages.
 */
#include "reports/ReportRenderer.h"

#include "reports/core/ReportFonts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

namespace {

// Example: a 10 × 5 mm box 10 mm from the left, at 96 dpi (about 3.78 px/mm), becomes about 37.8 ×
// 18.9 px at x 37.8.
QRectF scaled(const QRectF& mm, double pixelsPerMm)
{
    return QRectF(mm.x() * pixelsPerMm, mm.y() * pixelsPerMm, mm.width() * pixelsPerMm, mm.height() * pixelsPerMm);
}

void drawText(QPainter& painter, const PreparedItem& item, double pixelsPerMm)
{
    const QRectF box = scaled(item.rect, pixelsPerMm);
    // Everything of a text stays inside its box: this is what cuts a long line at the right edge.
    painter.setClipRect(box, Qt::IntersectClip);
    if (item.fill.isValid())
        painter.fillRect(box, item.fill);
    painter.setFont(reportFont(item.fontFamily, item.fontSize, item.bold));
    painter.setPen(item.color);
    // The lines are inset by gapX on both sides: a 50 mm box with a 2 mm gap leaves 46 mm for the
    // text.
    const double left = (item.rect.left() + item.gapX) * pixelsPerMm;
    const double width = (item.rect.width() - 2 * item.gapX) * pixelsPerMm;
    const double lineHeight = item.lineHeight * pixelsPerMm;
    const int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    const QFontMetricsF metrics(painter.font(), painter.device());
    for (int i = 0; i < item.lines.size(); ++i) {
        const QRectF lineBox(left, item.firstLineTop * pixelsPerMm + i * lineHeight, width, lineHeight);
        // A line wider than its box keeps its start: centred or right-aligned it would lose it at the left.
        const bool tooWide = metrics.horizontalAdvance(item.lines[i]) > box.width();
        const int alignment = tooWide ? int(Qt::AlignLeft) : item.horizontalAlignment.toInt();
        painter.drawText(lineBox, flags | alignment, item.lines[i]);
    }
}

// On screen a picture much larger than its place (a title drawn at print resolution) is first reduced with
// area averaging: drawing it reduced in one step samples single pixels and gives jagged edges.
QImage pictureFor(const QPainter& painter, const QImage& picture, const QRectF& target, bool smooth)
{
    if (painter.paintEngine()->type() != QPaintEngine::Raster)
        return picture;
    const QSize onDevice = painter.transform().mapRect(target).size().toSize();
    // Unchanged when the target is empty or the picture is less than twice the target both ways.
    // Example: 2000 × 1000 into a 400 × 200 px target is reduced to 400 × 200; 700 × 300 into the
    // same target is drawn as it is.
    if (onDevice.isEmpty() || (picture.width() < 2 * onDevice.width() && picture.height() < 2 * onDevice.height()))
        return picture;
    return picture.scaled(onDevice, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

QPen thinPen(const PreparedItem& item, double pixelsPerMm)
{
    QPen pen(item.penColor);
    // At least one device pixel wide: a 0.1 mm line at 96 dpi would be about 0.38 px and is drawn
    // at 1 px.
    pen.setWidthF(std::max(item.penWidth * pixelsPerMm, 1.0));
    return pen;
}

QPageLayout fullPageLayout(const PreparedPage& page)
{
    // The size is always given in portrait and the orientation is set apart, so a 297 × 210 sheet
    // becomes 210 × 297 turned by page.orientation.
    const QSizeF portrait =
        page.paperSize.width() <= page.paperSize.height() ? page.paperSize : page.paperSize.transposed();
    QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter), page.orientation, QMarginsF(),
                       QPageLayout::Millimeter);
    // Full page mode with zero margins puts the painter's origin at the sheet's top-left corner,
    // which renderPage expects.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace

void renderPage(QPainter& painter, const PreparedPage& page, double pixelsPerMm)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const PreparedItem& item : page.items) {
        painter.save();
        switch (item.kind) {
        case PreparedItem::Kind::Text:
            drawText(painter, item, pixelsPerMm);
            break;
        case PreparedItem::Kind::Picture:
            if (!item.picture.isNull()) {
                painter.setClipRect(scaled(item.rect, pixelsPerMm), Qt::IntersectClip);
                const QRectF target = scaled(item.pictureRect, pixelsPerMm);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, item.smoothPicture);
                painter.drawImage(target, pictureFor(painter, item.picture, target, item.smoothPicture));
            }
            break;
        case PreparedItem::Kind::Line:
            painter.setPen(thinPen(item, pixelsPerMm));
            painter.drawLine(QLineF(item.line.p1() * pixelsPerMm, item.line.p2() * pixelsPerMm));
            break;
        case PreparedItem::Kind::Shape: {
            const QRectF box = scaled(item.rect, pixelsPerMm);
            if (item.fill.isValid())
                painter.fillRect(box, item.fill);
            if (item.frame) {
                painter.setPen(thinPen(item, pixelsPerMm));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
            }
            break;
        }
        }
        painter.restore();
    }
}

QImage pageImage(const PreparedPage& page, double dotsPerInch)
{
    // Example: A4 (210 × 297 mm) at 96 dpi gives about 3.78 px/mm and a 794 × 1123 image.
    const double pixelsPerMm = dotsPerInch / 25.4;
    QImage image(qRound(page.paperSize.width() * pixelsPerMm), qRound(page.paperSize.height() * pixelsPerMm),
                 QImage::Format_ARGB32_Premultiplied);
    // The image carries the same resolution (96 dpi is 3780 dots per metre), because fonts are
    // resolved by the device and must match pixelsPerMm.
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, page, pixelsPerMm);
    return image;
}

bool renderPages(QPagedPaintDevice& device, const PreparedReport& report, int firstPage, int lastPage)
{
    // Example: the defaults 1 and 1 << 30 on a five-page report draw pages 1 to 5; an empty report
    // returns false without touching the device.
    firstPage = std::max(firstPage, 1);
    lastPage = std::min(lastPage, int(report.pages.size()));
    if (firstPage > lastPage)
        return false;
    // The first sheet's layout is set before painting begins; each later page sets its own before
    // newPage, so that sheet takes its size and orientation.
    device.setPageLayout(fullPageLayout(report.pages[firstPage - 1]));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int number = firstPage; number <= lastPage; ++number) {
        const PreparedPage& page = report.pages[number - 1];
        if (number > firstPage) {
            device.setPageLayout(fullPageLayout(page));
            device.newPage();
        }
        renderPage(painter, page, device.logicalDpiX() / 25.4);
    }
    return painter.end();
}

bool writePdf(const QString& path, const PreparedReport& report)
{
    QPdfWriter writer(path);
    // With 600 dpi renderPages scales by 600 / 25.4, about 23.6 device units per millimetre.
    writer.setResolution(600);
    writer.setTitle(report.reportName);
    writer.setCreator(QStringLiteral("Quirvane"));
    return renderPages(writer, report);
}

} // namespace reports
