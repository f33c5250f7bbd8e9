#pragma once
// Opens a spreadsheet file the way a user's spreadsheet program does: LibreOffice Calc, headless, converts it to
// CSV, and the cells come back with their type. Exports are checked against what the real program reads, not
// against our own reader.

#include <QList>
#include <QString>

namespace LibreOffice {

struct Cella
{
    QString testo;
    // Calc holds the cell as text (not as a number, date or formula result).
    bool testuale = false;
};
using Foglio = QList<QList<Cella>>;

// The first sheet of `file` as Calc reads it, with an Italian locale and a private profile. Empty, with the
// reason in `errore`, when soffice is missing or the conversion fails. `filtroIngresso`, when given, is the import
// filter with its options ("Text - txt - csv (StarCalc):59,34,76,..." for a CSV file, as a user sets them).
Foglio Leggi(const QString& file, QString* errore, const QString& filtroIngresso = QString());

// `file` saved by Calc in another format ("xlsx:Calc MS Excel 2007 XML", "ods:calc8"), into `cartella`, as a user
// saves it from the program; the path of the new file, or empty with the reason in `errore`.
QString Converti(const QString& file, const QString& formato, const QString& cartella, QString* errore,
                 const QString& filtroIngresso = QString());

// The cells of a CSV file as RFC 4180 reads them (separator ';'); quoted cells are marked as text.
Foglio LeggiCsv(const QByteArray& csv);

} // namespace LibreOffice
