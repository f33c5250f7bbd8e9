#pragma once
// Where prepared pages go: the preview window, the printer, a PDF file.
// print() is the one way pages reach a printer; tests replace it (and the preview) with setPrintHandler
// and setPreviewHandler to receive the prepared pages instead.

#include "reports/core/PreparedReport.h"
#include "reports/core/Report.h"

#include <QString>
#include <functional>

class QWidget;

namespace reports {

// Opens the preview window (modal, maximised, at the template's zoom) on the prepared pages and returns when
// the user closes it.
void showPreview(const Report& report, QWidget* parent = nullptr);
void showPreview(const PreparedReport& pages, QWidget* parent = nullptr);

// Prints on the default printer after the print dialog; Cancel in the dialog prints nothing. With no printer
// installed, says so and offers to save the document as a PDF file instead.
void print(const Report& report, QWidget* parent = nullptr);
void print(const PreparedReport& pages, QWidget* parent = nullptr);

// Asks where to save (save dialog) and writes the pages there as a PDF file. False when the user cancels or
// the file cannot be written (the user is told).
bool savePdf(const PreparedReport& pages, QWidget* parent = nullptr);

// The texts of the notices.
inline const QString TestoNessunaStampante = QStringLiteral("Attenzione: nessuna stampante installata nel sistema.\n"
                                                            "È possibile salvare il documento in formato PDF.\n\n"
                                                            "Salvare ora il documento in formato PDF?");
inline const QString TestoPdfNonSalvato = QStringLiteral("Impossibile salvare il documento PDF:\n");

// Tests: receive the pages instead of printing or previewing. An empty function restores the real output.
using OutputHandler = std::function<void(const PreparedReport& pages, QWidget* parent)>;
void setPrintHandler(OutputHandler handler);
void setPreviewHandler(OutputHandler handler);

} // namespace reports
