#pragma once
// Per-template settings of the preview window and of printing.

#include <QFlags>

namespace reports {

// Buttons of the preview window's toolbar.
enum class PreviewButton
{
    Print = 0x01,
    SavePdf = 0x02,
    Zoom = 0x04, // zoom in, zoom out, whole page
    FullScreen = 0x08,
    Thumbnails = 0x10, // the page list
    Close = 0x20,
};
Q_DECLARE_FLAGS(PreviewButtons, PreviewButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PreviewButtons)

struct PreviewOptions
{
    bool maximized = true;
    int zoomPercent = 100;
    PreviewButtons buttons = PreviewButton::Print | PreviewButton::SavePdf | PreviewButton::Zoom |
                             PreviewButton::FullScreen | PreviewButton::Thumbnails | PreviewButton::Close;
};

struct PrintOptions
{
    // The print dialog (printer, copies, pages) comes before printing; Cancel prints nothing.
    bool showDialog = true;
};

} // namespace reports
