// Printing of a register page: the sheet's objects, the filling from the page editor, the preview and print
// windows opened from the editor, and the page as it comes out in a PDF file.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "PdfPages.h"
#include "Rettangoli.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Finestre.h"
#include "register/AnteprimaRegistro.h"
#include "register/Registro.h"
#include "register/StampaRegistro.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

// Tests the printing of a register page by filling the page editor with a fixed sample page,
// clicking its preview or print button and checking the PreparedReport handed to the preview or
// print handler. initTestCase opens the editor on a file in a temporary folder and captures the
// sample page once into m_foglio. The sheet tests compare m_foglio against the expected object
// list built by oggettiDelFoglio. init refills the editor before every test so that one row's
// edits do not reach the next, and cleanup clears both handlers. The PDF tests write the page with
// writePdf and read its text back with pdftotext, skipping when that tool is not installed.
const QColor Marrone(0xA5, 0x2A, 0x2A);
const QColor Fiordaliso(0x64, 0x95, 0xED);
const QColor Beige(0xF5, 0xF5, 0xDC);
const QColor GialloChiaro(0xFF, 0xFF, 0xE0);
const QColor Bianco(Qt::white);
const QColor Nero(Qt::black);

// Kind of expected sheet object; each one is checked against a different PreparedItem kind: Line,
// Shape or Text.
enum Tipo
{
    Linea,
    Fascia,
    Testo
};

// One object the sheet must contain, with its rectangle in millimetres; the font fields and testo
// matter only for Testo objects.
struct Oggetto
{
    QString nome;
    Tipo tipo;
    QRectF mm;
    // For a Linea this is set but not checked, because sheetObjects always expects a black pen for
    // lines.
    QColor colore; // text colour or band fill
    double punti;
    bool grassetto;
    Qt::Alignment allineamento;
    QString testo; // as it prints with the sample page
};

// The sample page on screen: header, row A complete, one field in row C, everything else empty.
struct Valore
{
    const char* campo;
    const char* testo;
};
// The fields compila writes into the editor, named as the editor's QLineEdit objects; row A is
// complete and row C has only txtMotivo_C, so rows B and D stay empty.
const Valore kPagina[] = {
    {"txtNumero", "12"},
    {"txtDenominazione", "Circolo Culturale Aurora"},
    {"txtCodFisc", "80012345678"},
    {"txtPresidente", "Mario Bianchi"},
    {"txtSegretario", "Anna Verdi"},
    {"txtOrdine_A", "1"},
    {"txtSocio_A", "Rossi Mario"},
    {"txtLuogoNasc_A", "Roma"},
    {"txtDataNasc_A", "01/02/1980"},
    {"txtCodFisc_A", "RSSMRA80B01H501U"},
    {"txtIndirizzo_A", "Via Roma 1 00100 Roma RM"},
    {"txtTelefono_A", "06 1234567"},
    {"txtTessera_A", "A-17"},
    {"txtDataAmm_A", "15/01/2024"},
    {"txtQuota_A", "25,00"},
    {"txtAnnotazioni_A", "Consiglio direttivo"},
    {"txtMotivo_C", "Dimissioni"},
};

// Linear search over kPagina; fields not in the table give an empty string, which is why the cells
// of rows B to D print nothing.
QString valoreDi(const QString& campo)
{
    for (const Valore& v : kPagina)
        if (campo == QLatin1String(v.campo))
            return QString::fromUtf8(v.testo);
    return QString();
}

