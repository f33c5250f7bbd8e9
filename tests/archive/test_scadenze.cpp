// The two expiry lists: which cards they list on a given day, cards they cannot read, finding, printing and
// loading a card into the editor.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/PulsantiImmagine.h"
#include "archive/ElencoSoci.h"
#include "archive/PannelloElenco.h"
#include "archive/Scadute.h"
#include "archive/Sospesi.h"
#include "reports/ReportOutput.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>

using namespace prova;

namespace {

// A card with only a name, an expiry and a notice set; everything else keeps TSchedaSocio's
// defaults.
TSchedaSocio Socio(const QString& nome, const QString& scadenza, const QString& preavviso = QStringLiteral("0"))
{
    TSchedaSocio s;
    s.Dipendente = nome;
    s.DataSca = scadenza;
    s.Preavviso = preavviso;
    return s;
}

// The cards are encoded in vector order one after another, so a card's position in the vector is
// its record index. The archive file is overwritten.
void Scrivi(const CartellaTemporanea& cartella, const std::vector<TSchedaSocio>& schede)
{
    QByteArray file;
    for (const TSchedaSocio& s : schede)
        file += s.Codifica();
    cartella.scrivi(NomiFile::ArchivioSoci, file);
}

// Text that is not a valid dd/MM/yyyy date gives an invalid QDate.
QDate Data(const char* testo)
{
    return QDate::fromString(QString::fromLatin1(testo), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Each slot runs with a fresh folder, seam recorder and editor, and a clock fixed at 15/06/2024
// 10:00 that the lists read as today.
class TestScadenze : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void selectionRules_data();
    void selectionRules();
    void unreadableCards_data();
    void unreadableCards();
    void listings_data();
    void listings();
    void emptyListFindAndPrint_data();
    void emptyListFindAndPrint();
    void findAndPrint_data();
    void findAndPrint();
    void doubleClickLoadsTheCard_data();
    void doubleClickLoadsTheCard();
    void missingArchiveIsCreated();
    void countersAgreeWithLists_data();
    void countersAgreeWithLists();
    void countersRefreshWhenShownAgain();

private:
    // Opens a list of the chosen kind, destroying any list opened before. Returns nullptr if the
    // window is never exposed or never becomes active.
    RiepilogoScadenze* Apri(bool scadute);
    // The record indices a list shows.
    QSet<int> Elencati(bool scadute);

    // The temporary folder with the archive file.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Records each message shown and each answer given.
    std::unique_ptr<SeamRecorder> m_seams;
    // The fixed clock; while it exists, the code under test reads its date as today.
    std::unique_ptr<FixedClock> m_orologio;
    // The list opened by Apri(), owned here so that the next Apri() or cleanup() destroys it.
    std::unique_ptr<RiepilogoScadenze> m_finestra;
    // The editor the lists belong to, and the one that loads a card on double-click.
    TfrmAnagrafica* m_editore = nullptr;
};

void TestScadenze::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    // 15/06/2024 is the "today" that the listings and find rows are built around.
    m_orologio = std::make_unique<FixedClock>(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    m_editore = ApriEditore();
    QVERIFY(m_editore);
}

void TestScadenze::cleanup()
{
    reports::setPrintHandler({});
    // The list is destroyed before Finestre::Distruggi() removes the other windows; the clock is
    // released only after both are gone.
    m_finestra.reset();
    Finestre::Distruggi();
    m_orologio.reset();
    m_seams.reset();
    m_cartella.reset();
}

RiepilogoScadenze* TestScadenze::Apri(bool scadute)
{
    if (scadute)
        m_finestra = std::make_unique<TfrmScadute>(m_editore);
    else
        m_finestra = std::make_unique<TfrmSospesi>(m_editore);
    m_finestra->show();
    if (!QTest::qWaitForWindowExposed(m_finestra.get()))
        return nullptr;
    // Pending events run before the window is activated, and the wait for activation is what lets
    // focus and key checks rely on the window having the keyboard.
    QCoreApplication::processEvents();
    m_finestra->activateWindow();
    return QTest::qWaitForWindowActive(m_finestra.get()) ? m_finestra.get() : nullptr;
}

// The rows hold to two rules. A card is expired from the day after its expiry. It is expiring from
// the expiry minus the notice, in days: for 10/05/2024 with 30 days that is 10/04/2024. A negative
// notice pushes that start past the expiry: with -5 it begins on 15/05, so on 12/05 the card is
// expired but not expiring.
void TestScadenze::selectionRules_data()
{
    QTest::addColumn<QString>("scadenza");
    QTest::addColumn<QString>("preavviso");
    QTest::addColumn<QDate>("oggi");
    QTest::addColumn<bool>("scaduta");
    QTest::addColumn<bool>("inScadenza");
    const QString maggio = QStringLiteral("10/05/2024");
    QTest::newRow("30 days: the day before the notice") << maggio << "30" << Data("09/04/2024") << false << false;
    QTest::newRow("30 days: first day of the notice") << maggio << "30" << Data("10/04/2024") << false << true;
    QTest::newRow("expiry day, 30 days") << maggio << "30" << Data("10/05/2024") << false << true;
    QTest::newRow("expiry day, 365 days") << maggio << "365" << Data("10/05/2024") << false << true;
    QTest::newRow("the day after expiry") << maggio << "30" << Data("11/05/2024") << true << true;
    QTest::newRow("notice 0: the day before") << maggio << "0" << Data("09/05/2024") << false << false;
    QTest::newRow("notice 0: expiry day") << maggio << "0" << Data("10/05/2024") << false << true;
    QTest::newRow("a year ago") << "15/06/2023"
                                << "30" << Data("15/06/2024") << true << true;
    // As texts "31/12/2023" sorts after "15/06/2024" and "01/01/2024" before it: dates decide.
    QTest::newRow("31/12/2023 is expired") << "31/12/2023"
                                           << "0" << Data("15/06/2024") << true << true;
    QTest::newRow("01/01/2024 is expired") << "01/01/2024"
                                           << "0" << Data("15/06/2024") << true << true;
    QTest::newRow("31/12/2024 is not") << "31/12/2024"
                                       << "0" << Data("15/06/2024") << false << false;
    QTest::newRow("notice across the year") << "10/01/2025"
                                            << "30" << Data("11/12/2024") << false << true;
    // Without leading zeros and with a "+" the card still reads: 5/6/2024 minus 10 days starts the
    // notice on 26/05, so 27/05 counts.
    QTest::newRow("date without leading zeros, signed notice") << "5/6/2024"
                                                               << "+10" << Data("27/05/2024") << false << true;
    QTest::newRow("negative notice") << maggio << "-5" << Data("12/05/2024") << true << false;
    // 10/01/2025 minus 30 days is 11/12/2024, so the notice has not yet started on 10/12.
    QTest::newRow("notice across the year, a day early") << "10/01/2025"
                                                         << "30" << Data("10/12/2024") << false << false;
}

void TestScadenze::selectionRules()
{
    QFETCH(QString, scadenza);
    QFETCH(QString, preavviso);
    QFETCH(QDate, oggi);
    QFETCH(bool, scaduta);
    QFETCH(bool, inScadenza);
    const TSchedaSocio s = Socio(QStringLiteral("Rossi"), scadenza, preavviso);
    // A readable card gives a value for each rule, compared with the row's expectation.
    QCOMPARE(DaElencare(s, RegolaScadenza::Scaduta, oggi), std::optional<bool>(scaduta));
    QCOMPARE(DaElencare(s, RegolaScadenza::InScadenza, oggi), std::optional<bool>(inScadenza));
    // The same rule straight from the record's bytes, as the lists read the archive.
    const QByteArray record = s.Codifica();
    // The byte overload must give the same answer as the card overload, for both rules.
    QCOMPARE(DaElencare(record.constData(), RegolaScadenza::Scaduta, oggi), std::optional<bool>(scaduta));
    QCOMPARE(DaElencare(record.constData(), RegolaScadenza::InScadenza, oggi), std::optional<bool>(inScadenza));
}

void TestScadenze::unreadableCards_data()
{
    // scadutaLeggibile is whether the expired rule still answers; the expiring rule never does for
    // these cards.
    QTest::addColumn<QString>("scadenza");
    QTest::addColumn<QString>("preavviso");
    QTest::addColumn<bool>("scadutaLeggibile");
    QTest::newRow("impossible date") << "31/02/2024"
                                     << "0" << false;
    QTest::newRow("no date") << ""
                             << "0" << false;
    QTest::newRow("not a date") << "fine anno"
                                << "0" << false;
    // Without a notice the expiry alone still decides whether the card has expired.
    QTest::newRow("notice not a number") << "10/05/2024"
                                         << "3a" << true;
    QTest::newRow("no notice") << "10/05/2024"
                               << "" << true;
    QTest::newRow("notice of two signs") << "10/05/2024"
                                         << "+-5" << true;
    // Each of these fits the field's ten characters.
    QTest::newRow("date with a fourth part") << "1/5/2024/1"
                                             << "0" << false;
    QTest::newRow("year of five digits") << "1/5/20245"
                                         << "0" << false;
    QTest::newRow("day of three digits") << "010/5/2024"
                                         << "0" << false;
}

void TestScadenze::unreadableCards()
{
    QFETCH(QString, scadenza);
    QFETCH(QString, preavviso);
    QFETCH(bool, scadutaLeggibile);
    const TSchedaSocio s = Socio(QStringLiteral("Rossi"), scadenza, preavviso);
    const QDate oggi = Data("15/06/2024");
    const QByteArray record = s.Codifica();
    // An unreadable expiry leaves both rules without an answer. An unreadable notice leaves only
    // the expiring rule without one.
    QCOMPARE(DaElencare(s, RegolaScadenza::Scaduta, oggi).has_value(), scadutaLeggibile);
    QVERIFY(!DaElencare(s, RegolaScadenza::InScadenza, oggi).has_value());
    QCOMPARE(DaElencare(record.constData(), RegolaScadenza::Scaduta, oggi).has_value(), scadutaLeggibile);
    QVERIFY(!DaElencare(record.constData(), RegolaScadenza::InScadenza, oggi).has_value());
}

void TestScadenze::listings_data()
{
    QTest::addColumn<bool>("scadute");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QStringList>("nomi");
    // Today is 15/06/2024; the archive is written in listings().
    // A notice that is not a number matters only where the notice is read.
    QTest::newRow("expired") << true << " Riepilogo soci con iscrizione scaduta"
                             << QStringList{"Anziani Ada", "bianchi Bruno", "Dopo Illeggibile", "Preavviso Sbagliato",
                                            "Zeta Zeno"};
    // On 15/06/2024, Oggi Olga (expiry today, notice 0) and Preavviso Pia (notice starting today)
    // join the second list. Preavviso Sbagliato drops out of it because its notice cannot be read.
    // Both lists sort without regard to case, which puts "bianchi Bruno" between A and D.
    QTest::newRow("expiring or expired") << false << " Riepilogo soci con iscrizione in scadenza o scaduta"
                                         << QStringList{"Anziani Ada", "bianchi Bruno", "Dopo Illeggibile",
                                                        "Oggi Olga",   "Preavviso Pia", "Zeta Zeno"};
}

void TestScadenze::listings()
{
    QFETCH(bool, scadute);
    QFETCH(QString, titolo);
    QFETCH(QStringList, nomi);
    // Data Sbagliata sits in the middle of the archive and Dopo Illeggibile comes after it, so a
    // listing that stopped at an unreadable card would lose the cards after it. Futuro Franco's
    // notice starts only on 01/12/2024.
    Scrivi(*m_cartella,
           {Socio(QStringLiteral("Zeta Zeno"), QStringLiteral("31/12/2023")),
            Socio(QStringLiteral("Futuro Franco"), QStringLiteral("31/12/2024"), QStringLiteral("30")),
            Socio(QStringLiteral("Oggi Olga"), QStringLiteral("15/06/2024"), QStringLiteral("0")),
            Socio(QStringLiteral("Data Sbagliata"), QStringLiteral("31/02/2024")),
            Socio(QStringLiteral("Preavviso Sbagliato"), QStringLiteral("10/06/2024"), QStringLiteral("x")),
            Socio(QStringLiteral("bianchi Bruno"), QStringLiteral("01/01/2024")),
            Socio(QStringLiteral("Preavviso Pia"), QStringLiteral("15/07/2024"), QStringLiteral("30")),
            Socio(QStringLiteral("Anziani Ada"), QStringLiteral("15/06/2023"), QStringLiteral("10")),
            Socio(QStringLiteral("Dopo Illeggibile"), QStringLiteral("14/06/2024"))});

    RiepilogoScadenze* w = Apri(scadute);
    QVERIFY(w);
    // Both titles begin with a blank.
    QCOMPARE(w->windowTitle(), titolo);
    QCOMPARE(w->size(), QSize(862, 560));
    // Cards that cannot be read are left out; the listing goes on after them.
    QCOMPARE(NomiElencati(w->lstRecords), nomi);
    // The search box has the focus once the list opens.
    QCOMPARE(w->focusWidget(), w->txtTrova);
    // The unreadable cards are skipped without showing any message.
    QVERIFY(m_seams->messages().isEmpty());

    // Closing empties the list.
    clicca(w->btnChiudi);
    QVERIFY(!w->isVisible());
    // The window is hidden, not destroyed, and its rows are gone.
    QCOMPARE(w->lstRecords->Conteggio(), 0);
}

void TestScadenze::emptyListFindAndPrint_data()
{
    QTest::addColumn<bool>("scadute");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("expired") << true << "Riepilogo soci con iscrizione scaduta";
    QTest::newRow("expiring or expired") << false << "Riepilogo soci con iscrizione in scadenza o scaduta";
}

void TestScadenze::emptyListFindAndPrint()
{
    QFETCH(bool, scadute);
    QFETCH(QString, titolo);
    // Expiry 31/12/2025 with a 30-day notice starts on 01/12/2025, so on 15/06/2024 neither list
    // shows the card.
    Scrivi(*m_cartella, {Socio(QStringLiteral("Futuro Franco"), QStringLiteral("31/12/2025"), QStringLiteral("30"))});
    std::vector<reports::PreparedReport> stampe;
    // The handler captures the local vector; cleanup() installs an empty handler.
    reports::setPrintHandler([&](const reports::PreparedReport& p, QWidget*) { stampe.push_back(p); });
    RiepilogoScadenze* w = Apri(scadute);
    QVERIFY(w);
    QCOMPARE(w->lstRecords->Conteggio(), 0);

    // A search on an empty list shows one plain message and does not select anything.
    QTest::keyClicks(w->txtTrova, QStringLiteral("franco"));
    clicca(w->btnTrova);
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Semplice);

    // Printing an empty list still makes a report.
    clicca(w->btnStampa);
    QCOMPARE(stampe.size(), size_t(1));
    // Only the title and the footer bars.
    QCOMPARE(stampe.front().pages.size(), 1);
    // The single page has one title, whose line is the title without the window's leading blank,
    // one page number, and only empty summary items.
    const reports::PreparedPage& pagina = stampe.front().pages.first();
    const auto titoli = pagina.itemsNamed(QStringLiteral("txtTitolo"));
    QCOMPARE(titoli.size(), 1);
    QCOMPARE(titoli.first()->lines, QStringList{titolo});
    QCOMPARE(pagina.itemsNamed(QStringLiteral("txtPagina")).size(), 1);
    for (const reports::PreparedItem* riepilogo : pagina.itemsNamed(QStringLiteral("txtRiepilogo")))
        QVERIFY(riepilogo->lines.isEmpty());
    // Printing leaves the list open.
    QVERIFY(w->isVisible());
}

void TestScadenze::findAndPrint_data()
{
    QTest::addColumn<bool>("scadute");
    QTest::newRow("expired") << true;
    QTest::newRow("expiring or expired") << false;
}

void TestScadenze::findAndPrint()
{
    QFETCH(bool, scadute);
    // Every expiry is before 15/06/2024 with the default notice of 0, so both lists show all four
    // cards sorted by name.
    Scrivi(*m_cartella, {Socio(QStringLiteral("Rossi Mario"), QStringLiteral("01/01/2024")),
                         Socio(QStringLiteral("Bianchi Maria"), QStringLiteral("01/02/2024")),
                         Socio(QStringLiteral("Verdi Ugo"), QStringLiteral("01/03/2024")),
                         Socio(QStringLiteral("Marini Ada"), QStringLiteral("01/04/2024"))});
    std::vector<reports::PreparedReport> stampe;
    reports::setPrintHandler([&](const reports::PreparedReport& p, QWidget*) { stampe.push_back(p); });
    RiepilogoScadenze* w = Apri(scadute);
    QVERIFY(w);
    QCOMPARE(NomiElencati(w->lstRecords), (QStringList{"Bianchi Maria", "Marini Ada", "Rossi Mario", "Verdi Ugo"}));

    // Enter in the search text moves to the button without pressing it.
    QTest::keyClicks(w->txtTrova, QStringLiteral("mar"));
    QTest::keyClick(w->txtTrova, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->btnTrova);
    // No row is selected yet, since Enter did not search.
    QCOMPARE(w->lstRecords->RigaSelezionata(), -1);
    QList<int> selezionate;
    // The search for "mar" ignores case and matches anywhere in the name: Bianchi Maria (row 0),
    // Marini Ada (1), Rossi Mario (2). Verdi Ugo has no match, so the fourth click wraps back to
    // row 0.
    for (int i = 0; i < 4; ++i) {
        clicca(w->btnTrova);
        selezionate << w->lstRecords->RigaSelezionata();
    }
    QCOMPARE(selezionate, (QList<int>{0, 1, 2, 0}));

    clicca(w->btnStampa);
    QCOMPARE(stampe.size(), size_t(1));
    QStringList stampate;
    for (const reports::PreparedPage& p : stampe.front().pages)
        for (const reports::PreparedItem* item : p.itemsNamed(QStringLiteral("txtRiepilogo")))
            stampate += item->lines;
    // The printed lines, over all the pages, are the list's rows in the same order.
    QCOMPARE(stampate, w->lstRecords->Righe());
    QVERIFY(m_seams->messages().isEmpty());
}

void TestScadenze::doubleClickLoadsTheCard_data()
{
    QTest::addColumn<bool>("scadute");
    QTest::newRow("expired") << true;
    QTest::newRow("expiring or expired") << false;
}

void TestScadenze::doubleClickLoadsTheCard()
{
    QFETCH(bool, scadute);
    // Two cards that list as identical lines; only Cittadinanza tells them apart, which shows
    // which record was loaded.
    std::vector<TSchedaSocio> schede{Socio(QStringLiteral("Gemelli Ugo"), QStringLiteral("01/01/2024")),
                                     Socio(QStringLiteral("Gemelli Ugo"), QStringLiteral("01/01/2024"))};
    schede[0].Cittadinanza = QStringLiteral("T-1");
    schede[1].Cittadinanza = QStringLiteral("T-2");
    Scrivi(*m_cartella, schede);

    // Opened from the editor's button as a fresh modal window; the first of two equal lines loads its own card.
    PulsanteImmagine* pulsante = scadute ? m_editore->btnScaduti : m_editore->btnScadenze;
    // The QPointer becomes null when the window is destroyed, which the check after the dialog
    // relies on.
    QPointer<RiepilogoScadenze> aperta;
    QVERIFY(AlDialogo<RiepilogoScadenze>([&] { clicca(pulsante); },
                                         [&](RiepilogoScadenze* w) {
                                             aperta = w;
                                             QVERIFY(w->isModal());
                                             QCOMPARE(QString::fromLatin1(w->metaObject()->className()),
                                                      scadute ? QStringLiteral("TfrmScadute")
                                                              : QStringLiteral("TfrmSospesi"));
                                             QCOMPARE(w->lstRecords->Conteggio(), 2);
                                             // Double-clicking row 0 hides the list at once.
                                             doppioClic(w->lstRecords, 0);
                                             QVERIFY(!w->isVisible());
                                         },
                                         Chiusura::DallAzione));
    // Once the dialog has returned, the list opened from the button no longer exists.
    QVERIFY(aperta.isNull());
    QCOMPARE(m_editore->txtCittadinanza->text(), QStringLiteral("T-1"));
    // The editor shows position 1: the first record, not the second card with the same line.
    QCOMPARE(m_editore->lblPosizione->text().trimmed(), QStringLiteral("1"));
    QCOMPARE(m_editore->txtDataSca->text(), QStringLiteral("01/01/2024"));
}

void TestScadenze::missingArchiveIsCreated()
{
    // No archive file was written before the list opened.
    RiepilogoScadenze* w = Apri(true);
    QVERIFY(w);
    QCOMPARE(w->lstRecords->Conteggio(), 0);
    // Opening a list with no archive creates the file, leaves the list empty and shows no message.
    QVERIFY(QFile::exists(m_cartella->file(NomiFile::ArchivioSoci)));
    QVERIFY(m_seams->messages().isEmpty());
}

QTEST_MAIN(TestScadenze)
#include "test_scadenze.moc"

QSet<int> TestScadenze::Elencati(bool scadute)
{
    // The rows are mapped back to record indices through the model, so two lists can be compared
    // by card, even when names repeat. If the window cannot be opened the set stays empty, and the
    // count checks fail.
    QSet<int> indici;
    RiepilogoScadenze* w = Apri(scadute);
    if (!w)
        return indici;
    for (int r = 0; r < w->lstRecords->Conteggio(); ++r)
        indici.insert(w->lstRecords->Modello()->IndiceRecord(r));
    // Closing hides the window, and the next Apri() replaces it.
    w->close();
    return indici;
}

void TestScadenze::countersAgreeWithLists_data()
{
    QTest::addColumn<QDate>("oggi");
    QTest::addColumn<int>("scadute");
    // inScadenza counts the cards on the expiring list that are not on the expired list.
    QTest::addColumn<int>("inScadenza");
    // The archive of countersAgreeWithLists: the counts are written out so that two empty answers cannot agree.
    QTest::newRow("expiry day and first notice day") << Data("15/06/2024") << 2 << 2;
    // A day later Scade Oggi has expired, making 3, and Preavviso Domani's notice begins, keeping
    // the expiring count at 2.
    QTest::newRow("the day after") << Data("16/06/2024") << 3 << 2;
    // On 14/06 only Preavviso Sbagliato (10/06) has expired. Scaduta Ieri is on its expiry day and
    // Scade Oggi is within its notice, so 2 are expiring.
    QTest::newRow("the day before") << Data("14/06/2024") << 1 << 2;
    // By 2026 every readable card with a valid notice has expired, Lontana included: 6, with none
    // left only expiring.
    QTest::newRow("long after") << Data("01/01/2026") << 6 << 0;
}

void TestScadenze::countersAgreeWithLists()
{
    QFETCH(QDate, oggi);
    QFETCH(int, scadute);
    QFETCH(int, inScadenza);
    Scrivi(*m_cartella,
           {Socio(QStringLiteral("Scade Oggi"), QStringLiteral("15/06/2024"), QStringLiteral("30")),
            Socio(QStringLiteral("Preavviso Oggi"), QStringLiteral("15/07/2024"), QStringLiteral("30")),
            Socio(QStringLiteral("Preavviso Domani"), QStringLiteral("16/07/2024"), QStringLiteral("30")),
            Socio(QStringLiteral("Scaduta Ieri"), QStringLiteral("14/06/2024"), QStringLiteral("0")),
            Socio(QStringLiteral("Preavviso Sbagliato"), QStringLiteral("10/06/2024"), QStringLiteral("x")),
            Socio(QStringLiteral("Data Sbagliata"), QStringLiteral("31/02/2024"), QStringLiteral("0")),
            Socio(QStringLiteral("Senza Data"), QString(), QStringLiteral("0")),
            Socio(QStringLiteral("Lontana"), QStringLiteral("31/12/2025"), QStringLiteral("30"))});
    m_orologio.reset(); // before the new one: the old clock's destructor gives the system clock back
    // The new clock has to exist before the lists open, because they read today when they are
    // shown.
    m_orologio = std::make_unique<FixedClock>(QDateTime(oggi, QTime(10, 0)));

    const QSet<int> listaScadute = Elencati(true);
    const QSet<int> listaSospesi = Elencati(false);
    QCOMPARE(listaScadute.size(), scadute);
    // The difference removes the cards that are already expired from the expiring list.
    QCOMPARE((listaSospesi - listaScadute).size(), inScadenza);

    TfrmAvvio* avvio = Finestre::Avvio();
    // The count does not finish within this call: the label first shows the checking text, and
    // QTRY waits for the result.
    avvio->ContaScadenze();
    QCOMPARE(avvio->lblScadenze->text(), TfrmAvvio::TestoControlloScadenze);
    QTRY_COMPARE(avvio->lblScadenze->text(), TfrmAvvio::TestoScadenze(scadute, inScadenza));
    // The final label uses the same numbers as the two lists.
    QCOMPARE(avvio->lblScadenze->text(),
             QStringLiteral("Iscrizioni scadute: %1 · in scadenza: %2").arg(scadute).arg(inScadenza));
}

void TestScadenze::countersRefreshWhenShownAgain()
{
    TfrmAvvio* avvio = Finestre::Avvio();
    // init opened the editor from the start window: no archive then, nothing to report.
    Finestre::Passa(m_editore, avvio);
    // Returning to the start window refreshes the counts; with no archive, the label says there is
    // nothing to report.
    QTRY_COMPARE(avvio->lblScadenze->text(), TfrmAvvio::TestoNessunaScadenza);

    Finestre::Passa(avvio, m_editore);
    // On 15/06/2024 Scaduta (01/06) has expired, and In Scadenza's 10-day notice started on 10/06,
    // so the counts are 1 and 1.
    Scrivi(*m_cartella, {Socio(QStringLiteral("Scaduta"), QStringLiteral("01/06/2024")),
                         Socio(QStringLiteral("In Scadenza"), QStringLiteral("20/06/2024"), QStringLiteral("10"))});
    Finestre::Passa(m_editore, avvio);
    QTRY_COMPARE(avvio->lblScadenze->text(), TfrmAvvio::TestoScadenze(1, 1));

    // A click on the counts opens the editor and the list of both.
    QVERIFY(AlDialogo<TfrmSospesi>([&] { clicca(avvio->lblScadenze); },
                                   [](TfrmSospesi* lista) { QCOMPARE(lista->lstRecords->Conteggio(), 2); },
                                   Chiusura::Rifiuta));
    // After the list is dismissed, the editor is on screen and the start window is hidden.
    QVERIFY(m_editore->isVisible());
    QVERIFY(!avvio->isVisible());
}
