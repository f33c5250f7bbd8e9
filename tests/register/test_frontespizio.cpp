// The register frontispiece window: its settings file, its fields and the printed title sheet.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "PdfPages.h"
#include "Rettangoli.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Finestre.h"
#include "register/FrontespizioReg.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace reports;

namespace {

// The settings file inside the per-test temporary folder; percorso() gives its full path.
const QString NomeFile = QStringLiteral("Libro_Soci.ini");

// One field of the window: its object name, its key under [Frontespizio Registro], the control
// beside it, that control's text and the field's maximum length.
struct Voce
{
    const char* campo;
    const char* chiave;
    const char* etichetta;      // the control beside the field
    const char* testoEtichetta; // null: a picture
    int lunghezza;
};

// The order matters: index i pairs with kDigitati[i] and Oggetto::campo, it is the order in which
// keys are written to a new file, and Return moves focus along it, wrapping from the last field to
// the first.
const Voce kVoci[] = {
    {"txtComune", "Denominazione Associazione", "lblComune", "Denominazione:", 250},
    {"txtProvincia", "Sede Legale", "lblProvincia", "Sede legale:", 250},
    {"txtNumero", "Numero Libro", "imgNumero", nullptr, 50},
    {"txtPagine", "Totale Soci", "imgTotaleSoci", nullptr, 50},
    {"txtCommittente", "Attivita Svolte", "lblCommittente", "Attività svolte:", 250},
    {"txtImpresa", "Indirizzo Postale", "lblImpresa", "Indirizzo postale:", 250},
    {"txtOggetto", "Codice Fiscale", "lblOggetto", "Codice Fiscale / Estremi Iscrizione:", 250},
    {"txtEstremi", "Recapiti Telefonici", "lblEstremi", "Recapiti telefonici e di posta elettronica:", 250},
    {"txtDirettore", "Firma Presidente", "lblDirettore", "Il Presidente:", 50},
    {"txtResponsabile", "Firma Segretario", "lblResponsabile", "Il Segretario:", 50},
};

// What the user types in the sheet tests (blanks around some values), and what prints.
const QStringList kDigitati = {
    QStringLiteral("  A.S.D. Polisportiva «Aurora»  "),
    QStringLiteral("Via Roma 12, 40121 Bologna"),
    QStringLiteral(" 3 "),
    QStringLiteral("248"),
    QStringLiteral("Pallavolo e nuoto [DATE]"),
    QStringLiteral("Casella Postale 45, 40121 Bologna"),
    QStringLiteral("C.F. 91234560375"),
    QStringLiteral("051 1234567 - info@aurora.it"),
    QStringLiteral("Mario Rossi"),
    QStringLiteral("Giulia Bianchi "),
};

// What the sheet prints for field i: the typed text trimmed, e.g. " 3 " prints "3" and "Giulia
// Bianchi " prints "Giulia Bianchi".
QString stampato(int i)
{
    return kDigitati[i].trimmed();
}

// Kind of a sheet object; it chooses which properties sheetObjects checks.
enum Tipo
{
    Linea,
    Riquadro,
    Immagine,
    Testo
};

// Fill of the title band and footer (Fiordaliso) and of the boxes behind the fields (Beige).
const QColor Fiordaliso(0x64, 0x95, 0xED);
const QColor Beige(0xF5, 0xF5, 0xDC);

// One expected object of the printed sheet, its rectangle in millimetres on a 297 by 210 mm page.
struct Oggetto
{
    const char* nome;
    Tipo tipo;
    QRectF mm;
    QColor colore; // text colour, or fill of a box
    // Font size in points; used only for texts.
    double punti;
    bool grassetto;
    Qt::Alignment allineamento;
    QString testo; // fixed text; for the ten filled texts, see campo
    int campo;     // index into kDigitati, -1 for fixed objects
};

// One data row of sheetObjects per entry, and the preview must hold exactly these names, so an
// object added to or removed from the sheet needs the same change here.
QList<Oggetto> oggettiDelFoglio()
{
    const Qt::Alignment c = Qt::AlignHCenter, s = Qt::AlignLeft;
    // A line is a rectangle with zero height (horizontal) or zero width (vertical).
    auto linea = [](const char* n, double l, double t, double w, double h) {
        return Oggetto{n, Linea, QRectF(l, t, w, h), QColor(), 0, false, {}, QString(), -1};
    };
    auto riquadro = [](const char* n, double l, double t, double w, double h, const QColor& fill) {
        return Oggetto{n, Riquadro, QRectF(l, t, w, h), fill, 0, false, {}, QString(), -1};
    };
    auto immagine = [](const char* n, double l, double t, double w, double h) {
        return Oggetto{n, Immagine, QRectF(l, t, w, h), QColor(), 0, false, {}, QString(), -1};
    };
    // Texts bound to a field pass its kDigitati index as campo and an empty fixed text; labels
    // leave campo at -1.
    auto testo = [](const char* n, double l, double t, double w, double h, double pt, bool b, const QColor& col,
                    Qt::Alignment a, const QString& fisso,
                    int campo = -1) { return Oggetto{n, Testo, QRectF(l, t, w, h), col, pt, b, a, fisso, campo}; };
    const QColor bianco(Qt::white), nero(Qt::black);
    // The frame runs along 10 mm from the top and left and ends near 199 and 286 mm; every other
    // object lies inside it.
    return {
        linea("shpCorniceAlto", 10.2, 10.0, 275.2, 0),
        linea("shpCorniceBasso", 10.2, 199.0, 275.6, 0),
        linea("shpCorniceSinistra", 10.0, 10.2, 0, 188.6),
        linea("shpCorniceDestra", 286.0, 10.2, 0, 188.6),
        riquadro("bkgTitolo", 11.0, 11.0, 273.8, 14.0, Fiordaliso),
        testo("txtComune", 12.0, 12.0, 271.8, 6.0, 12, true, bianco, c, {}, 0),
        testo("txtProvincia", 12.0, 18.0, 271.8, 6.0, 12, false, bianco, c, {}, 1),
        linea("shpRigaTitolo", 11.0, 26.0, 274.0, 0),
        immagine("imgLogo", 67.6, 29.0, 160.0, 12.0),
        immagine("imgNumero", 20.2, 45.4, 8.0, 7.0),
        riquadro("bkgNumero", 31.0, 44.4, 71.0, 8.0, Beige),
        testo("txtNumero", 32.2, 45.4, 68.6, 6.0, 12, false, nero, c, {}, 2),
        immagine("imgTotaleSoci", 156.8, 45.4, 46.0, 6.0),
        riquadro("bkgTotaleSoci", 204.8, 44.4, 71.0, 8.0, Beige),
        testo("txtPagine", 206.0, 45.4, 68.6, 6.0, 12, false, nero, c, {}, 3),
        testo("lblAttivita", 20.0, 60.0, 146.0, 4.0, 9, false, nero, s, QStringLiteral("ATTIVITA' SVOLTE:")),
        riquadro("bkgAttivita", 20.0, 65.0, 256.0, 14.0, Beige),
        testo("txtCommittente", 24.0, 69.0, 248.0, 6.0, 10, false, nero, s, {}, 4),
        linea("shpRigaAttivita", 24.0, 76.0, 248.0, 0),
        testo("lblIndirizzo", 20.0, 86.0, 146.0, 4.0, 9, false, nero, s, QStringLiteral("INDIRIZZO POSTALE:")),
        riquadro("bkgIndirizzo", 20.0, 91.0, 256.0, 14.0, Beige),
        testo("txtImpresa", 24.0, 95.0, 248.0, 6.0, 10, false, nero, s, {}, 5),
        linea("shpRigaIndirizzo", 24.0, 102.0, 248.0, 0),
        testo("lblCodiceFiscale", 20.0, 112.0, 146.0, 4.0, 9, false, nero, s,
              QStringLiteral("CODICE FISCALE / ESTREMI ISCRIZIONE:")),
        riquadro("bkgCodiceFiscale", 20.0, 117.0, 256.0, 14.0, Beige),
        testo("txtOggetto", 24.0, 121.0, 248.0, 6.0, 10, false, nero, s, {}, 6),
        linea("shpRigaCodiceFiscale", 24.0, 128.0, 248.0, 0),
        testo("lblRecapiti", 20.0, 138.0, 146.0, 4.0, 9, false, nero, s,
              QStringLiteral("RECAPITI TELEFONICI E DI POSTA ELETTRONICA:")),
        riquadro("bkgRecapiti", 20.0, 143.0, 256.0, 14.0, Beige),
        testo("txtEstremi", 24.0, 147.0, 248.0, 6.0, 10, false, nero, s, {}, 7),
        linea("shpRigaRecapiti", 24.0, 154.0, 248.0, 0),
        testo("lblPresidente", 20.0, 164.0, 73.0, 4.0, 8, false, nero, c, QStringLiteral("IL PRESIDENTE:")),
        linea("shpFirmaPresidente", 20.0, 179.0, 73.0, 0),
        testo("txtDirettore", 20.0, 180.0, 73.0, 5.0, 8, false, nero, c, {}, 8),
        testo("lblSegretario", 203.0, 164.0, 73.0, 4.0, 8, false, nero, c, QStringLiteral("IL SEGRETARIO:")),
        linea("shpFirmaSegretario", 203.0, 179.0, 73.0, 0),
        testo("txtResponsabile", 203.0, 180.0, 73.0, 5.0, 8, false, nero, c, {}, 9),
        linea("shpRigaPiede", 11.0, 187.8, 274.0, 0),
        riquadro("bkgPiede", 11.0, 189.0, 273.8, 9.0, Fiordaliso),
        testo("lblPiede1", 12.0, 190.0, 272.0, 3.5, 8, false, bianco, c,
              QStringLiteral("Il presente Libro Soci contiene i dati di ogni associato con indicazione della quota "
                             "d'iscrizione versata e della data di ammissione.")),
        testo("lblPiede2", 12.0, 193.4, 272.0, 3.5, 8, false, bianco, c,
              QStringLiteral("Tutte le pagine del Libro Soci sono state stampate e firmate contestualmente alla "
                             "compilazione rispettando la cronologia di inserimento dei dati.")),
    };
}

QLineEdit* campo(QWidget* w, const char* nome)
{
    // Null when the window has no line edit of that name; callers dereference the result, so every
    // kVoci field must exist.
    return w->findChild<QLineEdit*>(QLatin1String(nome));
}

void riscrivi(QLineEdit* e, const QString& testo)
{
    // Select all and Delete empty the field first, so the new text replaces the old instead of
    // being inserted into it.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    digita(e, testo);
}

// Key lines of the section as the file holds them, each ending CR LF.
QByteArray righe(std::initializer_list<QByteArray> elenco)
{
    QByteArray out;
    for (const QByteArray& r : elenco)
        out += r + "\r\n";
    return out;
}

QString testoLettura(const QString& percorso)
{
    // The expected warning when the file cannot be read, with the path in the platform's native
    // separators.
    return QStringLiteral("Attenzione: impossibile leggere i dati del frontespizio dal file\n%1\n\n"
                          "I campi vengono mostrati vuoti.")
        .arg(QDir::toNativeSeparators(percorso));
}

QString testoScrittura(const QString& percorso)
{
    // The expected question when saving fails, with the path in native separators; answering No
    // keeps the window open.
    return QStringLiteral("Attenzione: impossibile salvare i dati del frontespizio nel file\n%1\n\n"
                          "Il file non è stato modificato. Chiudendo la finestra i dati inseriti andranno persi.\n\n"
                          "Chiudere comunque la finestra?")
        .arg(QDir::toNativeSeparators(percorso));
}

} // namespace

