#pragma once
// Soci.xls: the grid as an HTML table with the spreadsheet's XML header, which spreadsheet programs open
// as a worksheet named "Riepilogo Soci". One line of Windows-1252 text, no line break at the end. The data
// cells are marked as text, so that the spreadsheet shows each exactly as the card holds it.

#include <QString>
#include <functional>

class ModelloGrigliaSoci;

// Writes the file: header, the heading row, one row per grid row (its exported cells, trimmed) and trailer,
// piece by piece in chunks, never the whole file in memory. False when anything fails: the old file, if any,
// stays as it was and no temporary file is left. `avanzamento`, when given, hears every so many rows how many are
// written; its false stops the writing, with the same outcome as a failure.
bool ScriviFoglioSoci(const QString& percorso, const ModelloGrigliaSoci& griglia,
                      const std::function<bool(int righe)>& avanzamento = {});

// "&", "<" and ">" as entities, so that a spreadsheet shows the text of a cell as it was typed; control
// characters, which the markup does not allow, as blanks.
QString TestoCella(const QString& testo);
