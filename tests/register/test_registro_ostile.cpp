// Damaged register files opened through the real windows: the register list, the page editor's browse
// buttons, the page search and the page print windows. Nothing may crash or hang, reading leaves the file as
// it was, and a Save writes one valid page at its own place. Then a register that vanishes between two
// operations: no window brings it back as an empty file, and what the user typed stays on screen.

#include "ByteCasuali.h"
#include "CartellaTemporanea.h"
#include "EditoreProva.h"
#include "Modale.h"
#include "PagineProva.h"
#include "PdfPages.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "archive/AllegaCartella.h"
#include "archive/ElencoSoci.h"
#include "register/ApriRegistro.h"
#include "register/FinestraStampaRegistro.h"
#include "register/FrontespizioReg.h"
#include "register/MenuRegistro.h"
#include "register/TrovaRegistro.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace EditoreProva;
using namespace PagineProva;
using namespace tracciato::pagina;
using tracciato::Campo;

namespace {

const QString Nome = QStringLiteral("Danneggiato.lib");
const QString Accesso =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi "
                   "di possedere i privilegi di scrittura nella cartella di installazione del "
                   "programma.");
const QString Vuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString Modificata =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString Mancante = QStringLiteral("Attenzione: il Libro Soci \"Soci\" non si trova più nella cartella del "
                                        "programma: potrebbe essere stato eliminato o rinominato da un'altra "
                                        "postazione.\r\n\r\n");

bool Vuota(char b)
{
    return quint8(b) <= 32;
}

// The bytes of a field's text: the length byte read as the capacity when it is larger, blanks and control
// bytes at either end left out.
QByteArray TestoGrezzo(const QByteArray& pagina, const Campo& c)
{
    QByteArray t = pagina.mid(c.offset + 1, std::min<int>(quint8(pagina.at(c.offset)), c.capacita));
    while (!t.isEmpty() && Vuota(t.front()))
        t.remove(0, 1);
    while (!t.isEmpty() && Vuota(t.back()))
        t.chop(1);
    return t;
}

// The page as a Save of it, unchanged on screen, writes it back: each field's text, zero-padded.
QByteArray Riscritta(const QByteArray& pagina)
{
    QByteArray r(Dimensione, '\0');
    for (const Campo& c : Campi()) {
        const QByteArray t = TestoGrezzo(pagina, c);
        r[c.offset] = char(t.size());
        r.replace(c.offset + 1, t.size(), t);
    }
    return r;
}

// Pages whose every text is made of the five codes Windows-1252 leaves undefined, with length bytes at the
// capacity, one above it and 255.
QByteArray Indefiniti(int pagine)
{
    const char codici[] = {'\x81', '\x8D', '\x8F', '\x90', '\x9D'};
    QByteArray file;
    for (int n = 0; n < pagine; ++n) {
        QByteArray p(Dimensione, '\0');
        int i = 0;
        for (const Campo& c : Campi()) {
            for (int k = 1; k <= c.capacita; ++k)
                p[c.offset + k] = codici[(i + k) % 5];
            p[c.offset] = char(i % 3 == 0 ? c.capacita : i % 3 == 1 ? std::min(255, c.capacita + 1) : 255);
            ++i;
        }
        file += p;
    }
    return file;
}

// Random pages whose every length byte lies above its field's capacity.
QByteArray LunghezzeEccessive(quint32 seme, int pagine)
{
    QByteArray file = Casuale(seme, pagine * Dimensione);
    QRandomGenerator g(seme + 1);
    for (int n = 0; n < pagine; ++n)
        for (const Campo& c : Campi())
            file[n * Dimensione + c.offset] = char(c.capacita + 1 + int(g.bounded(255 - c.capacita)));
    return file;
}

// Every page with a register number gets a line in the page search.
int PagineElencate(const QByteArray& file)
{
    int n = 0;
    for (int k = 0; k < file.size() / Dimensione; ++k)
        if (!TestoGrezzo(file.mid(k * Dimensione, Dimensione), Numero).isEmpty())
            ++n;
    return n;
}

