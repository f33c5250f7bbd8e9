// Anonymising member cards at the member's request: one card from the card editor (the record rewritten in place,
// checked byte by byte; the photo and the attachments nobody else names deleted; the edit-conflict question), many
// from the expired list by years (the boundary day, a card changed meanwhile, a cancel), and anonymised cards left
// out of the expiry lists, the export and the filtered search.

#include "CartellaTemporanea.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/ImpostazioniUtente.h"
#include "app/PulsantiImmagine.h"
#include "archive/ElencoSoci.h"
#include "archive/ExpAnagrafica.h"
#include "archive/GrigliaSoci.h"
#include "archive/Scadute.h"
#include "archive/Sospesi.h"
#include "archive/TrovaAnagrafica.h"
#include "storage/Orologio.h"
#include "storage/Percorsi.h"
#include "storage/Scadenze.h"
#include "storage/StatisticheSoci.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace prova;

namespace {

// Expected text of the closing notice after a confirmed single-card anonymisation; it is compared
// whole, so any change of wording fails oneCard and changedByAnotherWorkstation.
const QString Fatto = QStringLiteral("La scheda è stata anonimizzata.");
// Second question, asked only when the stored card no longer matches the one on screen; its answer
// decides whether the stored version is anonymised or kept.
const QString ModificataAltrove =
    QStringLiteral("Attenzione: la scheda è stata modificata da un'altra postazione dopo che è stata visualizzata."
                   "\r\n\r\nSi vuole sovrascriverla con i dati correnti?");

// Builds the exact confirmation question for one card, with the name inserted as shown in the
// editor and the "\r\n\r\n" break kept byte for byte.
QString Domanda(const QString& nome)
{
    return QStringLiteral("La scheda di ") + nome +
           QStringLiteral(" sarà anonimizzata: tutti i dati personali, la foto e i documenti allegati saranno "
                          "cancellati definitivamente.\r\n\r\nIl Libro Soci non viene modificato. Procedere?");
}

// What an anonymised card is on disk, from the record layout alone.
QByteArray Anonima(const QByteArray& giorno)
{
    // Only three fields are set: the name field carries the day as dd/MM/yyyy text, the salary
    // field "0,00" and the notice "0"; every other byte is whatever Record leaves, so this is the
    // whole expected record.
    return Record({{Dipendente, "Scheda anonimizzata il " + giorno}, {Stipendio, "0,00"}, {Preavviso, "0"}});
}

// A card full of personal data, naming three attachments.
QByteArray Completa(const QByteArray& nome, const QByteArray& scadenza, const QList<QByteArray>& allegati)
{
    // Six personal fields are filled so that a rewritten record differs from the original in each
    // of them and a partial wipe would fail the byte comparison.
    QList<QPair<Campo, QByteArray>> campi = {
        {CodFisc, "RSSMRA80A01H501U"}, {Indirizzo, "Via Roma 1"}, {Note, "allergia"},
        {Recapito, "333 1234567"},     {DataSca, scadenza},       {Iban, "IT60X0542811101000000123456"}};
    // Three attachment slots only: callers pass at most three names, the i-th going into the i-th
    // slot.
    const Campo file[3] = {File01, File02, File03};
    for (int i = 0; i < allegati.size(); ++i)
        campi.append({file[i], allegati[i]});
    return Scheda(nome, campi);
}

} // namespace

// Every slot runs with a fresh data folder, recorder, fixed clock and editor built in init and
// dropped in cleanup; the settings directory lives for the whole run.
class TestAnonimizza : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneCard_data();
    void oneCard();
    void changedByAnotherWorkstation_data();
    void changedByAnotherWorkstation();
    void buttonNeedsAStoredCard();
    void anonymisedCardsAreNoMembers();
    void expiredForYears_data();
    void expiredForYears();
    void expiredCardChangedMeanwhile();
    void cancelKeepsWhatIsDone();
    void yearsRememberedPerUser();

