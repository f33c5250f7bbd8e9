// The register page search: the page lines, finding and printing them, and the double click that loads a page
// into the page editor as the stored page it is.

#include "CartellaTemporanea.h"
#include "EditoreProva.h"
#include "Modale.h"
#include "PagineProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "archive/PannelloElenco.h"
#include "register/TrovaRegistro.h"
#include "reports/ReportOutput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace EditoreProva;
using namespace PagineProva;
using namespace tracciato::pagina;
using tracciato::Leggi;
using tracciato::Scrivi;

namespace {

// File name of the register inside the temporary folder; apri writes the register there and the
// save test reads it back from the same name.
const QString NomeRegistro = QStringLiteral("Prova.lib");

// The six texts of row A of a page, which are the fields the search line of that page is built
// from.
struct RigaA
{
    QString ordine, socio, codFisc, tessera, telefono, quota;
};

// Page n of the test register with its row A replaced.
QByteArray PaginaCon(int n, const RigaA& a)
{
    // Starts from page n as PagineProva builds it and overwrites only row 0. The other rows, the
    // denomination and the attachments stay as Pagina(n) made them, which is what the double-click
    // tests later find in the editor.
    QByteArray r = Pagina(n);
    Scrivi(r, Riga(0, Ordine), a.ordine);
    Scrivi(r, Riga(0, Socio), a.socio);
    Scrivi(r, Riga(0, CodFiscRiga), a.codFisc);
    Scrivi(r, Riga(0, Tessera), a.tessera);
    Scrivi(r, Riga(0, Telefono), a.telefono);
    Scrivi(r, Riga(0, Quota), a.quota);
    return r;
}

// The page line put together column by column.
QString Linea(const RigaA& a)
{
    // Pads a text with spaces to n characters or cuts it to its first n. For example col("T-1",
    // 20) gives "T-1" and 17 spaces. The 22-character phone of kLungo, cut to 15, gives "+39 333
    // 1234567".
    auto col = [](const QString& t, int n) { return t.left(n) + QString(std::max(0, n - int(t.size())), u' '); };
    // The quota is the last column and is appended as it is, neither padded nor cut.
    return "N. Ord. " + col(a.ordine, 6) + "  Socio: " + col(a.socio, 30) + "  C.F. " + col(a.codFisc, 16) +
           "  Tessera: " + col(a.tessera, 20) + "  Tel. " + col(a.telefono, 15) + " Quota: € " + a.quota;
}

// kRossi fits every column. kLungo overflows at least the Socio column (34 characters for 30) and
// the phone column (22 for 15), so its line shows the cutting.
const RigaA kRossi{"1", "ROSSI MARIO", "RSSMRA80A01H501U", "T-1", "06 1234567", "25,00"};
const RigaA kLungo{
    "9",    "Abbondanzieri Bartolomeo Gianmaria", "BBNBTL70C10F205X", "T-0000000000000000009", "+39 333 1234567 int. 2",
    "10,50"};

} // namespace

// Each slot writes a register into a fresh temporary folder, opens the register editor on it, and
// drives the page search dialog opened from cmdTrova. It then checks the list, the selection, what
// the editor loads, and the messages and prints recorded through the seams.
class TestTrovaRegistro : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every slot, so each test gets its own empty folder and a recorder with no
    // messages.
    void init();
    void cleanup();
    void pagesWithoutNumberAreLeftOut();
    void findMovesAndWraps();
    void missingRegisterGivesAnEmptyList();
    void doubleClickLoadsThePageForAnOverwrite();
    void equalLinesLoadTheirOwnPage();
    void changedRegisterFallsBackToTheLine_data();
    void changedRegisterFallsBackToTheLine();
    void otherCallerLoadsNothing();
    void printsTheListAsShown();

private:
    TfrmRegistro* apri(const QByteArray& registro);

    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestTrovaRegistro::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
}