class TestFrontespizio : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstUseOpenedFromTheRegisterList();
    void roundTripKeepsTheRestOfTheFile();
    void fieldsLabelsAndLimits_data();
    void fieldsLabelsAndLimits();
    void enterCyclesThroughTheFields();
    void backgrounds();
    void sheetObjects_data();
    void sheetObjects();
    void previewAndPrintShowTheCurrentFields();
    void longValueIsCutAtTheCellEdge();
    void writeFailureKeepsTheTyping_data();
    void writeFailureKeepsTheTyping();
    void partOfTheWindowSet();

private:
    QString percorso() const { return m_cartella->file(NomeFile); }
    // A window shown and active, its fields loaded from the file; null when it did not become active.
    std::unique_ptr<TfrmFrontespizioReg> apri();
    // Types the sample values and returns the pages the preview receives.
    PreparedReport foglioPreparato(TfrmFrontespizioReg* w);

    // Created afresh in init and removed in cleanup, so no test sees another's settings file.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Records the message boxes of the test; the tests read messages() and messageTexts() after
    // each action and set answer() before a close that asks.
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestFrontespizio::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    QVERIFY(m_cartella->isValid());
    m_seams = std::make_unique<SeamRecorder>();
}

void TestFrontespizio::cleanup()
{
    // The handlers capture locals of the finished test by reference; clearing them keeps a later
    // test from calling into a dead frame.
    setPreviewHandler({});
    setPrintHandler({});
    m_seams.reset();
    m_cartella.reset();
}