private:
    // Raw bytes of the member archive, so every comparison below is exact to the byte.
    QByteArray archivio() const { return m_cartella->leggi(NomiFile::ArchivioSoci); }
    // Records are joined with no separator, so element i of the list is the card shown at position
    // i + 1 in the editor.
    void scriviArchivio(const QList<QByteArray>& schede) { m_cartella->scrivi(NomiFile::ArchivioSoci, schede.join()); }
    // Photo file name derived from the card's 1-based position, e.g. position 2 gives
    // Schedario/Socio_2.jpg.
    QString foto(int posizione) const
    {
        return m_cartella->file(QStringLiteral("Schedario/Socio_%1.jpg").arg(posizione));
    }
    QString allegato(const char* nome) const
    {
        return m_cartella->file(QStringLiteral("Documenti_Allegati/") + QLatin1String(nome));
    }
    // Photos 1..n and the attachments, as files in the data folder; a register page naming "registro.pdf".
    void preparaFile(int foto, const QList<const char*>& allegati);
    // Always starts from cmdPrimo, so the count is right wherever the editor was; clears the
    // recorder at the end so later checks see only the messages of the action under test.
    void vaiA(int posizione);
    TfrmScadute* apriScadute();

    // Recreated in each init, so no test sees the files another one wrote.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Kept for the whole run because the environment variable pointing at it is set once.
    std::unique_ptr<QTemporaryDir> m_configurazione;
    std::unique_ptr<SeamRecorder> m_seams;
    std::unique_ptr<FixedClock> m_orologio;
    // Owns the secondary window; resetting it deletes the previous one before another opens.
    std::unique_ptr<QWidget> m_finestra;
    // Not owned here: the editor is destroyed by Finestre::Distruggi in cleanup.
    TfrmAnagrafica* w = nullptr;
};

void TestAnonimizza::initTestCase()
{
    // The number of years is remembered per user: a configuration of this test's own, read from its first use.
    m_configurazione = std::make_unique<QTemporaryDir>();
    // Set before any slot reads settings; where Qt uses XDG paths, user settings then land in the
    // temporary directory, not in the real user's configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configurazione->path()));
}

void TestAnonimizza::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    // Removing the key makes every test start from the default of 10 years that expiredForYears
    // and yearsRememberedPerUser check.
    ImpostazioniUtente().remove(TfrmScadute::ChiaveAnni);
    m_seams = std::make_unique<SeamRecorder>();
    // Today is fixed at 05/03/2025 10:00: the day written into anonymised cards and the base of
    // the years count.
    m_orologio = std::make_unique<FixedClock>(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    w = ApriEditore();
    QVERIFY(w);
}

void TestAnonimizza::cleanup()
{
    // The secondary windows have w as their Qt parent; releasing them first keeps the parent's
    // deletion of its children from deleting them a second time.
    m_finestra.reset();
    Finestre::Distruggi();
    w = nullptr;
    m_orologio.reset();
    m_seams.reset();
    m_cartella.reset();
}

void TestAnonimizza::preparaFile(int quante, const QList<const char*>& allegati)
{
    // Both folders are created before the files are written into them.
    QDir().mkpath(m_cartella->file(QStringLiteral("Schedario")));
    QDir().mkpath(m_cartella->file(QStringLiteral("Documenti_Allegati")));
    for (int p = 1; p <= quante; ++p)
        QVERIFY(Tinta(QSize(40, 30), Qt::red).save(foto(p), "JPG"));
    for (const char* nome : allegati)
        m_cartella->scrivi(QStringLiteral("Documenti_Allegati/") + QLatin1String(nome), "documento");
    // A zero-filled register page with number "1" whose File02 slot names registro.pdf, so that
    // attachment is referenced by the register as well as by a card.
    QByteArray pagina(tracciato::pagina::Dimensione, '\0');
    tracciato::Scrivi(pagina, tracciato::pagina::Numero, "1");
    tracciato::Scrivi(pagina, tracciato::pagina::File02, "registro.pdf");
    m_cartella->scrivi(QStringLiteral("Libro 2025.lib"), pagina);
}

void TestAnonimizza::vaiA(int posizione)
{
    // Same walk as in the other helper: first card, then Avanti until the requested position.
    clicca(w->cmdPrimo);
    for (int p = 1; p < posizione; ++p)
        clicca(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QString::number(posizione));
    m_seams->clear();
}

TfrmScadute* TestAnonimizza::apriScadute()
{
    // Parented to the editor and owned by m_finestra; returns null when the window never shows, so
    // callers guard with QVERIFY.
    auto* scadute = new TfrmScadute(w);
    m_finestra.reset(scadute);
    scadute->show();
    return QTest::qWaitForWindowExposed(scadute) ? scadute : nullptr;
}

void TestAnonimizza::oneCard_data()
{
    QTest::addColumn<bool>("conferma");
    // One row answers No to the question and expects no change at all; the other answers Yes.
    QTest::newRow("No changes nothing") << false;
    QTest::newRow("Yes erases the card") << true;
}

