#pragma once
// Reading back the PDF files the report engine writes: Qt writes every page dictionary uncompressed.

#include <QFile>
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
