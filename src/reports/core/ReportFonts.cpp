/*
 * Makes the report's fonts and measures text in report units. Every measurement uses one shared 1
 * × 1 image whose resolution is ten times the 96-dpi report unit. Each result is divided by
 * MeasureScale to bring it back to units.
 */
#include "reports/core/ReportFonts.h"

#include <QImage>

namespace reports {

namespace {

constexpr int MeasureScale = 10;

// A paint device of 960 dots per inch for the font metrics.
const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 960 dots per inch expressed per metre: 960 / 0.0254 ≈ 37795.
        const int dotsPerMeter = qRound(96.0 * MeasureScale / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont reportFont(const QString& family, double points, bool bold)
{
    QFont font(family);
    const QString lower = family.toLower();
    // The style hint picks the kind of fallback when the family is missing: monospace for Courier
    // or "mono" names, serif for Times, sans serif otherwise.
    if (lower.contains(QLatin1String("courier")) || lower.contains(QLatin1String("mono")))
        font.setStyleHint(QFont::TypeWriter);
    else if (lower.contains(QLatin1String("times")))
        font.setStyleHint(QFont::Serif);
    else
        font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

UnitFontMetrics::UnitFontMetrics(const QFont& font) : m_metrics(font, &measuringDevice()) {}

double UnitFontMetrics::lineSpacing() const
{
    return m_metrics.lineSpacing() / MeasureScale;
}

double UnitFontMetrics::advance(const QString& text) const
{
    return m_metrics.horizontalAdvance(text) / MeasureScale;
}

} // namespace reports