void TestAnonimizza::oneCard()
{
    QFETCH(bool, conferma);
    // Card 1 alone names uno.pdf; card 2 names solo.pdf alone, condiviso.pdf shared with card 3,
    // and registro.pdf shared with the register page.
    const QByteArray uno = Completa("Uno", "31/12/2025", {"uno.pdf"});
    const QByteArray due = Completa("Due Rossi", "31/12/2025", {"solo.pdf", "condiviso.pdf", "registro.pdf"});
    const QByteArray tre = Completa("Tre", "31/12/2025", {"condiviso.pdf"});
    scriviArchivio({uno, due, tre});
    // Photos for positions 1..3, plus the four attachments on disk.
    preparaFile(3, {"uno.pdf", "solo.pdf", "condiviso.pdf", "registro.pdf"});
    // Snapshot of the register page, compared again after the click to prove it is not rewritten.
    const QByteArray registro = m_cartella->leggi(QStringLiteral("Libro 2025.lib"));
    vaiA(2);
    QVERIFY(w->btnAnonimizza->isEnabled());

    // The queued answer is taken by the first question the click raises.
    m_seams->answer(conferma ? Messaggi::Risposta::Si : Messaggi::Risposta::No);
    clicca(w->btnAnonimizza);

    // Only the card's own files go: the photos of the other cards, the attachment another card names and the one
    // a register page names stay, and so does the register.
    const QStringList restano = {foto(1), foto(3), allegato("uno.pdf"), allegato("condiviso.pdf"),
                                 allegato("registro.pdf")};
    // These checks hold in both rows: only files that nothing else references are deleted.
    for (const QString& file : restano)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    QCOMPARE(m_cartella->leggi(QStringLiteral("Libro 2025.lib")), registro);
    if (!conferma) {
        QCOMPARE(m_seams->messageTexts(), QStringList{Domanda(QStringLiteral("Due Rossi"))});
        // No leaves the archive identical to what was written.
        QCOMPARE(archivio(), uno + due + tre);
        QVERIFY(QFileInfo::exists(foto(2)));
        QVERIFY(QFileInfo::exists(allegato("solo.pdf")));
        QCOMPARE(w->txtDipendente->text(), QStringLiteral("Due Rossi"));
        return;
    }
    QCOMPARE(m_seams->messageTexts(), (QStringList{Domanda(QStringLiteral("Due Rossi")), Fatto}));
    // Only the middle record is replaced; the first and third stay identical byte for byte.
    QCOMPARE(archivio(), uno + Anonima("05/03/2025") + tre);
    QVERIFY(!QFileInfo::exists(foto(2)));
    QVERIFY(!QFileInfo::exists(allegato("solo.pdf")));
    // The editor shows the card as it now is, with nothing left to anonymise.
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Scheda anonimizzata il 05/03/2025"));
    QCOMPARE(w->txtCodFisc->text(), QString());
    QCOMPARE(w->lblFile01->text(), QString());
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    // The anonymised card now on screen disables the button, as buttonNeedsAStoredCard also
    // expects.
    QVERIFY(!w->btnAnonimizza->isEnabled());
}

void TestAnonimizza::changedByAnotherWorkstation_data()
{
    QTest::addColumn<bool>("sovrascrivi");
    QTest::newRow("No keeps the other workstation's card") << false;
    QTest::newRow("Yes anonymises the card as it now is") << true;
}

void TestAnonimizza::changedByAnotherWorkstation()
{
    QFETCH(bool, sovrascrivi);
    const QByteArray uno = Scheda("Uno");
    // As shown on screen, card 2 names only solo.pdf.
    scriviArchivio({uno, Completa("Due", "31/12/2025", {"solo.pdf"})});
    // nuovo.pdf exists on disk but no card names it until the rewrite below.
    preparaFile(2, {"solo.pdf", "nuovo.pdf"});
    vaiA(2);
    // Another copy of the program attaches a second file to the card while it is on screen here.
    const QByteArray altrove = Completa("Due", "31/12/2025", {"solo.pdf", "nuovo.pdf"});
    // Rewritten after vaiA, so the editor still holds the older version of card 2.
    scriviArchivio({uno, altrove});

    // Two answers queued in order: Yes to the confirmation, then the row's answer to the overwrite
    // question.
    m_seams->answer(Messaggi::Risposta::Si);
    m_seams->answer(sovrascrivi ? Messaggi::Risposta::Si : Messaggi::Risposta::No);
    clicca(w->btnAnonimizza);

    if (!sovrascrivi) {
        QCOMPARE(m_seams->messageTexts(), (QStringList{Domanda(QStringLiteral("Due")), ModificataAltrove}));
        // No keeps the other workstation's record and every file, and the button stays available
        // for a later try.
        QCOMPARE(archivio(), uno + altrove);
        for (const QString& file : {foto(2), allegato("solo.pdf"), allegato("nuovo.pdf")})
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QVERIFY(w->btnAnonimizza->isEnabled());
        return;
    }
    QCOMPARE(m_seams->messageTexts(), (QStringList{Domanda(QStringLiteral("Due")), ModificataAltrove, Fatto}));
    // Yes anonymises the stored version, so the editor's stale copy is not what is written back.
    QCOMPARE(archivio(), uno + Anonima("05/03/2025"));
    // The attachment shown here and the one the other workstation added are both gone.
    for (const QString& file : {foto(2), allegato("solo.pdf"), allegato("nuovo.pdf")})
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    // The other card's photo is untouched.
    QVERIFY(QFileInfo::exists(foto(1)));
}