std::unique_ptr<TfrmFrontespizioReg> TestFrontespizio::apri()
{
    auto w = std::make_unique<TfrmFrontespizioReg>();
    w->show();
    // Null when the window did not become active; every caller checks it with QVERIFY before use.
    if (!QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    return w;
}

PreparedReport TestFrontespizio::foglioPreparato(TfrmFrontespizioReg* w)
{
    // All ten fields are overwritten with the samples, in kVoci order.
    for (int i = 0; i < 10; ++i)
        riscrivi(campo(w, kVoci[i].campo), kDigitati[i]);
    PreparedReport pagine;
    // The preview goes to this handler instead of a window, so the pages are captured during the
    // click and returned afterwards.
    setPreviewHandler([&](const PreparedReport& p, QWidget*) { pagine = p; });
    clicca(w->btnAnteprima);
    return pagine;
}

void TestFrontespizio::firstUseOpenedFromTheRegisterList()
{
    // Opened the way the register list's button does it: a fresh child dialog, modal, deleted afterwards.
    QWidget elenco;
    // Shown so that the dialog is the child of a visible window, as under the register list.
    elenco.show();
    QStringList testi;
    QWidget* fuoco = nullptr;
    QString titolo;
    // Created on the heap and deleted by hand after exec returns; txtComune is taken beforehand to
    // compare with the focus seen inside the dialog.
    auto* w = new TfrmFrontespizioReg(&elenco);
    QLineEdit* txtComune = w->txtComune;
    // The first lambda runs the modal loop; the second reads the fields, focus and title of the
    // open dialog, then presses Escape on the focused widget.
    QVERIFY(AlDialogo<TfrmFrontespizioReg>([w] { w->exec(); },
                                           [&](TfrmFrontespizioReg* d) {
                                               for (const Voce& v : kVoci)
                                                   testi << campo(d, v.campo)->text();
                                               fuoco = d->focusWidget();
                                               titolo = d->windowTitle();
                                               // Closed without the button: the values are written all the same.
                                               QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
                                           },
                                           Chiusura::DallAzione));
    delete w;

    // The title starts with a blank.
    QCOMPARE(titolo, QStringLiteral(" Frontespizio Libro Soci"));
    // With no file yet, every field opens empty.
    QCOMPARE(testi, QStringList(10, QString()));
    QCOMPARE(fuoco, static_cast<QWidget*>(txtComune));
    QVERIFY(m_seams->messages().isEmpty());
    // After the first close the file holds only the section header and every key with an empty
    // value, in kVoci order, each line ending CR LF.
    QByteArray atteso = "[Frontespizio Registro]\r\n";
    for (const Voce& v : kVoci)
        atteso += QByteArray(v.chiave) + "=\r\n";
    QCOMPARE(m_cartella->leggi(NomeFile), atteso);
}

void TestFrontespizio::roundTripKeepsTheRestOfTheFile()
{
    // Other sections (one with bare LF line ends), a comment, an unknown key and a last line without a line end
    // must come through byte for byte; "Recapiti Telefonici" is missing and is added at the end of the section.
    const QByteArray prima = "; impostazioni del programma\r\n"
                             "[Generale]\n"
                             "Lingua=it\n"
                             "\r\n"
                             "[Frontespizio Registro]\r\n"
                             "Sede Legale=  Via Roma 1  \r\n"
                             "Denominazione Associazione=Societ\xE0 Sportiva \xAB"
                             "Aurora\xBB\r\n"
                             "Numero Libro=2\r\n"
                             "Totale Soci=120\r\n"
                             "Attivita Svolte=Calcio, nuoto; corsi da 10 \x80\r\n"
                             "Indirizzo Postale=Casella Postale 7\r\n"
                             "Codice Fiscale=91234560375\r\n"
                             "Firma Presidente=Mario Ross\xEC\r\n"
                             "Firma Segretario=Ang\xE8la Neri\r\n"
                             "Altra Chiave=resta\r\n"
                             "\r\n"
                             "[Dopo]\r\n"
                             "X=1";
    m_cartella->scrivi(NomeFile, prima);

    {
        auto w = apri();
        QVERIFY(w);
        // Sede Legale loses its surrounding blanks on reading; Recapiti Telefonici is absent from
        // the file and so reads empty.
        const QStringList attesi = {QStringLiteral("Società Sportiva «Aurora»"),
                                    QStringLiteral("Via Roma 1"),
                                    QStringLiteral("2"),
                                    QStringLiteral("120"),
                                    QStringLiteral("Calcio, nuoto; corsi da 10 €"),
                                    QStringLiteral("Casella Postale 7"),
                                    QStringLiteral("91234560375"),
                                    QString(),
                                    QStringLiteral("Mario Rossì"),
                                    QStringLiteral("Angèla Neri")};
        for (int i = 0; i < 10; ++i)
            QCOMPARE(campo(w.get(), kVoci[i].campo)->text(), attesi[i]);

        // The new values test trimming on save, a value wrapped in quotes, a dash that exists in
        // Windows-1252 but not in Latin-1, and an accented letter.
        riscrivi(w->txtProvincia, QStringLiteral("  Piazza Maggiore 6  "));
        riscrivi(w->txtImpresa, QStringLiteral("\"Casella 45\""));
        riscrivi(w->txtEstremi, QStringLiteral("051 123456 – info@aurora.it"));
        riscrivi(w->txtDirettore, QStringLiteral("Niccolò Bianchi"));
        // Closing the window is what writes the file.
        clicca(w->btnChiudi);
        QVERIFY(!w->isVisible());
    }

    // The section keeps its existing key order with CR LF on every line, the missing key is
    // appended after the last existing one ("Altra Chiave"), the blank line before [Dopo] stays,
    // and the other sections, the LF ends and the unterminated last line are untouched.
    const QByteArray dopo =
        "; impostazioni del programma\r\n"
        "[Generale]\n"
        "Lingua=it\n"
        "\r\n"
        "[Frontespizio Registro]\r\n" +
        righe({"Sede Legale=Piazza Maggiore 6",
               "Denominazione Associazione=Societ\xE0 Sportiva \xAB"
               "Aurora\xBB",
               "Numero Libro=2", "Totale Soci=120", "Attivita Svolte=Calcio, nuoto; corsi da 10 \x80",
               // enclosing quotes are doubled, so that they read back
               "Indirizzo Postale=\"\"Casella 45\"\"", "Codice Fiscale=91234560375",
               "Firma Presidente=Niccol\xF2 Bianchi", "Firma Segretario=Ang\xE8la Neri", "Altra Chiave=resta",
               "Recapiti Telefonici=051 123456 \x96 info@aurora.it", ""}) +
        "[Dopo]\r\n"
        "X=1";
    QCOMPARE(m_cartella->leggi(NomeFile), dopo);
    QVERIFY(m_seams->messages().isEmpty());

    // Shown again, the window reads what it wrote.
    auto w = apri();
    QVERIFY(w);
    QCOMPARE(w->txtProvincia->text(), QStringLiteral("Piazza Maggiore 6"));
    QCOMPARE(w->txtImpresa->text(), QStringLiteral("\"Casella 45\""));
    QCOMPARE(w->txtEstremi->text(), QStringLiteral("051 123456 – info@aurora.it"));
    QCOMPARE(w->txtDirettore->text(), QStringLiteral("Niccolò Bianchi"));
}

void TestFrontespizio::fieldsLabelsAndLimits_data()
{
    QTest::addColumn<int>("indice");
    // One row per field, named after its object name.
    for (int i = 0; i < 10; ++i)
        QTest::newRow(kVoci[i].campo) << i;
}

void TestFrontespizio::fieldsLabelsAndLimits()
{
    QFETCH(int, indice);
    const Voce& v = kVoci[indice];
    auto w = apri();
    QVERIFY(w);
    QLineEdit* e = campo(w.get(), v.campo);
    QVERIFY(e);
    QCOMPARE(e->maxLength(), v.lunghezza);
    // Five characters more than the limit are typed; the field must keep exactly maxLength of
    // them.
    QTest::keyClicks(e, QString(v.lunghezza + 5, u'x'));
    QCOMPARE(e->text().size(), v.lunghezza);
    QCOMPARE(e->font().family(), QStringLiteral("Verdana"));
    QVERIFY(e->font().bold());
    // Indices 2 and 3 are txtNumero and txtPagine, drawn at 36 points; all others at 12.
    const bool numero = indice == 2 || indice == 3;
    QCOMPARE(e->font().pointSize(), numero ? 36 : 12);

    auto* etichetta = w->findChild<QLabel*>(QLatin1String(v.etichetta));
    QVERIFY(etichetta);
    QVERIFY(etichetta->isVisible());
    // A picture label carries no text; it must show a non-empty pixmap instead.
    if (v.testoEtichetta)
        QCOMPARE(etichetta->text(), QString::fromUtf8(v.testoEtichetta));
    else
        QVERIFY(!etichetta->pixmap().isNull());
}

void TestFrontespizio::enterCyclesThroughTheFields()
{
    auto w = apri();
    QVERIFY(w);
    // setText moves no focus, so the window must already open with focus on txtComune.
    w->txtComune->setText(QStringLiteral("Aurora"));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtComune));
    // Ten presses of Return: steps 1 to 9 land on kVoci[passo], and step 10 wraps to kVoci[0],
    // txtComune.
    for (int passo = 1; passo <= 10; ++passo) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QCOMPARE(w->focusWidget()->objectName(), QLatin1String(kVoci[passo % 10].campo));
    }
    // Return only moves focus: the text stays, the window stays open and nothing is written to
    // disk.
    QCOMPARE(w->txtComune->text(), QStringLiteral("Aurora"));
    QVERIFY(w->isVisible());
    QVERIFY(!QFile::exists(percorso()));
}

