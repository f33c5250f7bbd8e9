// The pieces the list windows share: the member line, the list order, the list model and view, finding a line
// and loading the card behind a double-clicked line.

#include "CartellaTemporanea.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "archive/ElencoSoci.h"
#include "storage/CampiRecord.h"
#include "storage/Percorsi.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <tuple>

using namespace prova;

namespace {

std::vector<VoceElenco> Voci(const QStringList& righe)
{
    std::vector<VoceElenco> voci;
    for (int i = 0; i < righe.size(); ++i)
        voci.push_back({righe.at(i), i});
    return voci;
}

} // namespace

class TestElencoSoci : public QObject
{
    Q_OBJECT
private slots:
    void rigaSocio_data();
    void rigaSocio();
    void order_data();
    void order();
    void modelKeepsRecordIndexWithItsLine();
    void linesFromRecordsSortLikeTheirTexts();
    void find_data();
    void find();
    void findOnEmptyList();
    void equalLinesLoadTheirOwnCard();
    void changedFileFallsBackToTheLine();
};

void TestElencoSoci::rigaSocio_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("atteso");
    // Expected lines put together column by column: 30 + 7 + 16 + 8 + 10 + 7 + 15 + 7, then the note.
    const auto riga = [](const char* nome, const char* cf, const char* scad, const char* tel, const char* note) {
        const auto col = [](const char* t, int n) {
            return QString::fromLatin1(t) + QString(n - int(strlen(t)), u' ');
        };
        return col(nome, 30) + QStringLiteral("  C.F. ") + col(cf, 16) + QStringLiteral("  Scad. ") + col(scad, 10) +
               QStringLiteral("  Tel. ") + col(tel, 15) + QStringLiteral(" Note: ") + QString::fromLatin1(note);
    };
    QTest::newRow("ordinary") << Record({{Dipendente, "Rossi Mario"},
                                         {CodFisc, "RSSMRA80A01H501U"},
                                         {DataSca, "31/12/2025"},
                                         {Recapito, "06 1234567"},
                                         {Note, "Consiglio"}})
                              << riga("Rossi Mario", "RSSMRA80A01H501U", "31/12/2025", "06 1234567", "Consiglio");
    QTest::newRow("long name and phone cut")
        << Record({{Dipendente, "Abbondanzieri Bartolomeo Gianmaria"},
                   {Recapito, "+39 333 1234567 int 2"},
                   {Note, "  note with blanks around  "}})
        << riga("Abbondanzieri Bartolomeo Gianm", "", "", "+39 333 1234567", "note with blanks around");
    QTest::newRow("empty card") << Record({}) << riga("", "", "", "", "");
}

void TestElencoSoci::rigaSocio()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, atteso);
    const QString riga = RigaSocio(TSchedaSocio::Decodifica(record.constData()));
    QCOMPARE(riga, atteso);
    // Straight from the record's bytes, as the scans build it.
    QCOMPARE(RigaSocio(record.constData()), atteso);
    QVERIFY(riga.size() >= 100);
}

void TestElencoSoci::order_data()
{
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QStringList>("ordinate");
    QTest::newRow("case of a-z ignored") << QStringList{"rossi", "Bianchi", "ROSSA", "verdi"}
                                         << QStringList{"Bianchi", "ROSSA", "rossi", "verdi"};
    // A blank (32) and a digit come before every letter; "_" (95) falls between the capitals and the small
    // letters by code, but the letters are folded, so it comes before them all.
    QTest::newRow("other characters by code")
        << QStringList{"b", "_a", "9", " z", "A"} << QStringList{" z", "9", "_a", "A", "b"};
    // Accented letters are not folded: their codes are above every ASCII letter.
    QTest::newRow("accents by code") << QStringList{"\u00C8ra", "zeta", "\u00E8ra"}
                                     << QStringList{"zeta", "\u00C8ra", "\u00E8ra"};
    QTest::newRow("prefix first") << QStringList{"Rossi Mario", "Rossi"} << QStringList{"Rossi", "Rossi Mario"};
}

void TestElencoSoci::order()
{
    QFETCH(QStringList, righe);
    QFETCH(QStringList, ordinate);
    ModelloElenco modello;
    modello.Imposta(Voci(righe), true);
    QCOMPARE(modello.Righe(), ordinate);
    for (int i = 1; i < ordinate.size(); ++i) {
        QVERIFY(PrecedeInElenco(ordinate.at(i - 1), ordinate.at(i)));
        QVERIFY(!PrecedeInElenco(ordinate.at(i), ordinate.at(i - 1)));
    }
    // Kept in the given order when asked (the register page search lists in file order).
    modello.Imposta(Voci(righe), false);
    QCOMPARE(modello.Righe(), righe);
}

