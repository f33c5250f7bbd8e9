/*
 * Tests the INI access used by storage through readIniString(s) and writeIniString(s):
 * Windows-1252 text, CR LF line ends on write, section and key names matched regardless of case
 * and surrounding blanks, the first section and key winning, and every untouched byte kept on
 * rewrite. CartellaTemporanea gives each test its own folder with scrivi and leggi helpers. Later
 * tests feed binary noise and a very long line, names the writer must refuse, and writes that fail
 * through a file size limit or an impossible path, checking that the file stays as it was.
 */
#include "CartellaTemporanea.h"
#include "storage/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {
// Byte literals that may hold NUL bytes.
template <size_t N> QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}
} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTripWithBlanksAndAccents();
    void read_data();
    void read();
    void readMissingFileOrFolder();
    void writeKeepsTheRest_data();
    void writeKeepsTheRest();
    void hostileContent();
    void refusedNames_data();
    void refusedNames();
    void failedWriteLeavesFileUntouched();
    void failedWriteWhereNoFileCanBe();
};

void TestIniFile::roundTripWithBlanksAndAccents()
{
    CartellaTemporanea dir;
    const QString path = dir.file(QStringLiteral("Libro_Soci.ini"));
    // Two keys in one call, the second with an empty value.
    QVERIFY(
        writeIniStrings(path, QStringLiteral("Frontespizio Registro"),
                        {{QStringLiteral("Denominazione Associazione"), QStringLiteral("Pro Loco Città, sede; € 5")},
                         {QStringLiteral("Sede Legale"), QString()}}));
    // Names keep their blanks, text is Windows-1252 ("à" = E0, "€" = 80), lines end in CR LF.
    QCOMPARE(dir.leggi(QStringLiteral("Libro_Soci.ini")),
             QByteArray("[Frontespizio Registro]\r\n"
                        "Denominazione Associazione=Pro Loco Citt\xe0, sede; \x80 5\r\n"
                        "Sede Legale=\r\n"));

    // Changes one key in place; the other key keeps its value.
    QVERIFY(writeIniString(path, QStringLiteral("Frontespizio Registro"), QStringLiteral("Sede Legale"),
                           QStringLiteral("Forlì")));
    // Section and key in other case and with extra blanks still match; a key not in the file gives
    // a null QString in its slot.
    QCOMPARE(readIniStrings(path, QStringLiteral(" frontespizio REGISTRO "),
                            {QStringLiteral("SEDE LEGALE"), QStringLiteral("Denominazione Associazione"),
                             QStringLiteral("Numero Libro")}),
             QStringList({QStringLiteral("Forlì"), QStringLiteral("Pro Loco Città, sede; € 5"), QString()}));
    QCOMPARE(readIniString(path, QStringLiteral("Frontespizio Registro"), QStringLiteral("Sede Legale")),
             QStringLiteral("Forlì"));
}

