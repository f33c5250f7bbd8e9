// Printing the member card: the preview and print windows opened from the card editor, the choice of sheet,
// the two sheets as they are laid out from the card on screen, and the printed sheets as PDF text.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "PdfPages.h"
#include "Rettangoli.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/PulsantiImmagine.h"
#include "archive/AnteprimaAna.h"
#include "archive/FotoSocio.h"
#include "archive/StampaAna.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace prova;
using namespace reports;

namespace {

enum class Finestra
{
    Anteprima,
    Stampa
};

// The card typed in the editor (blanks around some values) and the eighteen values it prints, in line order.
struct ValoreScheda
{
    const char* controllo;
    QString digitato;
    QString stampato;
};

QList<ValoreScheda> schedaDiProva()
{
    return {
        {"txtDipendente", QStringLiteral("  Rossi Mario  "), QStringLiteral("Rossi Mario")},
        {"txtCittadinanza", QStringLiteral("A-0147"), QStringLiteral("A-0147")},
        {"txtStipendio", QStringLiteral("25,00"), QStringLiteral("€ 25,00")},
        {"txtLuogo", QStringLiteral("Bologna"), QStringLiteral("Bologna")},
        {"txtDataNasc", QStringLiteral("05/03/1980"), QStringLiteral("05/03/1980")},
        {"txtCodFisc", QStringLiteral("RSSMRA80C05A944X"), QStringLiteral("RSSMRA80C05A944X")},
        {"txtPartitaIva", QStringLiteral("10/01/2024"), QStringLiteral("10/01/2024")},
        {"txtIndirizzo", QStringLiteral("Via dell'Indipendenza 12"), QStringLiteral("Via dell'Indipendenza 12")},
        {"txtCitta", QStringLiteral("Città di Castello "), QStringLiteral("Città di Castello")},
        {"txtProv", QStringLiteral("PG"), QStringLiteral("PG")},
        {"txtCap", QStringLiteral("06012"), QStringLiteral("06012")},
        {"txtQualifiche", QStringLiteral("Istruttore di nuoto"), QStringLiteral("Istruttore di nuoto")},
        {"txtFamiliari", QStringLiteral("Consigliere"), QStringLiteral("Consigliere")},
        {"txtIban", QStringLiteral("IT60X0542811101000000123456"), QStringLiteral("IT60X0542811101000000123456")},
        // Expressions are off: the bracket prints as typed.
        {"txtNote", QStringLiteral(" Socio fondatore [DATE] "), QStringLiteral("Socio fondatore [DATE]")},
        {"txtDataSca", QStringLiteral("31/12/2024"), QStringLiteral("31/12/2024")},
        {"txtRecapito", QStringLiteral("051 123456"), QStringLiteral("051 123456")},
        {"txtEmail", QStringLiteral("mario.rossi@example.it"), QStringLiteral("mario.rossi@example.it")},
    };
}

const QStringList kDidascalie = {"Cognome e nome:",
                                 "Tessera n.",
                                 "Quota associativa:",
                                 "Luogo di nascita:",
                                 "Data di nascita:",
                                 "Codice fiscale:",
                                 "Data iscrizione:",
                                 "Indirizzo di residenza:",
                                 "Città:",
                                 "Provincia:",
                                 "CAP:",
                                 "Qualifiche:",
                                 "Incarico ricoperto:",
                                 "IBAN:",
                                 "Note:",
                                 "Scadenza iscrizione:",
                                 "Recapito telefonico:",
                                 "E-mail:"};

const QDateTime kMomento(QDate(2024, 3, 5), QTime(14, 5, 9));
const QString kCalce = QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:05:09");

const QColor ArancioScuro(0xFF, 0x8C, 0x00);
const QColor VerdeAcqua(0x00, 0x80, 0x80);

enum class Tipo
{
    Linea,
    Riquadro,
    Immagine,
    Testo
};

// One object of a sheet as it must print; positions in millimetres on the sheet (margins of 10 mm included).
struct Oggetto
{
    QString nome;
    Tipo tipo;
    QRectF mm;
    double punti = 0;
    QColor colore{};
    QColor fondo{};
    Qt::Alignment allineamento{};
    QString testo{};
};

// Line tops inside the margins, as the sheets are designed: 24, 34 ... 194 and 104, 113 ... 257.
double altoRiga(bool conFoto, int riga)
{
    return conFoto ? 104 + 9 * (riga - 1) : 24 + 10 * (riga - 1);
}

// Builds the expected objects of one sheet: five shared objects, a caption box and a value box for
// each of the eighteen lines, then the photo box or the notes box with its label. That makes 42
// objects with the photo and 43 without.
QList<Oggetto> oggettiDelFoglio(bool conFoto)
{
    // Adds the 10 mm margin to left and top only, so the sizes stay as designed.
    auto mm = [](double l, double t, double w, double h) { return QRectF(l + 10, t + 10, w, h); };
    const QColor bianco(Qt::white), nero(Qt::black);
    const Qt::Alignment c = Qt::AlignHCenter, s = Qt::AlignLeft;
    QList<Oggetto> oggetti = {
        {"frxPictureView1", Tipo::Immagine, mm(3, 3, 17, 13)},
        {"txtTitolo", Tipo::Testo, mm(23, 3, 165, 9), 16, bianco, ArancioScuro, c, "SCHEDA DATI ANAGRAFICI SOCIO"},
        {"linSepara01", Tipo::Linea, mm(23, 16, 165, 0)},
        {"linSepara02", Tipo::Linea, mm(3, 265, 185, 0)},
        {"txtCalce", Tipo::Testo, mm(3, 269, 185, 6), 10, bianco, ArancioScuro, c, kCalce},
    };
    // Values go to lines by position alone: row k-1 of the card fills txtCampo of line k, whatever
    // the control's name.
    const QList<ValoreScheda> scheda = schedaDiProva();
    for (int k = 1; k <= 18; ++k) {
        // Two-digit suffix, so k = 3 gives "03" and the names titCampo03 and txtCampo03.
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const double alto = altoRiga(conFoto, k);
        // Caption boxes span 3 to 55 mm inside the margins and value boxes 60 to 188. On the sheet
        // the value boxes run from 70 to 198 mm.
        oggetti.append({"titCampo" + n, Tipo::Testo, mm(3, alto, 52, 6), 9, bianco, VerdeAcqua, s, kDidascalie[k - 1]});
        oggetti.append(
            {"txtCampo" + n, Tipo::Testo, mm(60, alto, 128, 6), 10, nero, QColor(), s, scheda[k - 1].stampato});
    }
    if (conFoto) {
        oggetti.append({"imgFoto", Tipo::Immagine, mm(4, 21, 183, 79)});
    } else {
        oggetti.append({"Shape1", Tipo::Riquadro, mm(3, 204, 185, 57)});
        oggetti.append({"Memo1", Tipo::Testo, mm(4, 205, 34, 4), 6, nero, QColor(), s, "SPAZIO PER APPUNTI:"});
    }
    return oggetti;
}

// Looks only at the first page. value(0) gives an empty page when there are none, so an empty
// report yields nullptr. Also yields nullptr when no item has the name or more than one does.
const PreparedItem* elemento(const PreparedReport& foglio, const QString& nome)
{
    const auto elementi = foglio.pages.value(0).itemsNamed(nome);
    return elementi.size() == 1 ? elementi.first() : nullptr;
}

// A missing or duplicated item gives the "(missing)" line, so the comparison fails and shows why
// instead of dereferencing null.
QStringList righeStampate(const PreparedReport& foglio, const QString& nome)
{
    const PreparedItem* e = elemento(foglio, nome);
    return e ? e->lines : QStringList{QStringLiteral("(missing)")};
}

void cliccaScelta(QRadioButton* b)
{
    // On the indicator, which takes the click whatever the label's length.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

} // namespace

// QtTest calls init before each test function and each of its data rows, and cleanup after. So
// every case starts with a fresh temporary folder, seam recorder, fixed clock and an open editor.
class TestStampaScheda : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Runs after each test function and each data row.
    void cleanup();
    void windowsOpenedFromTheEditor_data();
    void windowsOpenedFromTheEditor();
    void choiceOfSheet_data();
    void choiceOfSheet();
    void sheetObjects_data();
    void sheetObjects();
    void fee_data();
    void fee();
    void footerShowsTheMomentOfPrinting_data();
    void footerShowsTheMomentOfPrinting();
    void photoOrPlaceholder_data();
    void photoOrPlaceholder();
    void unsavedEditsArePrinted();
    void longNoteIsCutAtTheBoxEdge();
    void pdfOfEachSheet_data();
    void pdfOfEachSheet();

private:
    // Types every value of schedaDiProva into its line edit, and fills three more fields that must
    // not appear on the sheet.
    void compilaEditore();
    // Opens the window from the editor's button, clicks the radio buttons in turn (1: optUno, 2: optDue) and the
    // output button; returns the pages handed to the preview or the printer (none unless handed exactly once).
    PreparedReport emetti(Finestra finestra, const QList<int>& scelte = {});

