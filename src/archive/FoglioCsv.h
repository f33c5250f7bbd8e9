#pragma once
// Soci.csv as spreadsheets in Italy read it: UTF-8 with a byte order mark, ";" between cells, CRLF line ends.
// Every text is quoted (RFC 4180, quotes doubled), dates and amounts are not: with "quoted field as text" a
// spreadsheet keeps "007" and "00184" as written and still reads dates and fees as values.
//
// A text that starts with "=", "+", "-", "@", a tab or a carriage return gets an apostrophe in front, inside the
// quotes: spreadsheet programs run such a cell as a formula (CSV injection) even when it is quoted, and no import
// option strips the apostrophe, whereas a leading blank or tab is lost to "trim spaces". The apostrophe stays
// visible in the cell: the text is the card's text behind one harmless character.

#include "EsportaSoci.h"

#include <QByteArray>
#include <QString>

class ModelloGrigliaSoci;

// Streams the file through the checked writer. False, with the old file untouched and no temporary file left,
// when anything fails or `avanzamento` says stop.
bool ScriviFoglioCsv(const QString& percorso, const ModelloGrigliaSoci& griglia, const Avanzamento& avanzamento = {});

// One text cell as the file holds it, quotes included.
QByteArray CampoTestoCsv(const QString& testo);
// The same appended to a line.
void AccodaTestoCsv(QByteArray& riga, const QString& testo);
