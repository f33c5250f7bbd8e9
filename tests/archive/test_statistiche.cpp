// The archive statistics: the figures from one pass over a small archive whose every odd value is written out
// (dates and fees that cannot be read, towns written in several ways, the boundary ages), then the window that
// shows them as charts, and its printed pages.

#include "CartellaTemporanea.h"
#include "FixedClock.h"
#include "Modale.h"
#include "PdfPages.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "archive/Statistiche.h"
#include "reports/core/PreparedReport.h"
#include "storage/Percorsi.h"
#include "storage/StatisticheSoci.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace prova;

namespace {

// One archive card as the raw text of its fields, so that unreadable dates and fees can be written
// exactly as they stand.
struct Riga
{
    const char* nome;
    const char* scadenza;
    // The fee as typed, with a decimal comma; the figures count fees in ten-thousandths, so
    // "25,00" becomes 250000 and "12,3456" becomes 123456.
    const char* quota;
    const char* iscrizione;
    // Spellings that differ only in case and surrounding spaces count as one town, so the three
    // Perugia rows give Perugia 3.
    const char* citta;
    const char* nascita;
};

// Today is 15/06/2024.
const Riga Archivio[] = {
    {"Rossi", "31/12/2023", "25,00", "15/06/2024", "Perugia", "15/06/2006"},    // 18 today
    {"Bianchi", "15/06/2024", "30,5", "01/07/2022", " perugia ", "16/06/2006"}, // expires today; 17
    {"Verdi", "31/02/2024", "12,3456", "30/06/2022", "Assisi", ""},             // registered 24 months ago
    {"Neri", "", "", "", "", "01/01/2030"},                                     // born in the future
    {"Gialli", "14/06/2024", "venti", "31/05/2024", "PERUGIA", "15/06/1948"},   // 76 today
    {"Blu", "01/01/2025", "10", "15/6/2024", "Assisi", "16/06/1948"},           // 75 today
};

// Writes every row of Archivio as one card into the temporary folder, which init must already have
// made. The registration date goes in the PartitaIva field and the fee goes in Stipendio.
void ScriviArchivio(const CartellaTemporanea& cartella)
{
    QByteArray file;
    for (const Riga& r : Archivio)
        file += Scheda(r.nome, {{DataSca, r.scadenza},
                                {Stipendio, r.quota},
                                {PartitaIva, r.iscrizione},
                                {Citta, r.citta},
                                {DataNasc, r.nascita}});
    cartella.scrivi(NomiFile::ArchivioSoci, file);
}

// The values of the chart's first bar set, and its categories.
QVector<qreal> Valori(QChartView* vista, int insieme = 0)
{
    // Only the chart's first series is read. No series, a series that is not a bar series, or an
    // index past the last bar set each give an empty vector, so a wrong chart fails the comparison
    // instead of crashing.
    const auto* serie = qobject_cast<QAbstractBarSeries*>(vista->chart()->series().value(0));
    QVector<qreal> valori;
    if (serie && insieme < serie->count())
        for (int i = 0; i < serie->barSets().at(insieme)->count(); ++i)
            valori.append(serie->barSets().at(insieme)->at(i));
    return valori;
}

QStringList Categorie(QChartView* vista)
{
    // The categories of the first bar category axis found, or an empty list when the chart has
    // none.
    for (QAbstractAxis* asse : vista->chart()->axes())
        if (auto* categorie = qobject_cast<QBarCategoryAxis*>(asse))
            return categorie->categories();
    return {};
}

} // namespace

class TestStatistiche : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void figures();
    void ageBands_data();
    void ageBands();
    void stopEarly();
    void window();
    void emptyArchive();

private:
    // Recreated by init for each test function, so each one starts from an empty folder, the same
    // clock and a fresh recorder.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<FixedClock> m_orologio;
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestStatistiche::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    // This is the same day that figures passes by hand. window expects the same counts, so the
    // window has to see this date too.
    m_orologio = std::make_unique<FixedClock>(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    m_seams = std::make_unique<SeamRecorder>();
}