void TestFrontespizio::backgrounds()
{
    const QColor aliceBlue(0xF0, 0xF8, 0xFF), giallo(0xFF, 0xFF, 0x00), celeste(0x87, 0xCE, 0xEB);
    // Away from the caret, which stands in the middle of the centred number fields.
    auto sfondo = [](QLineEdit* e) { return e->grab().toImage().pixelColor(e->width() * 3 / 4, e->height() / 2); };
    auto bordo = [](QLineEdit* e) { return e->grab().toImage().pixelColor(0, e->height() / 2); };

    auto w = apri();
    QVERIFY(w);

    for (const Voce& v : kVoci) {
        QLineEdit* e = campo(w.get(), v.campo);
        // Only the focused field, txtComune on opening, is yellow; the others are AliceBlue.
        QCOMPARE(sfondo(e), e == w->txtComune ? giallo : aliceBlue);
        QCOMPARE(bordo(e), celeste);
    }
    // The yellow follows the focus: after Return txtComune turns back to AliceBlue and
    // txtProvincia turns yellow.
    QTest::keyClick(w->txtComune, Qt::Key_Return);
    QCOMPARE(sfondo(w->txtComune), aliceBlue);
    QCOMPARE(sfondo(w->txtProvincia), giallo);
}

void TestFrontespizio::sheetObjects_data()
{
    QTest::addColumn<int>("indice");
    const QList<Oggetto> oggetti = oggettiDelFoglio();
    // One row per sheet object, named after it.
    for (int i = 0; i < oggetti.size(); ++i)
        QTest::newRow(oggetti[i].nome) << i;
}

