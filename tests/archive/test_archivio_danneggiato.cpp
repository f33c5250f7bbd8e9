// Damaged and hostile Soci.pro files opened through the member archive windows: the card editor's arrows and
// Save, the member search, the two expiry lists and the export. No window may crash or hang, each shows what it
// can read, and reading never changes a byte of the file; a Save writes one valid card at its place only.

#include "ArchivioDanneggiato.h"
#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/PulsantiImmagine.h"
#include "archive/ElencoSoci.h"
#include "archive/ExpAnagrafica.h"
#include "archive/GrigliaSoci.h"
#include "archive/PannelloElenco.h"
#include "archive/RiepilogoScadenze.h"
#include "archive/Scadute.h"
#include "archive/SceltaStampaScheda.h"
#include "archive/Sospesi.h"
#include "archive/TrovaAnagrafica.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"
#include "storage/Codifica.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace prova;
namespace d = danneggiato;

namespace {

// Notice each arrow gives when the archive holds no whole card.
const QString NessunaScheda = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Error expected when a save cannot write the card; its breaks are "\n\r\n\r", compared exactly.
const QString AccessoNegato =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
                   "privilegi di scrittura nella cartella di installazione del programma.");
// Confirmation expected after a successful save of an existing card.
const QString Modificata =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Refusal text for an expiry that is not a real day, with the date inserted as typed.
QString DataNonValida(const QString& data)
{
    return QStringLiteral("Attenzione: la data di scadenza ") + data +
           QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida nel "
                          "formato gg/mm/aaaa.");
}

// Strict dd/MM/yyyy: "31/02/2024", "00/00/0000", letters and the empty text all give false.
bool DataVera(const QString& testo)
{
    return QDate::fromString(testo, QStringLiteral("dd/MM/yyyy")).isValid();
}

// A text as a field shows it: no blank or control character at its ends, and no more bytes than the field holds.
bool Contenibile(const QString& testo, int capacita)
{
    // Ends must be above a space, so no blank or control character sits there; size is measured in
    // cp1252 bytes, one per character, because capacities are in record bytes.
    return (testo.isEmpty() || (testo.front() > u' ' && testo.back() > u' ')) &&
           cp1252::encode(testo).size() <= capacita;
}

// The 25 texts of the editor, fields then attachment labels, in record order.
QStringList TestiEditore(const TfrmAnagrafica* w)
{
    // Fields first, then attachment labels, the same order as d::Campi, so index k pairs with
    // capacity k.
    QStringList testi;
    for (const QLineEdit* e : w->Campi())
        testi << e->text();
    for (const QLabel* l : w->Allegati())
        testi << l->text();
    return testi;
}

QString Difetto(const TfrmAnagrafica* w)
{
    // First text that does not fit its field, as "field k shows …"; an empty result means all 25
    // fit.
    const QStringList testi = TestiEditore(w);
    for (int k = 0; k < testi.size(); ++k)
        if (!Contenibile(testi[k], d::Campi[size_t(k)].capacita))
            return QStringLiteral("field %1 shows %2").arg(k).arg(testi[k].toHtmlEscaped());
    return QString();
}

// Pages handed to the printer or the preview while `azione` runs, rendered into a PDF file; false when no pages
// came or they could not be drawn.
bool StampaInPdf(const QString& pdf, const std::function<void()>& azione)
{
    // Both handlers store the last report; they are cleared after the action because they capture
    // the local pagine by reference.
    reports::PreparedReport pagine;
    const reports::OutputHandler registra = [&](const reports::PreparedReport& p, QWidget*) { pagine = p; };
    reports::setPrintHandler(registra);
    reports::setPreviewHandler(registra);
    azione();
    reports::setPrintHandler({});
    reports::setPreviewHandler({});
    // False both when no pages came and when the PDF could not be written.
    return !pagine.pages.isEmpty() && reports::writePdf(pdf, pagine);
}

} // namespace

// One editor for all cases; each case brings its own folder and recorder.
class TestArchivioDanneggiato : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // Every data function shares the same rows, one per damaged archive.
    void browseButtons_data() { archivi(); }
    void browseButtons();
    void memberSearch_data() { archivi(); }
    void memberSearch();
    void expiryLists_data() { archivi(); }
    void expiryLists();
    void exportGridAndFile_data() { archivi(); }
    void exportGridAndFile();
    void saveWritesOneValidCard_data() { archivi(); }
    void saveWritesOneValidCard();
    void unreadableExpiryOrNotice();
    void shortenedWhileShown_data();
    void shortenedWhileShown();