    // Temporary folder; unsavedEditsArePrinted looks in it for a stored card file.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Records messages; windowsOpenedFromTheEditor requires none after a full output.
    std::unique_ptr<SeamRecorder> m_seams;
    // Fixed at kMomento, so the footer text is known in advance.
    std::unique_ptr<FixedClock> m_orologio;
    // Not owned; the editor is destroyed by Finestre::Distruggi in cleanup.
    TfrmAnagrafica* w = nullptr;
};

void TestStampaScheda::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    m_orologio = std::make_unique<FixedClock>(kMomento);
    w = ApriEditore();
    QVERIFY(w);
}

void TestStampaScheda::cleanup()
{
    // The handlers are cleared first because the lambdas set by the tests capture locals by
    // reference, and those locals are gone once the test returns.
    setPreviewHandler({});
    setPrintHandler({});
    // Destroys the windows, the editor included, so w must be dropped at once. The fixtures are
    // then released in the reverse order of init.
    Finestre::Distruggi();
    w = nullptr;
    m_orologio.reset();
    m_seams.reset();
    m_cartella.reset();
}

void TestStampaScheda::compilaEditore()
{
    for (const ValoreScheda& c : schedaDiProva())
        w->findChild<QLineEdit*>(QLatin1String(c.controllo))->setText(c.digitato);
    // Neither the notice days nor the attachments are printed.
    w->txtPreavviso->setText(QStringLiteral("987"));
    w->lblFile01->setText(QStringLiteral("contratto.pdf"));
    w->lblDesc01->setText(QStringLiteral("Modulo di adesione"));
}