// The whole sheet with the sample page, written out from the sheet's design.
QList<Oggetto> oggettiDelFoglio()
{
    QList<Oggetto> o;
    // Horizontal alignments of the cells: s for left, c for centre, d for right.
    const Qt::Alignment s = Qt::AlignLeft, c = Qt::AlignHCenter, d = Qt::AlignRight;
    // Each helper appends one expected object to o; lines and bands carry no font, size or text.
    auto linea = [&](const QString& n, double l, double t, double w, double h) {
        o.append({n, Linea, QRectF(l, t, w, h), Nero, 0, false, {}, {}});
    };
    auto fascia = [&](const QString& n, double l, double t, double w, double h, const QColor& f) {
        o.append({n, Fascia, QRectF(l, t, w, h), f, 0, false, {}, {}});
    };
    auto testo = [&](const QString& n, double l, double t, double w, double h, double pt, bool b, const QColor& col,
                     Qt::Alignment a, const QString& contenuto) {
        o.append({n, Testo, QRectF(l, t, w, h), col, pt, b, a, contenuto});
    };

    // "Pag. 3" comes from the "3" that compila puts in lblPosizione.
    testo("txtNumero", 10.0, 10.4, 105.6, 5.4, 10, true, Nero, s, "LIBRO SOCI N. 12");
    testo("txtPagina", 260.4, 10.4, 26.6, 5.4, 10, true, Nero, d, "Pag. 3");
    // Horizontal frame lines have zero height and vertical ones zero width; together they enclose
    // the name band from 18.0 to 25.2 mm.
    linea("shpCorniceAlto", 10.0, 18.0, 277.0, 0);
    linea("shpCorniceBasso", 10.0, 25.5, 277.0, 0);
    linea("shpCorniceSinistra", 10.0, 18.0, 0, 7.2);
    linea("shpCorniceDestra", 287.0, 18.0, 0, 7.2);
    fascia("bkgDenominazione", 11.0, 19.0, 274.8, 5.4, Fiordaliso);
    testo("txtDenominazione", 12.0, 20.0, 196.4, 3.8, 8, true, GialloChiaro, s, "Circolo Culturale Aurora");
    // The caption "CODICE FISCALE:" is part of the printed text and is followed by two spaces, so
    // an empty tax code still prints the caption.
    testo("txtCodFisc", 211.0, 20.0, 74.0, 3.8, 8, true, Bianco, d, "CODICE FISCALE:  80012345678");

    // One cell of a row line; regola is the x of the vertical rule that closes the cell, and 0 for
    // the last cell, which gets no rule. For example, Ordine spans 11.4 to 25.2 mm and its rule
    // stands at 26.0.
    struct Colonna
    {
        const char* campo;
        const char* didascalia;
        double sinistra, larghezza;
        Qt::Alignment allineamento;
        double regola;
    };
    const Colonna linea1[] = {
        {"Ordine", "N. ORD.", 11.4, 13.8, c, 26.0},
        {"Socio", "COGNOME E NOME", 28.0, 45.0, s, 75.0},
        {"LuogoNasc", "LUOGO DI NASCITA", 77.0, 52.0, s, 131.0},
        {"DataNasc", "DATA DI NASCITA", 133.0, 30.0, c, 165.0},
        {"CodFisc", "CODICE FISCALE", 167.0, 40.0, c, 209.0},
        {"Indirizzo", "INDIRIZZO DI RESIDENZA", 211.0, 73.0, s, 0},
    };
    const Colonna linea2[] = {
        {"Telefono", "TELEFONO", 11.4, 30.0, c, 42.0},        {"Tessera", "TESSERA N.", 44.0, 35.0, c, 81.0},
        {"DataAmm", "DATA AMMISSIONE", 83.0, 30.0, c, 115.0}, {"Quota", "QUOTA SOCIALE", 117.0, 30.0, d, 149.0},
        {"DataUsc", "DATA USCITA", 151.0, 30.0, c, 183.0},    {"Motivo", "MOTIVO USCITA", 185.0, 40.0, s, 227.0},
        {"Annotazioni", "ANNOTAZIONI", 229.0, 55.0, s, 0},
    };
    // Top in mm of rows A to D.
    const double alti[4] = {29.4, 64.0, 98.0, 133.0};
    for (int k = 0; k < 4; ++k) {
        // Suffix that makes the names of each row unique, from "_A" to "_D".
        const QString r = QStringLiteral("_") + QChar(u'A' + k);
        const double t = alti[k];
        // Caption bands alternate colours: brown for rows A and C, cornflower blue for B and D.
        const QColor colore = k % 2 == 0 ? Marrone : Fiordaliso;
        auto righe = [&](const QString& n, const Colonna* colonne, int quante, double fasciaTop, double regole,
                         double sotto) {
            fascia("bkgTitoli" + n + r, 11.0, t + fasciaTop, 274.8, 4.8, colore);
            fascia("bkgValori" + n + r, 11.0, t + fasciaTop + 6.2, 274.8, 5.8, Beige);
            linea("shpSotto" + n + r, 11.0, t + sotto, 275.0, 0);
            for (int i = 0; i < quante; ++i) {
                const Colonna& col = colonne[i];
                const QString campo = QLatin1String(col.campo) + r;
                testo("lbl" + campo, col.sinistra, t + fasciaTop + 0.6, col.larghezza, 3.8, 7, true, Bianco, c,
                      QLatin1String(col.didascalia));
                QString valore = valoreDi("txt" + campo);
                // The fee always gets the euro sign, even when the cell is empty, so an empty fee
                // prints "€ ".
                if (QLatin1String(col.campo) == QLatin1String("Quota"))
                    valore = QStringLiteral("€ ") + valore;
                testo("txt" + campo, col.sinistra, t + fasciaTop + 7.6, col.larghezza, 3.4, 7, false, Nero,
                      col.allineamento, valore);
                // The vertical rules are 12 mm tall and start at t+regole; the last cell has
                // regola 0 and gets none.
                if (col.regola > 0)
                    linea("shpFine" + campo, col.regola, t + regole, 0, 12.0);
            }
        };
        // The second line lies 14.6 mm below the first, so row A's second-line values fall at 51.6
        // to 55.0 mm.
        righe("1", linea1, 6, 0.0, 0.2, 13.2);
        righe("2", linea2, 7, 14.6, 14.8, 27.6);
    }

    // The signature blocks sit at the left and right edges: caption, then a signature line at 194
    // mm, then the name just below it.
    testo("lblPresidente", 10.0, 179.0, 56.0, 4.0, 7, true, Nero, c, "IL PRESIDENTE:");
    linea("shpFirmaPresidente", 10.0, 194.0, 56.0, 0);
    testo("txtPresidente", 10.0, 195.0, 56.0, 3.4, 7, false, Nero, c, "Mario Bianchi");
    testo("lblSegretario", 231.0, 179.0, 56.0, 4.0, 7, true, Nero, c, "IL SEGRETARIO:");
    linea("shpFirmaSegretario", 231.0, 194.0, 56.0, 0);
    testo("txtSegretario", 231.0, 195.0, 56.0, 3.4, 7, false, Nero, c, "Anna Verdi");
    return o;
}