private:
    static void archivi();
    // Raw bytes of the archive, for the closing check that reading wrote nothing.
    QByteArray archivio() const { return m_cartella->leggi(QStringLiteral("Soci.pro")); }
    QByteArray caricaCaso();
    void vaiA(int posizione);
    // Opens the search window from the editor and runs "Cerca" with a name filter (none when empty).
    void cerca(const QString& nome, const std::function<void(TfrmTrovaAnagrafica*)>& poi);

    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
    std::unique_ptr<FixedClock> m_orologio;
    TfrmAnagrafica* w = nullptr;
};

// One window set for every case: each case gets a fresh program folder and a new card on screen.
void TestArchivioDanneggiato::initTestCase()
{
    // Clock and a first folder exist before the editor opens.
    m_orologio = std::make_unique<FixedClock>(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    m_cartella = std::make_unique<CartellaTemporanea>();
    w = ApriEditore();
    QVERIFY(w);
}

void TestArchivioDanneggiato::cleanupTestCase()
{
    Finestre::Distruggi();
    w = nullptr;
    m_cartella.reset();
    m_orologio.reset();
}

void TestArchivioDanneggiato::init()
{
    m_cartella.reset(); // the folder of the case before is forgotten before the new one is set
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    // Clears the card left by the previous case, then brings the editor back to the front, as
    // typing and focus checks need an active window.
    w->PulisciScheda();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void TestArchivioDanneggiato::cleanup()
{
    // Only the recorder is per case here; the folder is replaced in the next init.
    m_seams.reset();
}

void TestArchivioDanneggiato::archivi()
{
    QTest::addColumn<QByteArray>("file");
    // One row per case, named after it and carrying its bytes.
    for (const d::Caso& c : d::Archivi())
        QTest::newRow(qPrintable(c.nome)) << c.dati;
}

QByteArray TestArchivioDanneggiato::caricaCaso()
{
    // Reads the current row, so it is called only from inside a data-driven slot.
    QFETCH(QByteArray, file);
    m_cartella->scrivi(QStringLiteral("Soci.pro"), file);
    return file;
}

void TestArchivioDanneggiato::vaiA(int posizione)
{
    // Starts from the first card and steps forward, checking the position reached.
    clicca(w->cmdPrimo);
    for (int p = 1; p < posizione; ++p)
        clicca(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QString::number(posizione));
}

void TestArchivioDanneggiato::cerca(const QString& nome, const std::function<void(TfrmTrovaAnagrafica*)>& poi)
{
    // The body's callback ends the dialog itself, by a double-click on a row or by close().
    QVERIFY(AlDialogo<TfrmTrovaAnagrafica>([&] { clicca(w->btnTrova); },
                                           [&](TfrmTrovaAnagrafica* t) {
                                               t->txtDipendente->setText(nome);
                                               clicca(t->btnCerca);
                                               poi(t);
                                           },
                                           Chiusura::DallAzione));
}

void TestArchivioDanneggiato::browseButtons()
{
    const QByteArray file = caricaCaso();
    // Number of whole cards in this case's bytes.
    const int n = d::Schede(file);
    if (n == 0) {
        // With no card each of the four arrows gives the same notice, and no position is shown.
        for (QWidget* freccia : {static_cast<QWidget*>(w->cmdPrimo), static_cast<QWidget*>(w->cmdIndietro),
                                 static_cast<QWidget*>(w->cmdAvanti), static_cast<QWidget*>(w->cmdUltimo)})
            clicca(freccia);
        QCOMPARE(m_seams->messageTexts(), QStringList(4, NessunaScheda));
        QCOMPARE(w->lblPosizione->text(), QString());
    } else {
        clicca(w->cmdPrimo);
        // The first card carries the planted name and the first planted expiry.
        QCOMPARE(w->txtDipendente->text(), d::NomePiantato());
        QCOMPARE(w->txtDataSca->text(), QString::fromLatin1(d::ScadenzaPiantata0));
        // Every card forwards and back, each shown within its fields' capacities.
        for (int p = 1; p <= n; ++p) {
            // Forward through every card; Avanti on the last keeps position n, checked after the
            // loop.
            QCOMPARE(w->lblPosizione->text(), QString::number(p));
            const QString difetto = Difetto(w);
            QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
            clicca(w->cmdAvanti);
        }
        QCOMPARE(w->lblPosizione->text(), QString::number(n));
        for (int p = n - 1; p >= 1; --p) {
            clicca(w->cmdIndietro);
            QCOMPARE(w->lblPosizione->text(), QString::number(p));
        }
        // Indietro on the first card stays there; Ultimo then goes back to n.
        clicca(w->cmdIndietro);
        clicca(w->cmdUltimo);
        QCOMPARE(w->lblPosizione->text(), QString::number(n));
        // The damaged card printed, its photo the placeholder.
        QVERIFY(StampaInPdf(m_cartella->file(QStringLiteral("scheda.pdf")), [this] {
            QVERIFY(AlDialogo<SceltaStampaScheda>([&] { clicca(w->btnAnteprima); },
                                                  [](SceltaStampaScheda* s) { clicca(s->btnStampa); },
                                                  Chiusura::DallAzione));
        }));
        // Browsing and printing raise no message at all.
        QVERIFY(m_seams->messages().isEmpty());
    }
    // Reading left every byte of the file unchanged.
    QCOMPARE(archivio(), file);
}

void TestArchivioDanneggiato::memberSearch()
{
    const QByteArray file = caricaCaso();
    const int n = d::Schede(file);

    // No filter: every whole card is listed; the last line, however damaged, loads its card.
    QStringList tutte;
    QString scelta;
    cerca(QString(), [&](TfrmTrovaAnagrafica* t) {
        tutte = t->lstRecords->Righe();
        // The count label is the text the window itself builds for n.
        QCOMPARE(t->lblTrovate->text(), TfrmTrovaAnagrafica::TestoTrovate(n));
        QVERIFY(StampaInPdf(m_cartella->file(QStringLiteral("elenco.pdf")), [t] { clicca(t->btnStampa); }));
        if (n > 0) {
            scelta = tutte.last();
            // The last row is index n − 1.
            doppioClic(t->lstRecords, n - 1);
        } else {
            t->close();
        }
    });
    QCOMPARE(tutte.size(), n);
    if (n > 0) {
        QVERIFY(!w->lblPosizione->text().isEmpty());
        // Rows are fixed-width, so the shown name is padded to 30 characters: "Uno" would compare
        // with "Uno" plus 27 spaces.
        QCOMPARE(scelta.left(30), w->txtDipendente->text().left(30).leftJustified(30));
        const QString difetto = Difetto(w);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
    }

    // A name filter finds the planted card among the damaged ones and loads it.
    QStringList trovate;
    // Mixed-case filter: the search is expected to ignore case and match only the planted card.
    cerca(QStringLiteral("dannEGGiato d"), [&](TfrmTrovaAnagrafica* t) {
        trovate = t->lstRecords->Righe();
        if (!trovate.isEmpty())
            doppioClic(t->lstRecords, 0);
        else
            t->close();
    });
    QCOMPARE(trovate.size(), n > 0 ? 1 : 0);
    if (n > 0) {
        QCOMPARE(trovate.first().left(30), d::NomePiantato().left(30));
        // The planted card is at position 1.
        QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(w->txtDipendente->text(), d::NomePiantato());
    }
    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(archivio(), file);
}

void TestArchivioDanneggiato::expiryLists()
{
    const QByteArray file = caricaCaso();
    const int n = d::Schede(file);

    // Only the planted dates can be read, the second one behind a length byte of 255.
    QStringList scadute;
    QVERIFY(AlDialogo<RiepilogoScadenze>([&] { clicca(w->btnScaduti); },
                                         [&](RiepilogoScadenze* l) {
                                             // The expired list is the same summary window type,
                                             // told apart by its object name.
                                             QCOMPARE(l->objectName(), QStringLiteral("TfrmScadute"));
                                             scadute = l->lstRecords->Righe();
                                             bool caricata = false;
                                             // Double-clicks the first row carrying the second
                                             // planted date; without such a row the window is
                                             // closed.
                                             for (int r = 0; r < scadute.size() && !caricata; ++r)
                                                 if (scadute[r].contains(QLatin1String("Scad. ") +
                                                                         QLatin1String(d::ScadenzaPiantata1))) {
                                                     doppioClic(l->lstRecords, r);
                                                     caricata = true;
                                                 }
                                             if (!caricata)
                                                 l->close();
                                         },
                                         Chiusura::DallAzione));
    // Only two dates can be read, so at most two rows, fewer when the archive has fewer cards.
    QCOMPARE(scadute.size(), std::min(n, 2));
    if (n >= 2) {
        // The card loaded is the second, with the date read behind the long length byte.
        QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(w->txtDataSca->text(), QString::fromLatin1(d::ScadenzaPiantata1));
    }

    QStringList inScadenza;
    QVERIFY(AlDialogo<RiepilogoScadenze>([&] { clicca(w->btnScadenze); },
                                         [&](RiepilogoScadenze* l) {
                                             QCOMPARE(l->objectName(), QStringLiteral("TfrmSospesi"));
                                             inScadenza = l->lstRecords->Righe();
                                         },
                                         Chiusura::Chiudi));
    // The second list holds no more rows than whole cards.
    QVERIFY(inScadenza.size() <= n);
    if (n >= 1)
        QVERIFY(inScadenza.filter(QLatin1String("Scad. ") + QLatin1String(d::ScadenzaPiantata0)).size() == 1);
    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(archivio(), file);
}

void TestArchivioDanneggiato::exportGridAndFile()
{
    const QByteArray file = caricaCaso();
    const int n = d::Schede(file);
    int righe = -1;
    QString nome;
    // Two answers queued in order; below, exactly two messages are expected.
    m_seams->answer(Messaggi::Risposta::Si);
    m_seams->answer(Messaggi::Risposta::No);
    QVERIFY(AlDialogo<TfrmExpAnagrafica>([&] { clicca(w->btnEsporta); },
                                         [&](TfrmExpAnagrafica* e) {
                                             const ModelloGrigliaSoci* g = e->Griglia();
                                             righe = g->rowCount();
                                             nome = g->Testo(
                                                 0, ModelloGrigliaSoci::Colonna(QStringLiteral("colDipendente")));
                                             // Painting every visible cell runs the drawing of
                                             // damaged texts.
                                             e->grdRecords->grab(); // every visible cell drawn
                                             clicca(e->cmdEsporta);
                                         },
                                         Chiusura::Chiudi));
    // An empty archive shows and exports no rows.
    QCOMPARE(righe, n);
    QCOMPARE(nome, n > 0 ? d::NomePiantato() : QString());

    QCOMPARE(m_seams->messages().size(), 2);
    const QByteArray foglio = m_cartella->leggi(QStringLiteral("Soci.xls"));
    QVERIFY(foglio.startsWith("<html "));
    QVERIFY(foglio.endsWith("</table></body></html>"));
    // One row per card plus the header row, 18 cells each: an empty archive still writes one row
    // of 18.
    QCOMPARE(int(foglio.count("<tr>")), righe + 1);
    QCOMPARE(int(foglio.count("</td>")), 18 * (righe + 1));
    QCOMPARE(archivio(), file);
}

void TestArchivioDanneggiato::saveWritesOneValidCard()
{
    const QByteArray file = caricaCaso();
    const int n = d::Schede(file);
    // Without a whole card there is nothing to save.
    if (n == 0)
        QSKIP("no whole card to save");
    clicca(w->cmdUltimo);
    QCOMPARE(w->lblPosizione->text(), QString::number(n));
    w->txtDipendente->clear();
    // A new name is typed into the last card.
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Bianchi Anna"));

    // A date no calendar has is refused first, and nothing is written.
    const QString scadenza = w->txtDataSca->text();
    // An expiry that is not a real day is refused before writing, with focus sent to the date
    // field; an empty one gets its own text.
    if (!DataVera(scadenza)) {
        clicca(w->btnSalva);
        QCOMPARE(m_seams->messages().size(), 1);
        QCOMPARE(m_seams->messages().first().testo,
                 scadenza.isEmpty() ? QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data "
                                                     "di scadenza dell'iscrizione.")
                                    : DataNonValida(scadenza));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtDataSca));
        QCOMPARE(archivio(), file);
        m_seams->clear();
        // A valid date lets the second save go through.
        w->txtDataSca->setText(QStringLiteral("31/12/2026"));
    }
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    const QStringList mostrati = TestiEditore(w);

    const QByteArray dopo = archivio();
    // Same size, and the bytes before and after card n equal the original ones.
    QCOMPARE(dopo.size(), file.size());
    // Card n starts at (n − 1) record sizes.
    const int inizio = (n - 1) * tracciato::scheda::Dimensione;
    QCOMPARE(dopo.left(inizio), file.left(inizio));
    QCOMPARE(dopo.mid(inizio + tracciato::scheda::Dimensione), file.mid(inizio + tracciato::scheda::Dimensione));
    // The card: every length within its capacity, the text on screen, zeros after it.
    const QByteArray record = dopo.mid(inizio, tracciato::scheda::Dimensione);
    // Each field: a length byte at its offset, no more than its capacity, then the shown text in
    // cp1252, then zeros up to capacity.
    for (size_t k = 0; k < d::Campi.size(); ++k) {
        const d::Campo c = d::Campi[k];
        const int lunghezza = quint8(record.at(c.offset));
        QVERIFY2(lunghezza <= c.capacita, qPrintable(QString::number(k)));
        QCOMPARE(record.mid(c.offset + 1, lunghezza), cp1252::encode(mostrati[int(k)]));
        QCOMPARE(record.mid(c.offset + 1 + lunghezza, c.capacita - lunghezza),
                 QByteArray(c.capacita - lunghezza, '\0'));
    }
    // The name field sits at the start of the record, its length in byte 0.
    QCOMPARE(record.mid(1, quint8(record.at(0))), QByteArray("Bianchi Anna"));
}