PreparedReport TestStampaScheda::emetti(Finestra finestra, const QList<int>& scelte)
{
    PreparedReport pagine;
    // Counts the outputs, so a double output can be told apart from a single one.
    int uscite = 0;
    // Captures pagine and uscite by reference. The handlers are reset before these locals go out
    // of scope, in the next emetti call or in cleanup.
    const OutputHandler registra = [&](const PreparedReport& p, QWidget*) {
        pagine = p;
        ++uscite;
    };
    // Installed on the output that must not fire, so a preview sent to the printer, or the
    // reverse, fails the test.
    const OutputHandler sbagliata = [](const PreparedReport&, QWidget*) { QFAIL("wrong output"); };
    // Both handlers are replaced on every call, so a handler left by an earlier output never
    // receives these pages.
    setPreviewHandler(finestra == Finestra::Anteprima ? registra : sbagliata);
    setPrintHandler(finestra == Finestra::Stampa ? registra : sbagliata);
    // The window closes after its output.
    const bool aperta =
        AlDialogo<SceltaStampaScheda>([&] { clicca(finestra == Finestra::Anteprima ? w->btnAnteprima : w->btnStampa); },
                                      [&scelte](SceltaStampaScheda* d) {
                                          // Clicks follow the list order; an empty list keeps the
                                          // choice the window opened with.
                                          for (int scelta : scelte)
                                              cliccaScelta(scelta == 1 ? d->optUno : d->optDue);
                                          // btnStampa is the output button in both windows; only
                                          // its text differs.
                                          clicca(d->btnStampa);
                                      },
                                      Chiusura::DallAzione);
    // Exactly one output, or no pages at all: the caller's checks then fail.
    return aperta && uscite == 1 ? pagine : PreparedReport();
}

// The titles begin with a space and are compared exactly.
void TestStampaScheda::windowsOpenedFromTheEditor_data()
{
    QTest::addColumn<Finestra>("finestra");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("conFoto");
    QTest::addColumn<QString>("senzaFoto");
    QTest::addColumn<QString>("pulsante");
    QTest::newRow("preview") << Finestra::Anteprima << "TfrmAnteprimaAna"
                             << " Anteprima di stampa"
                             << "Anteprima dati con foto."
                             << "Anteprima dati senza foto."
                             << "Mostra anteprima";
    QTest::newRow("print") << Finestra::Stampa << "TfrmStampaAna"
                           << " Stampa scheda"
                           << "Stampa dati con foto."
                           << "Stampa dati senza foto."
                           << "Stampa";
}