void TestAnonimizza::buttonNeedsAStoredCard()
{
    // A plain card at position 1 and an already anonymised one at position 2; before any card is
    // loaded the button is off.
    scriviArchivio({Scheda("Uno"), Anonima("01/01/2025")});
    QVERIFY(!w->btnAnonimizza->isEnabled());
    vaiA(1);
    QVERIFY(w->btnAnonimizza->isEnabled());
    // Duplica gives an unsaved copy, which has no stored card behind it yet.
    clicca(w->btnDuplica);
    QVERIFY(!w->btnAnonimizza->isEnabled());
    // A new expiry before saving; the copy is stored as the third card, after which the button
    // comes on.
    w->txtDataSca->setText(QStringLiteral("31/12/2026"));
    clicca(w->btnSalva);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("3"));
    QVERIFY(w->btnAnonimizza->isEnabled());
    // A blank new card disables it again.
    clicca(w->btnNuovo);
    QVERIFY(!w->btnAnonimizza->isEnabled());
    // An anonymised card is not offered for anonymisation again.
    vaiA(2);
    QVERIFY(!w->btnAnonimizza->isEnabled());
}

void TestAnonimizza::anonymisedCardsAreNoMembers()
{
    // The anonymised card keeps an expiry date here (written by an older copy, say): the name alone must be enough
    // to leave it out.
    QByteArray anonima = Anonima("01/01/2025");
    // Writes a past expiry into the anonymised card, so its exclusion cannot come from a missing
    // date.
    tracciato::Scrivi(anonima, DataSca, "31/12/2024");
    // Attivo expired the day before the end of 2024, well before the fixed today.
    scriviArchivio({Scheda("Attivo", {{DataSca, "31/12/2024"}}), anonima});

    auto* scadute = apriScadute();
    QVERIFY(scadute);
    // The anonymised card, although its date is past, is missing from the expired list.
    QCOMPARE(NomiElencati(scadute->lstRecords), QStringList{QStringLiteral("Attivo")});
    auto* sospesi = new TfrmSospesi(w);
    m_finestra.reset(sospesi);
    sospesi->show();
    QVERIFY(QTest::qWaitForWindowExposed(sospesi));
    QCOMPARE(NomiElencati(sospesi->lstRecords), QStringList{QStringLiteral("Attivo")});

    // The start window's counts and the statistics see one member.
    TArchivioSoci letto;
    // Opens the archive directly, without windows, for the start counts and the statistics, and
    // closes it again.
    letto.Apri(TArchivioSoci::Percorso());
    const ConteggioScadenze conteggio = ContaScadenze(letto, Oggi());
    // Attivo is counted in one of the two counts; the anonymised card in neither, so the sum is 1.
    QCOMPARE(conteggio.scadute + conteggio.inScadenza, 1);
    QCOMPARE(CalcolaStatistiche(letto, Oggi()).schede, 1);
    letto.Chiudi();

    auto* esporta = new TfrmExpAnagrafica();
    m_finestra.reset(esporta);
    esporta->show();
    QVERIFY(QTest::qWaitForWindowExposed(esporta));
    // The export grid has a single row, Attivo.
    QCOMPARE(esporta->Griglia()->rowCount(), 1);
    QCOMPARE(esporta->Griglia()->Testo(0, ModelloGrigliaSoci::Colonna(QStringLiteral("colDipendente"))),
             QStringLiteral("Attivo"));

    // The search lists the card only while no filter is set, even a filter its name answers.
    for (const auto& [filtro, nomi] :
         {std::pair{QString(), QStringList{QStringLiteral("Attivo"), QStringLiteral("Scheda anonimizzata il")}},
          std::pair{QStringLiteral("i"), QStringList{QStringLiteral("Attivo")}}}) {
        // A fresh search window each pass; resetting m_finestra deletes the one before.
        auto* trova = new TfrmTrovaAnagrafica(w);
        m_finestra.reset(trova);
        trova->show();
        QVERIFY(QTest::qWaitForWindowExposed(trova));
        QTest::keyClicks(trova->txtDipendente, filtro);
        clicca(trova->btnCerca);
        QStringList elencati;
        for (const QString& riga : trova->lstRecords->Righe())
            elencati << riga.left(22).trimmed();
        QCOMPARE(elencati, nomi);
    }
}

