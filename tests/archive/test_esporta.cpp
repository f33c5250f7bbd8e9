// The export window: the grid over the member archive and the Soci.xls it writes.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "archive/ExpAnagrafica.h"
#include "archive/FoglioSoci.h"
#include "archive/GrigliaSoci.h"
#include "storage/Percorsi.h"
#include "storage/SchedaSocio.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The fixed part of Soci.xls up to the heading row, and its end.
const QByteArray kTesta =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Riepilogo Soci</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
    "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
    "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Cognome e nome</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Tessera n.</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Quota associativa</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Luogo di nascita</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Data di nascita</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Codice fiscale</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=180>Data iscrizione</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Indirizzo di residenza</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xE0</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=150>Prov.</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=150>CAP</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Qualifiche</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Incarico ricoperto</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>IBAN</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Scadenza iscrizione</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Recapito telefonico</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>E-mail</td>"
    "</tr>";
// kTesta and kCoda frame every expected Soci.xls. The head declares windows-1252, so the accented
// heading is a single byte here. An archive with no cards exports as kTesta + kCoda with nothing
// between them.
const QByteArray kCoda = "</table></body></html>";

// One exported row from its 18 cells as they must appear in the file.
QByteArray Riga(const QList<QByteArray>& celle)
{
    // The export has 18 columns, one fewer than the grid, because the grid's column 0 is the
    // position number. A call with another count is a mistake in the test itself.
    Q_ASSERT(celle.size() == 18);
    QByteArray riga = "<tr>";
    // Every cell carries the same text style, so the expected row is just the cells in order.
    // Callers must pass cells already escaped and encoded as the file holds them.
    for (const QByteArray& c : celle)
        riga += "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">" + c + "</td>";
    return riga + "</tr>";
}

// This card fills every exported field, and also Preavviso, File01 and Desc01. None of those three
// appears among RigaCompleta's 18 cells, so the export is expected to leave them out.
TSchedaSocio SchedaCompleta()
{
    TSchedaSocio s;
    s.Dipendente = QStringLiteral("Luc\u00E0 Mario");
    // The field names do not match what the sheet shows. Cittadinanza goes under "Tessera n.",
    // PartitaIva under "Data iscrizione" and Familiari under "Incarico ricoperto", as
    // gridColumns_data pairs them.
    s.Cittadinanza = QStringLiteral("A-17");
    s.Stipendio = QStringLiteral("25,00");
    s.Luogo = QStringLiteral("Forl\u00EC");
    s.DataNasc = QStringLiteral("05/03/1980");
    s.CodFisc = QStringLiteral("LCUMRA80C05D704X");
    s.PartitaIva = QStringLiteral("12/01/2024");
    s.Indirizzo = QStringLiteral("Via Roma, 3");
    s.Citta = QStringLiteral("Citt\u00E0 di Castello");
    s.Prov = QStringLiteral("PG");
    s.Cap = QStringLiteral("06012");
    s.Qualifiche = QStringLiteral("Istruttore");
    s.Familiari = QStringLiteral("Tesoriere");
    s.Iban = QStringLiteral("IT60X0542811101000000123456");
    // The euro sign and the curly quotes must reach the file as single bytes of the declared
    // charset; RigaCompleta spells out the expected bytes.
    s.Note = QStringLiteral("Versati \u20AC 25 \u201Cin contanti\u201D");
    s.DataSca = QStringLiteral("31/12/2024");
    s.Preavviso = QStringLiteral("30");
    s.Recapito = QStringLiteral("075 123456");
    s.Email = QStringLiteral("m.luca@example.it");
    s.File01 = QStringLiteral("tessera.pdf");
    s.Desc01 = QStringLiteral("Tessera firmata");
    return s;
}

