/*
 * Exercises the password store. CodificaPassword scrambles the low byte of each character with a
 * rolling key into upper-case hex pairs, and DecodificaPassword reverses it, refusing any pair
 * that is not hex. PasswordMemorizzabile and NormalizzaPassword decide what may be stored and how
 * typed text is compared. Each store test first creates a CartellaTemporanea, after which
 * PercorsoArchivioPassword points to unins000.dll inside that folder; ScriviPassword,
 * LeggiPassword and VerificaPassword all work on that file. The last two tests run the program
 * named by CREA_PASSWORD_EXE and look in the folder named by CARTELLA_PROGRAMMA_BUILD.
 */
#include "CartellaTemporanea.h"
#include "storage/ArchivioPassword.h"
#include "storage/Crypt.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>

namespace {
// The store's file name inside the folder PercorsoArchivioPassword points to.
const QString NomeArchivio = QStringLiteral("unins000.dll");
// A freshly written store starts with the [Accesso] section and the Valore key, with CR LF line
// ends. The hex value and a final CR LF follow.
const QByteArray Intestazione("[Accesso]\r\nValore=");

// A readable form of a decoding result for comparisons.
QString testo(const std::optional<QString>& risultato)
{
    // An invalid decoding is shown as a marker, so QCOMPARE can tell it apart from an empty
    // password.
    return risultato ? *risultato : QStringLiteral("<non esadecimale>");
}
} // namespace

class TestPassword : public QObject
{
    Q_OBJECT
private slots:
    void codificaVettoreNoto();
    void codificaEDecodificaOgniByte();
    void decodifica_data();
    void decodifica();
    void memorizzabile_data();
    void memorizzabile();
    void normalizza_data();
    void normalizza();
    void leggiArchivioMancanteOGuasto();
    void scriviELeggi();
    void scritturaRifiutataOFallita();
    void programmaCreaArchivioSenzaSovrascrivere();
    void archivioNellaCartellaDelProgramma();
};

void TestPassword::codificaVettoreNoto()
{
    // key 7381 = 0x1CD5: 'A' 0x41 ^ 0x1C = 0x5D; key = (7381 + 0x5D) * 48139 + 36941 = 359827827 = 35187 = 0x8973
    // 'B' 0x42 ^ 0x89 = 0xCB;                  key = (35187 + 0xCB) * 48139 + 36941 = 1703676151 = 2295 = 0x08F7
    // '!' 0x21 ^ 0x08 = 0x29
    QCOMPARE(CodificaPassword(QStringLiteral("AB!")), QStringLiteral("5DCB29"));
    QCOMPARE(testo(DecodificaPassword(QStringLiteral("5DCB29"))), QStringLiteral("AB!"));
    // Only the low byte of a wider character is kept: U+0141 scrambles like 0x41.
    QCOMPARE(CodificaPassword(QString(QChar(0x0141))), QStringLiteral("5D"));
    // Empty text scrambles to empty hex.
    QCOMPARE(CodificaPassword(QString()), QString());
}

// Each of the 256 byte values round-trips alone. All of them are then tried in one string,
// forwards and reversed, because the key depends on every earlier byte.
void TestPassword::codificaEDecodificaOgniByte()
{
    QString tutti;
    for (int b = 0; b < 256; ++b) {
        const QString uno{QChar(char16_t(b))};
        QCOMPARE(testo(DecodificaPassword(CodificaPassword(uno))), uno);
        tutti += uno;
    }
    QString rovesciati = tutti;
    std::reverse(rovesciati.begin(), rovesciati.end());
    for (const QString& chiaro : {tutti, rovesciati, QString()}) {
        const QString esadecimale = CodificaPassword(chiaro);
        // Always two upper-case hex digits per character.
        QCOMPARE(esadecimale.size(), chiaro.size() * 2);
        QCOMPARE(esadecimale, esadecimale.toUpper());
        QCOMPARE(testo(DecodificaPassword(esadecimale)), chiaro);
    }
}

void TestPassword::decodifica_data()
{
    QTest::addColumn<QString>("esadecimale");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("chiaro");
    // Lower-case digits and an odd trailing digit of any kind are accepted. Every full pair must
    // be ASCII hex: a blank, a sign or a full-width digit makes the whole input invalid.
    QTest::newRow("lower-case digits") << QStringLiteral("5dcB29") << true << QStringLiteral("AB!");
    QTest::newRow("odd last digit ignored") << QStringLiteral("5DCB2") << true << QStringLiteral("AB");
    QTest::newRow("odd, even a non-hex one") << QStringLiteral("5DX") << true << QStringLiteral("A");
    QTest::newRow("single digit") << QStringLiteral("5") << true << QString();
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("non-hex pair") << QStringLiteral("5DCG29") << false << QString();
    QTest::newRow("blank in a pair") << QStringLiteral(" 5DC") << false << QString();
    QTest::newRow("sign") << QStringLiteral("+5") << false << QString();
    QTest::newRow("full-width digit") << QStringLiteral("５D") << false << QString();
}