void TestStampaScheda::windowsOpenedFromTheEditor()
{
    QFETCH(Finestra, finestra);
    QFETCH(QString, classe);
    QFETCH(QString, titolo);
    QFETCH(QString, conFoto);
    QFETCH(QString, senzaFoto);
    QFETCH(QString, pulsante);

    // Both are part of the window set, right after the IBAN check; the instances made there are never shown.
    const QStringList classi = Finestre::Classi();
    // The two print windows must come right after TfrmIban in the list of window classes.
    QCOMPARE(classi.mid(classi.indexOf(QStringLiteral("TfrmIban")) + 1, 2),
             QStringList({QStringLiteral("TfrmAnteprimaAna"), QStringLiteral("TfrmStampaAna")}));

    // A 300 × 200 red picture; the dialog's photo holder must show exactly this image.
    const QImage foto = Tinta(QSize(300, 200), Qt::red);
    w->ImpostaFoto(foto);
    // A guarded pointer goes null when the dialog is deleted, which the check after the dialog
    // relies on.
    QPointer<SceltaStampaScheda> aperta;
    int uscite = 0;
    // Both handlers only count here, so cancelling is shown to reach neither output.
    setPreviewHandler([&](const PreparedReport&, QWidget*) { ++uscite; });
    setPrintHandler([&](const PreparedReport&, QWidget*) { ++uscite; });
    QVERIFY(AlDialogo<SceltaStampaScheda>(
        [&] { clicca(finestra == Finestra::Anteprima ? w->btnAnteprima : w->btnStampa); },
        [&](SceltaStampaScheda* d) {
            aperta = d;
            QCOMPARE(d->metaObject()->className(), classe.toLatin1());
            QCOMPARE(d->objectName(), classe);
            QCOMPARE(d->windowTitle(), titolo);
            QCOMPARE(d->parentWidget(), static_cast<QWidget*>(w));
            QVERIFY(d->isModal());
            // Fixed size: minimum equals maximum, so the window cannot be resized.
            QCOMPARE(d->size(), QSize(364, 361));
            QCOMPARE(d->minimumSize(), d->maximumSize());
            QVERIFY(!(d->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
            // The dialog's centre must be within 4 pixels (Manhattan distance) of the editor's
            // centre. Both rectangles are printed when this fails.
            QVERIFY2((d->geometry().center() - w->geometry().center()).manhattanLength() <= 4,
                     qPrintable(testoRett(d->geometry()) + testoRett(w->geometry())));

            QCOMPARE(d->optUno->text(), conFoto);
            QCOMPARE(d->optDue->text(), senzaFoto);
            // It opens on the sheet with the photo, and the hidden memory label already reads
            // "con".
            QVERIFY(d->optUno->isChecked());
            QVERIFY(!d->optDue->isChecked());
            QCOMPARE(d->btnStampa->text(), pulsante);
            QCOMPARE(d->btnAnnulla->text(), QStringLiteral("Annulla"));
            QCOMPARE(d->lblMemory->text(), QStringLiteral("con"));
            for (QWidget* visibile : std::initializer_list<QWidget*>{d->icoIstruzioni01, d->icoIstruzioni02,
                                                                     d->imgLogo01, d->panScelta, d->optUno, d->optDue})
                QVERIFY2(visibile->isVisible(), qPrintable(visibile->objectName()));
            for (QWidget* nascosto : std::initializer_list<QWidget*>{d->lblMemory, d->imgLogo, d->imgBianco})
                QVERIFY2(!nascosto->isVisible(), qPrintable(nascosto->objectName()));
            QCOMPARE(d->imgLogo->size(), QSize(230, 307));
            // The photo holder has the editor's photo, whole.
            QCOMPARE(d->imgLogo->Foto(), foto);

            // "Annulla" closes without output.
            clicca(d->btnAnnulla);
            QVERIFY(!d->isVisible());
        },
        Chiusura::DallAzione));
    QCOMPARE(uscite, 0);
    // A fresh instance each time, destroyed when it closes.
    QVERIFY(aperta.isNull());

    // The output: the prepared sheet, through the right output only, with the template's settings.
    compilaEditore();
    // No choices are passed, so the window's default sheet, the one with the photo, is printed.
    const PreparedReport foglio = emetti(finestra);
    QCOMPARE(foglio.reportName, QStringLiteral("Scheda informativa"));
    QVERIFY(foglio.previewOptions.maximized);
    QCOMPARE(foglio.previewOptions.zoomPercent, 100);
    QCOMPARE(foglio.previewOptions.buttons,
             PreviewButtons(PreviewButton::Print | PreviewButton::SavePdf | PreviewButton::Zoom |
                            PreviewButton::FullScreen | PreviewButton::Thumbnails | PreviewButton::Close));
    QVERIFY(foglio.printOptions.showDialog);
    // A single A4 portrait page, 210 × 297 mm.
    QCOMPARE(foglio.pages.size(), 1);
    QCOMPARE(foglio.pages.first().orientation, QPageLayout::Portrait);
    QCOMPARE(foglio.pages.first().paperSize, QSizeF(210, 297));
    QVERIFY(m_seams->messages().isEmpty());
}

void TestStampaScheda::choiceOfSheet_data()
{
    // Each row is a click sequence, the lblMemory text read after each click, and the sheet that
    // follows from the last click.
    QTest::addColumn<QList<int>>("scelte");
    QTest::addColumn<QStringList>("memoria"); // lblMemory after each click
    QTest::addColumn<bool>("conFoto");
    QTest::newRow("as opened") << QList<int>{} << QStringList{} << true;
    QTest::newRow("without") << QList<int>{2} << QStringList{"senza"} << false;
    QTest::newRow("without, then with") << QList<int>{2, 1} << QStringList{"senza", "con"} << true;
    // Clicking the already-checked optDue a second time leaves the label at "senza".
    QTest::newRow("with, then without twice") << QList<int>{1, 2, 2} << QStringList{"con", "senza", "senza"} << false;
}

void TestStampaScheda::choiceOfSheet()
{
    QFETCH(QList<int>, scelte);
    QFETCH(QStringList, memoria);
    QFETCH(bool, conFoto);

    QStringList viste;
    PreparedReport foglio;
    // Only the print handler records; the pages are read after the dialog closes.
    setPrintHandler([&](const PreparedReport& p, QWidget*) { foglio = p; });
    QVERIFY(AlDialogo<SceltaStampaScheda>([&] { clicca(w->btnStampa); },
                                          [&](SceltaStampaScheda* d) {
                                              for (int scelta : scelte) {
                                                  cliccaScelta(scelta == 1 ? d->optUno : d->optDue);
                                                  viste << d->lblMemory->text();
                                              }
                                              clicca(d->btnStampa);
                                          },
                                          Chiusura::DallAzione));
    QCOMPARE(viste, memoria);

    // The sheet with the photo has the photo box and its lines from 104 mm; the other, the notes box.
    QCOMPARE(elemento(foglio, QStringLiteral("imgFoto")) != nullptr, conFoto);
    QCOMPARE(elemento(foglio, QStringLiteral("Shape1")) != nullptr, !conFoto);
    const PreparedItem* prima = elemento(foglio, QStringLiteral("titCampo01"));
    QVERIFY(prima);
    // The first caption's top on the sheet: altoRiga(…, 1) plus the 10 mm margin.
    QVERIFY(vicino(prima->rect.top(), conFoto ? 114 : 34));
}

// One row per expected object per sheet, 42 with the photo and 43 without, named like "with photo
// txtCampo03".
void TestStampaScheda::sheetObjects_data()
{
    QTest::addColumn<bool>("conFoto");
    QTest::addColumn<int>("indice");
    for (bool conFoto : {true, false}) {
        const QList<Oggetto> oggetti = oggettiDelFoglio(conFoto);
        for (int i = 0; i < oggetti.size(); ++i)
            QTest::addRow("%s %s", conFoto ? "with photo" : "without photo", qPrintable(oggetti[i].nome))
                << conFoto << i;
    }
}

// Each row opens the preview again, checks the full set of names, then checks its own object in
// detail.
void TestStampaScheda::sheetObjects()
{
    QFETCH(bool, conFoto);
    QFETCH(int, indice);
    const QList<Oggetto> oggetti = oggettiDelFoglio(conFoto);
    const Oggetto o = oggetti.at(indice);

    compilaEditore();
    // Choice 1 picks the sheet with the photo and choice 2 the one without.
    const PreparedReport foglio = emetti(Finestra::Anteprima, {conFoto ? 1 : 2});
    QCOMPARE(foglio.pages.size(), 1);

    // The sheet holds these objects and nothing else: no notice days, no attachments.
    QStringList nomi, attesi;
    for (const PreparedItem& e : foglio.pages.first().items)
        nomi << e.name;
    for (const Oggetto& atteso : oggetti)
        attesi << atteso.nome;
    // Both lists are sorted so order does not matter, while a duplicate or extra name still makes
    // them differ.
    nomi.sort();
    attesi.sort();
    QCOMPARE(nomi, attesi);

    const PreparedItem* e = elemento(foglio, o.nome);
    QVERIFY(e);
    QVERIFY2(vicino(e->rect, o.mm), qPrintable(testoRett(e->rect)));
    switch (o.tipo) {
    case Tipo::Linea:
        QCOMPARE(e->kind, PreparedItem::Kind::Line);
        QCOMPARE(e->penColor, QColor(Qt::black));
        // A thin black rule: a pen no wider than 0.3.
        QVERIFY(e->penWidth <= 0.3);
        break;
    case Tipo::Riquadro:
        QCOMPARE(e->kind, PreparedItem::Kind::Shape);
        QVERIFY(e->frame);
        QCOMPARE(e->penColor, QColor(Qt::black));
        // An invalid fill means outline only.
        QVERIFY(!e->fill.isValid());
        break;
    case Tipo::Immagine:
        QCOMPARE(e->kind, PreparedItem::Kind::Picture);
        QVERIFY(!e->picture.isNull());
        if (o.nome == QLatin1String("frxPictureView1")) {
            // The yellow folder, in its own proportions (82 x 68), at the box's top-left corner.
            QVERIFY2(vicino(e->pictureRect, QRectF(13, 13, 13.0 * 82 / 68, 13), 0.05),
                     qPrintable(testoRett(e->pictureRect)));
            // Counts opaque pixels that are strongly red and green with little blue. More than 30%
            // of the image's pixels must be counted.
            int gialli = 0;
            for (int y = 0; y < e->picture.height(); ++y)
                for (int x = 0; x < e->picture.width(); ++x) {
                    const QColor c = e->picture.pixelColor(x, y);
                    gialli += c.alpha() > 128 && c.red() > 200 && c.green() > 150 && c.blue() < 120;
                }
            QVERIFY2(gialli * 100 > e->picture.width() * e->picture.height() * 30, qPrintable(QString::number(gialli)));
        }
        break;
    case Tipo::Testo:
        QCOMPARE(e->kind, PreparedItem::Kind::Text);
        // Exactly one line holding the whole text: nothing wrapped, nothing cut.
        QCOMPARE(e->lines, QStringList{o.testo});
        QCOMPARE(e->fontFamily, QStringLiteral("Arial"));
        QCOMPARE(e->fontSize, o.punti);
        QVERIFY(!e->bold);
        QCOMPARE(e->color, o.colore);
        QCOMPARE(e->fill, o.fondo);
        QCOMPARE(e->horizontalAlignment, o.allineamento);
        QVERIFY(!e->wordWrap);
        // Vertically centred in its box.
        QVERIFY(vicino(e->firstLineTop - e->rect.top(), (e->rect.height() - e->lineHeight) / 2));
        break;
    }
}

void TestStampaScheda::fee_data()
{
    // Only the fee is typed here. The printed value is "€ " followed by the trimmed input, with no
    // reformatting of the number.
    QTest::addColumn<QString>("quota");
    QTest::addColumn<QString>("stampata");
    QTest::newRow("empty") << ""
                           << "€ ";
    QTest::newRow("blanks only") << "   "
                                 << "€ ";
    QTest::newRow("25,00") << "25,00"
                           << "€ 25,00";
    QTest::newRow("unformatted, as on screen") << " 7,5"
                                               << "€ 7,5";
}

void TestStampaScheda::fee()
{
    QFETCH(QString, quota);
    QFETCH(QString, stampata);
    w->txtStipendio->setText(quota);
    for (int scelta : {1, 2}) {
        const PreparedReport foglio = emetti(Finestra::Stampa, {scelta});
        QCOMPARE(righeStampate(foglio, QStringLiteral("txtCampo03")), QStringList{stampata});
        // An empty card leaves the other value boxes empty.
        QCOMPARE(righeStampate(foglio, QStringLiteral("txtCampo01")), QStringList());
    }
}

void TestStampaScheda::footerShowsTheMomentOfPrinting_data()
{
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<QString>("calce");
    QTest::newRow("afternoon") << kMomento << kCalce;
    // A single-digit day, month, hour, minute and second all print with a leading zero.
    QTest::newRow("leading zeros") << QDateTime(QDate(2025, 1, 9), QTime(9, 7, 3))
                                   << "Stampa eseguita in data 09/01/2025 alle ore 09:07:03";
}

void TestStampaScheda::footerShowsTheMomentOfPrinting()
{
    QFETCH(QDateTime, momento);
    QFETCH(QString, calce);
    // The row's own fixed moment for this case; the afternoon row uses the same moment as init.
    FixedClock orologio(momento);
    // Four outputs: both windows, each with both sheets.
    for (Finestra f : {Finestra::Anteprima, Finestra::Stampa})
        for (int scelta : {1, 2})
            QCOMPARE(righeStampate(emetti(f, {scelta}), QStringLiteral("txtCalce")), QStringList{calce});
}

void TestStampaScheda::photoOrPlaceholder_data()
{
    QTest::addColumn<QString>("caso");
    // The picture on the sheet comes from one of three sources: the card's photo, the editor's
    // blank image after the card is cleared, or the window's own blank image.
    QTest::newRow("own photo") << "photo";
    QTest::newRow("card without photo: the editor's placeholder") << "editor";
    QTest::newRow("photo cannot be copied: the window's placeholder") << "window";
}

void TestStampaScheda::photoOrPlaceholder()
{
    QFETCH(QString, caso);
    QImage atteso;
    if (caso == QLatin1String("photo")) {
        // A wide 400 × 100 picture: it fits the 183 mm box width, so it is 45.75 mm tall and,
        // centred, its top sits at 31 + (79 - 45.75) / 2 = 47.625 mm.
        atteso = Tinta(QSize(400, 100), Qt::red);
        w->ImpostaFoto(atteso);
    } else if (caso == QLatin1String("editor")) {
        w->PulisciScheda();
        // Read after clearing, since that is when the editor shows it.
        atteso = w->imgBianco->pixmap().toImage();
    } else {
        // Puts a null image in the editor's photo holder. The expected picture is then known only
        // inside the dialog.
        w->imgFoto->ImpostaFoto(QImage());
    }

    PreparedReport foglio;
    setPreviewHandler([&](const PreparedReport& p, QWidget*) { foglio = p; });
    QVERIFY(AlDialogo<SceltaStampaScheda>([&] { clicca(w->btnAnteprima); },
                                          [&](SceltaStampaScheda* d) {
                                              if (caso == QLatin1String("window")) {
                                                  atteso = d->imgBianco->pixmap().toImage();
                                                  // The window's own placeholder is a portrait.
                                                  QVERIFY(atteso.height() > atteso.width());
                                              }
                                              // The dialog's photo holder shows the same image the
                                              // sheet receives.
                                              QCOMPARE(d->imgLogo->Foto(), atteso);
                                              clicca(d->btnStampa);
                                          },
                                          Chiusura::DallAzione));

    const PreparedItem* foto = elemento(foglio, QStringLiteral("imgFoto"));
    QVERIFY(foto);
    QCOMPARE(foto->picture, atteso);
    // Scaled into the box with its proportions kept, and centred in it.
    const QRectF box(14, 31, 183, 79);
    const QRectF r = foto->pictureRect;
    // One side fills the box, neither side exceeds it, and the aspect ratio is the image's.
    QVERIFY2(vicino(r.width(), box.width(), 0.01) || vicino(r.height(), box.height(), 0.01), qPrintable(testoRett(r)));
    QVERIFY(r.width() <= box.width() + 0.01 && r.height() <= box.height() + 0.01);
    QVERIFY(vicino(r.width() / r.height(), double(atteso.width()) / atteso.height(), 0.001));
    QVERIFY2(vicino(r.center().x(), box.center().x()) && vicino(r.center().y(), box.center().y()),
             qPrintable(testoRett(r)));
}

void TestStampaScheda::unsavedEditsArePrinted()
{
    // A card never stored prints what the editor shows; an edit prints at once, without saving.
    compilaEditore();
    // The editor starts with an empty position label.
    QVERIFY(w->lblPosizione->text().isEmpty());
    PreparedReport foglio = emetti(Finestra::Anteprima);
    QCOMPARE(righeStampate(foglio, QStringLiteral("txtCampo01")), QStringList{"Rossi Mario"});

    // setText left the cursor at the end, so the typed words are appended to "Consigliere". The
    // trailing blank is trimmed when printed.
    QTest::keyClicks(w->txtFamiliari, QStringLiteral(" e tesoriere "));
    w->txtNote->clear();
    foglio = emetti(Finestra::Anteprima, {2});
    QCOMPARE(righeStampate(foglio, QStringLiteral("txtCampo13")), QStringList{"Consigliere e tesoriere"});
    QCOMPARE(righeStampate(foglio, QStringLiteral("txtCampo15")), QStringList());
    // Printing writes no card file into the temporary folder.
    QVERIFY(!QFile::exists(m_cartella->file(QStringLiteral("Soci.pro"))));
}

void TestStampaScheda::longNoteIsCutAtTheBoxEdge()
{
    // 250 characters of a wide letter, far more than the 128 mm value box can hold.
    const QString nota = QString(250, u'W');
    w->txtNote->setText(nota);
    const PreparedReport foglio = emetti(Finestra::Stampa, {2});
    // Too long even at the smallest size: it keeps its start, and the cut shows.
    const QStringList righe = righeStampate(foglio, QStringLiteral("txtCampo15"));
    QCOMPARE(righe.size(), 1);
    QVERIFY2(righe.first().startsWith(QStringLiteral("WWW")) && righe.first().endsWith(QStringLiteral("…")),
             qPrintable(righe.first()));
    // The font has been reduced to 6 pt.
    QCOMPARE(foglio.pages.first().itemsNamed(QStringLiteral("txtCampo15")).first()->fontSize, 6.0);

    // Line 15 of the sheet without photo: 164 mm inside the margins, its value box from 70 to 198 mm on the sheet.
    // Ink runs up to the box's edge and stops there; nothing wraps onto the next line.
    const QImage pagina = pageImage(foglio.pages.first(), 100);
    // Dark pixels are present near the box's right end, from 180 to 197 mm, within the line's 174
    // to 180 mm band.
    QVERIFY(pixelScuri(pagina, QRectF(180, 175, 17, 4)) > 0);
    // Nothing is drawn between the box's edge at 198 mm and the page's edge.
    QCOMPARE(pixelScuri(pagina, QRectF(198.5, 173, 11, 8)), 0);
    QCOMPARE(pixelScuri(pagina, QRectF(70, 181, 128, 3)), 0);
}

void TestStampaScheda::pdfOfEachSheet_data()
{
    QTest::addColumn<bool>("conFoto");
    QTest::newRow("with photo") << true;
    QTest::newRow("without photo") << false;
}

void TestStampaScheda::pdfOfEachSheet()
{
    QFETCH(bool, conFoto);
    // Without pdftotext on the PATH the printed text cannot be read back, so the case is skipped.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the printed text cannot be read back");

    compilaEditore();
    w->ImpostaFoto(Tinta(QSize(120, 160), Qt::darkCyan));
    const PreparedReport foglio = emetti(Finestra::Stampa, {conFoto ? 1 : 2});
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("scheda.pdf"));
    QVERIFY(writePdf(pdf, foglio));
    const QVector<QSizeF> pagine = pdfPageSizes(pdf);
    QCOMPARE(pagine.size(), 1);
    // A4 in PDF points: 210 × 297 mm at 72/25.4 points per mm gives 595.28 × 841.89, with 1 point
    // of tolerance.
    QVERIFY2(std::abs(pagine[0].width() - 595.28) < 1 && std::abs(pagine[0].height() - 841.89) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(pagine[0].width()).arg(pagine[0].height())));

    QProcess processo;
    // -layout keeps text on the same printed line together; "-" sends the text to standard output.
    processo.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitCode(), 0);
    const QStringList righe = QString::fromUtf8(processo.readAllStandardOutput()).split(u'\n');
    // Returns the first text line containing the text, or an empty string.
    auto rigaCon = [&righe](const QString& testo) {
        for (const QString& r : righe)
            if (r.contains(testo))
                return r;
        return QString();
    };

    QVERIFY(!rigaCon(QStringLiteral("SCHEDA DATI ANAGRAFICI SOCIO")).isEmpty());
    QVERIFY(!rigaCon(kCalce).isEmpty());
    // Each caption shares its printed line with its value, the lines in order down the page.
    const QList<ValoreScheda> scheda = schedaDiProva();
    int precedente = -1;
    for (int k = 0; k < 18; ++k) {
        const QString riga = rigaCon(kDidascalie[k]);
        QVERIFY2(riga.contains(scheda[k].stampato), qPrintable(kDidascalie[k] + QStringLiteral(" -> ") + riga));
        // indexOf finds the first identical line. Strictly increasing positions prove the eighteen
        // lines run in order down the page.
        const int posizione = int(righe.indexOf(riga));
        QVERIFY(posizione > precedente);
        precedente = posizione;
    }
    // The notes label appears only on the sheet without the photo.
    QCOMPARE(!rigaCon(QStringLiteral("SPAZIO PER APPUNTI:")).isEmpty(), !conFoto);
    // Neither the attachment name nor the notice days typed by compilaEditore reach the PDF.
    QVERIFY(rigaCon(QStringLiteral("contratto")).isEmpty());
    QVERIFY(rigaCon(QStringLiteral("987")).isEmpty());
}

QTEST_MAIN(TestStampaScheda)
#include "test_stampa_scheda.moc"
