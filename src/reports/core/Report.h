#pragma once
// The report engine's template model: a report with one A4 page holding either free-standing objects or
// bands, filled at run time by looking objects up by name, then prepared into finished pages.
//
// Geometry is kept in report units of 1/96 inch (UnitsPerMm units make one millimetre), relative to the
// top-left corner of the area inside the page margins (objects in a band: relative to the band).

#include "reports/core/PreparedReport.h"
#include "reports/core/ReportOptions.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace reports {

inline constexpr double UnitsPerMm = 3.7795;

inline constexpr double mmToUnits(double mm)
{
    return mm * UnitsPerMm;
}
inline constexpr double unitsToMm(double units)
{
    return units / UnitsPerMm;
}
// A rectangle given in millimetres, in report units.
inline QRectF rectFromMm(double left, double top, double width, double height)
{
    return QRectF(mmToUnits(left), mmToUnits(top), mmToUnits(width), mmToUnits(height));
}

enum class ObjectKind
{
    Text,
    Picture,
    Line,
    Shape,
    Band
};

class ReportObject
{
public:
    virtual ~ReportObject() = default;
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    ObjectKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    // Units. For a line, width and height are its extent (one of them is 0 for a straight rule).
    const QRectF& geometry() const { return m_geometry; }
    void setGeometry(const QRectF& units) { m_geometry = units; }
    void setHeight(double units) { m_geometry.setHeight(units); }
    double height() const { return m_geometry.height(); }

protected:
    ReportObject(ObjectKind kind, const QString& name, const QRectF& geometry)
        : m_kind(kind), m_name(name), m_geometry(geometry)
    {
    }

private:
    ObjectKind m_kind;
    QString m_name;
    QRectF m_geometry;
};

class TextObject : public ReportObject
{
public:
    TextObject(const QString& name, const QRectF& geometry) : ReportObject(ObjectKind::Text, name, geometry) {}

    // The whole text; "\r\n", "\n" and "\r" start new lines. An empty text has no lines.
    void setText(const QString& text);
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    void clearLines() { m_lines.clear(); }
    void addLine(const QString& line) { m_lines.append(line); }
    int lineCount() const { return int(m_lines.size()); }
    const QStringList& lines() const { return m_lines; }

    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10.0; // points
    bool bold = false;
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    Qt::Alignment horizontalAlignment = Qt::AlignLeft;
    Qt::Alignment verticalAlignment = Qt::AlignTop;
    bool wordWrap = true; // off: a line longer than the box is cut at the box's right edge
    // Above 0 (points), for single-line values: a line too wide for the box first prints smaller, step by step
    // down to this size; only then is it cut at the right and ends with "…", so that the cut shows.
    double minFontSize = 0.0;
    bool expressions = true;
    // Space kept free inside the box, in units: left and right, top and bottom.
    double gapX = 2.0;
    double gapY = 0.0;
    // Distance between the tops of two lines, in units; 0: the font's own line spacing.
    double lineHeight = 0.0;

private:
    QStringList m_lines;
};

class PictureObject : public ReportObject
{
public:
    PictureObject(const QString& name, const QRectF& geometry) : ReportObject(ObjectKind::Picture, name, geometry) {}

    void setPicture(const QImage& picture) { m_picture = picture; }
    const QImage& picture() const { return m_picture; }

    bool centered = false;
    bool keepAspectRatio = true; // off: stretched to the box
    // Off: every pixel is drawn as a sharp square, never blended with its neighbours (a code read by a scanner).
    bool smooth = true;

private:
    QImage m_picture;
};

// A thin straight line from the top-left corner of its geometry to the bottom-right one.
class LineObject : public ReportObject
{
public:
    LineObject(const QString& name, const QRectF& geometry) : ReportObject(ObjectKind::Line, name, geometry) {}

    QColor color = Qt::black;
    double penWidth = 1.0; // units
};

// A rectangle: thin black outline, optionally filled.
class ShapeObject : public ReportObject
{
public:
    ShapeObject(const QString& name, const QRectF& geometry) : ReportObject(ObjectKind::Shape, name, geometry) {}

    bool frame = true;
    QColor frameColor = Qt::black;
    double penWidth = 1.0; // units
    QColor fill;           // invalid: no fill
};

// Something that holds objects: the report page or a band.
class ObjectContainer
{
public:
    ObjectContainer() = default;
    ObjectContainer(const ObjectContainer&) = delete;
    ObjectContainer& operator=(const ObjectContainer&) = delete;

    TextObject& addText(const QString& name, const QRectF& geometry);
    PictureObject& addPicture(const QString& name, const QRectF& geometry);
    LineObject& addLine(const QString& name, const QRectF& geometry);
    ShapeObject& addShape(const QString& name, const QRectF& geometry);

    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return m_objects; }
    ReportObject* findObject(const QString& name) const;

private:
    template <class T> T& add(const QString& name, const QRectF& geometry);
    std::vector<std::unique_ptr<ReportObject>> m_objects;
};

enum class BandKind
{
    ReportTitle, // once, at the top of the first page
    MasterData,  // rowCount times, with no data source
    Footer,      // once, right after the last master data band
};

// A horizontal strip as wide as the printable area; its geometry's height is the band's height.
class Band : public ReportObject, public ObjectContainer
{
public:
    Band(BandKind bandKind, const QString& name, double height)
        : ReportObject(ObjectKind::Band, name, QRectF(0, 0, 0, height)), m_bandKind(bandKind)
    {
    }
    BandKind bandKind() const { return m_bandKind; }

    int rowCount = 1;
    // A band that does not fit in the room left on a page continues on the next one, cut between text lines.
    bool allowSplit = false;

private:
    BandKind m_bandKind;
};

class ReportPage : public ObjectContainer
{
public:
    explicit ReportPage(const QString& name = QStringLiteral("Page1")) : m_name(name) {}

    const QString& name() const { return m_name; }

    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    // Millimetres; landscape swaps width and height.
    QSizeF paperSize() const;
    // Millimetres: left, top, right, bottom.
    QMarginsF margins;

    // The band kinds print in their fixed order (title, master data, footer), whatever the order of adding.
    Band& addBand(BandKind kind, const QString& name, double height);
    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }

private:
    QString m_name;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    std::vector<std::unique_ptr<Band>> m_bands;
};

class Report
{
public:
    explicit Report(const QString& name = QString(), const QString& pageName = QStringLiteral("Page1"));
    Report(Report&&) = default;
    Report& operator=(Report&&) = default;

    QString name;
    PreviewOptions previewOptions;
    PrintOptions printOptions;
    // Off: no text of this report evaluates expressions, whatever the object's own flag says.
    bool expressionsEnabled = true;

    ReportPage& page() { return *m_page; }
    const ReportPage& page() const { return *m_page; }

    // The object of that name on the page or in a band (a band itself included); nullptr when there is none.
    ReportObject* findObject(const QString& name) const;
    // The same, nullptr also when the object is of another kind.
    TextObject* findText(const QString& name) const;
    PictureObject* findPicture(const QString& name) const;
    Band* findBand(const QString& name) const;

    // Lays the template out with the objects' current contents, replacing any pages prepared before.
    void prepare();
    const PreparedReport& preparedPages() const { return m_prepared; }

private:
    std::unique_ptr<ReportPage> m_page;
    PreparedReport m_prepared;
};

} // namespace reports
