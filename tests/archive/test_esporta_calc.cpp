// Soci.xls opened by a real spreadsheet program: LibreOffice Calc reads every cell back exactly as the card holds
// it, as text, leading zeros, markup characters, quotes and formula-like texts included.

#include "CartellaTemporanea.h"
#include "ColonneEsportate.h"
#include "LibreOffice.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "archive/ExpAnagrafica.h"
#include "archive/GrigliaSoci.h"
#include "storage/Codifica.h"
#include "storage/SchedaSocio.h"

#include <QApplication>
#include <QTest>

namespace {

// zeri holds leading zeros ("007", "00184", "0612345"). segni holds texts Calc could take as a
// number, formula or boolean ("1e5", "=SOMMA(A1:A3)", "TRUE"), plus markup characters and quotes.
// The third card is blank.
std::vector<TSchedaSocio> Schede()
{
    TSchedaSocio zeri;
    zeri.Dipendente = QStringLiteral("D'Angelo Niccolò");
    zeri.Cittadinanza = QStringLiteral("007");
    zeri.Stipendio = QStringLiteral("35,00");
    zeri.Luogo = QStringLiteral("Forlì");
    zeri.DataNasc = QStringLiteral("01/02/1990");
    zeri.CodFisc = QStringLiteral("DNGNCL90B01D704Z");
    zeri.PartitaIva = QStringLiteral("02/03/2024");
    zeri.Indirizzo = QStringLiteral("Via dell'Òrto, 5; scala B");
    zeri.Citta = QStringLiteral("Roma");
    zeri.Prov = QStringLiteral("RM");
    zeri.Cap = QStringLiteral("00184");
    zeri.Iban = QStringLiteral("IT02L1234512345123456789012");
    zeri.DataSca = QStringLiteral("31/12/2026");
    zeri.Recapito = QStringLiteral("0612345");

    TSchedaSocio segni;
    segni.Dipendente = QStringLiteral("Rossi & Figli <S.r.l.>");
    segni.Cittadinanza = QStringLiteral("1e5");
    segni.Stipendio = QStringLiteral("12,5");
    segni.Qualifiche = QStringLiteral("\"Allenatore\"; 2° livello");
    segni.Familiari = QStringLiteral("=SOMMA(A1:A3)");
    segni.Note = QStringLiteral("-5 > 3 & 4 < 7, \"citazione\" ") + QString(200, u'x') + QStringLiteral(" €");
    segni.Recapito = QStringLiteral("+39 02999");
    segni.Cap = QStringLiteral("02999");
    segni.Email = QStringLiteral("TRUE");

    return {zeri, segni, TSchedaSocio()};
}

} // namespace

class TestEsportaCalc : public QObject
{
    Q_OBJECT
private slots:
    void sociXlsAsCalcReadsIt();
};

void TestEsportaCalc::sociXlsAsCalcReadsIt()
{
    CartellaTemporanea cartella;
    SeamRecorder seams;
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    for (const TSchedaSocio& s : Schede())
        archivio.AccodaScheda(s);
    archivio.Chiudi();

    TfrmExpAnagrafica finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    clicca(finestra.cmdEsporta);
    // No answer is queued, yet the export runs and opening is requested: opened() has one entry.
    QCOMPARE(seams.opened().size(), 1);

    QString errore;
    // errore stays empty when Calc loaded the sheet; otherwise it explains why.
    const LibreOffice::Foglio foglio = LibreOffice::Leggi(cartella.file(QStringLiteral("Soci.xls")), &errore);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // Calc leaves out a last row whose cells are all empty, as the blank third card's is.
    QCOMPARE(foglio.size(), 3);
    for (int c = 0; c < 18; ++c)
        QCOMPARE(foglio[0].value(c).testo, prova::IntestazioniEsportate[c]);

    // Every cell as the archive holds the card, and held by Calc as text.
    archivio.ApriOCrea();
    for (int r = 0; r < 3; ++r) {
        const TSchedaSocio scheda = archivio.LeggiScheda(r);
        // For the blank card, value(3) is past the last row Calc kept, so it gives an empty list.
        // Each of its cells then compares as empty text.
        const QList<LibreOffice::Cella> riga = foglio.value(r + 1);
        for (int c = 0; c < 18; ++c) {
            const LibreOffice::Cella cella = riga.value(c);
            // Cells are expected to hold the field trimmed, not padded as stored.
            const QString atteso = Trim(scheda.*prova::CampiEsportati[c]);
            QVERIFY2(cella.testo == atteso, qPrintable(QStringLiteral("riga %1, colonna %2: \"%3\" invece di \"%4\"")
                                                           .arg(r + 1)
                                                           .arg(prova::IntestazioniEsportate[c], cella.testo, atteso)));
            // An empty cell need not be text; every filled one must be.
            QVERIFY2(
                cella.testuale || atteso.isEmpty(),
                qPrintable(
                    QStringLiteral("riga %1, colonna %2 non è testo").arg(r + 1).arg(prova::IntestazioniEsportate[c])));
        }
    }
    archivio.Chiudi();
}

QTEST_MAIN(TestEsportaCalc)
#include "test_esporta_calc.moc"