void TestFrontespizio::sheetObjects()
{
    QFETCH(int, indice);
    const Oggetto o = oggettiDelFoglio().at(indice);
    auto w = apri();
    QVERIFY(w);
    const PreparedReport foglio = foglioPreparato(w.get());
    QCOMPARE(foglio.pages.size(), 1);
    const PreparedPage& pagina = foglio.pages.first();
    QCOMPARE(pagina.orientation, QPageLayout::Landscape);
    // Paper size in millimetres: A4 in landscape.
    QCOMPARE(pagina.paperSize, QSizeF(297, 210));

    const auto elementi = pagina.itemsNamed(QLatin1String(o.nome));
    QCOMPARE(elementi.size(), 1);
    const PreparedItem& e = *elementi.first();
    QVERIFY2(vicino(e.rect, o.mm), qPrintable(testoRett(e.rect)));
    switch (o.tipo) {
    case Linea:
        QCOMPARE(e.kind, PreparedItem::Kind::Line);
        QCOMPARE(e.penColor, QColor(Qt::black));
        // Rules are black and no wider than 0.3.
        QVERIFY(e.penWidth <= 0.3);
        break;
    case Riquadro:
        QCOMPARE(e.kind, PreparedItem::Kind::Shape);
        QCOMPARE(e.fill, o.colore);
        // Fills only: the sheet's rules are its lines, an outline would print them doubled.
        QVERIFY(!e.frame);
        break;
    case Immagine: {
        QCOMPARE(e.kind, PreparedItem::Kind::Picture);
        // Each drawing has its box's proportions (to a pixel of the drawing) and fills it.
        QVERIFY2(vicino(e.pictureRect, o.mm, 0.1), qPrintable(testoRett(e.pictureRect)));
        // Counts opaque dark pixels (alpha above 128, grey below 64); more than 3 % must be dark,
        // so a 100 by 50 drawing needs over 150 such pixels and a blank or transparent one fails.
        int scuri = 0;
        for (int y = 0; y < e.picture.height(); ++y)
            for (int x = 0; x < e.picture.width(); ++x)
                scuri += qAlpha(e.picture.pixel(x, y)) > 128 && qGray(e.picture.pixel(x, y)) < 64;
        QVERIFY(scuri * 100 > e.picture.width() * e.picture.height() * 3);
        break;
    }
    case Testo: {
        QCOMPARE(e.kind, PreparedItem::Kind::Text);
        // Texts bound to a field print the trimmed sample; the fixed labels print their literal.
        const QString atteso = o.campo >= 0 ? stampato(o.campo) : o.testo;
        // Expressions are off: "[DATE]" prints as typed.
        QCOMPARE(e.lines, QStringList{atteso});
        QCOMPARE(e.fontFamily, QStringLiteral("Arial"));
        QCOMPARE(e.fontSize, o.punti);
        QCOMPARE(e.bold, o.grassetto);
        QCOMPARE(e.color, o.colore);
        QCOMPARE(e.horizontalAlignment, o.allineamento);
        QVERIFY(!e.wordWrap);
        QVERIFY(!e.fill.isValid());
        // Vertically centred in its cell.
        QVERIFY(vicino(e.firstLineTop - e.rect.top(), (e.rect.height() - e.lineHeight) / 2));
        break;
    }
    }
}