void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Every case reads section "S".
    const QString k = QStringLiteral("k");
    QTest::newRow("missing section") << QByteArray("[T]\r\nk=1\r\n") << k << QString();
    QTest::newRow("missing key") << QByteArray("[S]\r\nj=1\r\n") << k << QString();
    // Blanks and tabs around brackets, names, '=' and the value are ignored, while the blank
    // inside the value stays.
    QTest::newRow("names: case and blanks")
        << QByteArray("  [ s ]  \r\n\t K  =  uno due \t\r\n") << QStringLiteral(" K ") << QStringLiteral("uno due");
    // After trimming, one pair of surrounding quotes is removed and the blanks inside it stay.
    QTest::newRow("quotes removed once") << QByteArray("[S]\r\nk= \"  x \" \r\n") << k << QStringLiteral("  x ");
    // Only the quotes at both ends of the whole value go.
    QTest::newRow("inner quotes kept") << QByteArray("[S]\r\nk=\"a\" \"b\"\r\n") << k << QStringLiteral("a\" \"b");
    // A single quote is both first and last character yet is kept as is.
    QTest::newRow("lone quote kept") << QByteArray("[S]\r\nk=\"\r\n") << k << QStringLiteral("\"");
    QTest::newRow("equals in value") << QByteArray("[S]\r\nk=a=b\r\n") << k << QStringLiteral("a=b");
    QTest::newRow("Windows-1252") << QByteArray("[S]\r\nk=\x80 perch\xe9\r\n") << k << QStringLiteral("€ perché");
    // à in the requested key matches À in the file, so case folding reaches beyond ASCII.
    QTest::newRow("accented names") << QByteArray("[S]\r\nATTIVIT\xc0=x\r\n") << QStringLiteral("attività")
                                    << QStringLiteral("x");
    // A duplicate section in other case is never searched: its k=2 is ignored, and so is a key
    // found only there, as the next row shows.
    QTest::newRow("first section wins") << QByteArray("[S]\r\nk=1\r\n[s]\r\nk=2\r\nj=3\r\n") << k
                                        << QStringLiteral("1");
    QTest::newRow("later duplicate section ignored")
        << QByteArray("[S]\r\nk=1\r\n[s]\r\nj=3\r\n") << QStringLiteral("j") << QString();
    QTest::newRow("first key wins") << QByteArray("[S]\r\nk=1\r\nK=2\r\n") << k << QStringLiteral("1");
    QTest::newRow("key of another section")
        << QByteArray("[T]\r\nj=0\r\n[S]\r\nj=1\r\n[U]\r\nk=2\r\n") << k << QString();
    // Keys before the first header belong to no section.
    QTest::newRow("key before any section") << QByteArray("k=0\r\n[S]\r\n") << k << QString();
    QTest::newRow("comment is no key") << QByteArray("[S]\r\n;k=1\r\n") << k << QString();
    QTest::newRow("LF only") << QByteArray("[S]\nj=0\nk=1\n") << k << QStringLiteral("1");
    QTest::newRow("CR only, no final break") << QByteArray("[S]\rj=0\rk=1") << k << QStringLiteral("1");
    // A line opening with [ but lacking ] is neither a header nor a key and does not end section
    // S.
    QTest::newRow("bracket without close") << QByteArray("[S]\r\n[broken\r\nk=1\r\n") << k << QStringLiteral("1");
    // Text after the closing bracket is ignored, even a second ].
    QTest::newRow("text after section") << QByteArray("[S] ; note]\r\nk=1") << k << QStringLiteral("1");
    // A NUL byte is part of the value, not the end of it.
    QTest::newRow("NUL inside value") << bytes("[S]\r\nk=a\0b\r\n") << k << QString::fromLatin1("a\0b", 3);
    QTest::newRow("empty value") << QByteArray("[S]\r\nk=\r\n") << k << QString();
    // A byte order mark at the very start of the file is skipped.
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[S]\r\nk=1\r\n") << k << QStringLiteral("1");
    // The same bytes further on are Windows-1252 text: a key written with them must be found again.
    QTest::newRow("byte order mark bytes inside")
        << QByteArray("[S]\r\n\xEF\xBB\xBFk=1\r\nk=2\r\n") << k << QStringLiteral("2");
    QTest::newRow("key that begins with those bytes")
        << QByteArray("[S]\r\n\xEF\xBB\xBFk=1\r\n") << QStringLiteral("\u00EF\u00BB\u00BFk") << QStringLiteral("1");
}

void TestIniFile::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, value);
    CartellaTemporanea dir;
    dir.scrivi(QStringLiteral("a.ini"), content);
    const QString path = dir.file(QStringLiteral("a.ini"));
    const QString read = readIniString(path, QStringLiteral("S"), key);
    QCOMPARE(read, value);
    // Values come back in the order of the keys asked, with a null string for the absent zz.
    QCOMPARE(readIniStrings(path, QStringLiteral("S"), {QStringLiteral("zz"), key}), QStringList({QString(), value}));
}

void TestIniFile::readMissingFileOrFolder()
{
    CartellaTemporanea dir;
    // An absent file and a folder in place of the file both read as empty values.
    QCOMPARE(readIniString(dir.file(QStringLiteral("none.ini")), QStringLiteral("S"), QStringLiteral("k")), QString());
    QVERIFY(QDir(dir.percorso()).mkdir(QStringLiteral("folder.ini")));
    QCOMPARE(readIniStrings(dir.file(QStringLiteral("folder.ini")), QStringLiteral("S"), {QStringLiteral("k")}),
             QStringList({QString()}));
}