// Lines of the first object with that name on page 0. "(none)" marks a missing object, so it
// cannot pass for an empty cell, whose expected value is an empty list.
QStringList righeDi(const PreparedReport& r, const QString& nome)
{
    const auto elementi = r.pages.value(0).itemsNamed(nome);
    return elementi.isEmpty() ? QStringList{QStringLiteral("(none)")} : elementi.first()->lines;
}

} // namespace

class TestStampaRegistro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void sheetObjects_data();
    void sheetObjects();
    void sheetSettingsAndNothingElse();
    void fillingFollowsTheEditor_data();
    void fillingFollowsTheEditor();
    void windowsOpenedFromTheEditor_data();
    void windowsOpenedFromTheEditor();
    void cancelOutputsNothing();
    void longNameIsCutAtTheCellEdge();
    void longValueShrinksBeforeItIsCut_data();
    void longValueShrinksBeforeItIsCut();
    void pdfTextIsTheVisibleText_data();
    void pdfTextIsTheVisibleText();
    void pdfOfAPage();

private:
    // The register editor shared by all tests, created once in initTestCase.
    TfrmRegistro* editor() const { return Finestre::Registro(); }
    void compila();
    // Clicks the editor's preview or print button and the window's output button; the pages that come out, or a
    // failed test when the window did not open or the output was not the one asked for.
    bool emetti(bool anteprima, PreparedReport& pagine, QString* titolo = nullptr, QString* pulsante = nullptr);

    // Temporary folder holding the register file the editor is pointed at.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
    // Filled once in initTestCase; every sheet test reads this rather than printing again.
    PreparedReport m_foglio; // the sample page, previewed once
};

// Folder and recorder come before the windows are created. The editor is given its file before
// being switched to from the start window. m_foglio must hold exactly one page, because later
// tests read pages.first() and pages.value(0).
void TestStampaRegistro::initTestCase()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    Finestre::Crea();
    TfrmRegistro* r = editor();
    r->lblFile->setText(m_cartella->file(QStringLiteral("Prova.lib")));
    Finestre::Passa(Finestre::Avvio(), r);
    QVERIFY(QTest::qWaitForWindowExposed(r));
    compila();
    QVERIFY(emetti(true, m_foglio));
    QCOMPARE(m_foglio.pages.size(), 1);
}

// Restores the sample page before each test, undoing whatever the previous test typed.
void TestStampaRegistro::init()
{
    compila();
}

// The handlers capture locals of emetti or of a test by reference, so they are cleared here and
// cannot outlive those frames.
void TestStampaRegistro::cleanup()
{
    setPreviewHandler({});
    setPrintHandler({});
}

