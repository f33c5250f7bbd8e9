// The spreadsheets read for the import: CSV in its dialects, encodings, quoting and line ends; .xlsx written by
// libxlsxwriter (inline and shared strings, numbers, booleans, dates); .xlsx and .ods saved by LibreOffice Calc;
// the HTML table of Soci.xls; damaged and unsupported files.

#include "LibreOffice.h"
#include "storage/LetturaFogli.h"

#include <QTemporaryDir>
#include <QtTest>
#include <xlsxwriter.h>

using Righe = QList<QStringList>;

namespace {

// Collects the rows in the order LeggiFoglio hands them to the callback, which appends each row
// and returns true for every one. The error text is passed out only when errore is non-null. Rows
// already read are returned even when there is an error, so tests compare both.
Righe Leggi(const QByteArray& contenuto, QString* errore = nullptr)
{
    Righe righe;
    const QString e = LeggiFoglio(contenuto, [&righe](const QStringList& celle) {
        righe.append(celle);
        return true;
    });
    if (errore)
        *errore = e;
    return righe;
}

// A file that cannot be opened becomes an empty array. LeggiFoglio reads that as no rows and no
// error (see the "empty file" row), so a missing file shows up only as a wrong row comparison.
QByteArray LeggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each _data slot declares columns and rows, and QtTest runs the slot of the same name once per
// row, with QFETCH reading that row's values.
class TestLetturaFogli : public QObject
{
    Q_OBJECT
private slots:
    void csv_data();
    void csv();
    void altriFile_data();
    void altriFile();
    void xlsxDiLibxlsxwriter_data();
    void xlsxDiLibxlsxwriter();
    void salvatiDaCalc_data();
    void salvatiDaCalc();
    void seriali_data();
    void seriali();
};

void TestLetturaFogli::csv_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<Righe>("righe");

    // These four rows give the same cells with different separators, encodings and line ends, so
    // the reader must detect all three from the bytes alone.
    const Righe nomeCitta = {{"Nome", "Città"}, {"Rossi", "Forlì"}};
    QTest::newRow("';', UTF-8 with BOM, CR LF")
        << QByteArray("\xEF\xBB\xBFNome;Citt\xC3\xA0\r\nRossi;Forl\xC3\xAC\r\n") << nomeCitta;
    QTest::newRow("',', UTF-8 without BOM, LF") << QByteArray("Nome,Citt\xC3\xA0\nRossi,Forl\xC3\xAC\n") << nomeCitta;
    QTest::newRow("tab, Windows-1252, CR") << QByteArray("Nome\tCitt\xE0\rRossi\tForl\xEC\r") << nomeCitta;
    // The bytes are the string's own UTF-16 code units, two per character, in the machine's byte
    // order. The leading U+FEFF becomes the byte-order mark.
    QString utf16 = QStringLiteral("\uFEFFNome\tCittà\r\nRossi\tForlì\r\n");
    QTest::newRow("tab, UTF-16 with BOM")
        << QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2) << nomeCitta;
    // Byte 0x80 must come out as the euro sign, so non-UTF-8 text is read as Windows-1252; in
    // plain Latin-1 that byte is a control character.
    QTest::newRow("Windows-1252 euro") << QByteArray("Quota;Note\n\x80 12;caff\xE8\n")
                                       << Righe{{"Quota", "Note"}, {"€ 12", "caffè"}};
    // A doubled quote inside a quoted field becomes one quote. The CR LF inside the last quoted
    // field stays in the cell instead of ending the row.
    QTest::newRow("quotes hold separators, quotes and line breaks")
        << QByteArray("a;b\r\n\"x;y\";\"il \"\"capo\"\"\"\r\n\"riga1\r\nriga2\";z\r\n")
        << Righe{{"a", "b"}, {"x;y", "il \"capo\""}, {"riga1\r\nriga2", "z"}};
    // The expected split on ';' shows that a comma inside quotes is not counted when the separator
    // is chosen.
    QTest::newRow("a comma inside quotes does not choose the separator")
        << QByteArray("\"Rossi, Mario\";Roma\n") << Righe{{"Rossi, Mario", "Roma"}};
    QTest::newRow("empty cells, no line end at the end")
        << QByteArray("a;b;c\n1;;3") << Righe{{"a", "b", "c"}, {"1", "", "3"}};
    // A trailing separator adds a final empty cell. In the next row a blank line in the middle
    // gives a row with one empty cell, but the final line end adds no extra row.
    QTest::newRow("separator at the very end") << QByteArray("a;b;") << Righe{{"a", "b", ""}};
    QTest::newRow("empty line between") << QByteArray("a\n\nb\n") << Righe{{"a"}, {""}, {"b"}};
    // Only a quoted cell that starts with an apostrophe before '=' or '-' loses the apostrophe.
    // The apostrophe stays before plain text and on the unquoted "'=x".
    QTest::newRow("Soci.csv's formula guard is dropped, other apostrophes kept")
        << QByteArray("a\n\"'=SOMMA(A1)\"\n\"'-5\"\n\"'ciao\"\n'=x\n")
        << Righe{{"a"}, {"=SOMMA(A1)"}, {"-5"}, {"'ciao"}, {"'=x"}};
    // A quote that is never closed runs to the end of the data, line break included. csv() also
    // requires an empty error for this row.
    QTest::newRow("unclosed quote takes the rest") << QByteArray("a;\"b\nc") << Righe{{"a", "b\nc"}};
}