// Characters that are markup in the file, and two letters Windows-1252 lacks.
TSchedaSocio SchedaConSegni()
{
    TSchedaSocio s;
    // The ampersand and the angle brackets must leave as entities, or the cell would break the
    // sheet's markup.
    s.Dipendente = QStringLiteral("Rossi & Figli <S.r.l.>");
    // Only the middle letter has a byte in the declared charset; the other two are expected as
    // "?", as lodz in exportedBytes_data shows.
    s.Luogo = QStringLiteral("\u0141\u00F3d\u017A");
    // Control characters, as a damaged card may hold, would make the sheet unreadable: they leave as blanks.
    s.Note = QStringLiteral("a>b&") + QChar(0) + QStringLiteral("&c") + QChar(0x1B);
    return s;
}

// The row of SchedaCompleta() under another name.
QByteArray RigaCompleta(const QByteArray& nome)
{
    // Only the first cell varies, so largeArchive can build 30000 expected rows from this one card
    // by changing the name. The name is passed already encoded.
    return Riga({nome, "A-17", "25,00", "Forl\xEC", "05/03/1980", "LCUMRA80C05D704X", "12/01/2024", "Via Roma, 3",
                 "Citt\xE0 di Castello", "PG", "06012", "Istruttore", "Tesoriere", "IT60X0542811101000000123456",
                 "Versati \x80 25 \x93in contanti\x94", "31/12/2024", "075 123456", "m.luca@example.it"});
}

// Writes Soci.pro in the test folder through the archive class itself, so the bytes are in the
// format the window reads. The archive is closed again before the window opens the same file.
void ScriviArchivio(const std::vector<TSchedaSocio>& schede)
{
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    for (const TSchedaSocio& s : schede)
        archivio.AccodaScheda(s);
    archivio.Chiudi();
}

// Another process holding an fcntl write lock on a file, as a spreadsheet program does on the file it shows.
class BloccoEsterno
{
public:
    // fcntl locks only conflict between processes, so the test process could not hold one against
    // itself; a forked child takes it. The pronto pipe carries the child's 'k' or 'x' once it has
    // tried. The child then blocks reading fine until the parent closes its end.
    explicit BloccoEsterno(const QString& percorso)
    {
        const QByteArray nome = QFile::encodeName(percorso);
        int pronto[2], fine[2];
        // If either pipe cannot be made, m_pid stays -1 and attivo() is false. The caller's
        // QVERIFY then fails instead of the test running without a lock.
        if (::pipe(pronto) != 0 || ::pipe(fine) != 0)
            return;
        // A failed fork returns -1, and the parent path still runs. It closes the only write end
        // of pronto, so its read sees end of file and m_attivo stays false.
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only plain system calls in the child.
            ::close(pronto[0]);
            ::close(fine[1]);
            // The file is opened read-write because an F_WRLCK lock needs a descriptor open for
            // writing.
            const int fd = ::open(nome.constData(), O_RDWR);
            // With l_start and l_len zeroed, the lock covers the file from its start to its end,
            // however it grows.
            struct flock blocco = {};
            blocco.l_type = F_WRLCK;
            blocco.l_whence = SEEK_SET;
            // F_SETLK fails at once, instead of waiting, if a conflicting lock is already held.
            const char esito = (fd >= 0 && ::fcntl(fd, F_SETLK, &blocco) == 0) ? 'k' : 'x';
            (void)!::write(pronto[1], &esito, 1);
            // The read returns when every write end of fine is closed, in Rilascia or when the
            // parent dies. _exit then skips the atexit handlers and static destructors inherited
            // from the parent.
            char c;
            (void)!::read(fine[0], &c, 1);
            ::_exit(0);
        }
        ::close(pronto[1]);
        ::close(fine[0]);
        // The parent keeps only the write end of fine; closing it is the signal that lets the
        // child end.
        m_fine = fine[1];
        char esito = 'x';
        // This read blocks until the child reports. When the constructor returns, the lock is
        // therefore already held or known to have failed.
        m_attivo = ::read(pronto[0], &esito, 1) == 1 && esito == 'k';
        ::close(pronto[0]);
    }
    // Releasing here means no child outlives a test that stops early on a failed check.
    ~BloccoEsterno() { Rilascia(); }
    bool attivo() const { return m_attivo; }
    void Rilascia()
    {
        // m_pid <= 0 covers both "never forked" and "already released". When the test calls
        // Rilascia and the destructor calls it again, the child is waited for only once.
        if (m_pid <= 0)
            return;
        ::close(m_fine); // the child's read returns and it ends, dropping the lock
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    // -1 whenever there is no child to wait for.
    pid_t m_pid = -1;
    int m_fine = -1;
    bool m_attivo = false;
};

} // namespace

