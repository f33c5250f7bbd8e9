/*
 * Tests the identifier checks: the check letter of an Italian codice fiscale, the check digit and
 * office code of a partita IVA together with its table of offices, and the IBAN mod-97 test built
 * from LettereInNumeri and Modulo97. Each check is a free function taking a QString, driven by
 * Qt's _data rows. The codice fiscale tests change one character of a valid code with ConCarattere
 * and then try all 26 check letters, so each case proves that exactly one letter, or none, is
 * accepted. Modulo97 is tested on raw text, where blanks or other characters give 0, while
 * IbanValido is tested on printed forms with blanks and a prefix.
 */
#include "checks/ControlliIdentificativi.h"

#include <QSet>
#include <QTest>

class TestControlliIdentificativi : public QObject
{
    Q_OBJECT
private slots:
    void codFiscCarattereDiControllo_data();
    void codFiscCarattereDiControllo();
    void codFiscFuoriTabella_data();
    void codFiscFuoriTabella();
    void codFisc_data();
    void codFisc();
    void partitaIva_data();
    void partitaIva();
    void tabellaUffici();
    void nomeUfficioIva_data();
    void nomeUfficioIva();
    void lettereInNumeri_data();
    void lettereInNumeri();
    void modulo97_data();
    void modulo97();
    void ibanValido_data();
    void ibanValido();
};

namespace {
// Returns a copy of testo with the character at indice replaced; indice must lie inside the
// string.
QString ConCarattere(QString testo, int indice, QChar c)
{
    testo[indice] = c;
    return testo;
}
} // namespace

void TestControlliIdentificativi::codFiscCarattereDiControllo_data()
{
    QTest::addColumn<QString>("codice");
    QTest::newRow("published example") << QStringLiteral("RSSMRA85T10A562S");
    QTest::newRow("digit weighs as its letter") << QStringLiteral("RSSMRAI5T10A562S");
    // Together these put every character from "0" to "Z" at least once in an odd and in an even position.
    QTest::newRow("0 to E") << QStringLiteral("0123456789ABCDEP");
    QTest::newRow("F to T") << QStringLiteral("FGHIJKLMNOPQRSTC");
    // ':' to '@' sit between '9' and 'A' in ASCII, which is why the range "0" to "Z" includes
    // them.
    QTest::newRow("U to 1") << QStringLiteral("UVWXYZ:;<=>?@01B");
    QTest::newRow("1 to F") << QStringLiteral("123456789ABCDEFA");
    QTest::newRow("G to U") << QStringLiteral("GHIJKLMNOPQRSTUI");
    QTest::newRow("V to 2") << QStringLiteral("VWXYZ:;<=>?@012H");
    QTest::newRow("F and U even") << QStringLiteral("0F1U2F3U4F5U6F7R");
    // Fifteen weightless characters give a total of 0, and 0 modulo 26 selects the first letter,
    // A.
    QTest::newRow("colons weigh nothing") << QStringLiteral(":::::::::::::::A");
    QTest::newRow("at signs weigh nothing") << QStringLiteral("@@@@@@@@@@@@@@@A");
}

// Of the 26 letters in the last position, exactly the right one is accepted.
void TestControlliIdentificativi::codFiscCarattereDiControllo()
{
    QFETCH(QString, codice);
    // Only the character at index 15 changes. The other 25 letters must all be refused, so a check
    // that ignored the last character or accepted a neighbouring letter fails here.
    for (char16_t lettera = u'A'; lettera <= u'Z'; ++lettera) {
        const QString prova = ConCarattere(codice, 15, QChar(lettera));
        QCOMPARE(CodFiscValido(prova), lettera == codice.at(15).unicode());
    }
}

void TestControlliIdentificativi::codFiscFuoriTabella_data()
{
    QTest::addColumn<QChar>("carattere");
    // Characters just outside '0'..'Z', characters outside ASCII, and the last UTF-16 code unit
    // all have no weight.
    QTest::newRow("just below 0") << QChar(u'/');
    QTest::newRow("just above Z") << QChar(u'[');
    QTest::newRow("blank") << QChar(u' ');
    QTest::newRow("hyphen") << QChar(u'-');
    QTest::newRow("nul") << QChar(u'\0');
    QTest::newRow("accented") << QChar(u'À');
    QTest::newRow("dotless i") << QChar(u'ı');
    QTest::newRow("euro") << QChar(u'€');
    QTest::newRow("last code unit") << QChar(u'\xFFFF');
}

