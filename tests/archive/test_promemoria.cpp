// Reminder e-mails from the expiry lists: which addresses count, the mailto: addresses handed to the desktop
// (blind copy only, split at the length limit), the remembered template with the association's name, and the
// printed list of the members who must be phoned.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/ImpostazioniUtente.h"
#include "archive/Promemoria.h"
#include "archive/Scadute.h"
#include "archive/Sospesi.h"
#include "reports/ReportOutput.h"
#include "storage/Percorsi.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

using namespace prova;

namespace {

// What a mailto: address carries.
struct Messaggio
{
    // The blind copies stay separate addresses so that the lists from several messages can be
    // joined and compared, in order, with the addresses given.
    QStringList bcc;
    QString to, cc, oggetto, testo;
};

// Strict parsing. The path of a mailto: address is its To part, and each query item is fully
// decoded, so percent-encoded accents and line breaks come back as characters. Splitting bcc with
// SkipEmptyParts turns a missing bcc into an empty list rather than a list with one empty string.
Messaggio Leggi(const QString& indirizzo)
{
    const QUrl url(indirizzo, QUrl::StrictMode);
    const QUrlQuery query(url);
    Messaggio m;
    m.to = url.path();
    m.cc = query.queryItemValue(QStringLiteral("cc"), QUrl::FullyDecoded);
    m.bcc = query.queryItemValue(QStringLiteral("bcc"), QUrl::FullyDecoded).split(u',', Qt::SkipEmptyParts);
    m.oggetto = query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    m.testo = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    return m;
}

// Builds quanti distinct addresses numbered from 0, so a lost, repeated or reordered address shows
// up in an ordered comparison; zero gives an empty list.
QStringList Indirizzi(int quanti)
{
    QStringList indirizzi;
    for (int i = 0; i < quanti; ++i)
        indirizzi.append(QStringLiteral("socio.numero%1@associazione-esempio.it").arg(i));
    return indirizzi;
}

// A card with an expiry in the past and a notice of 0. The e-mail and phone go into the card
// exactly as given, blanks included, so the code under test is what has to trim them.
QByteArray Scaduto(const QByteArray& nome, const QByteArray& email, const QByteArray& telefono)
{
    return Scheda(nome, {{DataSca, "01/01/2024"}, {Preavviso, "0"}, {Email, email}, {Recapito, telefono}});
}

} // namespace

// Each slot starts from init() with a fresh temporary folder, seam recorder and editor; cleanup()
// tears them down.
class TestPromemoria : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plausibleAddresses_data();
    void plausibleAddresses();
    void mailtoAddresses_data();
    void mailtoAddresses();
    void templateText();
    void reminderFromTheList_data();
    void reminderFromTheList();
    void templateIsRemembered();
    void nobodyWithAnAddress();

private:
    // Holds the archive and settings files written by the tests; it lives for one slot.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Records the questions shown, the answers queued with answer(), and every address handed to
    // the desktop to open.
    std::unique_ptr<SeamRecorder> m_seams;
    // The editor opened in init(); the lists take it as their parent and load cards into it.
    TfrmAnagrafica* m_editore = nullptr;
    // Each report the print handler receives lands here instead of on a printer, so a test can
    // read the printed lines.
    std::vector<reports::PreparedReport> m_stampe;
};

void TestPromemoria::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    // The configuration folder is this test's own (CMake): only the template of an earlier run is there.
    ImpostazioniUtente().remove(QStringLiteral("Promemoria"));
    // Each row starts with no prints, because m_stampe is a member that outlives a single row.
    m_stampe.clear();
    // The handler captures this. cleanup() installs an empty handler so that nothing prints into
    // this object after the slot ends.
    reports::setPrintHandler([this](const reports::PreparedReport& p, QWidget*) { m_stampe.push_back(p); });
    // A QVERIFY failure inside init() fails the row before the test body runs, so every slot can
    // use m_editore without checking it.
    m_editore = ApriEditore();
    QVERIFY(m_editore);
}

void TestPromemoria::cleanup()
{
    // The print handler is cleared first and the windows are destroyed next; the recorder and the
    // folder are freed last, once no window is left to use them.
    reports::setPrintHandler({});
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

// Only a single address with blanks at most around it is accepted. The rejected rows cover lists
// split by comma or semicolon, inner blanks, a second @, a domain without a dot, a one-letter
// ending, a trailing dot, a double dot and a phone number.
void TestPromemoria::plausibleAddresses_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("plausibile");
    QTest::newRow("plain") << "mario.rossi@example.it" << true;
    QTest::newRow("blanks around") << "  anna@posta.example.com " << true;
    QTest::newRow("plus and dash") << "a+b-c@sub.example-x.org" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no at") << "mario.rossi.example.it" << false;
    QTest::newRow("no dot in the domain") << "mario@localhost" << false;
    QTest::newRow("two addresses") << "a@example.it, b@example.it" << false;
    QTest::newRow("semicolon") << "a@example.it;b@example.it" << false;
    QTest::newRow("blank inside") << "mario rossi@example.it" << false;
    QTest::newRow("two at") << "a@b@example.it" << false;
    QTest::newRow("one-letter ending") << "a@example.i" << false;
    QTest::newRow("dot at the end") << "a@example.it." << false;
    QTest::newRow("double dot") << "a..b@example.it" << false;
    QTest::newRow("a phone number") << "333 1234567" << false;
}