// init gives each test a fresh temporary folder and message recorder. m_finestra keeps the window
// that apri opens, so cleanup can close it even when a check returns early.
class TestEsporta : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowBeforeLoading();
    void gridColumns_data();
    void gridColumns();
    void modelUnderTester();
    void exportedBytes_data();
    void exportedBytes();
    void gridEditIsExportedNotStored();
    void questions_data();
    void questions();
    void writeFailureKeepsOldFile_data();
    void writeFailureKeepsOldFile();
    void hintsHelpAndExitAsOpenedByTheEditor();
    void largeArchive();

private:
    TfrmExpAnagrafica* apri();
    // This is the path that open requests record between double quotes.
    QString soci() const { return m_cartella->file(QStringLiteral("Soci.xls")); }

    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
    std::unique_ptr<TfrmExpAnagrafica> m_finestra;
};

void TestEsporta::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
}

// Members are reset in reverse order of creation. The window goes first, while the recorder and
// the folder it may still use as it closes still exist.
void TestEsporta::cleanup()
{
    m_finestra.reset();
    m_seams.reset();
    m_cartella.reset();
}

// Returns nullptr if the window never shows; callers QVERIFY the result so the test stops there.
TfrmExpAnagrafica* TestEsporta::apri()
{
    m_finestra = std::make_unique<TfrmExpAnagrafica>();
    m_finestra->show();
    if (!QTest::qWaitForWindowExposed(m_finestra.get()))
        return nullptr;
    return m_finestra.get();
}