// Windows are destroyed before the recorder and the folder, the reverse of their creation order.
void TestStampaRegistro::cleanupTestCase()
{
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

// Rows are emptied with SvuotaRighe and the header fields are cleared explicitly. The sample
// values are then set with setText, so nothing is typed. Position "3" yields "Pag. 3".
void TestStampaRegistro::compila()
{
    editor()->SvuotaRighe();
    for (const char* nome : {"txtNumero", "txtDenominazione", "txtCodFisc", "txtPresidente", "txtSegretario"})
        editor()->findChild<QLineEdit*>(QLatin1String(nome))->clear();
    for (const Valore& v : kPagina)
        editor()->findChild<QLineEdit*>(QLatin1String(v.campo))->setText(QString::fromUtf8(v.testo));
    editor()->lblPosizione->setText(QStringLiteral("3"));
}

// Each handler counts its calls and copies the report into pagine, so the caller gets the pages of
// the last output.
bool TestStampaRegistro::emetti(bool anteprima, PreparedReport& pagine, QString* titolo, QString* pulsante)
{
    int anteprime = 0, stampe = 0;
    setPreviewHandler([&](const PreparedReport& p, QWidget*) {
        ++anteprime;
        pagine = p;
    });
    setPrintHandler([&](const PreparedReport& p, QWidget*) {
        ++stampe;
        pagine = p;
    });
    // The first lambda opens the window through the editor's button. The second runs on the open
    // window: it reads its title and button text, then clicks its output button. aperta is false
    // when the window did not appear.
    const bool aperta =
        AlDialogo<FinestraStampaRegistro>([&] { clicca(anteprima ? editor()->cmdAnteprima : editor()->cmdStampa); },
                                          [&](FinestraStampaRegistro* w) {
                                              if (titolo)
                                                  *titolo = w->windowTitle();
                                              if (pulsante)
                                                  *pulsante = w->btnStampa->text();
                                              clicca(w->btnStampa);
                                          },
                                          Chiusura::DallAzione);
    if (!aperta)
        return false;
    // A preview must produce exactly one preview and no print, and a print the reverse; anything
    // else is recorded as a failure with both counts.
    if (anteprime != (anteprima ? 1 : 0) || stampe != (anteprima ? 0 : 1)) {
        QTest::qFail(qPrintable(QStringLiteral("%1 previews and %2 prints").arg(anteprime).arg(stampe)), __FILE__,
                     __LINE__);
        return false;
    }
    return true;
}

// One data row per expected object, named after it. The row carries only the index, and the test
// rebuilds the list and picks that entry.
void TestStampaRegistro::sheetObjects_data()
{
    QTest::addColumn<int>("indice");
    const QList<Oggetto> oggetti = oggettiDelFoglio();
    for (int i = 0; i < oggetti.size(); ++i)
        QTest::newRow(qPrintable(oggetti[i].nome)) << i;
}

void TestStampaRegistro::sheetObjects()
{
    QFETCH(int, indice);
    const Oggetto o = oggettiDelFoglio().at(indice);
    const auto elementi = m_foglio.pages.value(0).itemsNamed(o.nome);
    QCOMPARE(elementi.size(), 1);
    const PreparedItem& e = *elementi.first();
    QVERIFY2(vicino(e.rect, o.mm), qPrintable(testoRett(e.rect)));
    switch (o.tipo) {
    case Linea:
        QCOMPARE(e.kind, PreparedItem::Kind::Line);
        QCOMPARE(e.penColor, Nero);
        QVERIFY(e.penWidth <= 0.3);
        break;
    case Fascia:
        QCOMPARE(e.kind, PreparedItem::Kind::Shape);
        QCOMPARE(e.fill, o.colore);
        break;
    case Testo:
        QCOMPARE(e.kind, PreparedItem::Kind::Text);
        QCOMPARE(e.lines, o.testo.isEmpty() ? QStringList() : QStringList{o.testo});
        QCOMPARE(e.fontFamily, QStringLiteral("Arial"));
        QCOMPARE(e.fontSize, o.punti);
        QCOMPARE(e.bold, o.grassetto);
        QCOMPARE(e.color, o.colore);
        QCOMPARE(e.horizontalAlignment, o.allineamento);
        QVERIFY(!e.wordWrap);
        QVERIFY(!e.fill.isValid());
        if (!e.lines.isEmpty())
            QVERIFY(vicino(e.firstLineTop - e.rect.top(), (e.rect.height() - e.lineHeight) / 2));
        break;
    }
}

// Checks the report options and the page layout, landscape 297×210 mm. The sorted name lists must
// be equal, so the page holds the expected objects, each the expected number of times, and no
// other.
void TestStampaRegistro::sheetSettingsAndNothingElse()
{
    QCOMPARE(m_foglio.reportName, QStringLiteral("Libro Soci"));
    QCOMPARE(m_foglio.previewOptions.zoomPercent, 100);
    QVERIFY(m_foglio.previewOptions.maximized);
    QCOMPARE(m_foglio.previewOptions.buttons,
             PreviewButtons(PreviewButton::Print | PreviewButton::SavePdf | PreviewButton::Zoom |
                            PreviewButton::FullScreen | PreviewButton::Close));
    QVERIFY(m_foglio.printOptions.showDialog);
    const PreparedPage& pagina = m_foglio.pages.first();
    QCOMPARE(pagina.orientation, QPageLayout::Landscape);
    QCOMPARE(pagina.paperSize, QSizeF(297, 210));

    QStringList nomi, attesi;
    for (const PreparedItem& e : pagina.items)
        nomi << e.name;
    for (const Oggetto& o : oggettiDelFoglio())
        attesi << o.nome;
    nomi.sort();
    attesi.sort();
    QCOMPARE(nomi, attesi);
}

// Each row may change one editor field, then sets the page position and names the printed object
// to inspect; an empty campo leaves the sample page as it is.
void TestStampaRegistro::fillingFollowsTheEditor_data()
{
    QTest::addColumn<QString>("campo");      // the editor field changed before printing ("" none)
    QTest::addColumn<QString>("digitato");   // typed into it
    QTest::addColumn<QString>("posizione");  // the editor's page number
    QTest::addColumn<QString>("oggetto");    // the printed object
    QTest::addColumn<QStringList>("atteso"); // its lines

    const QString nessuno;
    // With no position the label keeps its trailing space, "Pag. ", and the surrounding blanks of
    // " 7 " are dropped.
    QTest::newRow("page never saved") << nessuno << QString() << QString() << "txtPagina" << QStringList{"Pag. "};
    QTest::newRow("page number trimmed") << nessuno << QString() << " 7 "
                                         << "txtPagina" << QStringList{"Pag. 7"};
    QTest::newRow("unsaved edit") << "txtSocio_A"
                                  << "Rossi Maria"
                                  << "3"
                                  << "txtSocio_A" << QStringList{"Rossi Maria"};
    // Row B is otherwise empty; the typed blanks around the card number do not reach the page.
    QTest::newRow("blanks around a value") << "txtTessera_B"
                                           << "  B-2  "
                                           << "3"
                                           << "txtTessera_B" << QStringList{"B-2"};
    QTest::newRow("empty fee keeps its sign") << nessuno << QString() << "3"
                                              << "txtQuota_D" << QStringList{"€ "};
    QTest::newRow("fee of row C") << "txtQuota_C"
                                  << "10,50"
                                  << "3"
                                  << "txtQuota_C" << QStringList{"€ 10,50"};
    QTest::newRow("empty tax code keeps its caption") << "txtCodFisc" << QString() << "3"
                                                      << "txtCodFisc" << QStringList{"CODICE FISCALE:  "};
    QTest::newRow("empty register number") << "txtNumero" << QString() << "3"
                                           << "txtNumero" << QStringList{"LIBRO SOCI N. "};
    QTest::newRow("empty cell prints nothing") << "txtSocio_A" << QString() << "3"
                                               << "txtSocio_A" << QStringList();
    // Brackets are printed as typed, with no substitution.
    QTest::newRow("brackets print as typed") << "txtAnnotazioni_D"
                                             << "[DATE]"
                                             << "3"
                                             << "txtAnnotazioni_D" << QStringList{"[DATE]"};
    QTest::newRow("exit date of row D") << "txtDataUsc_D"
                                        << "31/12/2024"
                                        << "3"
                                        << "txtDataUsc_D" << QStringList{"31/12/2024"};
}

// Both the preview and the print path are checked with the same expectation, so the two outputs
// cannot diverge.
void TestStampaRegistro::fillingFollowsTheEditor()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitato);
    QFETCH(QString, posizione);
    QFETCH(QString, oggetto);
    QFETCH(QStringList, atteso);

    if (!campo.isEmpty()) {
        auto* e = editor()->findChild<QLineEdit*>(campo);
        QVERIFY(e);
        // Typed as the user does; the date fields take no keys, so they are set directly.
        if (e->isReadOnly()) {
            // Read-only fields would ignore keyClicks, so they are set directly.
            e->setText(digitato);
        } else {
            e->clear();
            QTest::keyClicks(e, digitato);
            // Confirms the keys reached the field before printing, so a failure points at the
            // output and not at the typing.
            QCOMPARE(e->text(), digitato);
        }
    }
    // An empty position here is the "page never saved" case.
    editor()->lblPosizione->setText(posizione);
    for (bool anteprima : {true, false}) {
        PreparedReport foglio;
        QVERIFY(emetti(anteprima, foglio));
        QCOMPARE(righeDi(foglio, oggetto), atteso);
    }
}

