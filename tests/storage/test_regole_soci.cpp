// The shared rules on member cards read from record bytes, and the scan of an archive in parts on several threads.

#include "CartellaTemporanea.h"
#include "Tracciati.h"
#include "storage/CampiRecord.h"
#include "storage/RegoleSoci.h"
#include "storage/SchedaSocio.h"

#include <QTest>

namespace {
namespace scheda = tracciato::scheda;
using tracciato::Scrivi;
} // namespace

class TestRegoleSoci : public QObject
{
    Q_OBJECT
private slots:
    void filter_data();
    void filter();
    void scanInPartsIsTheFileInOrder_data();
    void scanInPartsIsTheFileInOrder();
};

void TestRegoleSoci::filter_data()
{
    // The card's name as the file holds it (Windows-1252) and the text typed in the name filter.
    QTest::addColumn<QByteArray>("nome");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<bool>("accettata");
    QTest::newRow("a-z case folded") << QByteArray("Rossi Mario") << "rOSSI" << true;
    QTest::newRow("accented capital kept") << QByteArray("\xC8rcole Bianchi") << "\u00E8rcole" << false;
    QTest::newRow("accented letter found") << QByteArray("Nicol\xF2 Verdi") << "nicol\u00F2" << true;
    QTest::newRow("euro sign from its byte") << QByteArray("Quota \x80 5") << "\u20AC 5" << true;
    QTest::newRow("typed blank counts") << QByteArray("Rossi") << "rossi " << false;
    QTest::newRow("blank inside found") << QByteArray("Rossi Mario") << "rossi " << true;
    QTest::newRow("blank-only filter is no condition") << QByteArray("Rossi") << "   " << true;
    QTest::newRow("character no card holds") << QByteArray("Lodz") << "\u0141odz" << false;
    QTest::newRow("question mark is itself") << QByteArray("Chi?") << "?" << true;
    QTest::newRow("longer than the field") << QByteArray("Re") << "rex" << false;
    QTest::newRow("control bytes at the ends trimmed") << QByteArray("\x01Rossi\x02") << "\x01r" << false;
}

void TestRegoleSoci::filter()
{
    QFETCH(QByteArray, nome);
    QFETCH(QString, filtro);
    QFETCH(bool, accettata);
    QByteArray record(scheda::Dimensione, '\0');
    Scrivi(record, scheda::Dipendente, nome);
    Scrivi(record, scheda::Citta, "Roma");
    FiltroSoci filtri;
    filtri.Aggiungi(&TSchedaSocio::Dipendente, filtro);
    QCOMPARE(filtri.Accetta(record.constData()), accettata);
    QCOMPARE(filtri.Accetta(TSchedaSocio::Decodifica(record.constData())), accettata);
    // A second condition on another field: both must hold.
    filtri.Aggiungi(&TSchedaSocio::Citta, QStringLiteral("MILANO"));
    QVERIFY(!filtri.Accetta(record.constData()));
}

void TestRegoleSoci::scanInPartsIsTheFileInOrder_data()
{
    QTest::addColumn<int>("parti");
    QTest::newRow("one part") << 1;
    QTest::newRow("two parts") << 2;
    QTest::newRow("seven parts") << 7;
    QTest::newRow("more parts than cards") << 2000;
}

void TestRegoleSoci::scanInPartsIsTheFileInOrder()
{
    QFETCH(int, parti);
    CartellaTemporanea cartella;
    // More cards than one read block holds, and a trailing fragment that is no card.
    const int n = 1000;
    QByteArray file;
    for (int i = 0; i < n; ++i) {
        QByteArray record(scheda::Dimensione, '\0');
        Scrivi(record, scheda::Dipendente, "  Socio " + QByteArray::number(i) + "  ");
        Scrivi(record, scheda::Note, i % 3 == 0 ? QByteArray("nota") : QByteArray());
        file += record;
    }
    file += QByteArray(500, 'x');
    cartella.scrivi(QStringLiteral("Soci.pro"), file);

    TArchivioSoci archivio;
    archivio.ApriOCrea();
    bool errore = false;
    const TSchedaSocio::Campo& nome = TSchedaSocio::CampoDi(&TSchedaSocio::Dipendente);
    const TSchedaSocio::Campo& note = TSchedaSocio::CampoDi(&TSchedaSocio::Note);
    // Every third card, by a field of its own: the parts are joined in file order whatever thread read them.
    std::vector<CampiRecord::Campo> campi = {{nome.offset, nome.capacita, 7}, {note.offset, note.capacita, -1}};
    struct Archivio
    {
        TArchivioSoci& a;
        int parti;
        int Parti() { return parti; }
        int LeggiInParti(int p, const std::function<void(int, int, const char*)>& v, bool* e)
        {
            return a.LeggiInParti(p, v, e);
        }
    } inParti{archivio, parti};
    const CampiRecord letti = LeggiCampi(
        inParti, campi,
        [&note](const char* record) { return !VistaShortText(record + note.offset, note.capacita).vuota(); }, errore);
    QVERIFY(!errore);
    QCOMPARE(letti.Conteggio(), (n + 2) / 3);
    for (int r = 0; r < letti.Conteggio(); ++r) {
        QCOMPARE(letti.Indice(r), r * 3);
        const VistaTesto v = letti.Valore(r, 0);
        // Trimmed, then cut to the width.
        QCOMPARE(QByteArray(v.dati, v.lunghezza), ("Socio " + QByteArray::number(r * 3)).left(7));
        QCOMPARE(QByteArray(letti.Valore(r, 1).dati, letti.Valore(r, 1).lunghezza), QByteArray("nota"));
    }
    QCOMPARE(archivio.Parti(), 1); // a file of a few megabytes is read by one thread
}

QTEST_GUILESS_MAIN(TestRegoleSoci)
#include "test_regole_soci.moc"
