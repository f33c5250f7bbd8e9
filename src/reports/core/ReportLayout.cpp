// Report::prepare: lays the template out into finished pages.

#include "reports/core/Report.h"
#include "reports/core/ReportFonts.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"

#include <QHash>
#include <algorithm>

namespace reports {

namespace {

// Tolerance in report units for every fit and cut test, so rounding in the unit and millimetre
// conversions does not push a value just past its limit.
constexpr double Epsilon = 0.001; // units

// Prepared pages hold millimetres, so each coordinate is converted from report units on its own.
QRectF toMm(const QRectF& units)
{
    return QRectF(unitsToMm(units.x()), unitsToMm(units.y()), unitsToMm(units.width()), unitsToMm(units.height()));
}

// Greedy wrap at blanks; a word wider than the room is broken between characters.
QStringList wrapLine(const QString& line, double width, const UnitFontMetrics& metrics)
{
    // Trailing blanks are left out of the measure because every printed piece drops them anyway.
    auto fits = [&](int from, int to) {
        QString piece = line.mid(from, to - from);
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        return metrics.advance(piece) <= width + Epsilon;
    };
    // A non-positive width or a line that fits whole comes back unchanged, so an empty line still
    // yields one empty line.
    if (width <= 0 || fits(0, int(line.size())))
        return {line};

    QStringList wrapped;
    const int length = int(line.size());
    int position = 0;
    while (position < length) {
        int end = -1;
        // Grows the piece one run of blanks plus one word at a time; `end` keeps the last word
        // boundary that still fits, and the first word that overflows stops the search.
        for (int next = position; next < length;) {
            while (next < length && line[next] == QLatin1Char(' '))
                ++next;
            while (next < length && line[next] != QLatin1Char(' '))
                ++next;
            if (!fits(position, next))
                break;
            end = next;
        }
        // Not even one word fits, so characters are taken one at a time. At least one is taken
        // even when it alone overflows, so `position` always advances and the loop ends. With
        // equal-width characters, a 10-character word in room for 4 gives pieces of 4, 4 and 2.
        if (end < 0) {
            end = position + 1;
            while (end < length && fits(position, end + 1))
                ++end;
        }
        QString piece = line.mid(position, end - position);
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        wrapped.append(piece);
        position = end;
        // Blanks after a break are skipped, so the next piece starts with a word.
        while (position < length && line[position] == QLatin1Char(' '))
            ++position;
    }
    return wrapped;
}

constexpr double ShrinkStep = 0.5; // points
const QString PageNumber = QStringLiteral("[PAGE#]");
const QString TotalPages = QStringLiteral("[TOTALPAGES#]");
const QString Ellipsis = QStringLiteral("\u2026");

bool allFit(const QStringList& lines, double width, const UnitFontMetrics& metrics)
{
    return std::all_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return metrics.advance(line) <= width + Epsilon; });
}

// The longest start of the line that fits with "…" after it; the first character stays even when nothing fits,
// so that the reader sees where the value began.
QString cutWithEllipsis(const QString& line, double width, const UnitFontMetrics& metrics)
{
    if (metrics.advance(line) <= width + Epsilon)
        return line;
    // The whole line was already found too wide, so the search starts one character shorter and
    // shortens until the start plus the ellipsis fits; `keep` stops at 1.
    int keep = int(line.size()) - 1;
    while (keep > 1 && metrics.advance(line.left(keep) + Ellipsis) > width + Epsilon)
        --keep;
    QString start = line.left(std::max(keep, 1));
    // Blanks before the ellipsis go, but the first character always stays.
    while (start.size() > 1 && start.endsWith(QLatin1Char(' ')))
        start.chop(1);
    return start + Ellipsis;
}

// A text object's lines as they print, positioned relative to the object's top.
struct TextLayout
{
    QStringList lines;
    // The size actually printed, which can be below the object's own size after shrinking.
    double fontSize = 0.0;
    double lineHeight = 0.0;
    // Relative to the object's top; negative when a centred block is taller than its box.
    double firstLineTop = 0.0;