// The damaged registers, each tried through every window below.
void Danneggiati()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("random, 1 page") << Casuale(1, Dimensione);
    QTest::newRow("random, 3 pages + fragment") << Casuale(2, 3 * Dimensione + 1000);
    QTest::newRow("random, fragment only") << Casuale(3, Dimensione - 1);
    QTest::newRow("random, 1 byte") << Casuale(4, 1);
    QTest::newRow("random, 6 pages") << Casuale(5, 6 * Dimensione);
    QTest::newRow("length bytes above capacity, 2 pages + 1 byte") << LunghezzeEccessive(6, 2) + '\x7F';
    QTest::newRow("undefined Windows-1252 codes, 2 pages") << Indefiniti(2);
    QTest::newRow("all 0xFF, 2 pages") << QByteArray(2 * Dimensione, '\xFF');
    QTest::newRow("all zero, 2 pages + fragment") << QByteArray(2 * Dimensione + 17, '\0');
    QByteArray mista = Pagina(1) + Casuale(7, Dimensione) + Pagina(3);
    mista.replace(Dimensione + Numero.offset, 2,
                  "\x05"
                  "ROSSI"); // a register number, so that the search lists it
    QTest::newRow("sound, random, sound") << mista;
}

// Fills the fields Save requires when the damaged page left them empty; returns the page as it will be written.
QByteArray CompilaObbligatori(TfrmRegistro* r, QByteArray attesa)
{
    const struct
    {
        QLineEdit* campo;
        Campo dove;
    } obbligatori[] = {{r->txtNumero, Numero},
                       {r->txtDenominazione, Denominazione},
                       {r->txtCodFisc, CodFisc},
                       {r->txtOrdine_A, Riga(0, Ordine)},
                       {r->txtSocio_A, Riga(0, Socio)}};
    for (const auto& o : obbligatori)
        if (o.campo->text().trimmed().isEmpty() || TestoGrezzo(attesa, o.dove).isEmpty()) {
            o.campo->setText(QStringLiteral("X"));
            tracciato::Scrivi(attesa, o.dove, QStringLiteral("X"));
        }
    return attesa;
}

} // namespace

class TestRegistroOstile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cleanupTestCase() { Finestre::Distruggi(); }
    void listEditorBrowseAndSave_data() { Danneggiati(); }
    void listEditorBrowseAndSave();
    void searchListsAndLoads_data() { Danneggiati(); }
    void searchListsAndLoads();
    void previewAndPrint_data() { Danneggiati(); }
    void previewAndPrint();
    void vanishedRegister_data();
    void vanishedRegister();
    void vanishedWhileTheSearchIsOpen();
    void folderInPlaceOfTheRegister();

private:
    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestRegistroOstile::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
}

void TestRegistroOstile::cleanup()
{
    reports::setPreviewHandler({});
    reports::setPrintHandler({});
    // The window set serves every case; each starts with every window hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::processEvents();
    m_seams.reset();
    m_cartella.reset();
}

void TestRegistroOstile::listEditorBrowseAndSave()
{
    QFETCH(QByteArray, file);
    const int pagine = int(file.size() / Dimensione);
    m_cartella->scrivi(Nome, file);

    // Start window, register menu, register list, "Apri archivio".
    Finestre::Crea();
    Finestre::Avvio()->show();
    clicca(Finestre::Avvio()->imgRegistro);
    clicca(Finestre::MenuRegistro()->btnCompila);
    TfrmApriRegistro* elenco = Finestre::ApriRegistro();
    QCOMPARE(elenco->lstFiles->count(), 1);
    elenco->lstFiles->setCurrentRow(0);
    clicca(elenco->btnApri);
    TfrmRegistro* r = Finestre::Registro();
    QVERIFY(r->isVisible());
    QCOMPARE(r->lblPosizione->text(), pagine ? QString::number(pagine) : QString());

    // Every browse button, past both ends; the page number always names a page of the file.
    ImmagineCliccabile* giro[] = {r->cmdPrimo,  r->cmdIndietro, r->cmdAvanti,   r->cmdAvanti,   r->cmdAvanti,
                                  r->cmdUltimo, r->cmdAvanti,   r->cmdIndietro, r->cmdIndietro, r->cmdPrimo};
    for (ImmagineCliccabile* b : giro) {
        clicca(b);
        const int p = r->lblPosizione->text().toInt();
        QVERIFY2(pagine ? p >= 1 && p <= pagine : r->lblPosizione->text().isEmpty(), qPrintable(b->objectName()));
    }
    // The attachments window shows the page's attachment texts and hands them back unchanged.
    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(r->cmdFile); },
                                          [](TfrmAllegaCartella* w) { clicca(w->btnApplica); }, Chiusura::DallAzione));
    // On a register without a whole page each browse button says so; otherwise nothing is said.
    QCOMPARE(m_seams->messageTexts(), pagine ? QStringList() : QStringList(int(std::size(giro)), Vuoto));
    QCOMPARE(m_cartella->leggi(Nome), file);
    if (pagine == 0)
        return;

    // Page 1 saved as it is shown: one valid page in its place, every other byte as it was.
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("1"));
    const QByteArray attesa = CompilaObbligatori(r, Riscritta(file.left(Dimensione)));
    m_seams->clear();
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    QCOMPARE(m_cartella->leggi(Nome), attesa + file.mid(Dimensione));
}