// Resets the print handler first, because printsTheListAsShown installs a lambda that captures
// locals by reference, and those locals are gone once the slot returns.
void TestTrovaRegistro::cleanup()
{
    reports::setPrintHandler({});
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

// A null array writes nothing, so the editor opens on whatever is at the register path. The
// register file is always the same name inside this test's folder.
TfrmRegistro* TestTrovaRegistro::apri(const QByteArray& registro)
{
    if (!registro.isNull())
        m_cartella->scrivi(NomeRegistro, registro);
    return Apri(m_cartella->file(NomeRegistro));
}

// Page 2 has its number blanked, so only pages 1 and 3 give a line. The test also checks what the
// dialog shows on opening: its title, its key in lblMemory, and the focus in the search box.
void TestTrovaRegistro::pagesWithoutNumberAreLeftOut()
{
    QByteArray senzaNumero = PaginaCon(2, {"5", "Neri Anna", "", "", "", ""});
    // The number is made of spaces rather than empty, so a blank number is left out as well as a
    // missing one.
    Scrivi(senzaNumero, Numero, QStringLiteral("   "));
    TfrmRegistro* r = apri(PaginaCon(1, kRossi) + senzaNumero + PaginaCon(3, kLungo));
    QVERIFY(r);
    QStringList righe;
    QString titolo, memoria;
    QWidget* fuoco = nullptr;
    // The first lambda opens the dialog from the editor. The second runs while the dialog is shown
    // and copies what it sees into the test's locals, which are checked after the dialog is gone.
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) {
                                             righe = w->lstRecords->Righe();
                                             titolo = w->windowTitle();
                                             memoria = w->lblMemory->text();
                                             fuoco = w->focusWidget();
                                             // A failing QCOMPARE here only returns from the
                                             // lambda. The outcome reaches the test through
                                             // AlDialogo's result, checked by the QVERIFY.
                                             QCOMPARE(fuoco, static_cast<QWidget*>(w->txtTrova));
                                         },
                                         Chiusura::Rifiuta));
    QCOMPARE(titolo, QStringLiteral(" Trova pagine Libro Soci"));
    // "registro" is the key of a dialog opened by the register editor. otherCallerLoadsNothing
    // changes it to show that the double click then loads nothing.
    QCOMPARE(memoria, QStringLiteral("registro"));
    // File order, the long name and the long phone cut to their columns.
    QCOMPARE(righe, (QStringList{Linea(kRossi), Linea(kLungo)}));
    // Worked cut: the name is 34 characters, and col keeps its first 30, "Abbondanzieri Bartolomeo
    // Gianm", followed directly by the column gap.
    QVERIFY(righe[1].contains(QStringLiteral("Socio: Abbondanzieri Bartolomeo Gianm  C.F. ")));
    QVERIFY(m_seams->messages().isEmpty());
}

void TestTrovaRegistro::findMovesAndWraps()
{
    TfrmRegistro* r =
        apri(PaginaCon(1, kRossi) + PaginaCon(2, {"2", "Bianchi Anna", "", "", "", ""}) +
             PaginaCon(3, {"3", "Rossini Carla", "", "", "", ""}) + PaginaCon(4, {"4", "Verdi Luca", "", "", "", ""}));
    QVERIFY(r);
    // Each step types a text, clicks btnTrova, and expects that line index to be selected
    // afterwards.
    const struct
    {
        const char* testo;
        int attesa;
    } passi[] = {
        {"rossi", 0},        {"rossi", 2}, {"rossi", 0}, // ROSSI MARIO, Rossini Carla, back to the first
        {"verdi", 3},        {"ross", 0},                // a new text starts from the top, first line included
        {"bianchi luca", 0},                             // found nowhere: the selection stays
    };
    QList<int> viste;
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) {
                                             for (const auto& p : passi) {
                                                 w->txtTrova->setText(QString::fromLatin1(p.testo));
                                                 clicca(w->btnTrova);
                                                 // The selection is read after every click, so a step
                                                 // that finds nothing records the line left over from
                                                 // the step before it.
                                                 viste << w->lstRecords->RigaSelezionata();
                                             }
                                         },
                                         Chiusura::Rifiuta));
    QList<int> attese;
    for (const auto& p : passi)
        attese << p.attesa;
    QCOMPARE(viste, attese);
    QVERIFY(m_seams->messages().isEmpty());
}

// The register file exists once the editor is open, since QFile::remove must succeed even though
// apri wrote nothing. It is then deleted before the dialog opens, so the dialog finds no register
// to read.
void TestTrovaRegistro::missingRegisterGivesAnEmptyList()
{
    TfrmRegistro* r = apri(QByteArray());
    QVERIFY(r);
    QVERIFY(QFile::remove(m_cartella->file(NomeRegistro)));
    int righe = -1;
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) {
                                             righe = w->lstRecords->Conteggio();
                                             QTest::keyClicks(w->txtTrova, QStringLiteral("rossi"));
                                             // Return in the text box only has to move the focus
                                             // to btnTrova; the click that follows is the search
                                             // on the empty list.
                                             QTest::keyClick(w->txtTrova, Qt::Key_Return);
                                             QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->btnTrova));
                                             clicca(w->btnTrova);
                                         },
                                         Chiusura::Rifiuta));
    QCOMPARE(righe, 0);
    // Not made again behind the user's back: the window says the register is gone.
    QVERIFY(!QFileInfo::exists(m_cartella->file(NomeRegistro)));
    // Exactly two messages: the first says the register is gone, the last is the simple notice for
    // searching an empty list.
    QCOMPARE(m_seams->messageTexts().size(), 2);
    QVERIFY(m_seams->messageTexts().first().contains(QStringLiteral("non si trova più")));
    QCOMPARE(m_seams->messageTexts().last(),
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    QCOMPARE(m_seams->messages().last().tipo, Messaggi::Tipo::Semplice);
}