void TestElencoSoci::linesFromRecordsSortLikeTheirTexts()
{
    // Cards that differ late in the line, by case, in the bytes 0x80-0x9F (which are not in code order as
    // characters), by a blank against a control character, or by a note that is the beginning of another.
    const QList<QByteArray> schede = {
        Record({{Dipendente, "rossi"}, {CodFisc, "B"}, {Note, "seconda"}}),
        Record({{Dipendente, "Rossi"}, {CodFisc, "A"}, {Note, "prima nota"}}),
        Record({{Dipendente, "ROSSI"}, {CodFisc, "A"}, {Note, "prima"}}),
        Record({{Dipendente, "Rossi"}, {CodFisc, "A"}, {Note, "prima"}}),
        Record({{Dipendente, "Rossi uro"}}),
        Record({{Dipendente, "Rossi nulla"}}),
        Record({{Dipendente, "Rossi zeta"}}),
        Record({{Dipendente, "Rossix"}}),
        Record({{Dipendente, "Rossi x"}}),
        Record({{Dipendente, "Èrcole"}}),
        Record({{Dipendente, "erCOLE"}}),
        Record({{Dipendente, "Abbondanzieri Bartolomeo Gianmaria Secondo"}, {DataSca, "1/1/2024"}}),
        Record({{Dipendente, "Abbondanzieri Bartolomeo Gianmaria Primo"}, {DataSca, "01/01/2024"}}),
        Record({}),
    };
    std::vector<VoceElenco> voci;
    CampiRecord campi(CampiRiga(TracciatoSocio()));
    for (int i = 0; i < schede.size(); ++i) {
        voci.push_back({RigaSocio(TSchedaSocio::Decodifica(schede[i].constData())), i});
        campi.Aggiungi(schede[i].constData(), i);
    }
    ModelloElenco testi;
    testi.Imposta(voci, true);
    ModelloElenco daRecord;
    QAbstractItemModelTester tester(&daRecord, QAbstractItemModelTester::FailureReportingMode::QtTest);
    daRecord.Imposta(RigheCompatte(&TracciatoSocio(), campi), true);
    QCOMPARE(daRecord.Righe(), testi.Righe());
    for (int r = 0; r < testi.rowCount(); ++r)
        QCOMPARE(daRecord.IndiceRecord(r), testi.IndiceRecord(r));
    QCOMPARE(daRecord.LunghezzaMassima(), testi.LunghezzaMassima());
}