// A character without a weight makes the code wrong whatever its check letter, first or fifteenth.
void TestControlliIdentificativi::codFiscFuoriTabella()
{
    QFETCH(QChar, carattere);
    // Indexes 0 and 14 are odd places (the first and fifteenth) and index 7 is an even place, so
    // both weightings are probed.
    for (int indice : {0, 7, 14}) {
        const QString codice = ConCarattere(QStringLiteral("RSSMRA85T10A562S"), indice, carattere);
        for (char16_t lettera = u'A'; lettera <= u'Z'; ++lettera)
            QVERIFY2(!CodFiscValido(ConCarattere(codice, 15, QChar(lettera))), qPrintable(codice));
    }
}

void TestControlliIdentificativi::codFisc_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<bool>("valido");
    // Letters are accepted in either case. The length must be exactly 16 and the last character a
    // letter.
    QTest::newRow("lower case") << QStringLiteral("rssmra85t10a562s") << true;
    QTest::newRow("mixed case") << QStringLiteral("RssMra85T10a562S") << true;
    QTest::newRow("one body character changed") << QStringLiteral("RSSMRA85T10A563S") << false;
    QTest::newRow("two characters swapped") << QStringLiteral("SRSMRA85T10A562S") << false;
    QTest::newRow("digit as check character") << QStringLiteral("RSSMRA85T10A5620") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("15 characters") << QStringLiteral("RSSMRA85T10A562") << false;
    QTest::newRow("17 characters") << QStringLiteral("RSSMRA85T10A562SX") << false;
    // A trailing blank is not trimmed, so these 17 characters fail.
    QTest::newRow("trailing blank") << QStringLiteral("RSSMRA85T10A562S ") << false;
}

void TestControlliIdentificativi::codFisc()
{
    QFETCH(QString, codice);
    QFETCH(bool, valido);
    QCOMPARE(CodFiscValido(codice), valido);
}

void TestControlliIdentificativi::partitaIva_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QString>("ufficio");
    // The office code is the eighth to tenth digits: "001" in 12345670017 and "040" in
    // 00000000406. A code missing from the table, such as "890" or "000", gives an empty name
    // while the number stays valid.
    QTest::newRow("Torino") << QStringLiteral("12345670017") << true << QStringLiteral("Torino");
    QTest::newRow("office not in the table") << QStringLiteral("12345678903") << true << QString();
    QTest::newRow("all zeros") << QStringLiteral("00000000000") << true << QString();
    QTest::newRow("accented office") << QStringLiteral("00000000406") << true << QStringLiteral("Forlì");
    QTest::newRow("office 099") << QStringLiteral("99999990999") << true << QStringLiteral("Chiavari (Genova 2)");
    QTest::newRow("office 101") << QStringLiteral("12345671015") << true << QStringLiteral("Bologna 2");
    QTest::newRow("office 120") << QStringLiteral("12345671205") << true << QStringLiteral("Bologna 2");
    QTest::newRow("office 121") << QStringLiteral("12345671213") << true << QStringLiteral("Napoli 2");
    // Adding 6 instead of 1 + 2 for the doubled 6 would accept this one.
    QTest::newRow("wrong check digit") << QStringLiteral("12345670018") << false << QString();
    // After the swap, odd places give 17 and even places 15. The total of 32 needs 8, not 7.
    QTest::newRow("first two digits swapped") << QStringLiteral("21345670017") << false << QString();
    QTest::newRow("ten digits") << QStringLiteral("1234567001") << false << QString();
    QTest::newRow("twelve digits") << QStringLiteral("123456700170") << false << QString();
    QTest::newRow("letter") << QStringLiteral("1234567001A") << false << QString();
    QTest::newRow("blank") << QStringLiteral("12345 70017") << false << QString();
    QTest::newRow("sign") << QStringLiteral("+1234567001") << false << QString();
    // Only ASCII '0'..'9' count as digits.
    QTest::newRow("non-ASCII digits") << QStringLiteral("١٢٣٤٥٦٧٠٠١٧") << false << QString();
}