void TestIniFile::writeKeepsTheRest_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Every case writes k=v in section "S".
    QTest::newRow("missing file") << QByteArray() << QByteArray("[S]\r\nk=v\r\n");
    // Only the key line changes, rewritten as k=v with CR LF; other lines keep their own line ends
    // and spacing.
    QTest::newRow("replace, others untouched")
        << QByteArray("; top\n[A]\nx = 1\n\n[S]\r\n  K =  old\r\nother = 2\n\r\n[B]\ry=3")
        << QByteArray("; top\n[A]\nx = 1\n\n[S]\r\nk=v\r\nother = 2\n\r\n[B]\ry=3");
    // The new key goes after the section's last nonblank line, comment included, so the blank
    // lines stay before the next section.
    QTest::newRow("new key after the section's last line")
        << QByteArray("[S]\r\na=1\r\n; note\r\n\r\n\r\n[B]\r\nb=2\r\n")
        << QByteArray("[S]\r\na=1\r\n; note\r\nk=v\r\n\r\n\r\n[B]\r\nb=2\r\n");
    // A CR LF is added to end the last line before the new key.
    QTest::newRow("new key, no final break") << QByteArray("[S]\na=1") << QByteArray("[S]\na=1\r\nk=v\r\n");
    QTest::newRow("new key, empty section") << QByteArray("[S]") << QByteArray("[S]\r\nk=v\r\n");
    // A new section is appended after a blank line; if the file already ends in one, as in the
    // next row, no second one is added.
    QTest::newRow("new section, no final break")
        << QByteArray("[A]\nx=1") << QByteArray("[A]\nx=1\r\n\r\n[S]\r\nk=v\r\n");
    QTest::newRow("new section after blank line")
        << QByteArray("[A]\r\n\r\n") << QByteArray("[A]\r\n\r\n[S]\r\nk=v\r\n");
    // Only the first k of the first matching section changes; the later duplicate key and section
    // stay.
    QTest::newRow("first section and key written")
        << QByteArray("[s]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\n") << QByteArray("[s]\r\nk=v\r\nk=2\r\n[S]\r\nk=3\r\n");
    // Lines that cannot be parsed stay byte for byte, and the unterminated last key line is
    // rewritten with a CR LF.
    QTest::newRow("unknown lines kept") << bytes("[S]\r\n\x01\xff\0garbage\r\n[broken\r\nno equals\r\nk=1")
                                        << bytes("[S]\r\n\x01\xff\0garbage\r\n[broken\r\nno equals\r\nk=v\r\n");
    // With CR-only line ends the new key still ends in CR LF and goes before the next section.
    QTest::newRow("CR only") << QByteArray("[S]\rj=0\r[T]\rk=1\r") << QByteArray("[S]\rj=0\rk=v\r\n[T]\rk=1\r");
    QTest::newRow("byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[S]\r\nk=1\r\n") << QByteArray("\xEF\xBB\xBF[S]\r\nk=v\r\n");
}

void TestIniFile::writeKeepsTheRest()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    CartellaTemporanea dir;
    if (!before.isNull())
        dir.scrivi(QStringLiteral("a.ini"), before);
    QVERIFY(writeIniString(dir.file(QStringLiteral("a.ini")), QStringLiteral("S"), QStringLiteral("k"),
                           QStringLiteral("v")));
    QCOMPARE(dir.leggi(QStringLiteral("a.ini")), after);
}

