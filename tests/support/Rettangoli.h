#pragma once
// Positions and rectangles on a printed page compared in millimetres, to a hundredth unless told otherwise.

#include <QRectF>
#include <QString>
#include <cmath>

inline bool vicino(double a, double b, double tolleranza = 0.01)
{
    return std::abs(a - b) <= tolleranza;
}

inline bool vicino(const QRectF& a, const QRectF& b, double tolleranza = 0.01)
{
    return vicino(a.x(), b.x(), tolleranza) && vicino(a.y(), b.y(), tolleranza) &&
           vicino(a.width(), b.width(), tolleranza) && vicino(a.height(), b.height(), tolleranza);
}

// "(x, y, w x h)", for the message of a failed comparison.
inline QString testoRett(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