// The double click must close the dialog and put the whole stored page 3 into the editor, not only
// its row A. A save made afterwards must then rewrite page 3 in place.
void TestTrovaRegistro::doubleClickLoadsThePageForAnOverwrite()
{
    QByteArray terza = PaginaCon(3, kLungo);
    Scrivi(terza, Riga(2, Motivo), QStringLiteral("Trasferimento"));
    const QByteArray registro = PaginaCon(1, kRossi) + PaginaCon(2, {"5", "Neri Anna", "", "", "", ""}) + terza;
    TfrmRegistro* r = apri(registro);
    QVERIFY(r);
    // Moves the editor to page 1 first, so landing on "3" can only come from the double click.
    r->cmdPrimo->clic();
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("1"));
    bool chiusa = false;
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) {
                                             doppioClic(w->lstRecords, 2);
                                             chiusa = !w->isVisible();
                                         },
                                         Chiusura::DallAzione));
    QVERIFY(chiusa);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(r->txtSocio_A->text(), kLungo.socio);
    QCOMPARE(r->txtDenominazione->text(), QStringLiteral("ASD Prova 3"));
    QCOMPARE(r->txtMotivo_C->text(), QStringLiteral("Trasferimento"));
    QCOMPARE(r->txtDataUsc_D->text(), QStringLiteral("31/12/2024"));
    QCOMPARE(r->lblFile01->text(), QStringLiteral("allegato3.pdf"));
    QCOMPARE(r->lblDesc03->text(), QStringLiteral("Verbale 3"));

    // A later save overwrites page 3 and nothing else.
    r->txtAnnotazioni_B->setText(QStringLiteral("Rinnovo"));
    clicca(r->cmdSalva);
    const QByteArray dopo = m_cartella->leggi(NomeRegistro);
    // Dimensione is the size of one page in bytes: page 3 starts at byte 2 × Dimensione, and the
    // file keeps three pages' worth.
    QCOMPARE(dopo.size(), 3 * Dimensione);
    // The first two pages must be byte for byte as written, so the save touched page 3 only.
    QCOMPARE(dopo.left(2 * Dimensione), registro.left(2 * Dimensione));
    QCOMPARE(QString::fromLatin1(Leggi(dopo.mid(2 * Dimensione), Riga(1, Annotazioni))), QStringLiteral("Rinnovo"));
    QCOMPARE(QString::fromLatin1(Leggi(dopo.mid(2 * Dimensione), Riga(0, Socio))), kLungo.socio);
    QCOMPARE(
        m_seams->messageTexts(),
        QStringList{QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")});
}

// The two line texts are equal, so the page loaded must follow the clicked line's position in the
// list, not its text.
void TestTrovaRegistro::equalLinesLoadTheirOwnPage()
{
    // Pages 1 and 3 share row A; they differ in the association's name.
    TfrmRegistro* r =
        apri(PaginaCon(1, kRossi) + PaginaCon(2, {"5", "Neri Anna", "", "", "", ""}) + PaginaCon(3, kRossi));
    QVERIFY(r);
    const struct
    {
        int riga;
        const char* posizione;
        const char* denominazione;
    } casi[] = {{0, "1", "ASD Prova 1"}, {2, "3", "ASD Prova 3"}};
    // Each case opens a new dialog on the same editor and double-clicks a different one of the two
    // equal lines.
    for (const auto& c : casi) {
        QStringList righe;
        QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                             [&](TfrmTrovaRegistro* w) {
                                                 righe = w->lstRecords->Righe();
                                                 doppioClic(w->lstRecords, c.riga);
                                             },
                                             Chiusura::DallAzione));
        // This proves the two lines really are the same text, so the right denomination can only
        // come from the line's position.
        QCOMPARE(righe[0], righe[2]);
        QCOMPARE(r->lblPosizione->text(), QLatin1String(c.posizione));
        QCOMPARE(r->txtDenominazione->text(), QLatin1String(c.denominazione));
    }
}

