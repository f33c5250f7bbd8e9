#pragma once
// Reading back the pages the report engine puts out: PDF files, where Qt writes every page dictionary
// uncompressed, and pages drawn into images.

#include <QFile>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QVector>

// Number of page objects ("/Type /Page", not "/Type /Pages"); -1 when the file cannot be read.
inline int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    return int(content.count(page));
}

// Width and height in points of every page's media box, in file order.
inline QVector<QSizeF> pdfPageSizes(const QString& path)
{
    QVector<QSizeF> sizes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sizes;
    const QString content = QString::fromLatin1(file.readAll());
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    for (auto match = box.globalMatch(content); match.hasNext();) {
        const auto found = match.next();
        sizes.append(QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble()));
    }
    return sizes;
}

// Pixels darker than mid grey in a region (mm) of a page drawn at 100 dpi.
inline int pixelScuri(const QImage& pagina, const QRectF& mm)
{
    const double k = 100.0 / 25.4;
    int scuri = 0;
    for (int y = int(mm.top() * k); y < int(mm.bottom() * k); ++y)
        for (int x = int(mm.left() * k); x < int(mm.right() * k); ++x)
            scuri += qGray(pagina.pixel(x, y)) < 128;
    return scuri;
}