void TestFrontespizio::previewAndPrintShowTheCurrentFields()
{
    int anteprime = 0;
    int stampe = 0;
    PreparedReport visto;
    QWidget* genitore = nullptr;
    // Preview and print write to the same captured report, so the checks see whichever ran last;
    // the counters tell which one that was.
    setPreviewHandler([&](const PreparedReport& p, QWidget* g) {
        ++anteprime;
        visto = p;
        genitore = g;
    });
    setPrintHandler([&](const PreparedReport& p, QWidget* g) {
        ++stampe;
        visto = p;
        genitore = g;
    });
    // A missing item yields "(none)", so a failed comparison shows it apart from an empty printed
    // text.
    auto testoStampato = [&](const char* nome) {
        const auto elementi = visto.pages.value(0).itemsNamed(QLatin1String(nome));
        return elementi.isEmpty() ? QStringList{QStringLiteral("(none)")} : elementi.first()->lines;
    };

    auto w = apri();
    QVERIFY(w);

    // The blanks around the typed text must not reach the printed sheet.
    digita(w->txtComune, QStringLiteral(" Circolo Aurora "));
    clicca(w->btnAnteprima);
    QCOMPARE(anteprime, 1);
    QCOMPARE(stampe, 0);
    QCOMPARE(genitore, static_cast<QWidget*>(w.get()));
    QCOMPARE(visto.reportName, QStringLiteral("Frontespizio Libro Soci"));
    QCOMPARE(visto.previewOptions.zoomPercent, 100);
    QVERIFY(visto.previewOptions.maximized);
    QCOMPARE(visto.previewOptions.buttons,
             PreviewButtons(PreviewButton::Print | PreviewButton::SavePdf | PreviewButton::Zoom |
                            PreviewButton::FullScreen | PreviewButton::Close));
    QCOMPARE(testoStampato("txtComune"), QStringList{QStringLiteral("Circolo Aurora")});
    // Every object of the sheet, and nothing else.
    QStringList nomi, attesi;
    for (const PreparedItem& e : visto.pages.value(0).items)
        nomi << e.name;
    for (const Oggetto& o : oggettiDelFoglio())
        attesi << QLatin1String(o.nome);
    nomi.sort();
    attesi.sort();
    QCOMPARE(nomi, attesi);

    // A second filling replaces the first; printing goes through the print dialog.
    riscrivi(w->txtComune, QStringLiteral("Circolo Boreale"));
    // keyClicks appends to the field, which is still empty at this point.
    QTest::keyClicks(w->txtDirettore, QStringLiteral("Mario Rossi"));
    clicca(w->btnStampa);
    QCOMPARE(stampe, 1);
    QCOMPARE(anteprime, 1);
    QVERIFY(visto.printOptions.showDialog);
    QCOMPARE(testoStampato("txtComune"), QStringList{QStringLiteral("Circolo Boreale")});
    QCOMPARE(testoStampato("txtDirettore"), QStringList{QStringLiteral("Mario Rossi")});

    // The printed sheet is one landscape A4 page.
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("frontespizio.pdf"));
    QVERIFY(writePdf(pdf, visto));
    const QVector<QSizeF> pagine = pdfPageSizes(pdf);
    QCOMPARE(pagine.size(), 1);
    // 297 by 210 mm at 72 points per inch is 841.89 by 595.28 points (297 / 25.4 × 72); a
    // one-point tolerance allows for rounding.
    QVERIFY2(std::abs(pagine[0].width() - 841.89) < 1 && std::abs(pagine[0].height() - 595.28) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(pagine[0].width()).arg(pagine[0].height())));

    // The window stays open; the values reach the file only when it closes, and they do then.
    QVERIFY(w->isVisible());
    // Previewing and printing write nothing; the file first appears when the window closes.
    QVERIFY(!QFile::exists(percorso()));
    clicca(w->btnChiudi);
    QVERIFY(m_cartella->leggi(NomeFile).contains("\r\nFirma Presidente=Mario Rossi\r\n"));
}

