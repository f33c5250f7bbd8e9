#pragma once
// Soci.xlsx, written with libxlsxwriter in its constant-memory mode (row by row, never the whole sheet in memory):
// sheet "Riepilogo Soci", bold heading row kept in view with an autofilter over the table, the widths of
// Soci.xls, dates and the fee as values (dd/mm/yyyy, euro with two decimals), every other cell as text.

#include "EsportaSoci.h"

#include <QString>

class ModelloGrigliaSoci;

// False, with the old file untouched and no temporary file left, when anything fails or `avanzamento` says stop.
bool ScriviFoglioXlsx(const QString& percorso, const ModelloGrigliaSoci& griglia, const Avanzamento& avanzamento = {});

// A width in pixels (as Soci.xls gives them) in the character widths of the sheet's default font.
double LarghezzaCaratteri(int pixel);