void TestStatistiche::cleanup()
{
    m_seams.reset();
    m_orologio.reset();
    m_cartella.reset();
}

void TestStatistiche::figures()
{
    ScriviArchivio(*m_cartella);
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // The date is given as today. A card expiring on this very day counts as valid, so Bianchi is
    // valid while Gialli, one day earlier, is expired.
    const StatisticheSoci s = CalcolaStatistiche(archivio, QDate(2024, 6, 15));
    archivio.Chiudi();

    QCOMPARE(s.schede, 6);
    // Expired: Rossi and Gialli. Valid: Bianchi and Blu. Verdi's impossible 31/02/2024 and Neri's
    // empty date both count as not indicated.
    QCOMPARE(s.scadute, 2);
    QCOMPARE(s.valide, 2);
    QCOMPARE(s.scadenzaNonIndicata, 2);
    // Only readable expiry dates make a year: 2023 (Rossi), 2024 (Bianchi and Gialli) and 2025
    // (Blu).
    QCOMPARE(int(s.perAnno.size()), 3);
    QCOMPARE(s.perAnno.at(2023).scadute, 1);
    QCOMPARE(s.perAnno.at(2023).valide, 0);
    QCOMPARE(s.perAnno.at(2023).quote, 250000);
    QCOMPARE(s.perAnno.at(2024).scadute, 1);
    QCOMPARE(s.perAnno.at(2024).valide, 1);
    QCOMPARE(s.perAnno.at(2024).quote, 305000); // "venti" adds nothing
    QCOMPARE(s.perAnno.at(2025).valide, 1);
    QCOMPARE(s.perAnno.at(2025).quote, 100000);
    // Verdi's fee has no year, so it is kept apart. The sum adds every year plus this one: 250000
    // + 305000 + 100000 + 123456 = 778456.
    QCOMPARE(s.quoteSenzaAnno, 123456);
    QCOMPARE(s.sommaQuote, 778456);
    // Neri's empty fee and Gialli's unreadable "venti" are both counted as not indicated.
    QCOMPARE(s.quoteNonIndicate, 2);

    // The window covers 24 months ending with the current one. Verdi's 30/06/2022 falls just
    // before July 2022 and is counted nowhere. Blu's short form 15/6/2024 is read and joins Rossi
    // in the last month. Only Neri's empty date counts as not indicated.
    std::array<int, StatisticheSoci::MesiNuovi> nuovi{};
    nuovi[0] = 1;  // July 2022
    nuovi[22] = 1; // May 2024
    nuovi[23] = 2; // this month
    QCOMPARE(s.nuovi, nuovi);
    QCOMPARE(s.iscrizioneNonIndicata, 1);
    QCOMPARE(s.MeseNuovi(0), QDate(2022, 7, 1));
    QCOMPARE(s.MeseNuovi(23), QDate(2024, 6, 1));

    // Sorted by count, most first. Neri's card without a town is counted apart instead of as a
    // town with an empty name.
    const std::vector<std::pair<QString, int>> citta = {{QStringLiteral("Perugia"), 3}, {QStringLiteral("Assisi"), 2}};
    QCOMPARE(s.citta, citta);
    QCOMPARE(s.cittaNonIndicata, 1);

    // One count per band, from under 18 to not indicated: Bianchi 17, Rossi 18, Blu 75, Gialli 76.
    // The last band holds Verdi, with no date, and Neri, born in the future.
    const std::array<int, NumeroFasceEta> eta = {1, 1, 0, 0, 1, 1, 2};
    QCOMPARE(s.eta, eta);
}