void TestPromemoria::plausibleAddresses()
{
    QFETCH(QString, email);
    QFETCH(bool, plausibile);
    QCOMPARE(EmailPlausibile(email), plausibile);
}

void TestPromemoria::mailtoAddresses_data()
{
    // The limit is a column so that one row can use a small value, 300, and force a split with
    // only five addresses and a short text.
    QTest::addColumn<int>("indirizzi");
    QTest::addColumn<int>("lunghezzaTesto");
    QTest::addColumn<int>("limite");
    QTest::newRow("one address") << 1 << 100 << LunghezzaMassimaMailto;
    QTest::newRow("a few") << 12 << 300 << LunghezzaMassimaMailto;
    QTest::newRow("many") << 250 << 300 << LunghezzaMassimaMailto;
    QTest::newRow("one address per message") << 5 << 20 << 300;
    QTest::newRow("long text, many") << 80 << 600 << LunghezzaMassimaMailto;
}

void TestPromemoria::mailtoAddresses()
{
    QFETCH(int, indirizzi);
    QFETCH(int, lunghezzaTesto);
    QFETCH(int, limite);
    const QStringList tutti = Indirizzi(indirizzi);
    // Accents and line breaks: percent-encoded, they take more room than their characters.
    const QString oggetto = QStringLiteral("Rinnovo dell'iscrizione: è ora!");
    QString testo;
    // The text repeats the 12-character piece "Città & più\n" and is then cut to the exact length.
    // For 20 that is one whole piece plus "Città & ", so the cut may fall mid-piece.
    while (testo.size() < lunghezzaTesto)
        testo += QStringLiteral("Città & più\n");
    testo.truncate(lunghezzaTesto);

    // The explicit limit replaces the default, so every row checks the split against its own
    // bound.
    const QStringList messaggi = IndirizziMailto(tutti, oggetto, testo, limite);
    QVERIFY(!messaggi.isEmpty());
    QStringList ricevuti;
    for (qsizetype i = 0; i < messaggi.size(); ++i) {
        // The whole encoded address, not just the text, must fit; on failure its length is
        // printed.
        QVERIFY2(messaggi[i].size() <= limite, qPrintable(QString::number(messaggi[i].size())));
        const Messaggio m = Leggi(messaggi[i]);
        // Neither To nor Cc is filled: members see only themselves, because every address travels
        // in blind copy.
        QVERIFY(m.to.isEmpty());
        QVERIFY(m.cc.isEmpty());
        QCOMPARE(m.oggetto, oggetto);
        // Line breaks come back as CRLF, so the expected text is the original with each \n turned
        // into \r\n.
        QCOMPARE(m.testo, QString(testo).replace(u'\n', QStringLiteral("\r\n")));
        ricevuti += m.bcc;
        // As few messages as possible: the next address would not have fitted in this one.
        if (i + 1 < messaggi.size()) {
            // ricevuti already includes this message's addresses, so its size indexes the first
            // address of the next message. For 12 addresses split 7 + 5 that is index 7, and
            // appending it to these 7 must need a second message.
            QVERIFY(IndirizziMailto(m.bcc + QStringList{tutti[ricevuti.size()]}, oggetto, testo, limite).size() > 1);
        }
    }
    // Every address is received exactly once and in the order given, however many messages there
    // are.
    QCOMPARE(ricevuti, tutti);
}

void TestPromemoria::templateText()
{
    // No addresses means no messages, not one message with an empty blind copy.
    QVERIFY(IndirizziMailto({}, QStringLiteral("a"), QStringLiteral("b")).isEmpty());
    // Subject and text alone beyond the limit: no message can be written.
    QVERIFY(IndirizziMailto(Indirizzi(3), QStringLiteral("Promemoria"), QString(1990, u'x')).isEmpty());

    // The placeholder appears twice, and each occurrence is replaced.
    const QString modello = QStringLiteral("Iscrizione all'associazione {associazione}. Saluti da {associazione}!");
    // The name is trimmed before it is put in, so " ASD Atletica " leaves no double blanks.
    QCOMPARE(ModelloPromemoria::Compila(modello, QStringLiteral(" ASD Atletica ")),
             QStringLiteral("Iscrizione all'associazione ASD Atletica. Saluti da ASD Atletica!"));
    // With no name, the blank before each placeholder goes too: "all'associazione {associazione}."
    // becomes "all'associazione.".
    QCOMPARE(ModelloPromemoria::Compila(modello, QString()), QStringLiteral("Iscrizione all'associazione. Saluti da!"));
}