    // An index equal to `lines.size()` gives the bottom of the last line, which `findBreak` offers
    // as a cut.
    double lineTop(int index) const { return firstLineTop + index * lineHeight; }
};

// Lays one template out once: `m_y` is the next free height on the current page in units, and each
// text object's layout is computed once and reused for every row and stretch.
class Layouter
{
public:
    // Paper and margins are turned into units once; `m_bottom` is the lowest printable height and
    // `m_width` the printable width.
    explicit Layouter(const Report& report) : m_report(report), m_page(report.page()), m_date(DataInTesto(Oggi()))
    {
        const QSizeF paper = m_page.paperSize();
        m_left = mmToUnits(m_page.margins.left());
        m_top = mmToUnits(m_page.margins.top());
        m_bottom = mmToUnits(paper.height() - m_page.margins.bottom());
        m_width = mmToUnits(paper.width() - m_page.margins.left() - m_page.margins.right());
    }

    PreparedReport run()
    {
        m_result.reportName = m_report.name;
        m_result.previewOptions = m_report.previewOptions;
        m_result.printOptions = m_report.printOptions;
        newPage();
        // Every report title band comes first, then every master-data band, then every footer
        // band, each kind in the page's band order. Footers therefore follow the data in the flow
        // rather than being pinned to a page bottom. Each band is placed `rowCount` times, and a
        // count of zero places nothing.
        for (BandKind kind : {BandKind::ReportTitle, BandKind::MasterData, BandKind::Footer}) {
            for (const auto& band : m_page.bands()) {
                if (band->bandKind() != kind)
                    continue;
                for (int row = 0; row < band->rowCount; ++row)
                    placeBand(*band);
            }
        }
        // The number of pages is known only now.
        const QString total = QString::number(m_result.pages.size());
        // Only items recorded in `m_numbered` are rewritten; page indexes are 0-based, while the
        // printed number is 1-based.
        for (const auto& [page, index] : m_numbered) {
            for (QString& line : m_result.pages[page].items[index].lines)
                line.replace(PageNumber, QString::number(page + 1)).replace(TotalPages, total);
        }
        return std::move(m_result);
    }

private:
    // Page objects are placed with an unbounded stretch and `last` set, so all of them land on
    // every page. They move neither `m_y` nor `m_pageIsEmpty`, so bands still start at the top
    // margin and a page holding only page objects still counts as empty.
    void newPage()
    {
        PreparedPage page;
        page.paperSize = m_page.paperSize();
        page.orientation = m_page.orientation();
        m_result.pages.append(page);
        m_y = m_top;
        m_pageIsEmpty = true;
        // Objects placed directly on the page print on every page.
        for (const auto& object : m_page.objects())
            placeObject(*object, m_left, m_top, -1e9, 1e9, true);
    }

    PreparedPage& currentPage() { return m_result.pages.last(); }
    // Negative once a band that cannot split, taller than the page, has been printed on an empty
    // page.
    double room() const { return m_bottom - m_y; }

    void placeBand(const Band& band)
    {
        // There are three cases. A band that fits prints here. A band that cannot split moves to a
        // fresh page unless this one is still empty, where it prints past the bottom margin. A
        // band that can split is cut at points from `findBreak`.
        const double height = band.height();
        if (height <= room() + Epsilon) {
            placePart(band, 0.0, height);
            return;
        }
        if (!band.allowSplit) {
            if (!m_pageIsEmpty)
                newPage();
            placePart(band, 0.0, height);
            return;
        }
        double from = 0.0;
        // Each pass prints one stretch and opens a page. Take a 250-unit band with 100 units left
        // and 180 on a fresh page. If a text line ends at 90, the stretch 0–90 prints here; the
        // remaining 160 fit on the next page.
        while (height - from > room() + Epsilon) {
            double cut = findBreak(band, from, from + room());
            // When there is no usable cut, a used page gives way to a fresh one with more room. On
            // an empty page the band is cut hard at the page end, so progress is always made.
            if (cut <= from + Epsilon) {
                if (!m_pageIsEmpty) {
                    newPage();
                    continue;
                }
                // Not even one line fits on an empty page: cut where the page ends.
                cut = from + room();
            }
            placePart(band, from, cut);
            newPage();
            from = cut;
        }
        placePart(band, from, height);
    }