// Both titles begin with a space, and the comparison needs it.
void TestStampaRegistro::windowsOpenedFromTheEditor_data()
{
    QTest::addColumn<bool>("anteprima");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("pulsante");
    QTest::newRow("preview") << true << " Anteprima di stampa"
                             << "Mostra anteprima";
    QTest::newRow("print") << false << " Stampa scheda"
                           << "Stampa";
}

// emetti captures the window's title and button text just before clicking the output button.
void TestStampaRegistro::windowsOpenedFromTheEditor()
{
    QFETCH(bool, anteprima);
    QFETCH(QString, titolo);
    QFETCH(QString, pulsante);
    QString visto, testoPulsante;
    PreparedReport foglio;
    QVERIFY(emetti(anteprima, foglio, &visto, &testoPulsante));
    QCOMPARE(visto, titolo);
    QCOMPARE(testoPulsante, pulsante);
    QCOMPARE(foglio.pages.size(), 1);
    QCOMPARE(righeDi(foglio, QStringLiteral("txtSocio_A")), QStringList{QStringLiteral("Rossi Mario")});
    // The window closed itself after the output and the editor let it go.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(editor()->findChildren<FinestraStampaRegistro*>().isEmpty());
    // The recorder must have collected no messages during the output.
    QVERIFY(m_seams->messages().isEmpty());
}

