#pragma once
// The preview window: the prepared pages one under the other, with a toolbar to print, save as PDF, zoom,
// go full screen, show the page list and close. Which toolbar buttons show is the template's choice.

#include "reports/core/PreparedReport.h"

#include <QDialog>
#include <QHash>
#include <QImage>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QToolBar;

namespace reports {

// The pages at one zoom factor (1.0: one report unit per screen pixel).
class PageView : public QWidget
{
    Q_OBJECT
public:
    PageView(const PreparedReport& pages, QWidget* parent);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Top of the page (0-based) in the view, in pixels.
    int pageTop(int index) const;
    // The page shown at this height of the view.
    int pageAt(int y) const;
    // Zoom at which a whole page fits in the given size.
    double wholePageZoom(const QSize& room) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pageSize(int index) const;
    const PreparedReport& m_pages;
    double m_zoom = 1.0;
    QHash<int, QImage> m_images; // pictures of the pages already drawn at the current zoom
};

class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(const PreparedReport& pages, QWidget* parent = nullptr);

    double zoom() const;
    void setZoom(double zoom);

private:
    QAction* addAction(const QString& name, const QString& text, const QString& tip, bool shown);
    void zoomBy(double factor);
    void toggleFullScreen(bool on);
    void showThumbnails(bool on);
    void thumbnailClicked(QListWidgetItem* item);
    void updatePageLabel();

    PreparedReport m_pages;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QListWidget* m_thumbnails = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QLabel* m_pageLabel = nullptr;
    QToolBar* m_toolBar = nullptr;
    Qt::WindowStates m_stateBeforeFullScreen;
};

} // namespace reports
