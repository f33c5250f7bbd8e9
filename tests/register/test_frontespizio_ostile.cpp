// Damaged and unusual settings files (Libro_Soci.ini) through the frontispiece window opened from the register
// list: what it shows, then what closing it writes. Every byte that is not one of the ten values stays, the
// values read back as typed, and nothing crashes on binary or huge content.

#include "ByteCasuali.h"
#include "CartellaTemporanea.h"
#include "EditoreProva.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Finestre.h"
#include "register/ApriRegistro.h"
#include "register/FrontespizioReg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace EditoreProva;

namespace {

// Each row writes this file into the row's fresh temporary folder before the window opens, and
// reads it back byte for byte after each close.
const QString NomeFile = QStringLiteral("Libro_Soci.ini");

// Index i pairs the line edit kCampi[i] with the key kChiavi[i], the typed text kDigitati[i] and
// the stored bytes kScritti[i]. Every expected file below relies on that pairing.
const char* const kCampi[10] = {"txtComune",  "txtProvincia", "txtNumero",  "txtPagine",    "txtCommittente",
                                "txtImpresa", "txtOggetto",   "txtEstremi", "txtDirettore", "txtResponsabile"};
// These keys are written in this order, which is the order Tutte appends the missing ones in.
const char* const kChiavi[10] = {
    "Denominazione Associazione", "Sede Legale",    "Numero Libro",        "Totale Soci",      "Attivita Svolte",
    "Indirizzo Postale",          "Codice Fiscale", "Recapiti Telefonici", "Firma Presidente", "Firma Segretario"};
// What the user types, and the Windows-1252 bytes each value is kept as (trimmed; a value in double quotes
// gets a second pair, since reading drops one).
const QStringList kDigitati = {QStringLiteral("  A.S.D. «Aurora» €  "),
                               QStringLiteral("\"Sede\" = via [Roma]; 1"),
                               QStringLiteral("7"),
                               QStringLiteral(" 120"),
                               QStringLiteral("\"Calcio e nuoto\""),
                               QStringLiteral("Casella Postale 45"),
                               QStringLiteral("91234560375"),
                               QStringLiteral("051 123456 – info@aurora.it"),
                               QStringLiteral("Niccolò Bianchi"),
                               QStringLiteral(";non un commento")};
// Example: kDigitati[3] " 120" is stored as "120". kDigitati[4] keeps its inner text but gets
// doubled quotes. kDigitati[9] starts with ';' and is still stored as a value, not dropped as a
// comment line.
const QByteArray kScritti[10] = {"A.S.D. \xAB"
                                 "Aurora\xBB \x80",
                                 "\"Sede\" = via [Roma]; 1",
                                 "7",
                                 "120",
                                 "\"\"Calcio e nuoto\"\"",
                                 "Casella Postale 45",
                                 "91234560375",
                                 "051 123456 \x96 info@aurora.it",
                                 "Niccol\xF2 Bianchi",
                                 ";non un commento"};

// The line of value i as written.
QByteArray K(int i)
{
    // Example: K(2) is "Numero Libro=7\r\n". The "CR line ends" and "LF line ends" rows also
    // expect value lines to end in CR LF, even in a file that uses other line ends.
    return QByteArray(kChiavi[i]) + '=' + kScritti[i] + "\r\n";
}

// The lines of all values but `tranne`, in the window's order.
QByteArray Tutte(int tranne = -1)
{
    // Example: Tutte(2) is the nine lines without "Numero Libro". A row expecting K(2) + Tutte(2)
    // says the existing key is rewritten where it stood and the other nine follow it.
    QByteArray righe;
    for (int i = 0; i < 10; ++i)
        if (i != tranne)
            righe += K(i);
    return righe;
}

// Ten shown values, all empty but those given.
QStringList Mostrati(const QList<QPair<int, QString>>& valori = {})
{
    // Ten empty strings, so with no arguments every field is expected to show empty, as when the
    // section or a key is not found.
    QStringList m(10);
    for (const auto& v : valori)
        m[v.first] = v.second;
    return m;
}

} // namespace

// Each row gives the file before, the ten texts the fields show, the one field left untyped (or
// -1) and the exact bytes after. The slot opens the window twice on that file.
class TestFrontespizioOstile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each row, so every row starts from a new folder, a new message recorder and a
    // new window set.
    void init();
    void cleanup();
    void showsThenSavesKeepingTheRest_data();
    void showsThenSavesKeepingTheRest();

