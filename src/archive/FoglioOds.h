#pragma once
// Soci.ods, an OpenDocument spreadsheet: sheet "Riepilogo Soci", bold heading row kept in view with an autofilter
// over the table, the widths of Soci.xls, dates (dd/mm/yyyy) and the fee (euro, two decimals) as values, every
// other cell as text. content.xml is streamed to a temporary file and zipped from there, so that the rows are
// never all in memory.

#include "EsportaSoci.h"

#include <QString>

class ModelloGrigliaSoci;

// False, with the old file untouched and no temporary file left, when anything fails or `avanzamento` says stop.
bool ScriviFoglioOds(const QString& percorso, const ModelloGrigliaSoci& griglia, const Avanzamento& avanzamento = {});