void TestFrontespizio::longValueIsCutAtTheCellEdge()
{
    PreparedReport foglio;
    setPreviewHandler([&](const PreparedReport& p, QWidget*) { foglio = p; });
    auto w = apri();
    QVERIFY(w);
    // 250 characters fill txtCommittente up to its maxLength of 250.
    QTest::keyClicks(w->txtCommittente, QString(250, u'W'));
    clicca(w->btnAnteprima);
    const auto elementi = foglio.pages.value(0).itemsNamed(QStringLiteral("txtCommittente"));
    QCOMPARE(elementi.size(), 1);
    // Too long even at the smallest size: it keeps its start, and the cut shows.
    const PreparedItem& e = *elementi.first();
    // The text shrinks to 6 points and, still too wide, is cut with an ellipsis on a single line.
    QCOMPARE(e.fontSize, 6.0);
    QCOMPARE(e.lines.size(), 1);
    QVERIFY2(e.lines.first().startsWith(QStringLiteral("WWW")) && e.lines.first().endsWith(QStringLiteral("…")),
             qPrintable(e.lines.first()));

    // The cell is 24 to 272 mm wide inside a beige box that ends at 276 mm: ink up to the edge, none after it.
    const QImage pagina = pageImage(foglio.pages.first(), 100);
    // Ink must reach the band just inside the cell's right edge at 272 mm ...
    QVERIFY(pixelScuri(pagina, QRectF(200, 70, 71, 4)) > 0);
    // ... and none may fall in the strip from 272.5 to 275.5 mm, between the cell edge and the end
    // of the beige box.
    QCOMPARE(pixelScuri(pagina, QRectF(272.5, 66, 3, 9)), 0);
}

