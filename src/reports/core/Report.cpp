/*
 * Builds and searches the report template. Containers own their objects through unique pointers
 * and hand back references to the ones just added. Report looks a name up first among the page's
 * own objects, then band by band. The typed lookups check the object's kind before casting, and a
 * prepared page collects its items by name.
 */
#include "reports/core/Report.h"

#include <QRegularExpression>

namespace reports {

void TextObject::setText(const QString& text)
{
    // "\r\n" is tried first so that a Windows line end makes one break, not an extra empty line:
    // "a\r\nb\rc" gives three lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // An empty text keeps no lines at all rather than one empty line.
    m_lines = text.isEmpty() ? QStringList() : text.split(lineBreak);
}

template <class T> T& ObjectContainer::add(const QString& name, const QRectF& geometry)
{
    auto object = std::make_unique<T>(name, geometry);
    // The reference is taken before the pointer moves into the vector. The object lives on the
    // heap, so references handed out stay valid while the vector grows.
    T& added = *object;
    m_objects.push_back(std::move(object));
    return added;
}

TextObject& ObjectContainer::addText(const QString& name, const QRectF& geometry)
{
    return add<TextObject>(name, geometry);
}

PictureObject& ObjectContainer::addPicture(const QString& name, const QRectF& geometry)
{
    return add<PictureObject>(name, geometry);
}

LineObject& ObjectContainer::addLine(const QString& name, const QRectF& geometry)
{
    return add<LineObject>(name, geometry);
}

ShapeObject& ObjectContainer::addShape(const QString& name, const QRectF& geometry)
{
    return add<ShapeObject>(name, geometry);
}

ReportObject* ObjectContainer::findObject(const QString& name) const
{
    for (const auto& object : m_objects) {
        // An empty name never matches. With duplicate names, the first object added wins.
        if (!name.isEmpty() && object->name() == name)
            return object.get();
    }
    return nullptr;
}

QSizeF ReportPage::paperSize() const
{
    const QSizeF a4(210.0, 297.0);
    // A4 in millimetres; landscape turns it into 297 × 210.
    return m_orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

Band& ReportPage::addBand(BandKind kind, const QString& name, double height)
{
    m_bands.push_back(std::make_unique<Band>(kind, name, height));
    return *m_bands.back();
}

Report::Report(const QString& reportName, const QString& pageName)
    : name(reportName), m_page(std::make_unique<ReportPage>(pageName))
{
}

ReportObject* Report::findObject(const QString& objectName) const
{
    if (ReportObject* object = m_page->findObject(objectName))
        return object;
    // Bands are searched in the order they were added, each band's own name before its objects.
    for (const auto& band : m_page->bands()) {
        if (band->name() == objectName)
            return band.get();
        if (ReportObject* object = band->findObject(objectName))
            return object;
    }
    return nullptr;
}

TextObject* Report::findText(const QString& objectName) const
{
    ReportObject* object = findObject(objectName);
    return object && object->kind() == ObjectKind::Text ? static_cast<TextObject*>(object) : nullptr;
}

PictureObject* Report::findPicture(const QString& objectName) const
{
    ReportObject* object = findObject(objectName);
    return object && object->kind() == ObjectKind::Picture ? static_cast<PictureObject*>(object) : nullptr;
}

Band* Report::findBand(const QString& objectName) const
{
    ReportObject* object = findObject(objectName);
    return object && object->kind() == ObjectKind::Band ? static_cast<Band*>(object) : nullptr;
}

QVector<const PreparedItem*> PreparedPage::itemsNamed(const QString& itemName) const
{
    QVector<const PreparedItem*> found;
    for (const PreparedItem& item : items) {
        // Pointers into items stay valid only while that vector is left unchanged.
        if (item.name == itemName)
            found.append(&item);
    }
    return found;
}

} // namespace reports
