// The member import of the page editor on damaged Soci.pro files: the window lists what it can read, a double
// click copies a damaged card into the row, and the member archive keeps every byte.

#include "ArchivioDanneggiato.h"
#include "CartellaTemporanea.h"
#include "EditoreProva.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "archive/PannelloElenco.h"
#include "register/ImportaSoci.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace EditoreProva;
namespace d = danneggiato;

// One row per damaged Soci.pro case from danneggiato::Archivi(). Each row opens the import window
// twice, once for the planted card and once for the last line.
class TestImportaDanneggiato : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsAndImports_data();
    void listsAndImports();

private:
    // Temporary folder holding Prova.lib and the damaged Soci.pro of the row.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Every row requires that no message was shown.
    std::unique_ptr<SeamRecorder> m_seams;
    // The page editor opened in init; its arrow impSocio_C opens the import window for row C.
    TfrmRegistro* m_editor = nullptr;
};

void TestImportaDanneggiato::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    // QVERIFY stops the row when no editor came back, before any test step uses it.
    m_editor = Apri(m_cartella->file(QStringLiteral("Prova.lib")));
    QVERIFY(m_editor);
}

void TestImportaDanneggiato::cleanup()
{
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

void TestImportaDanneggiato::listsAndImports_data()
{
    QTest::addColumn<QByteArray>("file");
    for (const d::Caso& c : d::Archivi())
        QTest::newRow(qPrintable(c.nome)) << c.dati;
}

void TestImportaDanneggiato::listsAndImports()
{
    QFETCH(QByteArray, file);
    m_cartella->scrivi(QStringLiteral("Soci.pro"), file);
    // n, taken from the file, bounds how many lines the window may list.
    const int n = d::Schede(file);

    // The planted card is found by its name and imported into row C; then the last line, whatever it holds.
    for (const bool piantata : {true, false}) {
        QStringList righe;
        QString scelta;
        QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(m_editor->impSocio_C); },
                                           [&](TfrmImportaSoci* w) {
                                               righe = w->lstRecords->Righe();
                                               // With nothing listed, the window is closed and
                                               // scelta stays empty, so the row checks below are
                                               // skipped.
                                               if (righe.isEmpty()) {
                                                   clicca(w->btnChiudi);
                                                   return;
                                               }
                                               int riga = int(righe.size()) - 1;
                                               if (piantata) {
                                                   w->txtTrova->setText(QStringLiteral("danneggiato"));
                                                   clicca(w->btnTrova);
                                                   riga = w->lstRecords->RigaSelezionata();
                                               }
                                               // If the search selected nothing, riga is -1 and
                                               // QList::value gives an empty string, which also
                                               // skips the checks.
                                               scelta = righe.value(riga);
                                               doppioClic(w->lstRecords, riga);
                                           },
                                           Chiusura::DallAzione));
        // Damage may drop cards from the list, but never adds lines beyond n.
        QVERIFY(righe.size() <= n);
        if (n > 0) // the planted card has a name
            QVERIFY(!righe.isEmpty());
        if (scelta.isEmpty())
            continue;
        const QString socio = m_editor->CampoRiga(2, QStringLiteral("Socio"))->text();
        if (piantata)
            QCOMPARE(socio, d::NomePiantato());
        // A list line starts with the name padded to 30 characters. E.g. a short name plus spaces
        // up to 30 must equal the first 30 characters of the line that was clicked.
        QCOMPARE(scelta.left(30), socio.left(30).leftJustified(30));
        // Even from a damaged card, the imported name and phone stay within 50 characters.
        QVERIFY(socio.size() <= 50);
        QVERIFY(m_editor->CampoRiga(2, QStringLiteral("Telefono"))->text().size() <= 50);
    }
    QVERIFY(m_seams->messages().isEmpty());
    // Listing and importing twice must leave the member archive unchanged, byte for byte.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.pro")), file);
}

QTEST_MAIN(TestImportaDanneggiato)
#include "test_importa_danneggiato.moc"