void TestFrontespizio::writeFailureKeepsTheTyping_data()
{
    // Two ways to make the save fail: a folder at the file's path, or a file size limit smaller
    // than the new content.
    QTest::addColumn<bool>("cartellaAlPosto");
    QTest::newRow("a folder stands at the file's path") << true;
    QTest::newRow("file size limit") << false;
}

void TestFrontespizio::writeFailureKeepsTheTyping()
{
    QFETCH(bool, cartellaAlPosto);
    const QByteArray vecchio = "[Altro]\r\nA=1\r\n[Frontespizio Registro]\r\nNumero Libro=4\r\n";
    // A folder at the path also makes the window fail to read on opening, so one read warning is
    // expected before anything is typed.
    if (cartellaAlPosto) {
        QVERIFY(QDir().mkpath(percorso()));
        QFile dentro(percorso() + QStringLiteral("/dentro.txt"));
        QVERIFY(dentro.open(QIODevice::WriteOnly));
        dentro.close();
    } else {
        m_cartella->scrivi(NomeFile, vecchio);
    }

    auto w = apri();
    QVERIFY(w);

    const QStringList letti = cartellaAlPosto ? QStringList{testoLettura(percorso())} : QStringList();
    QCOMPARE(m_seams->messageTexts(), letti);
    QTest::keyClicks(w->txtComune, QStringLiteral("Circolo Aurora"));

    // Past RLIMIT_FSIZE the process would otherwise be killed by SIGXFSZ; with the signal ignored
    // the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit normale{};
    getrlimit(RLIMIT_FSIZE, &normale);
    if (!cartellaAlPosto) {
        rlimit limite = normale;
        // 8 bytes is less than the content to be written, so the save cannot complete.
        limite.rlim_cur = 8;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    }
    // No to "close anyway?" keeps the window open with the typing in it.
    m_seams->answer(Messaggi::Risposta::No);
    clicca(w->btnChiudi);
    // The limit is lifted right after the click, so later writes in this and other tests are not
    // cut short.
    setrlimit(RLIMIT_FSIZE, &normale);

    // Told, and not closed: the typing is still there, the old file (or folder) whole, no stray temporary file.
    QCOMPARE(m_seams->messages().size(), letti.size() + 1);
    QCOMPARE(m_seams->messages().last().tipo, Messaggi::Tipo::Domanda);
    QCOMPARE(m_seams->messages().last().testo, testoScrittura(percorso()));
    QVERIFY(w->isVisible());
    QCOMPARE(w->txtComune->text(), QStringLiteral("Circolo Aurora"));
    if (cartellaAlPosto)
        QVERIFY(QFileInfo::exists(percorso() + QStringLiteral("/dentro.txt")));
    else
        QCOMPARE(m_cartella->leggi(NomeFile), vecchio);
    // Hidden entries count too: in the folder case no file at all may appear beside the folder,
    // otherwise only the old file may remain, so no temporary file is left behind.
    QCOMPARE(QDir(m_cartella->percorso()).entryList(QDir::Files | QDir::Hidden).size(), cartellaAlPosto ? 0 : 1);

    if (cartellaAlPosto) {
        // The user gives up: the window closes and the folder stays as it was.
        clicca(w->btnChiudi);
        QVERIFY(!w->isVisible());
        // The path is still a directory: giving up did not replace it.
        QVERIFY(QFileInfo(percorso()).isDir());
    } else {
        // With room again, closing saves.
        const int prima = int(m_seams->messages().size());
        clicca(w->btnChiudi);
        QVERIFY(!w->isVisible());
        // No new message: this save went through silently.
        QCOMPARE(m_seams->messages().size(), prima);
        // The new key is appended after the section's existing Numero Libro line, and everything
        // before it is kept byte for byte.
        QVERIFY(
            m_cartella->leggi(NomeFile).startsWith("[Altro]\r\nA=1\r\n[Frontespizio Registro]\r\n"
                                                   "Numero Libro=4\r\nDenominazione Associazione=Circolo Aurora\r\n"));
    }
}

void TestFrontespizio::partOfTheWindowSet()
{
    Finestre::Crea();
    const QStringList classi = Finestre::Classi();
    // The frontispiece window is created after the splash window in the window set.
    QVERIFY(classi.indexOf(QStringLiteral("TfrmFrontespizioReg")) > classi.indexOf(QStringLiteral("TfrmSplash")));
    // Creating the window set writes no settings file.
    QVERIFY(!QFile::exists(percorso()));
    Finestre::Distruggi();
}

QTEST_MAIN(TestFrontespizio)
#include "test_frontespizio.moc"