void TestStatistiche::ageBands_data()
{
    QTest::addColumn<QDate>("nascita");
    QTest::addColumn<int>("fascia");
    // Each boundary is tried on the birthday and on the day before it. Age grows only on the
    // birthday itself, so 16/06/2006 is still 17 on 15/06/2024.
    QTest::newRow("born today") << QDate(2024, 6, 15) << int(EtaMinore18);
    QTest::newRow("18 tomorrow") << QDate(2006, 6, 16) << int(EtaMinore18);
    QTest::newRow("18 today") << QDate(2006, 6, 15) << int(Eta18_30);
    QTest::newRow("30") << QDate(1993, 6, 16) << int(Eta18_30);
    QTest::newRow("31") << QDate(1993, 6, 15) << int(Eta31_45);
    QTest::newRow("45") << QDate(1978, 6, 16) << int(Eta31_45);
    QTest::newRow("46") << QDate(1978, 6, 15) << int(Eta46_60);
    QTest::newRow("60") << QDate(1963, 6, 16) << int(Eta46_60);
    QTest::newRow("61") << QDate(1963, 6, 15) << int(Eta61_75);
    QTest::newRow("76") << QDate(1948, 6, 15) << int(EtaOltre75);
    // A birth date after today gives no band at all, the same as a missing date.
    QTest::newRow("tomorrow") << QDate(2024, 6, 16) << int(EtaNonIndicata);
}

void TestStatistiche::ageBands()
{
    QFETCH(QDate, nascita);
    QFETCH(int, fascia);
    QCOMPARE(int(FasciaDiEta(nascita, QDate(2024, 6, 15))), fascia);
}

void TestStatistiche::stopEarly()
{
    // More cards than one block: the progress is told, and a false answer stops the reading there.
    QByteArray file;
    // Ten thousand identical expired cards, so every card read also counts as expired.
    const QByteArray scheda = Scheda("Rossi", {{DataSca, "31/12/2023"}});
    for (int i = 0; i < 10000; ++i)
        file += scheda;
    m_cartella->scrivi(NomiFile::ArchivioSoci, file);
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    QList<qint64> avanzamenti;
    // The callback gets the cards read so far and the total. It lets the reading go on only while
    // fewer than 8000 are read, so it answers yes at 4096 and no at 8192, after the second block.
    const StatisticheSoci s = CalcolaStatistiche(archivio, QDate(2024, 6, 15), [&](qint64 lette, qint64 totale) {
        avanzamenti.append(lette);
        return totale == 10000 && lette < 8000;
    });
    archivio.Chiudi();
    // The block in which the callback said no is still fully counted: 8192, not 8000 and not
    // 10000.
    QCOMPARE(s.schede, 8192);
    QCOMPARE(s.scadute, 8192);
    QCOMPARE(avanzamenti.first(), 4096);
    QCOMPARE(avanzamenti.at(1), 8192);
}