// Opens the window from both buttons and cancels it each time. The window must be centred on the
// editor within one pixel of Manhattan distance, and no handler may be called.
void TestStampaRegistro::cancelOutputsNothing()
{
    int uscite = 0;
    setPreviewHandler([&](const PreparedReport&, QWidget*) { ++uscite; });
    setPrintHandler([&](const PreparedReport&, QWidget*) { ++uscite; });
    // Both buttons open the same window class; the loop shows that cancelling works from either.
    for (ImmagineCliccabile* apri : {editor()->cmdAnteprima, editor()->cmdStampa}) {
        bool centrata = false;
        QVERIFY(AlDialogo<FinestraStampaRegistro>(
            [&] { clicca(apri); },
            [&](FinestraStampaRegistro* w) {
                centrata = (w->frameGeometry().center() - editor()->frameGeometry().center()).manhattanLength() <= 1;
                clicca(w->btnAnnulla);
            },
            Chiusura::DallAzione));
        QVERIFY(centrata);
    }
    QCOMPARE(uscite, 0);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestStampaRegistro::longNameIsCutAtTheCellEdge()
{
    // Fifty wide letters, which do not fit the 45 mm name cell even at the smallest size.
    const QString nome = QString(50, u'W');
    editor()->txtSocio_A->setText(nome);
    PreparedReport foglio;
    QVERIFY(emetti(true, foglio));
    // Even at the smallest size the name does not fit: it keeps its start and shows the cut.
    const QStringList righe = righeDi(foglio, QStringLiteral("txtSocio_A"));
    QCOMPARE(righe.size(), 1);
    QVERIFY2(righe.first().startsWith(QStringLiteral("WWW")) && righe.first().endsWith(QStringLiteral("…")),
             qPrintable(righe.first()));

    // Row A's name cell runs from 28 to 73 mm on the value line 37.0 to 40.4 mm: ink up to its edge, none between
    // it and the rule at 75 mm, and nothing under the value band (no wrapping).
    const QImage pagina = pageImage(foglio.pages.first(), 100);
    // Ink is present in the last 13 mm of the cell, 60 to 73 mm, so the text reaches the edge.
    QVERIFY(pixelScuri(pagina, QRectF(60, 37.2, 13, 3)) > 0);
    // The gap from 73.3 to 74.6 mm, between the cell edge and the rule at 75, must stay blank.
    QCOMPARE(pixelScuri(pagina, QRectF(73.3, 36.0, 1.3, 6)), 0);
    // Nothing below 40.8 mm under the cell, so the name was not wrapped onto a second line.
    QCOMPARE(pixelScuri(pagina, QRectF(28.5, 40.8, 44, 1.4)), 0);
    // The fee sits at the right of its cell (117 to 147 mm).
    QVERIFY(pixelScuri(pagina, QRectF(135, 37.2 + 14.6, 11.5, 3)) > 0);
    QCOMPARE(pixelScuri(pagina, QRectF(118, 37.2 + 14.6, 12, 3)), 0);
}

// rimpicciolito expects a font below 7 pt, and tagliato expects the line to end with an ellipsis.
void TestStampaRegistro::longValueShrinksBeforeItIsCut_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<bool>("rimpicciolito");
    QTest::addColumn<bool>("tagliato");
    QTest::newRow("short phone") << "txtTelefono_A"
                                 << "06 1234567" << false << false;
    QTest::newRow("two phones, centred") << "txtTelefono_A"
                                         << "+39 0824 123456 / 347 1234567" << true << true;
    QTest::newRow("phone a little long") << "txtTelefono_A"
                                         << "+39 0824 123456 / 3471234" << true << false;
    QTest::newRow("name a little long") << "txtSocio_A"
                                        << "Martinelli Scognamiglio Maria Cristina Lucia" << true << false;
    QTest::newRow("long address") << "txtIndirizzo_A"
                                  << "Via del Borgo di San Pietro Vecchio 1234 40126 Bologna BO, scala B, "
                                     "interno 27, presso Studio Associato Ferri"
                                  << true << true;
    QTest::newRow("notes") << "txtAnnotazioni_A"
                           << "Socio fondatore, consigliere dal 2019 al 2023, delegato alle attività culturali" << true
                           << true;
}