void TestPassword::decodifica()
{
    QFETCH(QString, esadecimale);
    QFETCH(bool, valido);
    QFETCH(QString, chiaro);
    const auto decodificata = DecodificaPassword(esadecimale);
    // For invalid input, only the missing value is checked.
    QCOMPARE(decodificata.has_value(), valido);
    if (valido)
        QCOMPARE(*decodificata, chiaro);
}

void TestPassword::memorizzabile_data()
{
    QTest::addColumn<QString>("chiaro");
    QTest::addColumn<bool>("memorizzabile");
    // A password can be stored when it has 1 to 255 characters, each between U+0000 and U+00FF,
    // control characters included. The euro sign and a character outside the basic plane are
    // rejected.
    QTest::newRow("letters") << QStringLiteral("PERGOLA") << true;
    QTest::newRow("Latin-1 and controls") << QStringLiteral("CITTÀ\x01ÿ") << true;
    QTest::newRow("255 characters") << QString(255, u'A') << true;
    QTest::newRow("256 characters") << QString(256, u'A') << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("euro sign") << QStringLiteral("A€") << false;
    QTest::newRow("outside the basic plane") << QStringLiteral("A\U0001F600") << false;
}

void TestPassword::memorizzabile()
{
    QFETCH(QString, chiaro);
    QFETCH(bool, memorizzabile);
    QCOMPARE(PasswordMemorizzabile(chiaro), memorizzabile);
}

void TestPassword::normalizza_data()
{
    QTest::addColumn<QString>("digitata");
    QTest::addColumn<QString>("normalizzata");
    // Blanks and tabs at the ends are trimmed, and only ASCII a-z change case: à, ß and ÿ stay as
    // they are.
    QTest::newRow("lower case and blanks") << QStringLiteral("  pergolaTimbrox \t") << QStringLiteral("PERGOLATIMBROX");
    QTest::newRow("only a-z change") << QStringLiteral("città ß ÿ 1z") << QStringLiteral("CITTà ß ÿ 1Z");
}

void TestPassword::normalizza()
{
    QFETCH(QString, digitata);
    QFETCH(QString, normalizzata);
    QCOMPARE(NormalizzaPassword(digitata), normalizzata);
}

void TestPassword::leggiArchivioMancanteOGuasto()
{
    CartellaTemporanea cartella;
    // CartellaTemporanea makes the store path point into its own folder.
    QCOMPARE(PercorsoArchivioPassword(), cartella.file(NomeArchivio));
    // With no file there is no password (empty, not invalid), and verifying any text, even empty
    // text, gives Errata.
    QCOMPARE(testo(LeggiPassword()), QString());
    QCOMPARE(VerificaPassword(QStringLiteral("pergolatimbrox")), EsitoVerifica::Errata);
    QCOMPARE(VerificaPassword(QString()), EsitoVerifica::Errata);

    // A file without the [Accesso] section also gives an empty password.
    cartella.scrivi(NomeArchivio, "[Altro]\r\nValore=5DCB\r\n");
    QCOMPARE(testo(LeggiPassword()), QString());

    cartella.scrivi(NomeArchivio, "[Accesso]\r\nValore=5DZZ\r\n");
    QVERIFY(!LeggiPassword().has_value());
    // A non-hex pair makes LeggiPassword fail, and VerificaPassword then reports ErroreLettura
    // rather than Errata, so a damaged store is told apart from a wrong password.
    QCOMPARE(VerificaPassword(QStringLiteral("AB")), EsitoVerifica::ErroreLettura);

    // Decoded text is trimmed: 0x20 XOR 0x1C = 0x3C is a scrambled leading blank.
    cartella.scrivi(NomeArchivio, "[accesso]\nvalore = \"3C\"\n");
    // Section and key names are matched regardless of case, and blanks around '=' and quotes
    // around the value are accepted.
    QCOMPARE(testo(LeggiPassword()), QString());
}