private:
    // Opens the window from the register list, runs `azione` on it and closes it with "Chiudi".
    void conFinestra(const std::function<void(TfrmFrontespizioReg*)>& azione);

    // Temporary folder that holds Libro_Soci.ini for one row; scrivi puts bytes in, leggi reads
    // them back.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Records the messages the code under test shows; the test requires none in every row.
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestFrontespizioOstile::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    // The register list must be shown because the frontispiece window is opened from its
    // btnFrontespizio.
    Finestre::Crea();
    Finestre::ApriRegistro()->show();
}

void TestFrontespizioOstile::cleanup()
{
    // Teardown runs in the reverse order of init: windows first, then the recorder, then the
    // folder they may still use.
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

void TestFrontespizioOstile::conFinestra(const std::function<void(TfrmFrontespizioReg*)>& azione)
{
    // With Chiusura::DallAzione the action itself must close the dialog. Here "Chiudi" both closes
    // it and triggers the write that the test then reads back.
    QVERIFY(AlDialogo<TfrmFrontespizioReg>([&] { clicca(Finestre::ApriRegistro()->btnFrontespizio); },
                                           [&](TfrmFrontespizioReg* w) {
                                               azione(w);
                                               clicca(w->btnChiudi);
                                               QVERIFY(!w->isVisible());
                                           },
                                           Chiusura::DallAzione));
}

void TestFrontespizioOstile::showsThenSavesKeepingTheRest_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<QStringList>("mostrati");
    QTest::addColumn<int>("intatto"); // a field the user leaves alone, -1 for none
    QTest::addColumn<QByteArray>("dopo");

    const QByteArray sezione = "[Frontespizio Registro]\r\n";
    // 64 KiB of random bytes end in 'X', so the file has no final line break. The expected result
    // ends that line with "\r\n", adds a blank line, then appends the whole section. Nothing is
    // shown, because no section header is found.
    const QByteArray binario = Casuale(21, 64 * 1024) + 'X';
    QTest::newRow("binary garbage") << binario << Mostrati() << -1 << binario + "\r\n\r\n" + sezione + Tutte();

    // The random blocks before and after the section must survive untouched. Only the lines inside
    // the section are replaced, by all ten in window order.
    const QByteArray prima = Casuale(22, 5000) + "\r\n";
    const QByteArray poi = "[Dopo]\r\n" + Casuale(23, 5000);
    // The literal is split after "\x00" because a hex escape would otherwise also consume the
    // following '1'. QByteArrayLiteral keeps the embedded NUL.
    const QByteArray vecchie = QByteArrayLiteral("Denominazione Associazione=\x81\x8D\x90\x9D\r\n"
                                                 "Sede Legale=  via\x00"
                                                 "1  \r\n");
    // The expected texts show each high byte read as the character with the same code. The second
    // value loses its outer spaces but keeps the NUL inside it.
    QTest::newRow("garbage around the section, binary values")
        << prima + sezione + vecchie + poi
        << Mostrati({{0, QStringLiteral("\u0081\u008D\u0090\u009D")}, {1, QStringLiteral("via") + QChar(0) + '1'}})
        << -1 << prima + sezione + Tutte() + poi;

    // 1 << 20 is 1,048,576 'x' bytes, used both as a line in an unrelated section and as a value
    // the user never touches.
    const QByteArray lunga = QByteArray(1 << 20, 'x');
    QTest::newRow("1 MB line in another section")
        << "[Altro]\r\nLunga=" + lunga + "\r\n\r\n" + sezione + "Numero Libro=4\r\n"
        << Mostrati({{2, "4"}}) << -1 << "[Altro]\r\nLunga=" + lunga + "\r\n\r\n" + sezione + K(2) + Tutte(2);
    // The field shows 250 characters of the value. Because that field is left alone (intatto 4),
    // its original 1 MB line stays as it was, and the nine others are appended after it.
    QTest::newRow("1 MB value left alone")
        << sezione + "Attivita Svolte=" + lunga + "\r\n"
        << Mostrati({{4, QString(250, u'x')}}) << 4 << sezione + "Attivita Svolte=" + lunga + "\r\n" + Tutte(4);

    // Only the first "Sede Legale" of the first section is shown and replaced. The duplicate line
    // after it stays, the missing keys are appended before "[Altro]", and the second section is
    // left exactly as it was.
    QTest::newRow("duplicate sections and keys")
        << sezione + "Sede Legale=Prima\r\nSede Legale=Seconda\r\n[Altro]\r\nx=1\r\n" + sezione +
               "Sede Legale=Terza\r\nNumero Libro=9\r\n"
        << Mostrati({{1, QStringLiteral("Prima")}}) << -1
        << sezione + K(1) + "Sede Legale=Seconda\r\n" + Tutte(1) + "[Altro]\r\nx=1\r\n" + sezione +
               "Sede Legale=Terza\r\nNumero Libro=9\r\n";
    // The last line has no break. Its replacement K(2) ends in CR LF, and the other nine follow.
    QTest::newRow("no final line break") << "[Altro]\r\nx=1\r\n" + sezione + "Numero Libro=3" << Mostrati({{2, "3"}})
                                         << -1 << "[Altro]\r\nx=1\r\n" + sezione + K(2) + Tutte(2);
    // CR-only file: the blank "\r\r" line and the "[Dopo]" section are kept as they were. New
    // lines go before "[Dopo]".
    QTest::newRow("CR line ends") << QByteArray(
                                         "[Altro]\rx=1\r\r[Frontespizio Registro]\rSede Legale=Via Po\r[Dopo]\ry=2\r")
                                  << Mostrati({{1, QStringLiteral("Via Po")}}) << -1
                                  << "[Altro]\rx=1\r\r[Frontespizio Registro]\r" + K(1) + Tutte(1) + "[Dopo]\ry=2\r";
    // The file ends in "y=2" with no break, and stays that way, because the new lines are inserted
    // inside the section before "[Dopo]".
    QTest::newRow("LF line ends") << QByteArray(
                                         "[Altro]\nx=1\n\n[Frontespizio Registro]\nSede Legale=Via Po\n[Dopo]\ny=2")
                                  << Mostrati({{1, QStringLiteral("Via Po")}}) << -1
                                  << "[Altro]\nx=1\n\n[Frontespizio Registro]\n" + K(1) + Tutte(1) + "[Dopo]\ny=2";
    // Without the section, the unterminated last line gets "\r\n", then a blank line, then the new
    // section at the end.
    QTest::newRow("section missing") << QByteArray("[Altro]\r\nx=1") << Mostrati() << -1
                                     << "[Altro]\r\nx=1\r\n\r\n" + sezione + Tutte();
    // A header without its closing bracket is not taken as the section, so "No" is not shown and a
    // real section is appended.
    QTest::newRow("section line without bracket")
        << QByteArray("[Frontespizio Registro\r\nSede Legale=No\r\n") << Mostrati() << -1
        << "[Frontespizio Registro\r\nSede Legale=No\r\n\r\n" + sezione + Tutte();
    // The byte order mark stays at the front, and the section right after it is still found.
    QTest::newRow("UTF-8 byte order mark")
        << "\xEF\xBB\xBF" + sezione + "Numero Libro=5\r\n[Altro]\r\nx=1\r\n"
        << Mostrati({{2, "5"}}) << -1 << "\xEF\xBB\xBF" + sezione + K(2) + Tutte(2) + "[Altro]\r\nx=1\r\n";
    // An empty file gets just the section, with no blank line before it.
    QTest::newRow("empty file") << QByteArray("") << Mostrati() << -1 << sezione + Tutte();
}