void TestArchivioDanneggiato::unreadableExpiryOrNotice()
{
    // Written by other software; today is 05/03/2025.
    const struct
    {
        // Card name, written expiry, notice bytes and the length byte written before them.
        const char* nome;
        QByteArray scadenza;
        QByteArray preavviso;
        quint8 lunghezzaPreavviso;
    } schede[] = {
        {"Data Impossibile", "31/02/2024", "0", 1},
        {"Data Vuota", "", "0", 1},
        {"Data Lettere", "ab/cd/efgh", "0", 1},
        {"Data Zero", "00/00/0000", "0", 1},
        {"Preavviso Enorme", "10/06/2025", "999", 3},
        {"Preavviso Troppo Lungo", "06/07/2025", "12345", 255}, // read as 123: listed from 05/03/2025
        {"Preavviso Negativo", "01/03/2025", "-99", 3},
        {"Preavviso Lettere", "01/03/2025", "x7", 2},
        {"Preavviso Vuoto", "01/03/2025", "", 0},
    };
    QByteArray file;
    for (const auto& s : schede) {
        QByteArray r = Scheda(s.nome, {{DataSca, s.scadenza}});
        // The length byte is written directly, so it can claim more bytes than the text put after
        // it, as 255 does.
        r[Preavviso.offset] = char(s.lunghezzaPreavviso);
        r.replace(Preavviso.offset + 1, int(s.preavviso.size()), s.preavviso);
        file += r;
    }
    m_cartella->scrivi(QStringLiteral("Soci.pro"), file);

    QStringList scadute, inScadenza;
    QVERIFY(AlDialogo<RiepilogoScadenze>([&] { clicca(w->btnScaduti); },
                                         [&](RiepilogoScadenze* l) { scadute = l->lstRecords->Righe(); },
                                         Chiusura::Chiudi));
    QVERIFY(AlDialogo<RiepilogoScadenze>([&] { clicca(w->btnScadenze); },
                                         [&](RiepilogoScadenze* l) { inScadenza = l->lstRecords->Righe(); },
                                         Chiusura::Chiudi));
    auto nomi = [](const QStringList& righe) {
        QStringList n;
        for (const QString& r : righe)
            n << r.left(30).trimmed();
        return n;
    };
    // Cards with a past real date and an unreadable notice are expired; cards with dates that are
    // not real days are in neither list.
    QCOMPARE(nomi(scadute), QStringList({"Preavviso Lettere", "Preavviso Negativo", "Preavviso Vuoto"}));
    // 999 days of notice reach today from 10/06/2025; 123 days before 06/07/2025 is exactly today.
    QCOMPARE(nomi(inScadenza), QStringList({"Preavviso Enorme", "Preavviso Troppo Lungo"}));

    // The editor shows each card as stored and refuses to save a date that does not exist.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The first four cards hold dates that are not real days, and each save is refused.
    for (int p = 1; p <= 4; ++p) {
        vaiA(p);
        const QString data = QString::fromLatin1(schede[p - 1].scadenza);
        QCOMPARE(w->txtDataSca->text(), data);
        m_seams->clear();
        clicca(w->btnSalva);
        QCOMPARE(m_seams->messageTexts(),
                 QStringList{data.isEmpty() ? QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                                                             "la data di scadenza dell'iscrizione.")
                                            : DataNonValida(data)});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtDataSca));
    }
    vaiA(6);
    // Card 6's notice shows as 123 despite its length byte.
    QCOMPARE(w->txtPreavviso->text(), QStringLiteral("123"));
    // None of the refused saves wrote anything.
    QCOMPARE(archivio(), file);
}