void TestAnonimizza::expiredForYears_data()
{
    QTest::addColumn<bool>("conferma");
    QTest::newRow("No changes nothing") << false;
    QTest::newRow("Yes erases the cards") << true;
}

void TestAnonimizza::expiredForYears()
{
    // Oltre and Antico are past ten years and anonymised; Confine sits on the boundary, the
    // already anonymised card and the impossible date are skipped, and Recente is too recent, so
    // the question counts 2.
    QFETCH(bool, conferma);
    // On 05/03/2025, ten years after 04/03/2015 have passed; ten years after 05/03/2015 end only today.
    const QList<QByteArray> schede = {
        Completa("Oltre", "04/03/2015", {"oltre.pdf", "registro.pdf"}),
        Completa("Confine", "05/03/2015", {"confine.pdf"}),
        Completa("Antico", "01/01/2000", {}),
        Anonima("01/01/2020"),
        Completa("Data impossibile", "31/02/2010", {}),
        Completa("Recente", "31/12/2024", {"oltre.pdf"}),
    };
    scriviArchivio(schede);
    // Six photos for six positions; oltre.pdf is named by Oltre and by Recente, registro.pdf also
    // by the register page.
    preparaFile(6, {"oltre.pdf", "confine.pdf", "registro.pdf"});
    auto* scadute = apriScadute();
    QVERIFY(scadute);
    // Default of 10 years, since init removed any stored value.
    QCOMPARE(scadute->spnAnni->value(), 10);
    // Drops the messages of opening the window, so the list below holds only the question and its
    // outcome.
    m_seams->clear();

    m_seams->answer(conferma ? Messaggi::Risposta::Si : Messaggi::Risposta::No);
    clicca(scadute->btnAnonimizzaScadute);

    const QString domanda = QStringLiteral(
        "Le schede di 2 soci scaduti da più di 10 anni saranno anonimizzate: tutti i dati personali, le foto e i "
        "documenti allegati saranno cancellati definitivamente.\r\n\r\nIl Libro Soci non viene modificato. "
        "Procedere?");
    // All three attachments stay in both rows: oltre.pdf is still named by Recente, registro.pdf
    // by the register, confine.pdf by a card that is not anonymised.
    for (const char* nome : {"oltre.pdf", "confine.pdf", "registro.pdf"})
        QVERIFY2(QFileInfo::exists(allegato(nome)), nome);
    if (!conferma) {
        QCOMPARE(m_seams->messageTexts(), QStringList{domanda});
        QCOMPARE(archivio(), schede.join());
        return;
    }
    QCOMPARE(m_seams->messageTexts(), (QStringList{domanda, QStringLiteral("Sono state anonimizzate 2 schede.")}));
    QList<QByteArray> attese = schede;
    // Positions 1 and 3 become anonymised records dated today; the other four are unchanged.
    attese[0] = attese[2] = Anonima("05/03/2025");
    QCOMPARE(archivio(), attese.join());
    // Photos 1 and 3 go; the photos of the boundary card, the earlier anonymised card, the
    // impossible date and Recente stay.
    QVERIFY(!QFileInfo::exists(foto(1)));
    QVERIFY(!QFileInfo::exists(foto(3)));
    for (int p : {2, 4, 5, 6})
        QVERIFY(QFileInfo::exists(foto(p)));
    // After the run the list is refreshed: Confine and Recente remain, while the impossible date
    // and the anonymised cards are not listed.
    QCOMPARE(NomiElencati(scadute->lstRecords), (QStringList{QStringLiteral("Confine"), QStringLiteral("Recente")}));

    // Nothing left to do: said, and nothing asked.
    m_seams->clear();
    // A second click finds nothing and only informs, asking no question.
    clicca(scadute->btnAnonimizzaScadute);
    QCOMPARE(m_seams->messageTexts(), QStringList{QStringLiteral("Nessun socio risulta scaduto da più di 10 anni.")});
}

