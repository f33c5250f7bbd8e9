#pragma once
// Finished pages: what prepare produces and what preview, printing and PDF output draw.
// Plain data, every position in millimetres from the top-left corner of the sheet.

#include "reports/core/ReportOptions.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace reports {

struct PreparedItem
{
    enum class Kind
    {
        Text,
        Picture,
        Line,
        Shape
    };
    Kind kind = Kind::Text;
    QString name; // the template object's name
    // Text, picture, shape: the box, which also clips what is drawn. Line: the bounding box of `line`.
    QRectF rect;

    // Text: the lines as they print (wrapped, expressions evaluated), one under the other from firstLineTop.
    QStringList lines;
    double firstLineTop = 0.0;
    double lineHeight = 0.0;
    double gapX = 0.0; // free space inside the box, left and right
    QString fontFamily;
    double fontSize = 0.0; // points: the size it prints at, smaller than the object's when shrunk to fit
    bool bold = false;
    QColor color;
    Qt::Alignment horizontalAlignment = Qt::AlignLeft;
    bool wordWrap = true;

    // Text and shape; invalid: none.
    QColor fill;

    // Picture: where the picture is drawn (scaled, maybe centred), clipped to `rect`.
    QImage picture;
    QRectF pictureRect;
    bool smoothPicture = true;

    // Line, and the outline of a shape.
    QLineF line;
    bool frame = false;
    QColor penColor;
    double penWidth = 0.0;
};

// A band as placed on a page; a band split across pages appears once on each.
struct PreparedBand
{
    QString name;
    QRectF rect;
};

struct PreparedPage
{
    QSizeF paperSize; // as oriented
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<PreparedBand> bands;
    QVector<PreparedItem> items;

    // Every item made from the object of that name, in page order.
    QVector<const PreparedItem*> itemsNamed(const QString& name) const;
};

struct PreparedReport
{
    QString reportName;
    PreviewOptions previewOptions;
    PrintOptions printOptions;
    QVector<PreparedPage> pages;
};

} // namespace reports