void TestEsporta::windowBeforeLoading()
{
    // The instance of the window set is never shown: it must not create or read the archive.
    Finestre::Crea();
    // Membership is read before Distruggi and verified only after it, so a failing check cannot
    // return with the window set still alive.
    const bool inInsieme = Finestre::Classi().contains(QStringLiteral("TfrmExpAnagrafica"));
    Finestre::Distruggi();
    QVERIFY(inInsieme);
    QVERIFY(!QFile::exists(m_cartella->file(QStringLiteral("Soci.pro"))));

    // Constructing without showing must not touch Soci.pro either. The grid holds RigheIniziali
    // blank rows until show loads the archive.
    TfrmExpAnagrafica w;
    QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio soci in Microsoft Excel"));
    QCOMPARE(w.size(), QSize(862, 560));
    QCOMPARE(w.Griglia()->rowCount(), ModelloGrigliaSoci::RigheIniziali);
    QCOMPARE(w.Griglia()->Testo(0, 0), QString());
    QVERIFY(!QFile::exists(m_cartella->file(QStringLiteral("Soci.pro"))));

    // Shown on a missing archive: the file is created empty and the grid has no rows.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(QFile::exists(m_cartella->file(QStringLiteral("Soci.pro"))));
    QCOMPARE(w.Griglia()->rowCount(), 0);
    // Once shown, the information panel has its opening text in 12-point Tahoma.
    QCOMPARE(w.panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    QCOMPARE(w.panInfo->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(w.panInfo->font().pointSize(), 12);
}

// One data row per grid column, 19 in all. The letters skip Q, so the seventeenth field in record
// order is in no column, and colRecapito shows the eighteenth.
void TestEsporta::gridColumns_data()
{
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<bool>("solaLettura");
    QTest::addColumn<QString>("campo"); // letter of the card field shown (record order), empty for the position

    // Plain C strings keep the table compact. The heading goes through fromUtf8 because "Città" is
    // not ASCII.
    struct C
    {
        const char *nome, *intestazione;
        int larghezza;
        bool solaLettura;
        const char* campo;
    };
    const C colonne[] = {
        {"colNum", "N.", 60, true, ""},
        {"colDipendente", "Cognome e nome", 250, true, "A"},
        {"colCittadinanza", "Tessera n.", 180, true, "B"},
        {"colStipendio", "Quota associativa", 150, false, "C"},
        {"colLuogo", "Luogo di nascita", 250, true, "D"},
        {"colDataNasc", "Data di nascita", 180, false, "E"},
        {"colCodFisc", "Codice fiscale", 180, false, "F"},
        {"colPartitaIva", "Data iscrizione", 150, true, "G"},
        {"colIndirizzo", "Indirizzo di residenza", 250, true, "H"},
        {"colCitta", "Citt\u00E0", 250, true, "I"},
        {"colProv", "Prov.", 100, true, "J"},
        {"colCap", "CAP", 120, false, "K"},
        {"colQualifiche", "Qualifiche", 300, true, "L"},
        {"colFamiliari", "Incarico ricoperto", 250, true, "M"},
        {"colIban", "IBAN", 200, false, "N"},
        {"colNote", "Note", 350, true, "O"},
        {"colDataSca", "Scadenza iscrizione", 150, false, "P"},
        {"colRecapito", "Recapito telefonico", 180, true, "R"},
        {"colEmail", "E-mail", 250, false, "S"},
    };
    // i counts entries in table order, so an entry's place in colonne is its expected column
    // index.
    int i = 0;
    for (const C& c : colonne) {
        QTest::newRow(c.nome) << i++ << QString::fromLatin1(c.nome) << QString::fromUtf8(c.intestazione) << c.larghezza
                              << c.solaLettura << QString::fromLatin1(c.campo);
    }
}

void TestEsporta::gridColumns()
{
    QFETCH(int, colonna);
    QFETCH(QString, nome);
    QFETCH(QString, intestazione);
    QFETCH(int, larghezza);
    QFETCH(bool, solaLettura);
    QFETCH(QString, campo);

    // Field k of card n holds letter k and n ("A1", "B1", ...), so a field in the wrong column shows.
    std::vector<TSchedaSocio> schede(3);
    for (int n = 0; n < 3; ++n) {
        // lettera restarts at 'A' for each card and advances once per field in Campi() order. With
        // n = 1, the third field holds "C2".
        char16_t lettera = u'A';
        for (const TSchedaSocio::Campo& c : TSchedaSocio::Campi())
            schede[size_t(n)].*c.valore = QChar(lettera++) + QString::number(n + 1);
    }
    ScriviArchivio(schede);

    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    ModelloGrigliaSoci* m = w->Griglia();
    QCOMPARE(m->columnCount(), 19);
    QCOMPARE(m->rowCount(), 3);
    // Colonna maps a column's object name to its index without the view. A mismatch means a column
    // has moved.
    QCOMPARE(ModelloGrigliaSoci::Colonna(nome), colonna);
    QCOMPARE(m->headerData(colonna, Qt::Horizontal).toString(), intestazione);
    QCOMPARE(w->grdRecords->columnWidth(colonna), larghezza);
    // Editability is checked on a middle row: a cell is editable exactly when its column is not
    // marked solaLettura.
    QCOMPARE(bool(m->flags(m->index(1, colonna)) & Qt::ItemIsEditable), !solaLettura);
    for (int riga = 0; riga < 3; ++riga) {
        // Column 0 has no card field; it shows the 1-based position, so row 2 reads "3".
        const QString atteso = campo.isEmpty() ? QString::number(riga + 1) : campo + QString::number(riga + 1);
        QCOMPARE(m->data(m->index(riga, colonna)).toString(), atteso);
    }
    // Rows have a fixed height of 21 pixels, checked on the last row.
    QCOMPARE(w->grdRecords->rowHeight(2), 21);
    QVERIFY(w->grdRecords->alternatingRowColors());
    QVERIFY(w->grdRecords->verticalHeader()->isHidden());
}

void TestEsporta::modelUnderTester()
{
    ModelloGrigliaSoci m;
    // The tester checks the model's indexes and signals on every change and reports through
    // QtTest. Imposta's resets, including the one to zero rows, and each setData are therefore
    // checked as they happen.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The second card is blank, so its name cell is empty both before and after the rejected edit.
    std::vector<TSchedaSocio> schede{SchedaCompleta(), TSchedaSocio()};
    m.Imposta(schede);
    QCOMPARE(m.rowCount(), 2);
    const int quota = ModelloGrigliaSoci::Colonna(QStringLiteral("colStipendio"));
    const int nome = ModelloGrigliaSoci::Colonna(QStringLiteral("colDipendente"));
    QVERIFY(m.setData(m.index(1, quota), QStringLiteral("12,50")));
    QCOMPARE(m.Testo(1, quota), QStringLiteral("12,50"));
    // setData returns false on a read-only column and on column 0, and leaves the text as it was.
    QVERIFY(!m.setData(m.index(1, nome), QStringLiteral("Altro")));
    QVERIFY(!m.setData(m.index(1, 0), QStringLiteral("7")));
    QCOMPARE(m.Testo(1, nome), QString());
    m.Imposta(std::vector<TSchedaSocio>{});
    QCOMPARE(m.rowCount(), 0);
}

void TestEsporta::exportedBytes_data()
{
    // exportedBytes takes the first "schede" cards of its list. "three cards" expects three rows
    // in that order; "empty archive" expects only the head and the tail.
    QTest::addColumn<int>("schede");
    QTest::addColumn<QByteArray>("righe");

    const QByteArray completa = RigaCompleta("Luc\xE0 Mario");
    // The literal is split so the escape stops after F3. Written as one literal, "\xF3d" would be
    // read as a single hex escape that swallows the d.
    const QByteArray lodz = QByteArray("?\xF3") + "d?";
    // In the note, the NUL inside becomes a blank, while the trailing ESC leaves no character in
    // the expected cell. Fields the card leaves empty stay empty cells.
    const QByteArray segni = Riga({"Rossi &amp; Figli &lt;S.r.l.&gt;", "", "", lodz, "", "", "", "", "", "", "", "", "",
                                   "", "a&gt;b&amp; &amp;c", "", "", ""});
    // A blank card still gives a full row of 18 empty cells.
    const QByteArray vuota = Riga(QList<QByteArray>(18, QByteArray()));

    QTest::newRow("three cards") << 3 << completa + segni + vuota;
    QTest::newRow("empty archive") << 0 << QByteArray();
}

void TestEsporta::exportedBytes()
{
    QFETCH(int, schede);
    QFETCH(QByteArray, righe);

    const std::vector<TSchedaSocio> tutte{SchedaCompleta(), SchedaConSegni(), TSchedaSocio()};
    // Only the first "schede" cards are written: 3 or 0.
    ScriviArchivio(std::vector<TSchedaSocio>(tutte.begin(), tutte.begin() + schede));

    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    QCOMPARE(w->Griglia()->rowCount(), schede);
    clicca(w->cmdEsporta);
    // The whole file is compared byte for byte, so any change to escaping, encoding, style or row
    // order fails here.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.xls")), kTesta + righe + kCoda);
}

void TestEsporta::gridEditIsExportedNotStored()
{
    TSchedaSocio s;
    s.Dipendente = QStringLiteral("Verdi Anna");
    s.Stipendio = QStringLiteral("25,00");
    ScriviArchivio({s});
    // The archive bytes are taken before the window opens, to show at the end that the edit never
    // reached Soci.pro.
    const QByteArray archivio = m_cartella->leggi(QStringLiteral("Soci.pro"));

    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    QTableView* g = w->grdRecords;
    const QModelIndex nome = w->Griglia()->index(0, ModelloGrigliaSoci::Colonna(QStringLiteral("colDipendente")));
    const QModelIndex quota = w->Griglia()->index(0, ModelloGrigliaSoci::Colonna(QStringLiteral("colStipendio")));

    // Double-clicking a read-only cell must open no editor, so the cell has no index widget.
    doppioClic(g, nome);
    QVERIFY(!g->indexWidget(nome));
    doppioClic(g, quota);
    auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(quota));
    QVERIFY(editor);
    // The leading space typed here is absent from the expected cell, and the old value is
    // replaced, not extended.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral(" 30,50"));
    // Straight to the export picture, the cell still open.
    clicca(w->cmdEsporta);

    // Index 2 is "Quota associativa" in export order, one less than its grid column because the
    // export has no position column.
    QList<QByteArray> celle(18);
    celle[0] = "Verdi Anna";
    celle[2] = "30,50";
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.xls")), kTesta + Riga(celle) + kCoda);
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.pro")), archivio);
}

// risposte are answers queued in the order the questions come. domande is how many questions are
// expected. A No to the first means the second is never asked and nothing is written.
void TestEsporta::questions_data()
{
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<int>("domande");
    QTest::addColumn<bool>("scritto");
    QTest::addColumn<bool>("aperto");
    const int si = int(Messaggi::Risposta::Si), no = int(Messaggi::Risposta::No);
    QTest::newRow("no export") << QList<int>{no} << 1 << false << false;
    QTest::newRow("export, keep closed") << QList<int>{si, no} << 2 << true << false;
    QTest::newRow("export and open") << QList<int>{si, si} << 2 << true << true;
}

void TestEsporta::questions()
{
    QFETCH(QList<int>, risposte);
    QFETCH(int, domande);
    QFETCH(bool, scritto);
    QFETCH(bool, aperto);
    ScriviArchivio({SchedaCompleta()});
    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    for (int r : risposte)
        m_seams->answer(Messaggi::Risposta(r));

    clicca(w->cmdEsporta);

    const QStringList testi = {
        QStringLiteral(
            "L'esportazione dei dati in Excel pu\u00F2 richiedere diversi minuti a seconda del numero di schede "
            "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"),
        QStringLiteral(
            "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?")};
    // mid(0, domande) keeps the expected prefix: one question for "no export", both otherwise.
    QCOMPARE(m_seams->messageTexts(), testi.mid(0, domande));
    for (const SeamRecorder::Message& m : m_seams->messages())
        QCOMPARE(m.tipo, Messaggi::Tipo::Domanda);
    QCOMPARE(QFile::exists(soci()), scritto);
    // The open request holds the full path between double quotes, and it is made only after a
    // second Yes.
    QCOMPARE(m_seams->opened(), aperto ? QStringList{QLatin1Char('"') + soci() + QLatin1Char('"')} : QStringList());
}

void TestEsporta::writeFailureKeepsOldFile_data()
{
    QTest::addColumn<bool>("cartella"); // a folder where the file goes, else a file locked by another process
    QTest::newRow("folder in the way") << true;
    QTest::newRow("open in a spreadsheet") << false;
}

void TestEsporta::writeFailureKeepsOldFile()
{
    QFETCH(bool, cartella);
    ScriviArchivio({SchedaCompleta()});
    const QByteArray vecchio = "<html>export of yesterday</html>";
    std::unique_ptr<BloccoEsterno> blocco;
    if (cartella) {
        // A directory named Soci.xls makes writing the file impossible; the old content lives in a
        // file inside it.
        QVERIFY(QDir(m_cartella->percorso()).mkdir(QStringLiteral("Soci.xls")));
        m_cartella->scrivi(QStringLiteral("Soci.xls/dentro.txt"), vecchio);
    } else {
        m_cartella->scrivi(QStringLiteral("Soci.xls"), vecchio);
        blocco = std::make_unique<BloccoEsterno>(soci());
        // The child must really hold the lock before the test relies on it.
        QVERIFY(blocco->attivo());
    }
    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    // This listing is taken after the window has opened, so any entry the failed export leaves
    // behind shows as a difference.
    const QStringList prima = QDir(m_cartella->percorso()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    clicca(w->cmdEsporta);

    // No answer is queued, yet the first question lets the export run: the second message is the
    // error.
    QCOMPARE(m_seams->messages().size(), 2);
    QCOMPARE(m_seams->messages().last().tipo, Messaggi::Tipo::Semplice);
    // The error text is compared exactly, including its "\n\r" pairs, which run in the opposite
    // order to the questions' "\r\n".
    QCOMPARE(m_seams->messages().last().testo,
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di "
                            "Excel non sia gi\u00E0 aperto."));
    QVERIFY(m_seams->opened().isEmpty());
    QCOMPARE(m_cartella->leggi(cartella ? QStringLiteral("Soci.xls/dentro.txt") : QStringLiteral("Soci.xls")), vecchio);
    // No temporary file left behind.
    QCOMPARE(QDir(m_cartella->percorso()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), prima);

    // Once the way is free the same export succeeds.
    if (cartella)
        QVERIFY(QDir(soci()).removeRecursively());
    else
        blocco->Rilascia();
    // Clearing the recorder makes the second attempt's message count start from zero.
    m_seams->clear();
    clicca(w->cmdEsporta);
    QCOMPARE(m_seams->messages().size(), 2);
    QCOMPARE(m_seams->messages().last().tipo, Messaggi::Tipo::Domanda);
    QVERIFY(m_cartella->leggi(QStringLiteral("Soci.xls")).startsWith(kTesta));
}

void TestEsporta::hintsHelpAndExitAsOpenedByTheEditor()
{
    ScriviArchivio({SchedaCompleta(), SchedaConSegni()});
    QWidget editore;
    editore.resize(1000, 700);
    editore.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editore));

    int righe = -1;
    QString argomento, guida;
    QStringList suggerimenti;
    // As the card editor does it.
    auto* finestra = new TfrmExpAnagrafica(&editore);
    // Every check runs inside the callbacks, because exec blocks until the window closes.
    // AlDialogo hands the callback the open window; here the callback itself ends it with Esci.
    QVERIFY(AlDialogo<TfrmExpAnagrafica>([finestra] { finestra->exec(); },
                                         [&](TfrmExpAnagrafica* w) {
                                             righe = w->Griglia()->rowCount();
                                             // sopra moves the pointer over a widget and records
                                             // panInfo's text right after.
                                             auto sopra = [w, &suggerimenti](QWidget* sotto) {
                                                 passaSopra(sotto);
                                                 suggerimenti << w->panInfo->text();
                                             };
                                             // Hovering a part with no hint (the grid, a frame or
                                             // the header) empties panInfo rather than restoring
                                             // its opening text. Hovering Guida again brings its
                                             // hint back.
                                             sopra(w->cmdEsporta);
                                             sopra(w->grdRecords->viewport());
                                             sopra(w->cmdGuida);
                                             sopra(w->shpInfo);
                                             sopra(w->cmdEsci);
                                             sopra(w->shpSfondo);
                                             sopra(w->cmdGuida);
                                             sopra(w->grdRecords->horizontalHeader()->viewport());

                                             // The help window is opened from Guida while the
                                             // export window stays open, read, and then closed.
                                             QVERIFY(AlDialogo<TfrmGuida>([w] { clicca(w->cmdGuida); },
                                                                          [&](TfrmGuida* g) {
                                                                              argomento = g->lblTitolo->text();
                                                                              guida = g->txtGuida->toPlainText();
                                                                          },
                                                                          Chiusura::Chiudi));
                                             // Closing the help window must not close the export
                                             // window; only Esci ends exec.
                                             QVERIFY(w->isVisible());
                                             clicca(w->cmdEsci);
                                         },
                                         Chiusura::DallAzione));
    delete finestra;

    // righe was read inside the open window: one grid row per card written, 2.
    QCOMPARE(righe, 2);
    const QString esporta = QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
    const QString aiuto = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    const QString esci = QStringLiteral("Esci da questo ambiente di lavoro.");
    QCOMPARE(suggerimenti, (QStringList{esporta, QString(), aiuto, QString(), esci, QString(), aiuto, QString()}));
    QCOMPARE(argomento, QStringLiteral("Esportazione archivio soci in Microsoft Excel."));
    QVERIFY(guida.startsWith(QStringLiteral("Il pulsante Esporta archivio consente di esportare")));
    // Hovering, help and exit neither ask a question nor show a message.
    QVERIFY(m_seams->messages().isEmpty());
}