void TestStatistiche::window()
{
    ScriviArchivio(*m_cartella);
    TfrmStatistiche finestra;
    // The figures arrive after the window is shown, signalled by calcolate. The test waits up to
    // ten seconds for it before reading any label.
    QSignalSpy calcolate(&finestra, &TfrmStatistiche::calcolate);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    QVERIFY(calcolate.wait(10000));
    QCOMPARE(finestra.windowTitle(), QStringLiteral(" Statistiche dell'archivio soci"));
    // The total fee is shown in euros from the ten-thousandths: 778456 is 77,8456, written rounded
    // to 77,85.
    QCOMPARE(finestra.lblTotali->text(),
             QStringLiteral("Schede: 6  ·  valide: 2  ·  scadute: 2  ·  scadenza non indicata: 2  ·  "
                            "totale quote: € 77,85 (quota non indicata: 2)"));

    // Every chart, by its name, shows the figures.
    for (const char* nome : {"chtIscritti", "chtNuovi", "chtCitta", "chtQuote", "chtEta"})
        QVERIFY2(finestra.findChild<QChartView*>(QLatin1String(nome)), nome);
    // Three bar sets per category: expired, valid, and, only in the last category, the cards with
    // no expiry.
    QCOMPARE(Categorie(finestra.chtIscritti), (QStringList{"2023", "2024", "2025", QStringLiteral("non<br>indicato")}));
    QCOMPARE(Valori(finestra.chtIscritti, 0), (QVector<qreal>{1, 1, 0, 0}));
    QCOMPARE(Valori(finestra.chtIscritti, 1), (QVector<qreal>{0, 1, 1, 0}));
    QCOMPARE(Valori(finestra.chtIscritti, 2), (QVector<qreal>{0, 0, 0, 2}));
    // Fees per year in euros, with the fee that has no year as the last bar.
    QCOMPARE(Valori(finestra.chtQuote), (QVector<qreal>{25, 30.5, 10, 12.3456}));
    // The towns come in the reverse of s.citta's order, with the unnamed one first.
    QCOMPARE(Categorie(finestra.chtCitta), (QStringList{"non indicata", "Assisi", "Perugia"}));
    QCOMPARE(Valori(finestra.chtCitta), (QVector<qreal>{1, 2, 3}));
    QCOMPARE(Valori(finestra.chtEta), (QVector<qreal>{1, 1, 0, 0, 1, 1, 2}));
    // One bar per month of the 24-month window, labelled by short month and two-digit year. The
    // card with no registration date is reported only in the chart title.
    const QVector<qreal> nuovi = Valori(finestra.chtNuovi);
    QCOMPARE(nuovi.size(), 24);
    QCOMPARE(nuovi.first(), 1.0);
    QCOMPARE(nuovi.last(), 2.0);
    QCOMPARE(Categorie(finestra.chtNuovi).last(), QStringLiteral("giu 24"));
    QVERIFY(finestra.chtNuovi->chart()->title().contains(QStringLiteral("data di iscrizione non indicata: 1")));

    // Printed: one landscape page per chart, or all five on one portrait page.
    clicca(finestra.optPerPagina);
    // With one chart per page there are five landscape pages, and each repeats the window's totals
    // line.
    reports::PreparedReport pagine = finestra.Pagine();
    QCOMPARE(pagine.pages.size(), 5);
    for (const reports::PreparedPage& p : pagine.pages) {
        QCOMPARE(p.orientation, QPageLayout::Landscape);
        QCOMPARE(p.itemsNamed(QStringLiteral("txtTotali")).first()->lines.join(u' '), finestra.lblTotali->text());
    }
    QCOMPARE(pagine.pages[4].itemsNamed(QStringLiteral("chtCitta")).size(), 1);
    // Switching the choice changes what Pagine returns next, and the PDF below follows this last
    // choice.
    clicca(finestra.optUnaPagina);
    pagine = finestra.Pagine();
    QCOMPARE(pagine.pages.size(), 1);
    QCOMPARE(pagine.pages[0].orientation, QPageLayout::Portrait);
    for (const char* nome : {"chtIscritti", "chtNuovi", "chtCitta", "chtQuote", "chtEta"}) {
        const auto figure = pagine.pages[0].itemsNamed(QLatin1String(nome));
        QCOMPARE(figure.size(), 1);
        QVERIFY(!figure.first()->picture.isNull());
    }

    // "Salva PDF" writes those pages where the user says.
    const QString pdf = m_cartella->file(QStringLiteral("grafici.pdf"));
    // The recorder answers the save dialog with this path, so no dialog waits for a user.
    m_seams->answerFile(pdf);
    clicca(finestra.btnSalvaPdf);
    // One page, because the single-page choice was the last one made.
    QCOMPARE(pdfPageCount(pdf), 1);
}

void TestStatistiche::emptyArchive()
{
    // No Soci.pro at all: nothing to count, and no file is created by looking.
    TfrmStatistiche finestra;
    QSignalSpy calcolate(&finestra, &TfrmStatistiche::calcolate);
    finestra.show();
    QVERIFY(calcolate.wait(10000));
    QVERIFY(finestra.lblTotali->text().startsWith(QStringLiteral("Schede: 0  ·  valide: 0  ·  scadute: 0")));
    // All seven age bands are still present, each at zero.
    QCOMPARE(Valori(finestra.chtEta), (QVector<qreal>{0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(!QFile::exists(m_cartella->file(NomiFile::ArchivioSoci)));
}

QTEST_MAIN(TestStatistiche)
#include "test_statistiche.moc"
