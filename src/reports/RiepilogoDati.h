#pragma once
// The list report ("Riepilogo dati") that the list windows print: a grey title bar, the lines of the list in a
// fixed-pitch font so that their columns stay aligned, and a grey footer with the date of printing.

#include "reports/core/Report.h"

#include <QString>
#include <QStringList>

class QWidget;

// Report units taken by each line of the list, and the space left below the last one.
inline constexpr double AltezzaRigaRiepilogo = 12.822;
inline constexpr double SpazioSottoRiepilogo = 10.0;

// A fresh copy of the template: each list window keeps its own.
reports::Report CreaRiepilogoDati();

// Prints the list: the title in the title bar, every line as shown in the list (same order, unchanged, also
// when blank), the band sized to the lines so that it continues over as many pages as needed; then prepares
// the report and prints it (print dialog first). Earlier contents of the template are replaced.
void StampaElenco(reports::Report& frxReport, const QStringList& righe, const QString& titolo,
                  QWidget* parent = nullptr);
