/*
 * Checks the storage text conversions: Windows-1252 bytes to QString and back, fixed-capacity
 * short text fields that start with a length byte, trimming of control characters, and parsing and
 * formatting of day/month/year dates and comma decimal numbers. Each data-driven slot pairs a
 * _data method that adds named rows with a body that QFETCHes the columns, and QTest runs the body
 * once per row.
 */
#include "storage/Codifica.h"
#include "storage/Formati.h"

#include <QTest>

class TestCodifica : public QObject
{
    Q_OBJECT
private slots:
    void decodeMapsEveryByte();
    void encodeRoundTripsAndReplaces_data();
    void encodeRoundTripsAndReplaces();
    void shortText_data();
    void shortText();
    void trimRemovesControlsOnly();
    void dates_data();
    void dates();
    void numbers_data();
    void numbers();
};

void TestCodifica::decodeMapsEveryByte()
{
    // Index i holds byte i, so decode sees each of the 256 codes exactly once and position i of
    // the text is the decoding of byte i.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    // The 0x80–0x9F block maps to code points elsewhere (0x80 to U+20AC), while 0xE0 keeps its own
    // value as in the upper half of Latin-1.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xE0), QChar(0xE0));
    // The five unassigned codes keep their value, as Windows does, and come back unchanged.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(text.at(b).unicode(), char16_t(b));
    // Encoding the decoded text gives the same 256 bytes back, so the mapping is reversible over
    // every code, unassigned ones included.
    QCOMPARE(cp1252::encode(text), all);
}

void TestCodifica::encodeRoundTripsAndReplaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("euro and accents") << QStringLiteral("€ città perché") << QByteArray("\x80 citt\xe0 perch\xe9");
    // A character with no Windows-1252 code becomes one '?', while ó has one (0xF3); the literal
    // is split because a hex escape is greedy and \xf3d would be read as a single escape.
    QTest::newRow("outside the code page") << QStringLiteral("Łódź")
                                           << QByteArray("?\xf3"
                                                         "d?");
    // The emoji is a surrogate pair in QString, yet the expected bytes hold a single '?', so
    // encode replaces per code point and not per UTF-16 unit.
    QTest::newRow("outside the basic plane") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    // Curly quotes and the en dash have codes in the 0x80–0x9F block, unlike Latin-1.
    QTest::newRow("typographic quotes") << QStringLiteral("“x” – y") << QByteArray("\x93x\x94 \x96 y");
}

void TestCodifica::encodeRoundTripsAndReplaces()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1252::encode(text), bytes);
}

void TestCodifica::shortText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("readBack");
    // Blanks and the tab at both ends go; the first byte holds the length 5 and the three unused
    // bytes of capacity 8 are zeroed, 9 bytes in all.
    QTest::newRow("trimmed and zero-filled")
        << QStringLiteral("  Rossi \t") << 8 << QByteArray("\x05Rossi\0\0\0", 9) << QStringLiteral("Rossi");
    // Ten characters into capacity 4 keep only four and a length of 4; the literal is split so
    // that \x04 does not swallow the hex digit a.
    QTest::newRow("cut to capacity") << QStringLiteral("abcdefghij") << 4
                                     << QByteArray("\x04"
                                                   "abcd",
                                                   5)
                                     << QStringLiteral("abcd");
    // A null string still writes a zero length byte and zero fill, and reads back as an empty
    // string.
    QTest::newRow("empty") << QString() << 3 << QByteArray(4, '\0') << QString();
    // An unencodable character is stored as '?', so reading gives '?' back and not ł.
    QTest::newRow("unencodable") << QStringLiteral("ł") << 2 << QByteArray("\x01?\0", 3) << QStringLiteral("?");
}

void TestCodifica::shortText()
{
    QFETCH(QString, input);
    QFETCH(int, capacity);
    QFETCH(QByteArray, field);
    QFETCH(QString, readBack);
    // Capacity plus one for the length byte, prefilled with 0x55 so that any byte the writer
    // leaves untouched shows up in the comparison.
    QByteArray buffer(capacity + 1, '\x55');
    ScriviShortText(buffer.data(), capacity, input);
    QCOMPARE(buffer, field);
    QCOMPARE(LeggiShortText(buffer.constData(), capacity), readBack);
}

void TestCodifica::trimRemovesControlsOnly()
{
    // Control codes before the name, the blanks around it and the trailing CR LF are all removed.
    QCOMPARE(Trim(QStringLiteral("\x01\x1f Mario \r\n")), QStringLiteral("Mario"));
    // A non-breaking space is a character of the text, not a blank to remove.
    const QString nbsp = QString(QChar(0xA0)) + QStringLiteral("x");
    QCOMPARE(Trim(nbsp), nbsp);
}

void TestCodifica::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("two digits") << QStringLiteral("05/03/2024") << QDate(2024, 3, 5);
    // Day and month may have one digit; the separator must be a slash and nothing may follow the
    // year.
    QTest::newRow("one digit") << QStringLiteral("5/3/2024") << QDate(2024, 3, 5);
    QTest::newRow("leap day") << QStringLiteral("29/02/2024") << QDate(2024, 2, 29);
    // Rows with an invalid QDate are the ones where parsing must fail.
    QTest::newRow("impossible day") << QStringLiteral("31/02/2024") << QDate();
    QTest::newRow("not a leap year") << QStringLiteral("29/02/2023") << QDate();
    QTest::newRow("other separator") << QStringLiteral("05-03-2024") << QDate();
    QTest::newRow("trailing text") << QStringLiteral("05/03/2024x") << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void TestCodifica::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const auto parsed = TestoInData(text);
    // has_value must agree with isValid, so a failing row passes only when TestoInData returns no
    // value.
    QCOMPARE(parsed.has_value(), date.isValid());
    if (date.isValid()) {
        QCOMPARE(*parsed, date);
        // Formatting then reparsing must give the same date.
        QCOMPARE(TestoInData(DataInTesto(date)), parsed);
    }
    // Output pads day and month to two digits although input accepts one.
    QCOMPARE(DataInTesto(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
}

void TestCodifica::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    // Comma is the decimal separator and a point is refused rather than read as one; value 0.0 in
    // refused rows is a placeholder.
    QTest::newRow("comma") << QStringLiteral("12,50") << true << 12.5;
    QTest::newRow("integer") << QStringLiteral("25") << true << 25.0;
    QTest::newRow("point refused") << QStringLiteral("12.50") << false << 0.0;
    QTest::newRow("letters") << QStringLiteral("12a") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
}

void TestCodifica::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const auto parsed = TestoInNumero(text);
    QCOMPARE(parsed.has_value(), valid);
    // The value is compared only for valid rows, so the 0.0 of refused rows is never read.
    if (valid)
        QCOMPARE(*parsed, value);
    // Formatting writes two decimals after a comma: 12.5 becomes 12,50.
    QCOMPARE(NumeroInTesto(12.5), QStringLiteral("12,50"));
}

QTEST_GUILESS_MAIN(TestCodifica)
#include "test_codifica.moc"