void TestLetturaFogli::csv()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(Righe, righe);
    QString errore;
    QCOMPARE(Leggi(contenuto, &errore), righe);
    // Every CSV row, including the malformed last one, must read without error text.
    QVERIFY(errore.isEmpty());
}

void TestLetturaFogli::altriFile_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<Righe>("righe");
    QTest::addColumn<QString>("errore"); // a part of it

    // The meta tag declares windows-1252, so byte 0xE0 becomes à. Entities are decoded, repeated
    // spaces inside a cell are kept, "00184" keeps its leading zeros, an empty td gives an empty
    // cell, and the conditional comment in the head adds no row.
    QTest::newRow("Soci.xls, Windows-1252 and entities")
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                      "<!--[if gte mso 9]><xml><x:Name>Riepilogo Soci</x:Name></xml><![endif]--></head><body>"
                      "<table x:str><tr><td style=\"a\" width=250>Cognome e nome</td><td>CAP</td></tr>"
                      "<tr><td sdnum=\"1040;0;@\">Rossi &amp; Figli &lt;S.r.l.&gt; Citt\xE0</td>"
                      "<td>00184</td></tr><tr><td>Via  Roma,   3</td><td></td></tr></table></body></html>")
        << Righe{{"Cognome e nome", "CAP"}, {"Rossi & Figli <S.r.l.> Città", "00184"}, {"Via  Roma,   3", ""}}
        << QString();
    // These leading bytes alone must make the reader refuse with a message that names Excel
    // 97-2003, with no rows.
    QTest::newRow("Excel 97-2003 binary")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12) << Righe() << QStringLiteral("Excel 97-2003");
    // Data that starts like a zip entry but holds nothing valid must give no rows and a message
    // containing "danneggiato".
    QTest::newRow("damaged zip") << QByteArray("PK\x03\x04 this is no package") << Righe()
                                 << QStringLiteral("danneggiato");
    QTest::newRow("empty file") << QByteArray() << Righe() << QString();
}

// When the errore column is empty, the message must be empty too. QVERIFY2 prints the actual
// message when the check fails.
void TestLetturaFogli::altriFile()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(Righe, righe);
    QFETCH(QString, errore);
    QString letto;
    QCOMPARE(Leggi(contenuto, &letto), righe);
    if (errore.isEmpty())
        QVERIFY2(letto.isEmpty(), qPrintable(letto));
    else
        QVERIFY2(letto.contains(errore), qPrintable(letto));
}

