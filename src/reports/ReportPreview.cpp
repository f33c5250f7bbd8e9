/*
 * Shows prepared pages in a modal dialog. It holds a toolbar built from the template's preview
 * buttons, a PageView inside a scroll area, and a hidden thumbnail list beside it in a splitter.
 * PageView stacks the pages vertically with Gap pixels around them and sizes each from its paper
 * millimetres at 96 dpi times the zoom. It keeps each rendered page image until the zoom changes.
 * ReportPreview moves the zoom and scroll position through PageView's pageTop and pageAt, and
 * refreshes the zoom and page labels after each change.
 */
#include "reports/ReportPreview.h"

#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int Gap = 16;            // pixels around and between pages
// At zoom 1 a millimetre is 96 / 25.4, about 3.78 pixels, so a 297 mm wide sheet becomes 1123
// pixels.
constexpr double ScreenDpi = 96.0; // zoom 1.0: one report unit per pixel
// At 14 dpi a 297 x 210 mm page gives a thumbnail of about 164 x 116 pixels.
constexpr double ThumbnailDpi = 14.0;
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 8.0;
// Each zoom step multiplies by 1.25: 100 % becomes 125 %, then 156 %, within the limits of 10 %
// and 800 %.
constexpr double ZoomStep = 1.25;

} // namespace

PageView::PageView(const PreparedReport& pages, QWidget* parent) : QWidget(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("pageView"));
    // The grey window colour fills the area around and between the pages.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(palette);
}

QSize PageView::pageSize(int index) const
{
    // The page's size in whole pixels at the current zoom; `index` must be a valid page.
    const QSizeF paper = m_pages.pages[index].paperSize * (ScreenDpi * m_zoom / 25.4);
    return QSize(qRound(paper.width()), qRound(paper.height()));
}

void PageView::setZoom(double zoom)
{
    // The value is clamped first, so setZoom(20) gives 8. An unchanged zoom returns here and keeps
    // the cached images and the size.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    // The cached images are at the old resolution, so they are dropped. The resize to sizeHint
    // lets the scroll area see the new extent.
    m_images.clear();
    resize(sizeHint());
    updateGeometry();
    update();
}

int PageView::pageTop(int index) const
{
    // Page i's top is Gap plus, for each earlier page, its height plus Gap. For example, two pages
    // 794 pixels high give tops of 16 and 826.
    int top = Gap;
    for (int i = 0; i < index; ++i)
        top += pageSize(i).height() + Gap;
    return top;
}

int PageView::pageAt(int y) const
{
    for (int i = 0; i < m_pages.pages.size(); ++i) {
        // A y belongs to page i down to half the gap below it. A y past every page gives the last
        // page, and 0 when there are no pages.
        if (y < pageTop(i) + pageSize(i).height() + Gap / 2)
            return i;
    }
    return std::max(int(m_pages.pages.size()) - 1, 0);
}

double PageView::wholePageZoom(const QSize& room) const
{
    if (m_pages.pages.isEmpty())
        return 1.0;
    // Fits the first page's width and height, without gaps, into the room. For example, with a
    // 1200 x 900 viewport and a 297 x 210 mm page, the result is min(1168 / 1122.5, 868 / 793.7),
    // about 1.04.
    const QSizeF paper = m_pages.pages.first().paperSize * (ScreenDpi / 25.4);
    return std::min((room.width() - 2 * Gap) / paper.width(), (room.height() - 2 * Gap) / paper.height());
}