void TestEsporta::largeArchive()
{
    // Every card of a large archive reaches the grid and the sheet, each in its place. How long it takes is the
    // benchmark's business (bench_elenchi), not a test's.
    const int numero = 30000;
    // Names are zero-padded to five digits: card 42 is "Socio 00042".
    const auto nome = [](int n) { return QStringLiteral("Socio %1").arg(n, 5, 10, QLatin1Char('0')); };
    QByteArray contenuto;
    contenuto.reserve(qsizetype(numero) * TSchedaSocio::Dimensione);
    TSchedaSocio s = SchedaCompleta();
    for (int n = 1; n <= numero; ++n) {
        s.Dipendente = nome(n);
        // The encoded cards are concatenated and written as Soci.pro in one go, without the
        // archive class.
        contenuto += s.Codifica();
    }
    m_cartella->scrivi(QStringLiteral("Soci.pro"), contenuto);
    // The buffer is freed before the window loads the same cards.
    contenuto.clear();

    m_finestra = std::make_unique<TfrmExpAnagrafica>();
    m_finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_finestra.get()));
    ModelloGrigliaSoci* m = m_finestra->Griglia();
    QCOMPARE(m->rowCount(), numero);
    const int colonnaNome = ModelloGrigliaSoci::Colonna(QStringLiteral("colDipendente"));
    for (int riga = 0; riga < numero; ++riga) {
        // One QFAIL names the first bad row, instead of a QCOMPARE per cell for 30000 rows.
        if (m->Testo(riga, 0) != QString::number(riga + 1) || m->Testo(riga, colonnaNome) != nome(riga + 1))
            QFAIL(qPrintable(QStringLiteral("grid row %1 shows %2, %3")
                                 .arg(riga)
                                 .arg(m->Testo(riga, 0), m->Testo(riga, colonnaNome))));
    }
    // Scrolling to the end makes the view ask for the last rows' data before the export runs.
    m_finestra->grdRecords->scrollToBottom();

    clicca(m_finestra->cmdEsporta);
    QByteArray atteso = kTesta;
    for (int n = 1; n <= numero; ++n)
        atteso += RigaCompleta(nome(n).toLatin1());
    atteso += kCoda;
    const QByteArray foglio = m_cartella->leggi(QStringLiteral("Soci.xls"));
    // On a mismatch, da finds the first differing byte, and 120 bytes from there are printed from
    // each side instead of the whole file.
    if (foglio != atteso) {
        qsizetype da = 0;
        while (da < foglio.size() && da < atteso.size() && foglio[da] == atteso[da])
            ++da;
        QFAIL(qPrintable(QStringLiteral("Soci.xls (%1 bytes, %2 expected) differs from byte %3:\n%4\nexpected:\n%5")
                             .arg(foglio.size())
                             .arg(atteso.size())
                             .arg(da)
                             .arg(QString::fromLatin1(foglio.mid(da, 120)), QString::fromLatin1(atteso.mid(da, 120)))));
    }
}

QTEST_MAIN(TestEsporta)
#include "test_esporta.moc"