void TestRegistroOstile::searchListsAndLoads()
{
    QFETCH(QByteArray, file);
    const int pagine = int(file.size() / Dimensione);
    m_cartella->scrivi(Nome, file);
    TfrmRegistro* r = Apri(m_cartella->file(Nome));
    QVERIFY(r);

    int righe = -1;
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) {
                                             righe = w->lstRecords->Conteggio();
                                             QTest::keyClicks(w->txtTrova, QStringLiteral("a"));
                                             clicca(w->btnTrova);
                                             clicca(w->btnTrova);
                                             if (righe > 0)
                                                 doppioClic(w->lstRecords, righe - 1);
                                             else
                                                 w->reject();
                                         },
                                         Chiusura::DallAzione));
    QCOMPARE(righe, PagineElencate(file));
    QCOMPARE(m_cartella->leggi(Nome), file);
    if (righe == 0)
        return;

    // The double-clicked page is in the editor as a stored page; Save rewrites that page only.
    QVERIFY(m_seams->messages().isEmpty());
    const int p = r->lblPosizione->text().toInt();
    QVERIFY(p >= 1 && p <= pagine);
    const QByteArray attesa = CompilaObbligatori(r, Riscritta(file.mid((p - 1) * Dimensione, Dimensione)));
    m_seams->clear();
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    QCOMPARE(m_cartella->leggi(Nome), file.left((p - 1) * Dimensione) + attesa + file.mid(p * Dimensione));
}

void TestRegistroOstile::previewAndPrint()
{
    QFETCH(QByteArray, file);
    m_cartella->scrivi(Nome, file);
    TfrmRegistro* r = Apri(m_cartella->file(Nome));
    QVERIFY(r);

    QList<reports::PreparedReport> uscite;
    auto raccogli = [&](const reports::PreparedReport& p, QWidget*) { uscite.append(p); };
    reports::setPreviewHandler(raccogli);
    reports::setPrintHandler(raccogli);
    for (ImmagineCliccabile* comando : {r->cmdAnteprima, r->cmdStampa})
        QVERIFY(AlDialogo<FinestraStampaRegistro>(
            [&] { clicca(comando); }, [](FinestraStampaRegistro* w) { clicca(w->btnStampa); }, Chiusura::DallAzione));
    QCOMPARE(uscite.size(), 2);
    // Drawn into a PDF file as the print step would: one landscape sheet.
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("pagina.pdf"));
    QVERIFY(reports::writePdf(pdf, uscite.last()));
    QCOMPARE(pdfPageCount(pdf), 1);
    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(m_cartella->leggi(Nome), file);
}

void TestRegistroOstile::vanishedRegister_data()
{
    QTest::addColumn<bool>("rinominato");
    QTest::newRow("deleted") << false;
    QTest::newRow("renamed") << true;
}