// Each value goes into a single cell, and the printed object must still hold exactly one line
// starting with the value's first character.
void TestStampaRegistro::longValueShrinksBeforeItIsCut()
{
    QFETCH(QString, campo);
    QFETCH(QString, valore);
    QFETCH(bool, rimpicciolito);
    QFETCH(bool, tagliato);
    editor()->findChild<QLineEdit*>(campo)->setText(valore);
    PreparedReport foglio;
    QVERIFY(emetti(true, foglio));
    const auto elementi = foglio.pages.value(0).itemsNamed(campo);
    QCOMPARE(elementi.size(), 1);
    const PreparedItem& e = *elementi.first();
    QCOMPARE(e.lines.size(), 1);
    const QString riga = e.lines.first();
    QVERIFY2(riga.startsWith(valore.left(1)), qPrintable(riga));
    // The specified 7 pt while the value fits; smaller only as far as needed; cut only at the smallest size.
    QCOMPARE(e.fontSize < 7.0, rimpicciolito);
    // 6 pt is the floor: shrinking stops there.
    QVERIFY(e.fontSize >= 6.0);
    QCOMPARE(riga.endsWith(QStringLiteral("…")), tagliato);
    if (tagliato) {
        // A cut line must be at 6 pt. Without the ellipsis and trimmed, it must be a prefix of the
        // value.
        QCOMPARE(e.fontSize, 6.0);
        QVERIFY2(valore.startsWith(riga.chopped(1).trimmed()), qPrintable(riga));
    } else {
        QCOMPARE(riga, valore);
    }
}

// Each zone spans the cell out to the neighbouring rules, so any text hidden past the cell edge
// would still fall inside it.
void TestStampaRegistro::pdfTextIsTheVisibleText_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QRectF>("zona"); // mm: the cell and the room around it up to the neighbours' rules
    // Row A: first line's values on 37.0 to 40.4 mm, second line's 14.6 mm lower.
    QTest::newRow("phone, centred") << "txtTelefono_A"
                                    << "+39 0824 123456 / 347 1234567" << QRectF(0, 51.0, 42.0, 4.6);
    QTest::newRow("name, left") << "txtSocio_A" << QString(50, u'W') << QRectF(26.2, 36.4, 48.6, 4.6);
    // The address is the last column and has no rule, so its zone runs to the page edge at 297 mm.
    QTest::newRow("address, left") << "txtIndirizzo_A"
                                   << "Via del Borgo di San Pietro Vecchio 1234 40126 Bologna BO, scala B, interno 27"
                                   << QRectF(209.2, 36.4, 87.8, 4.6);
}