QSize PageView::sizeHint() const
{
    // The width is the widest page plus a gap on each side; the height is pageTop past the last
    // page, which leaves one Gap under it.
    int width = 0;
    for (int i = 0; i < m_pages.pages.size(); ++i)
        width = std::max(width, pageSize(i).width());
    return QSize(width + 2 * Gap, pageTop(int(m_pages.pages.size())));
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Pages are rendered at the device pixel ratio and tagged with it, so they stay sharp on
    // high-density screens and are drawn at their logical size.
    const qreal ratio = devicePixelRatioF();
    for (int i = 0; i < m_pages.pages.size(); ++i) {
        const QSize size = pageSize(i);
        // Each page is centred across the widget's width.
        const QRect place((width() - size.width()) / 2, pageTop(i), size.width(), size.height());
        // Only pages that meet the exposed rectangle are rendered, so images are made as pages
        // scroll into view.
        if (!place.intersects(event->rect()))
            continue;
        auto image = m_images.find(i);
        if (image == m_images.end()) {
            QImage drawn = pageImage(m_pages.pages[i], ScreenDpi * m_zoom * ratio);
            drawn.setDevicePixelRatio(ratio);
            image = m_images.insert(i, drawn);
        }
        // The dark shadow is filled 3 pixels down and right before the page is drawn, so only its
        // right and bottom edges show.
        painter.fillRect(place.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.drawImage(place, *image);
    }
}

ReportPreview::ReportPreview(const PreparedReport& pages, QWidget* parent) : QDialog(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa") +
                   (m_pages.reportName.isEmpty() ? QString() : QStringLiteral(" - ") + m_pages.reportName));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setModal(true);

    // The template's buttons decide which actions are shown; addAction also disables the hidden
    // ones.
    const PreviewButtons buttons = m_pages.previewOptions.buttons;
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    QAction* print = addAction(QStringLiteral("actionPrint"), QStringLiteral("Stampa"),
                               QStringLiteral("Stampa il documento"), buttons & PreviewButton::Print);
    print->setShortcut(QKeySequence::Print);
    // Printing from the preview goes through reports::print, so a handler set with setPrintHandler
    // receives these pages too.
    connect(print, &QAction::triggered, this, [this] { reports::print(m_pages, this); });

    QAction* pdf = addAction(QStringLiteral("actionSavePdf"), QStringLiteral("Salva PDF"),
                             QStringLiteral("Salva il documento in un file PDF"), buttons & PreviewButton::SavePdf);
    connect(pdf, &QAction::triggered, this, [this] { savePdf(m_pages, this); });

    const bool zoomShown = bool(buttons & PreviewButton::Zoom);
    QAction* zoomIn = addAction(QStringLiteral("actionZoomIn"), QStringLiteral("Ingrandisci"),
                                QStringLiteral("Aumenta lo zoom"), zoomShown);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomIn, &QAction::triggered, this, [this] { zoomBy(ZoomStep); });
    QAction* zoomOut = addAction(QStringLiteral("actionZoomOut"), QStringLiteral("Riduci"),
                                 QStringLiteral("Riduce lo zoom"), zoomShown);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, [this] { zoomBy(1.0 / ZoomStep); });
    QAction* whole = addAction(QStringLiteral("actionWholePage"), QStringLiteral("Pagina intera"),
                               QStringLiteral("Mostra una pagina intera"), zoomShown);
    // Fits the page to the scroll area's viewport, not to the whole window.
    connect(whole, &QAction::triggered, this, [this] { setZoom(m_view->wholePageZoom(m_scroll->viewport()->size())); });
    QAction* actual = addAction(QStringLiteral("actionActualSize"), QStringLiteral("Dimensioni reali"),
                                QStringLiteral("Mostra il documento a grandezza reale"), zoomShown);
    connect(actual, &QAction::triggered, this, [this] { setZoom(1.0); });
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    m_zoomLabel->setMinimumWidth(50);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    // The zoom label shows and hides together with the zoom buttons.
    m_toolBar->addWidget(m_zoomLabel)->setVisible(zoomShown);

    QAction* fullScreen =
        addAction(QStringLiteral("actionFullScreen"), QStringLiteral("Schermo intero"),
                  QStringLiteral("Mostra l'anteprima a tutto schermo"), buttons & PreviewButton::FullScreen);
    fullScreen->setCheckable(true);
    connect(fullScreen, &QAction::toggled, this, &ReportPreview::toggleFullScreen);

    QAction* thumbnails =
        addAction(QStringLiteral("actionThumbnails"), QStringLiteral("Miniature"),
                  QStringLiteral("Mostra l'elenco delle pagine"), buttons & PreviewButton::Thumbnails);
    thumbnails->setCheckable(true);
    connect(thumbnails, &QAction::toggled, this, &ReportPreview::showThumbnails);

    QAction* close = addAction(QStringLiteral("actionClose"), QStringLiteral("Chiudi"),
                               QStringLiteral("Chiude l'anteprima"), buttons & PreviewButton::Close);
    connect(close, &QAction::triggered, this, &QDialog::accept);

    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addWidget(m_pageLabel);

    m_view = new PageView(m_pages, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::updatePageLabel);

    m_thumbnails = new QListWidget(this);
    m_thumbnails->setObjectName(QStringLiteral("thumbnailList"));
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setFlow(QListView::TopToBottom);
    m_thumbnails->setMovement(QListView::Static);
    m_thumbnails->setWrapping(false);
    m_thumbnails->setSpacing(8);
    m_thumbnails->setVisible(false);
    QSize iconSize;
    // Thumbnails for every page are rendered once, here. The icon size grows to the largest one,
    // so pages of different sizes all fit.
    for (int i = 0; i < m_pages.pages.size(); ++i) {
        const QImage small = pageImage(m_pages.pages[i], ThumbnailDpi);
        iconSize = iconSize.expandedTo(small.size());
        m_thumbnails->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(small)), QString::number(i + 1)));
    }
    m_thumbnails->setIconSize(iconSize);
    // The list is fixed at 48 pixels wider than the largest icon.
    m_thumbnails->setFixedWidth(iconSize.width() + 48);
    connect(m_thumbnails, &QListWidget::itemClicked, this, &ReportPreview::thumbnailClicked);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_thumbnails);
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(splitter, 1);

    // The view is sized before setZoom, because setZoom returns without resizing when the zoom
    // does not change.
    m_view->resize(m_view->sizeHint());
    // A zoomPercent of 100 gives zoom 1.0, one millimetre at 96 dpi.
    setZoom(m_pages.previewOptions.zoomPercent / 100.0);
    // The window's size when it is not maximised.
    resize(1000, 700);
    if (m_pages.previewOptions.maximized) {
        // Without a window manager the maximised state is not honoured: cover the screen ourselves.
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(screen->availableGeometry());
        // The maximised state is set as well, for a window manager that honours it.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

QAction* ReportPreview::addAction(const QString& name, const QString& text, const QString& tip, bool shown)
{
    QAction* action = m_toolBar->addAction(text);
    action->setObjectName(name);
    action->setToolTip(tip);
    action->setVisible(shown);
    // Shortcuts of hidden buttons stay off as well.
    action->setEnabled(shown);
    return action;
}

double ReportPreview::zoom() const
{
    return m_view->zoom();
}

void ReportPreview::setZoom(double zoom)
{
    m_view->setZoom(zoom);
    // The label shows the zoom after clamping; for example, 1.25 cubed is about 1.953, shown as
    // "195%".
    m_zoomLabel->setText(QString::number(qRound(m_view->zoom() * 100)) + QLatin1Char('%'));
    updatePageLabel();
}

void ReportPreview::zoomBy(double factor)
{
    // Keep the page on screen where it was.
    const int page = m_view->pageAt(m_scroll->verticalScrollBar()->value());
    setZoom(m_view->zoom() * factor);
    m_scroll->verticalScrollBar()->setValue(m_view->pageTop(page) - 16);
}

void ReportPreview::toggleFullScreen(bool on)
{
    if (on) {
        // The earlier state, maximised for example, is stored so that leaving full screen restores
        // it.
        m_stateBeforeFullScreen = windowState();
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(m_stateBeforeFullScreen);
    }
}

void ReportPreview::showThumbnails(bool on)
{
    m_thumbnails->setVisible(on);
}

void ReportPreview::thumbnailClicked(QListWidgetItem* item)
{
    // The row is the page index, because items were added in page order.
    const int page = m_thumbnails->row(item);
    m_scroll->verticalScrollBar()->setValue(m_view->pageTop(page) - 16);
}

void ReportPreview::updatePageLabel()
{
    const int count = int(m_pages.pages.size());
    // The number shown is 1-based, and "Pagina 0 di 0" appears when there are no pages.
    const int page = count == 0 ? 0 : m_view->pageAt(m_scroll->verticalScrollBar()->value()) + 1;
    m_pageLabel->setText(QStringLiteral("Pagina %1 di %2 ").arg(page).arg(count));
}

} // namespace reports