void TestFrontespizioOstile::showsThenSavesKeepingTheRest()
{
    QFETCH(QByteArray, prima);
    QFETCH(QStringList, mostrati);
    QFETCH(int, intatto);
    QFETCH(QByteArray, dopo);
    m_cartella->scrivi(NomeFile, prima);

    // What each field showed before typing, including the field left untouched.
    QStringList visti;
    conFinestra([&](TfrmFrontespizioReg* w) {
        for (int i = 0; i < 10; ++i) {
            auto* campo = w->findChild<QLineEdit*>(QLatin1String(kCampi[i]));
            visti << campo->text();
            // The untouched field gets no edit, so its line must come out as it went in.
            if (i == intatto)
                continue;
            // Typed over what was there (insert() edits as typing does; keyClicks takes Latin-1 only).
            campo->setFocus();
            // selectAll before insert makes the typed text replace the whole content instead of
            // being added to it.
            campo->selectAll();
            campo->insert(kDigitati[i]);
        }
    });
    QCOMPARE(visti, mostrati);
    QCOMPARE(m_cartella->leggi(NomeFile), dopo);

    // Shown again: what was typed, trimmed; the field left alone shows what it showed before.
    QStringList riletti;
    // The window is reopened on the file it wrote. Each field must now show the typed text
    // trimmed, e.g. " 120" comes back as "120".
    conFinestra([&](TfrmFrontespizioReg* w) {
        for (const char* nome : kCampi)
            riletti << w->findChild<QLineEdit*>(QLatin1String(nome))->text();
    });
    for (int i = 0; i < 10; ++i)
        QCOMPARE(riletti[i], i == intatto ? mostrati[i] : kDigitati[i].trimmed());
    // Closing again with the same values must write the very same bytes as the first close.
    QCOMPARE(m_cartella->leggi(NomeFile), dopo);
    // No message may appear during either opening, whatever the file held.
    QVERIFY(m_seams->messages().isEmpty());
}

QTEST_MAIN(TestFrontespizioOstile)
#include "test_frontespizio_ostile.moc"