// Checks that the PDF holds only the shortened visible line inside the zone, and not the full
// value clipped from view.
void TestStampaRegistro::pdfTextIsTheVisibleText()
{
    QFETCH(QString, campo);
    QFETCH(QString, valore);
    QFETCH(QRectF, zona);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text cannot be read back");
    editor()->findChild<QLineEdit*>(campo)->setText(valore);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("pagina.pdf"));
    // The print seam writes the page out as the printer would get it.
    PreparedReport foglio;
    // Here the print handler itself writes the PDF, from the same report the window produced.
    setPrintHandler([&](const PreparedReport& p, QWidget*) {
        foglio = p;
        QVERIFY(writePdf(pdf, p));
    });
    QVERIFY(AlDialogo<FinestraStampaRegistro>([&] { clicca(editor()->cmdStampa); },
                                              [&](FinestraStampaRegistro* w) { clicca(w->btnStampa); },
                                              Chiusura::DallAzione));
    const QStringList visibili = righeDi(foglio, campo);
    QCOMPARE(visibili.size(), 1);

    // Points at pdftotext's 72 dpi.
    const double k = 72.0 / 25.4;
    QProcess processo;
    processo.start(pdftotext, {QStringLiteral("-x"), QString::number(qRound(zona.x() * k)), QStringLiteral("-y"),
                               QString::number(qRound(zona.y() * k)), QStringLiteral("-W"),
                               QString::number(qRound(zona.width() * k)), QStringLiteral("-H"),
                               QString::number(qRound(zona.height() * k)), pdf, QStringLiteral("-")});
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitCode(), 0);
    // pdftotext ends each page with a form feed; it is removed before comparing.
    const QString testo = QString::fromUtf8(processo.readAllStandardOutput()).remove(QLatin1Char('\f')).trimmed();
    QCOMPARE(testo, visibili.first());
    QVERIFY(testo.startsWith(valore.left(1)));
}

// Prints the sample page, writes it as a PDF and reads all its text back in layout mode.
void TestStampaRegistro::pdfOfAPage()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text cannot be read back");
    PreparedReport foglio;
    QVERIFY(emetti(false, foglio));
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("pagina.pdf"));
    QVERIFY(writePdf(pdf, foglio));
    const QVector<QSizeF> pagine = pdfPageSizes(pdf);
    QCOMPARE(pagine.size(), 1);
    // 841.89×595.28 points is 297×210 mm in landscape, within one point.
    QVERIFY(std::abs(pagine[0].width() - 841.89) < 1 && std::abs(pagine[0].height() - 595.28) < 1);

    QProcess processo;
    processo.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitCode(), 0);
    const QString testo = QString::fromUtf8(processo.readAllStandardOutput());
    const QStringList attesi = {
        "LIBRO SOCI N. 12",
        "Pag. 3",
        "Circolo Culturale Aurora",
        "CODICE FISCALE: 80012345678",
        "N. ORD.",
        "COGNOME E NOME",
        "INDIRIZZO DI RESIDENZA",
        "QUOTA SOCIALE",
        "Rossi Mario",
        "RSSMRA80B01H501U",
        "Via Roma 1 00100 Roma RM",
        "€ 25,00",
        "Consiglio direttivo",
        "Dimissioni",
        "IL PRESIDENTE:",
        "IL SEGRETARIO:",
        "Mario Bianchi",
        "Anna Verdi",
    };
    QString semplificato = testo;
    // Runs of blanks are collapsed, so the layout spacing and the double space after "CODICE
    // FISCALE:" match the single-spaced expected strings.
    semplificato.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    for (const QString& a : attesi)
        QVERIFY2(semplificato.contains(a), qPrintable(a + QStringLiteral(" not in:\n") + testo));
    // Four fee cells: one with the amount, three with the sign alone.
    QCOMPARE(semplificato.count(QStringLiteral("€")), 4);
    // Each of the four rows carries its own caption line, so each caption occurs four times.
    QCOMPARE(semplificato.count(QStringLiteral("COGNOME E NOME")), 4);
}

QTEST_MAIN(TestStampaRegistro)
#include "test_stampa_registro.moc"