void TestArchivioDanneggiato::shortenedWhileShown_data()
{
    QTest::addColumn<int>("byteRimasti");
    // Three cuts: exactly four cards; four cards and part of the fifth; two cards and a fragment.
    QTest::newRow("cut to four cards: the card shown is the first past the end") << 4 * tracciato::scheda::Dimensione;
    QTest::newRow("cut inside the card shown") << 4 * tracciato::scheda::Dimensione + 700;
    QTest::newRow("cut to two cards and a fragment") << 2 * tracciato::scheda::Dimensione + 700;
}

void TestArchivioDanneggiato::shortenedWhileShown()
{
    QFETCH(int, byteRimasti);
    const QList<QByteArray> nomi = {"Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    QByteArray file;
    for (const QByteArray& nome : nomi)
        file += Scheda(nome);
    m_cartella->scrivi(QStringLiteral("Soci.pro"), file);
    // The fifth of six cards is on screen and its name is changed.
    vaiA(5);
    w->txtDipendente->clear();
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Cinque Modificato"));

    // Another program shortens the file under the card on screen.
    QVERIFY(QFile::resize(m_cartella->file(QStringLiteral("Soci.pro")), byteRimasti));
    const QByteArray corto = file.left(byteRimasti);
    // Whole cards left: 4, 4 and 2 for the three rows.
    const int rimaste = byteRimasti / tracciato::scheda::Dimensione;
    m_seams->clear();
    clicca(w->btnSalva);
    // The save fails with an error, the shortened file is not extended, and no photo for position
    // 5 appears.
    QCOMPARE(m_seams->messageTexts(), QStringList{AccessoNegato});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Errore);
    QCOMPARE(archivio(), corto);
    QVERIFY(!QFileInfo::exists(m_cartella->file(QStringLiteral("Schedario/Socio_5.jpg"))));
    // The typing and position survive the failed save.
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Cinque Modificato"));
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("5"));

    // Next is silent past the end; Previous shows the card before when it is still there, else the same error
    // with the typing kept.
    m_seams->clear();
    // Avanti past the end is silent and keeps the typing.
    clicca(w->cmdAvanti);
    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Cinque Modificato"));
    clicca(w->cmdIndietro);
    // With four cards left Indietro loads card 4; otherwise it fails like the save.
    if (rimaste >= 4) {
        QVERIFY(m_seams->messages().isEmpty());
        QCOMPARE(w->lblPosizione->text(), QStringLiteral("4"));
        QCOMPARE(w->txtDipendente->text(), QStringLiteral("Quattro"));
    } else {
        QCOMPARE(m_seams->messageTexts(), QStringList{AccessoNegato});
        QCOMPARE(w->txtDipendente->text(), QStringLiteral("Cinque Modificato"));
        QCOMPARE(w->lblPosizione->text(), QStringLiteral("5"));
    }

    // What is left browses as usual.
    m_seams->clear();
    clicca(w->cmdUltimo);
    // Ultimo reaches the last whole card; with at least two cards left, Indietro and Primo work as
    // usual.
    QCOMPARE(w->lblPosizione->text(), QString::number(rimaste));
    QCOMPARE(w->txtDipendente->text(), QString::fromLatin1(nomi[rimaste - 1]));
    clicca(w->cmdIndietro);
    QCOMPARE(w->txtDipendente->text(), QString::fromLatin1(nomi[rimaste - 2]));
    clicca(w->cmdPrimo);
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Uno"));
    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(archivio(), corto);
}

QTEST_MAIN(TestArchivioDanneggiato)
#include "test_archivio_danneggiato.moc"