    // The lowest place at or above `limit` where the band can be cut without cutting a text line in half
    // or an object other than a text; `from` when there is none.
    double findBreak(const Band& band, double from, double limit)
    {
        // Candidate cuts are the limit, every object's top and every text line's bottom. They are
        // sorted from lowest on the page upward, so the first one accepted gives the longest
        // stretch.
        QVector<double> candidates{limit};
        for (const auto& object : band.objects()) {
            const QRectF& box = object->geometry();
            candidates.append(box.top());
            if (object->kind() == ObjectKind::Text) {
                const TextLayout& text = layoutOf(static_cast<const TextObject&>(*object));
                for (int i = 0; i < text.lines.size(); ++i)
                    candidates.append(box.top() + text.lineTop(i + 1));
            }
        }
        std::sort(candidates.begin(), candidates.end(), std::greater<double>());
        for (double cut : candidates) {
            // Only cuts in (from, limit] count; a cut at `from` would place nothing.
            if (cut > limit + Epsilon || cut <= from + Epsilon)
                continue;
            if (canCutAt(band, cut))
                return cut;
        }
        return from;
    }

    bool canCutAt(const Band& band, double cut)
    {
        for (const auto& object : band.objects()) {
            const QRectF& box = object->geometry();
            // An object that lies wholly above or below the cut, within Epsilon, does not block
            // it. A crossed non-text object always blocks it. A crossed text blocks only where one
            // of its lines straddles the cut.
            if (box.top() >= cut - Epsilon || box.bottom() <= cut + Epsilon)
                continue;
            if (object->kind() != ObjectKind::Text)
                return false;
            const TextLayout& text = layoutOf(static_cast<const TextObject&>(*object));
            for (int i = 0; i < text.lines.size(); ++i) {
                const double top = box.top() + text.lineTop(i);
                if (top < cut - Epsilon && top + text.lineHeight > cut + Epsilon)
                    return false;
            }
        }
        return true;
    }

    // Prints the stretch [from, to] of the band at the current position.
    void placePart(const Band& band, double from, double to)
    {
        // The last stretch reaches the band's bottom and also takes objects that start below the
        // band's height.
        const bool last = to >= band.height() - Epsilon;
        // Where band height 0 would lie on the sheet; for later stretches this is above the
        // current position, so objects keep their band coordinates.
        const double originY = m_y - from;
        currentPage().bands.append({band.name(), toMm(QRectF(m_left, m_y, m_width, to - from))});
        for (const auto& object : band.objects())
            placeObject(*object, m_left, originY, from, to, last);
        m_y += to - from;
        m_pageIsEmpty = false;
    }

    // Places what belongs to [from, to] (container coordinates) of one object whose container's
    // top-left corner is at (originX, originY) on the sheet. The last stretch also takes what lies below it.
    void placeObject(const ReportObject& object, double originX, double originY, double from, double to, bool last)
    {
        const QRectF box = object.geometry().translated(originX, originY);
        const double top = object.geometry().top();
        // Pictures, lines and shapes print whole in the stretch that holds their top, even past
        // `to`; only text is divided, line by line.
        const bool startsHere = top >= from - Epsilon && (top < to - Epsilon || last);
        switch (object.kind()) {
        case ObjectKind::Text:
            placeText(static_cast<const TextObject&>(object), box, originY, from, to, last);
            break;
        case ObjectKind::Picture:
            if (startsHere)
                currentPage().items.append(pictureItem(static_cast<const PictureObject&>(object), box));
            break;
        case ObjectKind::Line:
            if (startsHere)
                currentPage().items.append(lineItem(static_cast<const LineObject&>(object), box));
            break;
        case ObjectKind::Shape:
            if (startsHere)
                currentPage().items.append(shapeItem(static_cast<const ShapeObject&>(object), box));
            break;
        case ObjectKind::Band:
            break;
        }
    }