void TestPromemoria::reminderFromTheList_data()
{
    QTest::addColumn<bool>("scadute");
    QTest::addColumn<int>("soci");
    // diviso is whether more than one message is expected; 150 members are expected to need a
    // split and 3 are not.
    QTest::addColumn<bool>("diviso");
    QTest::newRow("expired, one message") << true << 3 << false;
    QTest::newRow("expiring or expired, one message") << false << 3 << false;
    QTest::newRow("expired, split") << true << 150 << true;
}

void TestPromemoria::reminderFromTheList()
{
    QFETCH(bool, scadute);
    QFETCH(int, soci);
    QFETCH(bool, diviso);
    // The association's name comes from the settings file, which is written before the list opens
    // and reads it.
    m_cartella->scrivi(NomiFile::Impostazioni,
                       "[Frontespizio Registro]\r\nDenominazione Associazione=ASD Pallavolo Perugina\r\n");
    QByteArray archivio;
    QStringList attesi;
    for (int i = 0; i < soci; ++i) {
        const QByteArray email = "socio" + QByteArray::number(i) + "@esempio-associazione.it";
        // Each address is stored with blanks around it, while attesi keeps the trimmed form, so
        // trimming is part of what is checked.
        archivio += Scaduto("Socio " + QByteArray::number(i), " " + email + " ", "333 000" + QByteArray::number(i));
        attesi.append(QString::fromLatin1(email));
    }
    // Two cards the reminder cannot reach: one without an address, one with an address that is not
    // plausible. Both still appear in the list.
    archivio += Scaduto("Senza Posta", "", "075 123456");
    archivio += Scaduto("Posta Sbagliata", "rossi(at)esempio.it", "");
    // A card expiring in 2099 is on neither list, which is why the count is soci + 2.
    archivio += Scheda("In Regola", {{DataSca, "31/12/2099"}, {Preavviso, "0"}, {Email, "regola@esempio.it"}});
    m_cartella->scrivi(NomiFile::ArchivioSoci, archivio);

    std::unique_ptr<RiepilogoScadenze> lista;
    if (scadute)
        lista = std::make_unique<TfrmScadute>(m_editore);
    else
        lista = std::make_unique<TfrmSospesi>(m_editore);
    lista->show();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    // The lists are read when they are shown, so the rows are already there.
    QCOMPARE(lista->lstRecords->Conteggio(), soci + 2);

    // Yes to "several messages" when asked, then yes to printing the members to phone.
    if (diviso)
        m_seams->answer(Messaggi::Risposta::Si);
    // Answers are used in the order they are queued. When the split is expected, the first yes
    // answers the question about several messages and the second answers the offer to print.
    m_seams->answer(Messaggi::Risposta::Si);
    QVERIFY(AlDialogo<TfrmPromemoria>([&] { clicca(lista->btnPromemoria); },
                                      [](TfrmPromemoria* f) { clicca(f->btnScrivi); }, Chiusura::DallAzione));

    // One opened address per message written.
    const int messaggi = int(m_seams->opened().size());
    QCOMPARE(messaggi > 1, diviso);
    QStringList ricevuti;
    for (const QString& aperto : m_seams->opened()) {
        // Quoted for the shell-open seam, as every caller does.
        QVERIFY(aperto.startsWith(u'"') && aperto.endsWith(u'"'));
        // The address without the double quotes that wrap it.
        const QString indirizzo = aperto.mid(1, aperto.size() - 2);
        QVERIFY(indirizzo.size() <= LunghezzaMassimaMailto);
        const Messaggio m = Leggi(indirizzo);
        QVERIFY(m.to.isEmpty());
        QVERIFY(m.cc.isEmpty());
        // The subject is the default template's, with the name from the settings file filled in.
        QCOMPARE(m.oggetto, QStringLiteral("Rinnovo dell'iscrizione all'associazione ASD Pallavolo Perugina"));
        QVERIFY(m.testo.contains(QStringLiteral("ASD Pallavolo Perugina")));
        ricevuti += m.bcc;
    }
    // Only the plausible addresses arrive, trimmed and in archive order, spread over all the
    // messages.
    QCOMPARE(ricevuti, attesi);

    // The split question comes first, and only when there is more than one message; its text
    // carries the number of messages.
    QStringList domande = m_seams->messageTexts();
    if (messaggi > 1)
        QCOMPARE(domande.takeFirst(), TfrmPromemoria::DomandaPiuMessaggi(messaggi));
    // Whether or not there was a split, the last question counts the 2 members without a valid
    // address.
    QCOMPARE(domande, QStringList{QStringLiteral("2 soci in elenco non hanno un indirizzo e-mail valido.\r\n\r\n"
                                                 "Stampare l'elenco di questi soci con i loro numeri di telefono?")});
    // The yes to printing produces exactly one report.
    QCOMPARE(m_stampe.size(), size_t(1));
    QStringList righe;
    // The lines of every txtRiepilogo item on the first page are joined.
    for (const reports::PreparedItem* testo : m_stampe.front().pages.first().itemsNamed(QStringLiteral("txtRiepilogo")))
        righe += testo->lines;
    // One line per unreachable member, in archive order, with the phone number after "Tel." and
    // the wrong address shown as written.
    QCOMPARE(righe.size(), 2);
    QVERIFY(righe[0].startsWith(QStringLiteral("Senza Posta")));
    QVERIFY(righe[0].contains(QStringLiteral("Tel. 075 123456")));
    QVERIFY(righe[1].startsWith(QStringLiteral("Posta Sbagliata")));
    QVERIFY(righe[1].contains(QStringLiteral("rossi(at)esempio.it")));
}

