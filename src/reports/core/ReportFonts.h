#pragma once
// Fonts of report texts and their measures in report units.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace reports {

// The font a text prints with. Families are asked for by name ("Courier New", "Arial", "Verdana"), so that
// the system's metric-compatible substitutes answer; the style hint covers a system without them.
QFont reportFont(const QString& family, double points, bool bold);

// Measures in report units (1/96 inch). Taken at ten times that resolution and scaled back, so that
// hinting at screen size does not round line heights and widths.
class UnitFontMetrics
{
public:
    explicit UnitFontMetrics(const QFont& font);
    double lineSpacing() const;
    double advance(const QString& text) const;

private:
    QFontMetricsF m_metrics;
};

} // namespace reports