void TestControlliIdentificativi::partitaIva()
{
    QFETCH(QString, numero);
    QFETCH(bool, valida);
    QFETCH(QString, ufficio);
    QCOMPARE(PartitaIvaValida(numero), valida);
    // The office is looked up only for valid numbers.
    if (valida)
        QCOMPARE(UfficioIvaDiPartitaIva(numero), ufficio);
}

void TestControlliIdentificativi::tabellaUffici()
{
    QStringList attesi;
    // Expected codes padded to three digits: 001 to 102 in order, then 120 and 121, for 104
    // entries in all.
    for (int codice = 1; codice <= 102; ++codice)
        attesi << QStringLiteral("%1").arg(codice, 3, 10, QLatin1Char('0'));
    attesi << QStringLiteral("120") << QStringLiteral("121");

    QStringList codici;
    QSet<QString> nomi;
    for (const UfficioIva& ufficio : UfficiIva) {
        codici << ufficio.codice.toString();
        QVERIFY(!ufficio.nome.trimmed().isEmpty());
        nomi.insert(ufficio.nome.toString());
    }
    QCOMPARE(codici, attesi);
    // Only 120 and 121 repeat a name.
    QCOMPARE(nomi.size(), 102);
    QCOMPARE(NomeUfficioIva(QStringLiteral("120")), NomeUfficioIva(QStringLiteral("101")));
    QCOMPARE(NomeUfficioIva(QStringLiteral("121")), NomeUfficioIva(QStringLiteral("102")));
}

void TestControlliIdentificativi::nomeUfficioIva_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("nome");
    QTest::newRow("001") << QStringLiteral("001") << QStringLiteral("Torino");
    QTest::newRow("040") << QStringLiteral("040") << QStringLiteral("Forlì");
    QTest::newRow("058") << QStringLiteral("058") << QStringLiteral("Roma 1");
    QTest::newRow("096") << QStringLiteral("096") << QStringLiteral("Monza (Milano 2)");
    QTest::newRow("097") << QStringLiteral("097") << QStringLiteral("Prato (Firenze 2)");
    QTest::newRow("102") << QStringLiteral("102") << QStringLiteral("Napoli 2");
    QTest::newRow("120") << QStringLiteral("120") << QStringLiteral("Bologna 2");
    QTest::newRow("121") << QStringLiteral("121") << QStringLiteral("Napoli 2");
    QTest::newRow("000") << QStringLiteral("000") << QString();
    QTest::newRow("103") << QStringLiteral("103") << QString();
    QTest::newRow("119") << QStringLiteral("119") << QString();
    QTest::newRow("122") << QStringLiteral("122") << QString();
    QTest::newRow("890") << QStringLiteral("890") << QString();
    // The code must be written exactly as in the table, with three characters: there is no
    // padding, trimming or number parsing.
    QTest::newRow("without leading zeros") << QStringLiteral("1") << QString();
    QTest::newRow("two digits") << QStringLiteral("01") << QString();
    QTest::newRow("four digits") << QStringLiteral("0001") << QString();
    QTest::newRow("blank before") << QStringLiteral(" 001") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestControlliIdentificativi::nomeUfficioIva()
{
    QFETCH(QString, codice);
    QFETCH(QString, nome);
    QCOMPARE(NomeUfficioIva(codice), nome);
}

void TestControlliIdentificativi::lettereInNumeri_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("I and T") << QStringLiteral("IT") << QStringLiteral("1829");
    QTest::newRow("first and last letter") << QStringLiteral("AZ") << QStringLiteral("1035");
    QTest::newRow("digits kept") << QStringLiteral("IT60X054") << QStringLiteral("18296033054");
    QTest::newRow("lower case kept") << QStringLiteral("it") << QStringLiteral("it");
    QTest::newRow("other characters kept") << QStringLiteral("A-b Z/À") << QStringLiteral("10-b 35/À");
    QTest::newRow("empty") << QString() << QString();
}

void TestControlliIdentificativi::lettereInNumeri()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(LettereInNumeri(testo), atteso);
}