void TestPromemoria::templateIsRemembered()
{
    // No settings file is written, so there is no association name.
    m_cartella->scrivi(NomiFile::ArchivioSoci, Scaduto("Rossi Mario", "mario@esempio.it", "333 1"));
    TfrmScadute lista(m_editore);
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QVERIFY(AlDialogo<TfrmPromemoria>([&] { clicca(lista.btnPromemoria); },
                                      [](TfrmPromemoria* f) {
                                          // init() removed the remembered template, so the first
                                          // opening shows the default subject.
                                          QCOMPARE(f->txtOggetto->text(), ModelloPromemoria::Predefinito().oggetto);
                                          // The user's subject keeps the placeholder, to be filled
                                          // when the message is written.
                                          f->txtOggetto->setText(QStringLiteral("Quota {associazione} da rinnovare"));
                                          f->txtTesto->setPlainText(QStringLiteral("Ciao,\nrinnova!"));
                                          clicca(f->btnScrivi);
                                      },
                                      Chiusura::DallAzione));
    QCOMPARE(m_seams->opened().size(), 1);
    // No frontispiece: the name leaves no gap.
    const Messaggio m = Leggi(m_seams->opened().first().mid(1).chopped(1));
    // With no name, the blank before the placeholder disappears: "Quota {associazione} da
    // rinnovare" becomes "Quota da rinnovare".
    QCOMPARE(m.oggetto, QStringLiteral("Quota da rinnovare"));
    // The \n typed in the text travels as \r\n.
    QCOMPARE(m.testo, QStringLiteral("Ciao,\r\nrinnova!"));

    // Next time the user's own words come back; "Testo predefinito" restores the default, Annulla sends nothing.
    QVERIFY(AlDialogo<TfrmPromemoria>([&] { clicca(lista.btnPromemoria); },
                                      [](TfrmPromemoria* f) {
                                          // What is remembered is the template with its
                                          // placeholder, not the filled-in text that was sent.
                                          QCOMPARE(f->txtOggetto->text(),
                                                   QStringLiteral("Quota {associazione} da rinnovare"));
                                          QCOMPARE(f->txtTesto->toPlainText(), QStringLiteral("Ciao,\nrinnova!"));
                                          // Only the text is checked against the default after the
                                          // restore.
                                          clicca(f->btnPredefinito);
                                          QCOMPARE(f->txtTesto->toPlainText(), ModelloPromemoria::Predefinito().testo);
                                          clicca(f->btnAnnulla);
                                      },
                                      Chiusura::DallAzione));
    // Still the single address from the first opening: Annulla opened nothing.
    QCOMPARE(m_seams->opened().size(), 1);
}

void TestPromemoria::nobodyWithAnAddress()
{
    // Neither card has a plausible address: one is empty and "anna@" has no domain.
    m_cartella->scrivi(NomiFile::ArchivioSoci,
                       Scaduto("Rossi Mario", "", "333 1") + Scaduto("Verdi Anna", "anna@", "333 2"));
    TfrmScadute lista(m_editore);
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    // Answered before the click, because the question about printing is the only dialog expected.
    m_seams->answer(Messaggi::Risposta::No);
    // Clicked directly, without AlDialogo, because no template window should appear.
    clicca(lista.btnPromemoria);
    // No template window, no message: only the offer to print, declined here.
    QVERIFY(m_seams->opened().isEmpty());
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("Nessuno dei 2 soci in elenco ha un indirizzo e-mail valido.\r\n\r\n"
                                        "Stampare l'elenco di questi soci con i loro numeri di telefono?")});
    // The No means nothing is printed.
    QVERIFY(m_stampe.empty());
}

QTEST_MAIN(TestPromemoria)
#include "test_promemoria.moc"