void TestLetturaFogli::xlsxDiLibxlsxwriter_data()
{
    // Per the column comment, constant_memory switches libxlsxwriter between inline strings and
    // shared strings, so both ways of storing cell text are read.
    QTest::addColumn<bool>("memoriaCostante"); // inline strings; otherwise shared strings
    QTest::newRow("shared strings") << false;
    QTest::newRow("inline strings") << true;
}

void TestLetturaFogli::xlsxDiLibxlsxwriter()
{
    QFETCH(bool, memoriaCostante);
    QTemporaryDir cartella;
    // The path is encoded to local 8-bit form for the C library, and decodeName turns it back
    // before reading.
    const QByteArray percorso = QFile::encodeName(cartella.filePath(QStringLiteral("prova.xlsx")));
    // Zero-initialised, so constant_memory is the only option that differs between the two runs.
    lxw_workbook_options opzioni = {};
    opzioni.constant_memory = memoriaCostante ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* libro = workbook_new_opt(percorso.constData(), &opzioni);
    QVERIFY(libro);
    lxw_worksheet* foglio = workbook_add_worksheet(libro, "Soci");
    lxw_format* data = workbook_add_format(libro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* euro = workbook_add_format(libro);
    // Although this format adds grouping, two decimals and a currency code, the expected "12,5"
    // shows the reader ignores number formats: a comma for the decimal point and no trailing
    // zeros.
    format_set_num_format(euro, "#,##0.00 [$\xE2\x82\xAC-410]");
    // Column 5, "Vuota", gets no value in row 1, so the expected row has an empty cell between two
    // filled ones.
    const char* intestazioni[] = {"Cognome e nome", "Tessera", "Quota", "Nascita", "Socio", "Vuota", "Telefono"};
    for (int c = 0; c < 7; ++c)
        worksheet_write_string(foglio, 0, lxw_col_t(c), intestazioni[c], nullptr);
    worksheet_write_string(foglio, 1, 0, "D'Angelo Niccol\xC3\xB2 & <soci>", nullptr);
    // Written as a string, so "007" must come back with its zeros.
    worksheet_write_string(foglio, 1, 1, "007", nullptr);
    worksheet_write_number(foglio, 1, 2, 12.5, euro);
    // The fields are year, month, day, hour, minute and second. With the dd/mm/yyyy format the
    // cell comes back as 01/02/1990, so a date-formatted number is read as a date.
    lxw_datetime nascita = {1990, 2, 1, 0, 0, 0};
    worksheet_write_datetime(foglio, 1, 3, &nascita, data);
    // A true boolean reads as the Italian word "VERO".
    worksheet_write_boolean(foglio, 1, 4, 1, nullptr);
    // A whole number with no format comes back as "612345", without decimals or grouping.
    worksheet_write_number(foglio, 1, 6, 612345, nullptr);
    // Row 3 left out: empty rows are not in the file.
    worksheet_write_string(foglio, 3, 1, "ultima", nullptr);
    // The skipped row gives no row at all. This last row ends after column 2 rather than being
    // padded to seven cells, and 0.1 reads as "0,1".
    worksheet_write_number(foglio, 3, 2, 0.1, nullptr);
    // The file exists only after workbook_close has written it, so closing must succeed before
    // reading.
    QCOMPARE(workbook_close(libro), LXW_NO_ERROR);

    QString errore;
    const Righe righe = Leggi(LeggiFile(QFile::decodeName(percorso)), &errore);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    QCOMPARE(righe, (Righe{{"Cognome e nome", "Tessera", "Quota", "Nascita", "Socio", "Vuota", "Telefono"},
                           {"D'Angelo Niccolò & <soci>", "007", "12,5", "01/02/1990", "VERO", "", "612345"},
                           {"", "ultima", "0,1"}}));
}

void TestLetturaFogli::salvatiDaCalc_data()
{
    QTest::addColumn<QString>("formato");
    // The part before the colon is the extension and the rest names the filter LibreOffice saves
    // with.
    QTest::newRow("xlsx") << QStringLiteral("xlsx:Calc MS Excel 2007 XML");
    QTest::newRow("ods") << QStringLiteral("ods:calc8");
}

void TestLetturaFogli::salvatiDaCalc()
{
    QFETCH(QString, formato);
    // A secretary's list typed into Calc: quoted texts stay text, numbers and Italian dates become values.
    QTemporaryDir cartella;
    // The CSV is written in UTF-8; the option string passed to Converti tells Calc how to import
    // it.
    const QString csv = cartella.filePath(QStringLiteral("soci.csv"));
    {
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The row of bare separators has no counterpart in the expected result, and "Verdi" comes
        // back as a single cell. After the round trip, neither the empty row nor trailing empty
        // cells are reported.
        f.write("Cognome e nome;Tessera;Quota;Data di nascita;Note;Iscritto\r\n"
                "\"Rossi Mario\";\"007\";12,50;01/02/1990;\"Via dell'\xC3\x92rto; 5\";VERO\r\n"
                "\"Bianchi  Anna\";\"00184\";35;29/02/2000;\"a \"\"b\"\" & <c>\";FALSO\r\n"
                ";;;;;\r\n"
                "\"Verdi\";;;;;\r\n");
    }
    QString errore;
    // Returns the path of the saved file, or an empty string with the reason in errore.
    const QString salvato =
        LibreOffice::Converti(csv, formato, cartella.path(), &errore,
                              QStringLiteral("Text - txt - csv (StarCalc):59,34,76,1,,1040,true,true"));
    QVERIFY2(!salvato.isEmpty(), qPrintable(errore));
    const Righe righe = Leggi(LeggiFile(salvato), &errore);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // "12,50" typed as a number comes back as "12,5", while the quoted "007" and "00184" stay text
    // with their zeros. The double space in "Bianchi  Anna" is kept.
    QCOMPARE(righe, (Righe{{"Cognome e nome", "Tessera", "Quota", "Data di nascita", "Note", "Iscritto"},
                           {"Rossi Mario", "007", "12,5", "01/02/1990", "Via dell'Òrto; 5", "VERO"},
                           {"Bianchi  Anna", "00184", "35", "29/02/2000", "a \"b\" & <c>", "FALSO"},
                           {"Verdi"}}));
}

void TestLetturaFogli::seriali_data()
{
    QTest::addColumn<double>("seriale");
    QTest::addColumn<bool>("sistema1904");
    QTest::addColumn<QString>("data"); // empty: no date
    // Serial 1 is 01/01/1900, so serial 59, 58 days later, is 28/02/1900.
    QTest::newRow("first day") << 1.0 << false << "01/01/1900";
    QTest::newRow("last day before Excel's leap day") << 59.0 << false << "28/02/1900";
    // Serial 60 is 29/02/1900, which spreadsheets count but never existed, so it has no date. From
    // 61 on the serial is one more than a plain day count.
    QTest::newRow("Excel's 29 February 1900") << 60.0 << false << "";
    QTest::newRow("after it") << 61.0 << false << "01/03/1900";
    // The fraction is a time of day and is dropped from the date.
    QTest::newRow("with a time") << 45292.75 << false << "01/01/2024";
    // In the 1904 system serial 1 is 02/01/1904.
    QTest::newRow("1904 system") << 1.0 << true << "02/01/1904";
    QTest::newRow("31/12/9999") << 2958465.0 << false << "31/12/9999";
    QTest::newRow("beyond 9999") << 2958466.0 << false << "";
    QTest::newRow("zero") << 0.0 << false << "";
    QTest::newRow("negative") << -3.0 << false << "";
}

void TestLetturaFogli::seriali()
{
    QFETCH(double, seriale);
    QFETCH(bool, sistema1904);
    QFETCH(QString, data);
    // A missing date becomes an empty string, which matches the empty data column.
    const std::optional<QDate> d = DataDaSeriale(seriale, sistema1904);
    QCOMPARE(d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(), data);
}

QTEST_GUILESS_MAIN(TestLetturaFogli)
#include "test_lettura_fogli.moc"