    void placeText(const TextObject& object, const QRectF& box, double originY, double from, double to, bool last)
    {
        const TextLayout& text = layoutOf(object);
        const double objectTop = object.geometry().top();
        PreparedItem item;
        item.kind = PreparedItem::Kind::Text;
        item.name = object.name();
        int firstLine = -1;
        for (int i = 0; i < text.lines.size(); ++i) {
            // A line above the box (centred text taller than its box) goes with the box's first stretch.
            const double lineTop = std::max(objectTop + text.lineTop(i), objectTop);
            // Same membership rule as `startsHere`, applied to each line.
            if (lineTop >= from - Epsilon && (lineTop < to - Epsilon || last)) {
                if (firstLine < 0)
                    firstLine = i;
                item.lines.append(text.lines[i]);
            }
        }
        // The item's box covers only the part of the object inside this stretch; on the last
        // stretch it runs to the object's bottom.
        const double pieceTop = std::max(objectTop, from);
        const double pieceBottom = last ? object.geometry().bottom() : std::min(object.geometry().bottom(), to);
        // The item is skipped when this stretch gives it neither a line nor any visible height.
        if (item.lines.isEmpty() && pieceBottom - pieceTop <= Epsilon)
            return;
        QRectF rect = box;
        rect.setTop(originY + pieceTop);
        rect.setBottom(std::max(originY + pieceBottom, rect.top()));
        item.rect = toMm(rect);
        item.lineHeight = unitsToMm(text.lineHeight);
        item.firstLineTop = unitsToMm(originY + objectTop + text.lineTop(std::max(firstLine, 0)));
        item.gapX = unitsToMm(object.gapX);
        item.fontFamily = object.fontFamily;
        item.fontSize = text.fontSize;
        item.bold = object.bold;
        item.color = object.color;
        item.fill = object.fill;
        // Vertical placement is already in `firstLineTop`, so only the horizontal alignment is
        // passed on.
        item.horizontalAlignment = object.horizontalAlignment & Qt::AlignHorizontal_Mask;
        item.wordWrap = object.wordWrap;
        currentPage().items.append(item);
        // Records the current page and the item just appended, for the page-number pass in `run`;
        // only the lines of this piece are checked.
        if (m_report.expressionsEnabled && object.expressions &&
            std::any_of(item.lines.begin(), item.lines.end(),
                        [](const QString& line) { return line.contains(PageNumber) || line.contains(TotalPages); }))
            m_numbered.append({int(m_result.pages.size()) - 1, int(currentPage().items.size()) - 1});
    }