void TestPassword::scriviELeggi()
{
    CartellaTemporanea cartella;
    // ScriviPassword normalises first, so "  ab! " is stored as "AB!".
    QVERIFY(ScriviPassword(QStringLiteral("  ab! ")));
    // "AB!" scrambles to 5DCB29 (see codificaVettoreNoto).
    QCOMPARE(cartella.leggi(NomeArchivio), Intestazione + "5DCB29\r\n");
    // Builds the same bytes without writing them, after the same normalisation.
    QCOMPARE(ContenutoArchivioPassword(QStringLiteral("ab!")), Intestazione + "5DCB29\r\n");
    QCOMPARE(testo(LeggiPassword()), QStringLiteral("AB!"));
    // Typed text is normalised the same way, so case and outer blanks don't matter, but the prefix
    // "AB" is wrong.
    QCOMPARE(VerificaPassword(QStringLiteral(" Ab! ")), EsitoVerifica::Corretta);
    QCOMPARE(VerificaPassword(QStringLiteral("AB")), EsitoVerifica::Errata);

    // A store with more in it keeps the rest.
    cartella.scrivi(NomeArchivio, "; installazione\n[Accesso]\nValore=00\nAltro=1\n");
    QVERIFY(ScriviPassword(QStringLiteral("AB!")));
    // Only the Valore line is replaced, and it gets CR LF; the comment and the Altro line keep
    // their LF endings.
    QCOMPARE(cartella.leggi(NomeArchivio), QByteArray("; installazione\n[Accesso]\nValore=5DCB29\r\nAltro=1\n"));
}

void TestPassword::scritturaRifiutataOFallita()
{
    CartellaTemporanea cartella;
    const QByteArray prima = Intestazione + "5DCB29\r\n";
    cartella.scrivi(NomeArchivio, prima);
    // Text that cannot be stored, or is empty after trimming, is refused, and the file keeps its
    // old bytes.
    QVERIFY(!ScriviPassword(QStringLiteral("euro€")));
    QVERIFY(!ScriviPassword(QStringLiteral("   ")));
    QCOMPARE(cartella.leggi(NomeArchivio), prima);

    QVERIFY(QFile::remove(cartella.file(NomeArchivio)));
    QVERIFY(QDir(cartella.percorso()).mkdir(NomeArchivio));
    // A folder with the store's name makes the write fail, and the folder is left in place.
    QVERIFY(!ScriviPassword(QStringLiteral("nuova")));
    QVERIFY(QFileInfo(cartella.file(NomeArchivio)).isDir());
}

void TestPassword::programmaCreaArchivioSenzaSovrascrivere()
{
    CartellaTemporanea cartella;
    const QString percorso = cartella.file(NomeArchivio);
    // The program writes the initial store at the given path and exits with 0.
    QCOMPARE(QProcess::execute(QStringLiteral(CREA_PASSWORD_EXE), {percorso}), 0);

    const QByteArray creato = cartella.leggi(NomeArchivio);
    QVERIFY(creato.startsWith(Intestazione));
    QVERIFY(creato.endsWith("\r\n"));
    const QString esadecimale =
        QString::fromLatin1(creato.mid(Intestazione.size(), creato.size() - Intestazione.size() - 2));
    // 28 hex digits are 14 characters, the length of PERGOLATIMBROX.
    QCOMPARE(esadecimale.size(), 28);
    QCOMPARE(esadecimale, esadecimale.toUpper());
    QCOMPARE(testo(DecodificaPassword(esadecimale)), QStringLiteral("PERGOLATIMBROX"));
    QCOMPARE(VerificaPassword(QStringLiteral("pergolatimbrox")), EsitoVerifica::Corretta);

    // A password changed afterwards survives the next build.
    QVERIFY(ScriviPassword(QStringLiteral("cambiata")));
    const QByteArray cambiato = cartella.leggi(NomeArchivio);
    QCOMPARE(QProcess::execute(QStringLiteral(CREA_PASSWORD_EXE), {percorso}), 0);
    // The second run finds the file and leaves every byte of it unchanged.
    QCOMPARE(cartella.leggi(NomeArchivio), cambiato);
}

void TestPassword::archivioNellaCartellaDelProgramma()
{
    // The build leaves the first-access store beside the executable under a name of its own, and no
    // unins000.dll: with one, the build folder would be taken for a portable data folder.
    const QDir cartella(QStringLiteral(CARTELLA_PROGRAMMA_BUILD));
    QVERIFY(!cartella.exists(NomeArchivio));
    QFile modello(cartella.filePath(QStringLiteral("unins000.dll.modello")));
    QVERIFY(modello.open(QIODevice::ReadOnly));
    // The model file holds exactly what ContenutoArchivioPassword gives for the initial password.
    QCOMPARE(modello.readAll(), ContenutoArchivioPassword(QStringLiteral("pergolatimbrox")));
}

QTEST_GUILESS_MAIN(TestPassword)
#include "test_password.moc"