void TestIniFile::hostileContent()
{
    CartellaTemporanea dir;
    // Binary noise, then a section whose value is a 3 MB line, and no final line break.
    QRandomGenerator random(20240305);
    // A fixed seed gives the same noise on every run.
    QByteArray content(200 * 1024, Qt::Uninitialized);
    for (char& c : content)
        c = char(random.bounded(256));
    const QByteArray longValue(3 * 1024 * 1024, 'x');
    content += "\n[S]\nk=" + longValue;
    dir.scrivi(QStringLiteral("a.ini"), content);
    const QString path = dir.file(QStringLiteral("a.ini"));

    // The last section is found after the noise and its unterminated 3 MB value is read whole.
    QCOMPARE(readIniString(path, QStringLiteral("S"), QStringLiteral("k")), QString::fromLatin1(longValue));
    QVERIFY(writeIniString(path, QStringLiteral("S"), QStringLiteral("j"), QStringLiteral("v")));
    // The new key is appended after the long line with a CR LF before it, and all earlier bytes
    // come back unchanged.
    QCOMPARE(dir.leggi(QStringLiteral("a.ini")), content + "\r\nj=v\r\n");
    QCOMPARE(readIniString(path, QStringLiteral("S"), QStringLiteral("k")).size(), longValue.size());
}

void TestIniFile::refusedNames_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row has one name or value the writer must refuse: blank, a bracket that would close the
    // header, '=' or ';' in a key, a character outside Windows-1252, or a line break in the value.
    QTest::newRow("blank section") << QStringLiteral("  ") << QStringLiteral("k") << QString();
    QTest::newRow("bracket in section") << QStringLiteral("a]b") << QStringLiteral("k") << QString();
    QTest::newRow("blank key") << QStringLiteral("S") << QStringLiteral(" ") << QString();
    QTest::newRow("equals in key") << QStringLiteral("S") << QStringLiteral("a=b") << QString();
    QTest::newRow("comment key") << QStringLiteral("S") << QStringLiteral(";k") << QString();
    QTest::newRow("key outside the code page") << QStringLiteral("S") << QStringLiteral("Łódź") << QString();
    QTest::newRow("line break in value") << QStringLiteral("S") << QStringLiteral("k") << QStringLiteral("a\nb");
}

void TestIniFile::refusedNames()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    CartellaTemporanea dir;
    const QByteArray before("[S]\r\nk=1\r\n");
    dir.scrivi(QStringLiteral("a.ini"), before);
    // The valid pair k=2 comes first; refusing the call must leave even that one unwritten.
    QVERIFY(!writeIniStrings(dir.file(QStringLiteral("a.ini")), section,
                             {{QStringLiteral("k"), QStringLiteral("2")}, {key, value}}));
    QCOMPARE(dir.leggi(QStringLiteral("a.ini")), before);
}

void TestIniFile::failedWriteLeavesFileUntouched()
{
    CartellaTemporanea dir;
    const QByteArray before = "[S]\r\nk=" + QByteArray(8192, 'a') + "\r\n";
    dir.scrivi(QStringLiteral("a.ini"), before);

    // A file size limit makes the write of the new content fail for real (root is not exempt from it).
    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    // Crossing RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process; ignored, the write
    // fails with an error instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 1024 bytes is below the 8 KB file, so writing the new content cannot succeed.
    small.rlim_cur = 1024;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const bool written = writeIniString(dir.file(QStringLiteral("a.ini")), QStringLiteral("S"), QStringLiteral("j"),
                                        QStringLiteral("v"));
    // Limit and handler are restored before any check, so a failing check does not leave them set
    // for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    QVERIFY(!written);
    QCOMPARE(dir.leggi(QStringLiteral("a.ini")), before);
    // No temporary or partial file is left beside a.ini.
    QCOMPARE(QDir(dir.percorso()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("a.ini")}));
}

void TestIniFile::failedWriteWhereNoFileCanBe()
{
    CartellaTemporanea dir;
    // A folder takes the file's name: the write fails and the folder is not replaced.
    QVERIFY(QDir(dir.percorso()).mkdir(QStringLiteral("a.ini")));
    QVERIFY(!writeIniString(dir.file(QStringLiteral("a.ini")), QStringLiteral("S"), QStringLiteral("k"),
                            QStringLiteral("v")));
    QVERIFY(QFileInfo(dir.file(QStringLiteral("a.ini"))).isDir());

    // The writer does not create an absent parent folder.
    const QString inMissingFolder = dir.file(QStringLiteral("missing/a.ini"));
    QVERIFY(!writeIniString(inMissingFolder, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(!QFileInfo::exists(inMissingFolder));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