void TestAnonimizza::expiredCardChangedMeanwhile()
{
    // While the question is on screen, another workstation renews the second card and edits the third.
    scriviArchivio({Scheda("Primo", {{DataSca, "01/01/2001"}}), Scheda("Rinnovato", {{DataSca, "01/01/2002"}}),
                    Scheda("Corretto", {{DataSca, "01/01/2003"}})});
    const QByteArray rinnovato = Scheda("Rinnovato", {{DataSca, "31/12/2025"}});
    auto* scadute = apriScadute();
    QVERIFY(scadute);
    QStringList testi;
    // The handler replaces the queued answers: when the question appears it rewrites the archive,
    // then answers Yes to it and Ok to any notice.
    Messaggi::ImpostaGestore([&](Messaggi::Tipo tipo, QWidget*, const QString& testo, const QString&) {
        testi << testo;
        if (tipo == Messaggi::Tipo::Domanda)
            scriviArchivio({Scheda("Primo", {{DataSca, "01/01/2001"}}), rinnovato,
                            Scheda("Corretto", {{DataSca, "01/01/2003"}, {Email, "nuova@posta.it"}})});
        return tipo == Messaggi::Tipo::Domanda ? Messaggi::Risposta::Si : Messaggi::Risposta::Ok;
    });
    clicca(scadute->btnAnonimizzaScadute);
    // The question still says 3 cards, but only 2 are done.
    QCOMPARE(testi.size(), 2);
    QVERIFY2(testi[0].startsWith(QStringLiteral("Le schede di 3 soci")), qPrintable(testi[0]));
    QCOMPARE(testi[1], QStringLiteral("Sono state anonimizzate 2 schede."));
    // The renewed card is no longer expired and stays as rewritten; the edited one is still
    // expired and is anonymised, its new e-mail included.
    QCOMPARE(archivio(), Anonima("05/03/2025") + rinnovato + Anonima("05/03/2025"));
}

void TestAnonimizza::cancelKeepsWhatIsDone()
{
    // Three expired cards, so the progress dialog has three steps.
    const QList<QByteArray> schede = {Scheda("Uno", {{DataSca, "01/01/2001"}}),
                                      Scheda("Due", {{DataSca, "01/01/2002"}}),
                                      Scheda("Tre", {{DataSca, "01/01/2003"}})};
    scriviArchivio(schede);
    auto* scadute = apriScadute();
    QVERIFY(scadute);
    m_seams->clear();
    // Annulla pressed once the first card is done.
    QTimer annulla;
    connect(&annulla, &QTimer::timeout, this, [scadute] {
        auto* avanzamento = scadute->findChild<QProgressDialog*>(QStringLiteral("dlgAvanzamento"));
        // The dialog is found by object name; before it exists the lookup is null and the tick
        // does nothing.
        if (avanzamento && avanzamento->value() >= 1)
            avanzamento->cancel();
    });
    annulla.start(0);
    clicca(scadute->btnAnonimizzaScadute);
    // Stopped so it cannot fire in later tests.
    annulla.stop();

    // Two messages: the question, then the summary of the interrupted run.
    QCOMPARE(m_seams->messages().size(), 2);
    QCOMPARE(m_seams->messageTexts().at(1),
             QStringLiteral("È stata anonimizzata 1 scheda su 3: l'operazione è stata interrotta."));
    // The card done before the cancel stays anonymised; the other two are untouched.
    QCOMPARE(archivio(), Anonima("05/03/2025") + schede[1] + schede[2]);
}

void TestAnonimizza::yearsRememberedPerUser()
{
    auto* scadute = apriScadute();
    QVERIFY(scadute);
    QCOMPARE(scadute->spnAnni->value(), 10);
    // With 1 the suffix turns singular.
    scadute->spnAnni->setValue(1);
    QCOMPARE(scadute->spnAnni->suffix(), QStringLiteral(" anno"));
    scadute->spnAnni->setValue(7);
    // Opening the window again (the first one deleted) reads back 7 from the user settings, and
    // the suffix is plural again.
    scadute = apriScadute();
    QVERIFY(scadute);
    QCOMPARE(scadute->spnAnni->value(), 7);
    QCOMPARE(scadute->spnAnni->suffix(), QStringLiteral(" anni"));
}

QTEST_MAIN(TestAnonimizza)
#include "test_anonimizza.moc"