void TestTrovaRegistro::changedRegisterFallsBackToTheLine_data()
{
    QTest::addColumn<QByteArray>("dopo");   // the register when the line is double-clicked
    QTest::addColumn<QString>("posizione"); // the page then shown ("2": the page shown before)
    QTest::addColumn<QString>("denominazione");
    const RigaA neri{"5", "Neri Anna", "", "", "", ""};
    QByteArray terzaSenzaNumero = PaginaCon(3, kRossi);
    Scrivi(terzaSenzaNumero, Numero, QString());
    // kRossi's line now belongs to page 3 only, so that page is loaded.
    QTest::newRow("the line moved to page 3") << PaginaCon(1, neri) + PaginaCon(2, neri) + PaginaCon(3, kRossi) << "3"
                                              << "ASD Prova 3";
    // No page gives kRossi's line any more, so the editor keeps the page it showed before the
    // dialog, page 2.
    QTest::newRow("the line is gone") << PaginaCon(1, neri) + PaginaCon(2, neri) << "2"
                                      << "ASD Prova 2";
    // The only page with kRossi's row A has no number, so it is not taken, and the editor stays on
    // page 2.
    QTest::newRow("only a page without number gives it")
        << PaginaCon(1, neri) + PaginaCon(2, neri) + terzaSenzaNumero << "2"
        << "ASD Prova 2";
}

// All three outcomes happen without any message to the user.
void TestTrovaRegistro::changedRegisterFallsBackToTheLine()
{
    QFETCH(QByteArray, dopo);
    QFETCH(QString, posizione);
    QFETCH(QString, denominazione);
    TfrmRegistro* r = apri(PaginaCon(1, kRossi) + PaginaCon(2, {"5", "Neri Anna", "", "", "", ""}));
    QVERIFY(r);
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) {
                                             // Another workstation rewrites the register while the list is shown.
                                             m_cartella->scrivi(NomeRegistro, dopo);
                                             doppioClic(w->lstRecords, 0);
                                         },
                                         Chiusura::DallAzione));
    QCOMPARE(r->lblPosizione->text(), posizione);
    QCOMPARE(r->txtDenominazione->text(), denominazione);
    QVERIFY(m_seams->messages().isEmpty());
}

// The editor shows page 2, Neri Anna, after opening, so an unchanged position and row A prove
// nothing was loaded.
void TestTrovaRegistro::otherCallerLoadsNothing()
{
    TfrmRegistro* r = apri(PaginaCon(1, kRossi) + PaginaCon(2, {"5", "Neri Anna", "", "", "", ""}));
    QVERIFY(r);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("2"));
    // Opened the editor's way but with another key: the double click closes the window and loads nothing.
    auto* w = new TfrmTrovaRegistro(r);
    w->lblMemory->setText(QStringLiteral("anagrafica"));
    // Here the opening action is the dialog's own exec, not the editor's button.
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([w] { w->exec(); }, [](TfrmTrovaRegistro* t) { doppioClic(t->lstRecords, 0); },
                                         Chiusura::DallAzione));
    delete w;
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Neri Anna"));
}

// Printing from the dialog must go through the print handler once and leave the dialog open. The
// printed report must carry the same lines the list shows.
void TestTrovaRegistro::printsTheListAsShown()
{
    TfrmRegistro* r = apri(PaginaCon(1, kRossi) + PaginaCon(2, kLungo));
    QVERIFY(r);
    reports::PreparedReport stampato;
    int stampe = 0;
    // Replaces real printing: the handler counts its calls and keeps a copy of the prepared
    // report, so the test can inspect it after the dialog is gone.
    reports::setPrintHandler([&](const reports::PreparedReport& p, QWidget*) {
        ++stampe;
        stampato = p;
    });
    bool aperta = false;
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) {
                                             clicca(w->btnStampa);
                                             aperta = w->isVisible();
                                         },
                                         Chiusura::Rifiuta));
    QVERIFY(aperta);
    QCOMPARE(stampe, 1);
    // Only the first prepared page is inspected; two lines fit on it.
    const reports::PreparedPage& pagina = stampato.pages.value(0);
    QCOMPARE(pagina.itemsNamed(QStringLiteral("txtTitolo")).value(0)->lines,
             QStringList{QStringLiteral("Riepilogo pagine Libro Soci")});
    QCOMPARE(pagina.itemsNamed(QStringLiteral("txtRiepilogo")).value(0)->lines,
             (QStringList{Linea(kRossi), Linea(kLungo)}));
}

QTEST_MAIN(TestTrovaRegistro)
#include "test_trova_registro.moc"
