/*
 * Sends prepared pages to a preview window, a printer or a PDF file. Two process-wide handlers,
 * when set, take the pages instead. They live in function-local statics, created on first use and
 * empty until set. printOnPrinter is the real print path, and it offers savePdf when the system
 * lists no printer.
 */
#include "reports/ReportOutput.h"

#include "app/Dialoghi.h"
#include "app/Messaggi.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace reports {

namespace {

// Empty until setPrintHandler stores a function; an empty function means the real output is used.
OutputHandler& printHandler()
{
    static OutputHandler handler;
    return handler;
}

OutputHandler& previewHandler()
{
    static OutputHandler handler;
    return handler;
}

void printOnPrinter(const PreparedReport& pages, QWidget* parent)
{
    // Zero pages prints nothing and shows neither a dialog nor a message.
    if (pages.pages.isEmpty())
        return;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty()) {
        if (Messaggi::Domanda(parent, TestoNessunaStampante))
            savePdf(pages, parent);
        return;
    }
    // Uses the default printer, or the first one listed when no default is set.
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        target = printers.first();
    QPrinter printer(target, QPrinter::HighResolution);
    // Full-page mode counts positions from the paper's corner rather than from the printable area,
    // which matches templates with no margins.
    printer.setFullPage(true);
    printer.setDocName(pages.reportName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The first page's orientation is used for the whole job.
    printer.setPageOrientation(pages.pages.first().orientation);
    int first = 1;
    int last = int(pages.pages.size());
    if (pages.printOptions.showDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, last);
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                          QAbstractPrintDialog::PrintShowPageSize);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The range replaces 1..count only when the user picked one. For example, pages 2 to 3 of
        // 5 reach renderPages as first 2 and last 3.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = printer.fromPage();
            last = printer.toPage();
        }
    }
    renderPages(printer, pages, first, last);
}

} // namespace

void showPreview(const Report& report, QWidget* parent)
{
    showPreview(report.preparedPages(), parent);
}

void showPreview(const PreparedReport& pages, QWidget* parent)
{
    // A copy, as in print, so the call does not depend on the slot while the handler runs.
    const OutputHandler handler = previewHandler();
    if (handler) {
        handler(pages, parent);
        return;
    }
    ReportPreview preview(pages, parent);
    preview.exec();
}

void print(const Report& report, QWidget* parent)
{
    print(report.preparedPages(), parent);
}

void print(const PreparedReport& pages, QWidget* parent)
{
    // A copy: the handler may be replaced while it runs.
    const OutputHandler handler = printHandler();
    if (handler)
        handler(pages, parent);
    else
        printOnPrinter(pages, parent);
}

bool savePdf(const PreparedReport& pages, QWidget* parent)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty report name suggests "Documento.pdf"; the dialog returns an empty path on cancel.
    const QString name =
        (pages.reportName.isEmpty() ? QStringLiteral("Documento") : pages.reportName) + QStringLiteral(".pdf");
    const QString path = Dialoghi::SalvaFile(parent, QStringLiteral("Salva PDF"), folder,
                                             QStringLiteral("Documento PDF (*.pdf)"), name, QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    if (!writePdf(path, pages)) {
        Messaggi::Errore(parent, TestoPdfNonSalvato + path);
        return false;
    }
    return true;
}

void setPrintHandler(OutputHandler handler)
{
    printHandler() = std::move(handler);
}

void setPreviewHandler(OutputHandler handler)
{
    previewHandler() = std::move(handler);
}

} // namespace reports