void TestElencoSoci::modelKeepsRecordIndexWithItsLine()
{
    ElencoSoci lista;
    QAbstractItemModelTester tester(lista.Modello(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Two equal lines from records 1 and 3: sorting must keep each with its own record, in file order.
    lista.Riempi(Voci({"verdi", "ROSSI", "bianchi", "rossi"}), true);
    QCOMPARE(lista.Righe(), (QStringList{"bianchi", "ROSSI", "rossi", "verdi"}));
    QList<int> indici;
    for (int r = 0; r < lista.Conteggio(); ++r)
        indici << lista.Modello()->data(lista.Modello()->index(r), ModelloElenco::RuoloIndice).toInt();
    QCOMPARE(indici, (QList<int>{2, 1, 3, 0}));
    QCOMPARE(lista.Modello()->data(lista.Modello()->index(1)).toString(), QStringLiteral("ROSSI"));
    QVERIFY(lista.sizeHintForColumn(0) >= ElencoSoci::LarghezzaRighe);

    lista.SelezionaRiga(2);
    QCOMPARE(lista.RigaSelezionata(), 2);
    lista.Svuota();
    QCOMPARE(lista.Conteggio(), 0);
    QCOMPARE(lista.RigaSelezionata(), -1);
}

void TestElencoSoci::find_data()
{
    // Steps: the text typed before each press of Trova and the line selected after it (-1: none).
    QTest::addColumn<int>("selezionataPrima");
    QTest::addColumn<QStringList>("testi");
    QTest::addColumn<QList<int>>("selezionate");
    QTest::newRow("next, then wrap to the top")
        << -1 << QStringList{"mar", "mar", "mar", "mar"} << QList<int>{0, 2, 3, 0};
    QTest::newRow("new text restarts at the top, first line included")
        << -1 << QStringList{"mar", "mar", "ros", "ros"} << QList<int>{0, 2, 0, 1};
    QTest::newRow("first search ignores the selection") << 3 << QStringList{"ros"} << QList<int>{0};
    QTest::newRow("case of A-Z folded, not trimmed") << -1 << QStringList{"MARIA", " verdi"} << QList<int>{3, 2};
    QTest::newRow("not found: selection stays") << 2 << QStringList{"zzz", "zzz"} << QList<int>{2, 2};
    QTest::newRow("not found with nothing selected selects the first") << -1 << QStringList{"zzz"} << QList<int>{0};
    QTest::newRow("empty text is in no line") << 1 << QStringList{""} << QList<int>{1};
    QTest::newRow("only match is the selected line") << -1 << QStringList{"bianchi", "bianchi"} << QList<int>{1, 1};
}

void TestElencoSoci::find()
{
    QFETCH(int, selezionataPrima);
    QFETCH(QStringList, testi);
    QFETCH(QList<int>, selezionate);
    SeamRecorder registro;
    ElencoSoci lista;
    QLineEdit txtTrova;
    lista.Riempi(Voci({"Rossi Mario", "Bianchi Anna Rosa", "Marini Luca  Verdi", "Verdi MARIA"}), false);
    lista.SelezionaRiga(selezionataPrima);
    QString ultimo;
    for (int i = 0; i < testi.size(); ++i) {
        txtTrova.setText(testi.at(i));
        TrovaInElenco(&lista, &txtTrova, ultimo);
        QCOMPARE(lista.RigaSelezionata(), selezionate.at(i));
    }
    QVERIFY(registro.messages().isEmpty());
}

void TestElencoSoci::findOnEmptyList()
{
    SeamRecorder registro;
    ElencoSoci lista;
    QLineEdit txtTrova;
    txtTrova.setText(QStringLiteral("rossi"));
    QString ultimo = QStringLiteral("prima");
    QVERIFY(!TrovaInElenco(&lista, &txtTrova, ultimo));
    QCOMPARE(registro.messageTexts(), QStringList{ListaVuotaTrova});
    QCOMPARE(registro.messages().first().tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(ultimo, QStringLiteral("prima"));
}

void TestElencoSoci::equalLinesLoadTheirOwnCard()
{
    CartellaTemporanea cartella;
    SeamRecorder registro;
    // Records 0 and 2 give the same line and differ in the card number, which the line does not show.
    const QByteArray gemello = "Rossi Mario";
    cartella.scrivi(NomiFile::ArchivioSoci, Scheda(gemello, {{Cittadinanza, "T-1"}}) + Scheda("Bianchi") +
                                                Scheda(gemello, {{Cittadinanza, "T-3"}}));
    TfrmAnagrafica* editore = ApriEditore();
    QVERIFY(editore);

    ElencoSoci lista;
    std::vector<VoceElenco> voci;
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    archivio.LeggiTutte([&](int i, const TSchedaSocio& s) {
        voci.push_back({RigaSocio(s), i});
        return true;
    });
    archivio.Chiudi();
    lista.Riempi(std::move(voci), true);
    QCOMPARE(lista.Righe().at(1), lista.Righe().at(2));

    for (const auto& [riga, tessera, posizione] :
         {std::tuple{1, "T-1", "1"}, std::tuple{2, "T-3", "3"}, std::tuple{0, "", "2"}}) {
        lista.SelezionaRiga(riga);
        const int indice = lista.Modello()->IndiceRecord(riga);
        QVERIFY(CaricaSchedaScelta(editore, indice, lista.Modello()->Riga(riga)));
        QCOMPARE(editore->txtCittadinanza->text(), QString::fromLatin1(tessera));
        QCOMPARE(editore->lblPosizione->text().trimmed(), QString::fromLatin1(posizione));
    }
    Finestre::Distruggi();
}

void TestElencoSoci::changedFileFallsBackToTheLine()
{
    CartellaTemporanea cartella;
    cartella.scrivi(NomiFile::ArchivioSoci,
                    Scheda("Rossi", {{Cittadinanza, "A"}}) + Scheda("Verdi") + Scheda("Rossi", {{Cittadinanza, "B"}}));
    const QString rossi = RigaSocio(TSchedaSocio::Decodifica(Scheda("Rossi").constData()));
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    QCOMPARE(RitrovaScheda(archivio, 0, rossi), 0);
    // Record 1 no longer gives the line (the file was changed elsewhere): the last card that does.
    QCOMPARE(RitrovaScheda(archivio, 1, rossi), 2);
    QCOMPARE(RitrovaScheda(archivio, 7, rossi + QStringLiteral("  ")), 2);
    QCOMPARE(RitrovaScheda(archivio, 0, QStringLiteral("Nessuno")), -1);
    archivio.Chiudi();
}

QTEST_MAIN(TestElencoSoci)
#include "test_elenco_soci.moc"
