#pragma once
// The first sheet of a spreadsheet file as rows of texts, for the import of members: CSV (separator, encoding and
// quoting found out), Excel .xlsx and OpenDocument .ods (read with libzip and QXmlStreamReader), and the HTML
// table the program itself writes as Soci.xls. Every cell comes as the text a user sees in an Italian spreadsheet:
// a number with a decimal comma and no thousands points, a date as dd/mm/yyyy, a boolean as VERO or FALSO.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class FormatoFoglio
{
    Csv,
    Xlsx,
    Ods,
    Html, // Soci.xls, an HTML table
    Xls,  // a binary Excel 97-2003 workbook: not read
};

// Told from the first bytes and, for a zip package, from its entries; anything that is no other format is CSV.
FormatoFoglio RiconosciFoglio(const QByteArray& contenuto);

// Hears every row in order, its cells from the first column on (an empty cell between two full ones is an empty
// text); rows that hold nothing may come or not. False stops the reading.
using VisitaRiga = std::function<bool(const QStringList& celle)>;

// Reads the sheet; an empty text when it was read to the end (or the visitor stopped), otherwise what is wrong
// with the file, in Italian, for the user.
QString LeggiFoglio(const QByteArray& contenuto, const VisitaRiga& visita);
// The same for a file on disk, read sequentially in one go.
QString LeggiFileFoglio(const QString& percorso, const VisitaRiga& visita);

// CSV: UTF-8 with or without byte order mark, UTF-16 with its mark, otherwise Windows-1252; the separator found in
// the first line (";", tab or ","); RFC 4180 quoting, with separators, doubled quotes and line breaks inside quotes;
// CR LF, LF or CR line ends. A quoted text that starts with an apostrophe followed by "=", "+", "-", "@", a tab or
// a carriage return loses the apostrophe: that is how Soci.csv keeps such a text from being run as a formula.
QString TestoCsv(const QByteArray& contenuto);
QChar SeparatoreCsv(const QString& testo);
void LeggiCsv(const QByteArray& contenuto, const VisitaRiga& visita);

// A spreadsheet's day number (1900 system as Excel and Calc count it, or the 1904 system) as a date; nothing for a
// number out of the years 1900 to 9999.
std::optional<QDate> DataDaSeriale(double seriale, bool sistema1904 = false);
// A number as the cell shows it in Italian: 12.5 -> "12,5", 612345 -> "612345", no exponent below 10^15.
QString NumeroInCella(double valore);