    PreparedItem pictureItem(const PictureObject& object, const QRectF& box) const
    {
        PreparedItem item;
        item.kind = PreparedItem::Kind::Picture;
        item.name = object.name();
        item.rect = toMm(box);
        item.picture = object.picture();
        item.smoothPicture = object.smooth;
        if (!item.picture.isNull()) {
            QSizeF size = box.size();
            // With the aspect ratio kept, a 200×100 picture in a 100×100 box becomes 100×50.
            // Centring then moves it down by 25 units; without centring it sits at the top-left
            // corner.
            if (object.keepAspectRatio)
                size = QSizeF(item.picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
            QPointF corner = box.topLeft();
            if (object.centered)
                corner += QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
            item.pictureRect = toMm(QRectF(corner, size));
        }
        return item;
    }

    static PreparedItem lineItem(const LineObject& object, const QRectF& box)
    {
        PreparedItem item;
        item.kind = PreparedItem::Kind::Line;
        item.name = object.name();
        item.rect = toMm(box);
        // The line runs along the box's diagonal, from its top-left corner to its bottom-right
        // corner.
        item.line = QLineF(item.rect.topLeft(), item.rect.bottomRight());
        item.frame = true;
        item.penColor = object.color;
        item.penWidth = unitsToMm(object.penWidth);
        return item;
    }

    static PreparedItem shapeItem(const ShapeObject& object, const QRectF& box)
    {
        PreparedItem item;
        item.kind = PreparedItem::Kind::Shape;
        item.name = object.name();
        item.rect = toMm(box);
        item.fill = object.fill;
        item.frame = object.frame;
        item.penColor = object.frameColor;
        item.penWidth = unitsToMm(object.penWidth);
        return item;
    }

    // Cached by object address, so `findBreak`, `canCutAt` and `placeText` all see the same lines,
    // and repeated rows print the same text.
    const TextLayout& layoutOf(const TextObject& object)
    {
        auto found = m_layouts.find(&object);
        if (found != m_layouts.end())
            return *found;

        const bool evaluate = m_report.expressionsEnabled && object.expressions;
        // The room for text is the box width minus the horizontal gap on both sides.
        const double width = object.geometry().width() - 2 * object.gapX;
        QStringList source;
        for (QString line : object.lines()) {
            if (evaluate)
                line.replace(QLatin1String("[DATE]"), m_date);
            source.append(line);
        }
        TextLayout text;
        text.fontSize = object.fontSize;
        // Only unwrapped text with a minimum size shrinks, 0.5 point at a time, while lines still
        // overflow and the next step stays at or above the minimum. At 10 points with a minimum of
        // 8, the size can fall through 9.5, 9 and 8.5 to 8 and stops there. Lines still too wide
        // are then cut with an ellipsis.
        const bool fitting = !object.wordWrap && object.minFontSize > 0;
        // Data on a signed register must not vanish silently: a smaller font before any cut.
        if (fitting) {
            while (text.fontSize - ShrinkStep >= object.minFontSize - Epsilon &&
                   !allFit(source, width, UnitFontMetrics(reportFont(object.fontFamily, text.fontSize, object.bold))))
                text.fontSize -= ShrinkStep;
        }
        const UnitFontMetrics metrics(reportFont(object.fontFamily, text.fontSize, object.bold));
        // A line height set on the object overrides the font's line spacing.
        text.lineHeight = object.lineHeight > 0 ? object.lineHeight : metrics.lineSpacing();
        for (const QString& line : source) {
            if (object.wordWrap)
                text.lines += wrapLine(line, width, metrics);
            else if (fitting)
                text.lines.append(cutWithEllipsis(line, width, metrics));
            else
                text.lines.append(line);
        }
        // Centring splits the slack evenly and ignores `gapY`. With a 50-unit box and three
        // 20-unit lines, the block is 60 and the first line starts at -5. Bottom alignment leaves
        // `gapY` below the block; any other alignment starts `gapY` below the top.
        const double block = text.lines.size() * text.lineHeight;
        const double height = object.geometry().height();
        if (object.verticalAlignment & Qt::AlignVCenter)
            text.firstLineTop = (height - block) / 2;
        else if (object.verticalAlignment & Qt::AlignBottom)
            text.firstLineTop = height - object.gapY - block;
        else
            text.firstLineTop = object.gapY;
        return *m_layouts.insert(&object, text);
    }

    const Report& m_report;
    const ReportPage& m_page;
    const QString m_date; // what "[DATE]" prints: the program's today, which tests fix
    // Printable area in report units, fixed for the whole run.
    double m_left = 0, m_top = 0, m_bottom = 0, m_width = 0;
    double m_y = 0;
    // True until a band stretch is placed on the current page.
    bool m_pageIsEmpty = true;
    QHash<const TextObject*, TextLayout> m_layouts;
    QVector<QPair<int, int>> m_numbered; // (page, item) of the texts that print page numbers
    PreparedReport m_result;
};

} // namespace

// Replaces the previous prepared report with a fresh layout of the current template.
void Report::prepare()
{
    m_prepared = Layouter(*this).run();
}

} // namespace reports