void TestControlliIdentificativi::modulo97_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("resto");
    // A valid IBAN leaves 1: the first four characters move to the end, letters become numbers,
    // and the whole digit string is taken modulo 97.
    QTest::newRow("Italian") << QStringLiteral("IT60X0542811101000000123456") << 1;
    QTest::newRow("British") << QStringLiteral("GB82WEST12345698765432") << 1;
    QTest::newRow("Maltese, 31 characters") << QStringLiteral("MT84MALT011000012345MTLCAST001S") << 1;
    // The check digits end the rearranged number, so raising 60 to 61 adds 1, giving a remainder
    // of 2.
    QTest::newRow("check digits 61") << QStringLiteral("IT61X0542811101000000123456") << 2;
    // The changed digit is followed by six digits (1829 for IT, then 60), so adding 1 to it adds
    // 10^6 ≡ 27 modulo 97, giving 1 + 27 = 28.
    QTest::newRow("last digit changed") << QStringLiteral("IT60X0542811101000000123457") << 28;
    QTest::newRow("lower case") << QStringLiteral("it60x0542811101000000123456") << 1;
    // A leading "IBAN", in either case, is dropped before the test.
    QTest::newRow("IBAN prefix") << QStringLiteral("IBANIT60X0542811101000000123456") << 1;
    QTest::newRow("lower-case prefix") << QStringLiteral("ibanGB82WEST12345698765432") << 1;
    // Forty nines make 10^40 − 1, and moving four of them to the end leaves the number unchanged.
    // 10^40 ≡ 91 modulo 97, so the remainder is 90, correct for a number far beyond 64 bits.
    QTest::newRow("forty nines") << QString(40, u'9') << 90;
    QTest::newRow("three IBANs in a row")
        << QStringLiteral("IT60X0542811101000000123456IT60X0542811101000000123456IT60X0542811101000000123456") << 36;
    // 0 also serves as the failure value: empty text, or any character that is not an ASCII letter
    // or digit, blanks included, gives 0 and never a valid 1.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("blanks are not removed") << QStringLiteral("IT60 X054 2811 1010 0000 0123 456") << 0;
    QTest::newRow("hyphen") << QStringLiteral("IT60X0542811101000000-23456") << 0;
    QTest::newRow("slash") << QStringLiteral("IT60X0542811101000000/23456") << 0;
    QTest::newRow("accented letter") << QStringLiteral("IT60X05428111010000001234È6") << 0;
    QTest::newRow("non-ASCII digit") << QStringLiteral("IT60X054281110100000012345٦") << 0;
}

void TestControlliIdentificativi::modulo97()
{
    QFETCH(QString, testo);
    QFETCH(int, resto);
    QCOMPARE(Modulo97(testo), resto);
}

void TestControlliIdentificativi::ibanValido_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("valido");
    QTest::newRow("Italian") << QStringLiteral("IT60X0542811101000000123456") << true;
    QTest::newRow("British") << QStringLiteral("GB82WEST12345698765432") << true;
    // Unlike Modulo97, IbanValido drops blanks anywhere, including around an "IBAN " prefix; only
    // the space character counts as a blank, as the tab row shows.
    QTest::newRow("groups of four") << QStringLiteral("IT60 X054 2811 1010 0000 0123 456") << true;
    QTest::newRow("blanks anywhere") << QStringLiteral("  GB82 WEST1234 5698  765432 ") << true;
    QTest::newRow("lower case") << QStringLiteral("it60x0542811101000000123456") << true;
    QTest::newRow("printed form") << QStringLiteral("IBAN IT60 X054 2811 1010 0000 0123 456") << true;
    QTest::newRow("check digits 61") << QStringLiteral("IT61X0542811101000000123456") << false;
    QTest::newRow("one digit changed") << QStringLiteral("IT60X0542811101000000123457") << false;
    // The mod-97 test also catches two adjacent digits swapped and a changed CIN letter.
    QTest::newRow("two digits swapped") << QStringLiteral("IT60X0542811101000000132456") << false;
    QTest::newRow("CIN changed") << QStringLiteral("IT60Y0542811101000000123456") << false;
    QTest::newRow("hyphen") << QStringLiteral("IT60X0542811101000000-23456") << false;
    QTest::newRow("tab is not a blank") << QStringLiteral("IT60X054281110\t1000000123456") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestControlliIdentificativi::ibanValido()
{
    QFETCH(QString, testo);
    QFETCH(bool, valido);
    QCOMPARE(IbanValido(testo), valido);
}

QTEST_GUILESS_MAIN(TestControlliIdentificativi)
#include "test_controlli_identificativi.moc"