void TestRegistroOstile::vanishedRegister()
{
    QFETCH(bool, rinominato);
    const QString soci = m_cartella->file(QStringLiteral("Soci.lib"));
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = Apri(soci);
    QVERIFY(r);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    if (rinominato)
        QVERIFY(QFile::rename(soci, m_cartella->file(QStringLiteral("Soci 2024.lib"))));
    else
        QVERIFY(QFile::remove(soci));
    r->txtSocio_B->setText(QStringLiteral("Modifica in corso"));

    auto controlla = [&](const QString& seguito, Messaggi::Tipo tipo) {
        QCOMPARE(m_seams->messageTexts(), QStringList{Mancante + seguito});
        QCOMPARE(m_seams->messages().first().tipo, tipo);
        QCOMPARE(r->txtSocio_B->text(), QStringLiteral("Modifica in corso"));
        QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Socio pagina 3"));
        QVERIFY(!QFileInfo::exists(soci));
        m_seams->clear();
    };
    // Overwriting page 3, browsing, and appending the page as a duplicate all stop with the same notice.
    clicca(r->cmdSalva);
    controlla(QStringLiteral("La scheda non è stata salvata: i dati inseriti restano sullo schermo."),
              Messaggi::Tipo::Semplice);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    for (ImmagineCliccabile* b : {r->cmdPrimo, r->cmdIndietro, r->cmdAvanti, r->cmdUltimo}) {
        clicca(b);
        controlla(QStringLiteral("La scheda sullo schermo resta invariata."), Messaggi::Tipo::Errore);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    }
    clicca(r->cmdDuplica);
    m_seams->clear();
    clicca(r->cmdSalva);
    controlla(QStringLiteral("La scheda non è stata salvata: i dati inseriti restano sullo schermo."),
              Messaggi::Tipo::Semplice);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(r->lblPosizione->text().isEmpty());

    // The page search lists nothing and says why.
    int righe = -1;
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) { righe = w->lstRecords->Conteggio(); },
                                         Chiusura::Rifiuta));
    QCOMPARE(righe, 0);
    controlla(QStringLiteral("L'elenco delle pagine è vuoto."), Messaggi::Tipo::Errore);
    if (QTest::currentTestFailed())
        return;

    // Attachments, preview and the frontispiece need no register file and create none.
    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(r->cmdFile); },
                                          [](TfrmAllegaCartella* w) {
                                              w->txtDesc02->setText(QStringLiteral("Verbale"));
                                              clicca(w->btnApplica);
                                          },
                                          Chiusura::DallAzione));
    QCOMPARE(r->lblDesc02->text(), QStringLiteral("Verbale"));
    QString socioStampato;
    reports::setPreviewHandler([&](const reports::PreparedReport& p, QWidget*) {
        const auto oggetti = p.pages.value(0).itemsNamed(QStringLiteral("txtSocio_B"));
        if (!oggetti.isEmpty())
            socioStampato = oggetti.first()->lines.join(u' ');
    });
    QVERIFY(AlDialogo<FinestraStampaRegistro>([&] { clicca(r->cmdAnteprima); },
                                              [](FinestraStampaRegistro* w) { clicca(w->btnStampa); },
                                              Chiusura::DallAzione));
    QCOMPARE(socioStampato, QStringLiteral("Modifica in corso"));
    Finestre::ApriRegistro()->show();
    QVERIFY(AlDialogo<TfrmFrontespizioReg>([&] { clicca(Finestre::ApriRegistro()->btnFrontespizio); },
                                           [](TfrmFrontespizioReg* w) { clicca(w->btnChiudi); }, Chiusura::DallAzione));
    QVERIFY(m_seams->messages().isEmpty());
    QVERIFY(!QFileInfo::exists(soci));
    if (rinominato)
        QCOMPARE(m_cartella->leggi(QStringLiteral("Soci 2024.lib")), Registro(3));
    QCOMPARE(r->txtSocio_B->text(), QStringLiteral("Modifica in corso"));
}

void TestRegistroOstile::vanishedWhileTheSearchIsOpen()
{
    const QString soci = m_cartella->file(QStringLiteral("Soci.lib"));
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = Apri(soci);
    QVERIFY(r);
    r->txtSocio_B->setText(QStringLiteral("Modifica in corso"));
    int righe = -1;
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) {
                                             righe = w->lstRecords->Conteggio();
                                             QVERIFY(QFile::remove(soci));
                                             doppioClic(w->lstRecords, 0);
                                         },
                                         Chiusura::DallAzione));
    QCOMPARE(righe, 3);
    QCOMPARE(m_seams->messageTexts(), QStringList{Mancante + QStringLiteral("Nessuna pagina è stata caricata.")});
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(r->txtSocio_B->text(), QStringLiteral("Modifica in corso"));
    QVERIFY(!QFileInfo::exists(soci));
}

void TestRegistroOstile::folderInPlaceOfTheRegister()
{
    const QString soci = m_cartella->file(QStringLiteral("Soci.lib"));
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = Apri(soci);
    QVERIFY(r);
    QVERIFY(QFile::remove(soci));
    QVERIFY(QDir(m_cartella->percorso()).mkdir(QStringLiteral("Soci.lib")));
    r->txtSocio_B->setText(QStringLiteral("Modifica in corso"));

    clicca(r->cmdSalva);
    for (ImmagineCliccabile* b : {r->cmdPrimo, r->cmdIndietro, r->cmdAvanti, r->cmdUltimo})
        clicca(b);
    QCOMPARE(m_seams->messageTexts(), QStringList(5, Accesso));
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(m_seams->messages().last().tipo, Messaggi::Tipo::Errore);
    int righe = -1;
    QVERIFY(AlDialogo<TfrmTrovaRegistro>([&] { clicca(r->cmdTrova); },
                                         [&](TfrmTrovaRegistro* w) { righe = w->lstRecords->Conteggio(); },
                                         Chiusura::Rifiuta));
    QCOMPARE(righe, 0);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(r->txtSocio_B->text(), QStringLiteral("Modifica in corso"));
    QVERIFY(QFileInfo(soci).isDir());
    QVERIFY(QDir(soci).isEmpty());
}

QTEST_MAIN(TestRegistroOstile)
#include "test_registro_ostile.moc"
