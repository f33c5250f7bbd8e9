/*
 * Tests Convenzioni, which applies data-entry conventions to a window's controls, using a dialog
 * built the way the application's windows are. FinestraProva creates fields, buttons, frames and
 * an information label, then registers them with one Convenzioni: highlight rectangles, Enter
 * chains, key filters, rewriting, a calendar field, background colours and hover texts.
 * TestConvenzioni builds and shows a fresh window in init and deletes it in cleanup, once per test
 * function and once per data row. Tests drive it with simulated keys, focus changes and pastes,
 * then check focus, text, frame geometry, sampled pixel colours and the callbacks' records, while
 * pastedText calls TestoIncollato with no window at all.
 */
#include "Utente.h"
#include "app/Convenzioni.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// A small data-entry window configured the way the real ones are.
class FinestraProva : public QDialog
{
public:
    FinestraProva()
    {
        // A height of 460 fits the twelfth field, which campo places at y = 416 with its bottom at
        // 438.
        resize(800, 460);
        // The window made this rectangle itself, in the wrong place: it must be reused and moved.
        effCodFisc = new QFrame(this);
        effCodFisc->setObjectName(QStringLiteral("effCodFisc"));
        // This spot is well away from txtCodFisc at (20, 56, 402, 22); highlightFollowsFocus
        // expects the frame to end up at (16, 52, 410, 30).
        effCodFisc->setGeometry(0, 0, 5, 5);
        effCampo04 = new QFrame(this);
        // No geometry here: it becomes txtNote's rectangle through the explicit rettangolo call
        // below.
        effCampo04->setObjectName(QStringLiteral("effCampo04"));

        txtDipendente = campo("txtDipendente");
        txtCodFisc = campo("txtCodFisc");
        txtStipendio = campo("txtStipendio");
        txtPreavviso = campo("txtPreavviso");
        txtEmail = campo("txtEmail");
        txtProv = campo("txtProv");
        txtDataSca = campo("txtDataSca");
        txtNote = campo("txtNote");
        txtFile = campo("txtFile");
        txtPassword = campo("txtPassword");
        txtOrdine_A = campo("txtOrdine_A");
        txtOrdine_B = campo("txtOrdine_B");
        btnTrova = pulsante("btnTrova", 20);
        btnSalva = pulsante("btnSalva", 60);
        btnOk = pulsante("btnOk", 100);
        // A QDialog presses its default button on Return, so enterChain can check that a Return
        // handled by a field never reaches btnOk.
        btnOk->setDefault(true);
        shpSfondo = new QFrame(this);
        shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
        shpSfondo->setGeometry(480, 200, 100, 100);
        lblDidascalia = new QLabel(QStringLiteral("Didascalia"), this);
        lblDidascalia->setGeometry(480, 320, 100, 30);
        panInfo = new QLabel(this);
        panInfo->setObjectName(QStringLiteral("panInfo"));
        // The label handed to Convenzioni as the information line that hover texts are written to.
        panInfo->setGeometry(20, 500, 700, 20);

        m_conv = new Convenzioni(this, panInfo);
        // Fields without a frame of their own get one named "eff" plus the name after "txt"
        // (effDipendente, effProv in the tests), while the existing effCodFisc is reused; txtFile,
        // txtPassword and the two txtOrdine fields get none.
        m_conv->rettangoli({txtDipendente, txtCodFisc, txtStipendio, txtPreavviso, txtEmail, txtProv, txtDataSca});
        // Because this field's frame is given explicitly, no effNote is ever created.
        m_conv->campo(txtNote).rettangolo(effCampo04);
        // Return moves focus from each field to the next; txtDataSca, last in the list, gets no
        // successor from this chain.
        m_conv->catena({txtDipendente, txtCodFisc, txtStipendio, txtPreavviso, txtEmail, txtProv, txtDataSca});
        // A chain may end on a button; Return then gives it focus without clicking it.
        m_conv->catena({txtNote, btnTrova});
        // Filter and rewrite combine: typing "rss mro" leaves "RSSMRO".
        m_conv->campo(txtCodFisc).filtro(FiltroTasti::LettereCifre).riscrittura(Riscrittura::MaiuscoloSenzaSpazi);
        m_conv->campo(txtStipendio).filtro(FiltroTasti::Importo);
        m_conv->campo(txtPreavviso).filtro(FiltroTasti::Cifre);
        m_conv->campo(txtEmail).riscrittura(Riscrittura::SenzaSpazi);
        m_conv->campo(txtProv).riscrittura(Riscrittura::MaiuscoloSenzaSpazi);
        m_conv->campo(txtFile).filtro(FiltroTasti::NomeRegistro);
        // Return in txtPassword runs this callback instead of moving on; invii counts the calls.
        m_conv->campo(txtPassword).invio([this] { ++invii; });
        // The key passed here is what reaches the calendar callback; the field also ends up
        // read-only, as calendarField checks.
        m_conv->campo(txtDataSca).calendario(QStringLiteral("datasca"));
        // Records every calendar request so tests can count them by key.
        m_conv->impostaCalendario([this](const QString& chiave) { calendari.append(chiave); });
        // With false, row A keeps the normal look until it has had focus once, then shows white at
        // rest; row B shows linen from the start.
        m_conv->sfondi({txtOrdine_A}, ColoriCampo::Bianco, false);
        m_conv->sfondi({txtOrdine_B}, ColoriCampo::Lino);
        m_conv->info(btnSalva, QStringLiteral("Salva la scheda corrente in archivio."));
        // Hovering the dialog itself or shpSfondo clears the information line.
        m_conv->sfondoInfo({this, shpSfondo});
    }

    // Public so the tests can focus, type into and inspect each control directly.
    QLineEdit *txtDipendente, *txtCodFisc, *txtStipendio, *txtPreavviso, *txtEmail, *txtProv, *txtDataSca, *txtNote,
        *txtFile, *txtPassword, *txtOrdine_A, *txtOrdine_B;
    QPushButton *btnTrova, *btnSalva, *btnOk;
    QFrame *effCodFisc, *effCampo04, *shpSfondo;
    QLabel *lblDidascalia, *panInfo;
    // One entry per calendar request, in the order they arrive.
    QStringList calendari;
    // Number of times Return was handled in txtPassword.
    int invii = 0;

private:
    // Fields stacked one under the other, 402 x 22, 40 apart.
    QLineEdit* campo(const char* nome)
    {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(nome));
        // Row n goes at y = 20 + 36·n: txtDipendente at (20, 20), txtCodFisc at (20, 56),
        // txtOrdine_B, the twelfth, at (20, 416).
        edit->setGeometry(20, 20 + 36 * m_campi++, 402, 22);
        return edit;
    }
    QPushButton* pulsante(const char* nome, int y)
    {
        auto* b = new QPushButton(QLatin1String(nome), this);
        b->setObjectName(QLatin1String(nome));
        // A column at x = 480, right of the fields, whose right edge is at x = 422.
        b->setGeometry(480, y, 110, 28);
        return b;
    }
    // Incremented by each campo call, so call order decides each field's row.
    int m_campi = 0;
    Convenzioni* m_conv;
};

// Data-driven tests come in pairs: each X_data slot fills a table and X runs once per row, with
// its own window from init.
class TestConvenzioni : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void highlightFollowsFocus();
    void highlightSurvivesOtherWindows();
    void backgroundColours();
    void enterChain();
    void tabMovesFromEveryField_data();
    void tabMovesFromEveryField();
    void keyFilters_data();
    void keyFilters();
    void pasteIsFiltered_data();
    void pasteIsFiltered();
    void pastedText_data();
    void pastedText();
    void typingRewrites();
    void calendarField_data();
    void calendarField();
    void informationLine();

private:
    // Frames whose object name starts with "eff" and that are currently visible.
    QList<QFrame*> rettangoliVisibili() const;
    // Recreated before each test function and each data row, deleted after.
    FinestraProva* w = nullptr;
};

void TestConvenzioni::init()
{
    w = new FinestraProva;
    w->show();
    // setFocus only gives real keyboard focus in the active window, so waiting here lets tests
    // check hasFocus and focus-driven highlights at once.
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void TestConvenzioni::cleanup()
{
    // Deleting the dialog also deletes its child controls and frames, so nothing carries over to
    // the next row.
    delete w;
    w = nullptr;
}

QList<QFrame*> TestConvenzioni::rettangoliVisibili() const
{
    QList<QFrame*> visibili;
    // findChildren searches recursively and the pattern matches both frames the window made and
    // frames Convenzioni made, as long as they are named with the prefix.
    for (QFrame* f : w->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^eff"))))
        if (f->isVisible())
            visibili.append(f);
    return visibili;
}

void TestConvenzioni::highlightFollowsFocus()
{
    w->btnSalva->setFocus();
    // A button has no rectangle, so none is shown.
    QVERIFY(rettangoliVisibili().isEmpty());

    w->txtDipendente->setFocus(Qt::TabFocusReason);
    auto* effDipendente = w->findChild<QFrame*>(QStringLiteral("effDipendente"));
    QVERIFY(effDipendente);
    QCOMPARE(rettangoliVisibili(), QList<QFrame*>{effDipendente});
    // The field's (20, 20, 402, 22) grown by 4 on each side gives (16, 16, 410, 30).
    QCOMPARE(effDipendente->geometry(), QRect(16, 16, 410, 30));
    // Behind its field, not over it.
    QVERIFY(w->children().indexOf(effDipendente) < w->children().indexOf(w->txtDipendente));

    QTest::keyClick(w->txtDipendente, Qt::Key_Tab);
    QVERIFY(w->txtCodFisc->hasFocus());
    QCOMPARE(rettangoliVisibili(), QList<QFrame*>{w->effCodFisc});
    // The reused frame is moved from (0, 0, 5, 5) onto the field, grown by 4 on each side.
    QCOMPARE(w->effCodFisc->geometry(), w->txtCodFisc->geometry().adjusted(-4, -4, 4, 4));

    w->txtNote->setFocus();
    QCOMPARE(rettangoliVisibili(), QList<QFrame*>{w->effCampo04});
    QVERIFY(!w->findChild<QFrame*>(QStringLiteral("effNote")));

    w->txtDipendente->setFocus();
    w->txtDipendente->setGeometry(30, 30, 200, 40);
    // The rectangle tracks its field's geometry: (30, 30, 200, 40) grown by 4 gives (26, 26, 208,
    // 48).
    QCOMPARE(effDipendente->geometry(), QRect(26, 26, 208, 48));

    // A field without rectangle takes the highlight away from the others.
    w->txtFile->setFocus();
    QVERIFY(rettangoliVisibili().isEmpty());
}

void TestConvenzioni::highlightSurvivesOtherWindows()
{
    w->txtCodFisc->setFocus();
    // Another window on top (a dialog opened from this field) leaves the highlight where it is.
    QWidget altra;
    // A separate top-level window takes activation away from w while txtCodFisc stays its focus
    // widget.
    altra.show();
    QVERIFY(QTest::qWaitForWindowActive(&altra));
    QCOMPARE(rettangoliVisibili(), QList<QFrame*>{w->effCodFisc});
    altra.hide();

    // A field focused while its window was hidden takes the highlight when the window comes back.
    w->hide();
    // In a hidden window this only records txtProv as the focus widget; showing the window again
    // must bring back both focus and highlight.
    w->txtProv->setFocus();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(w->txtProv->hasFocus());
    QCOMPARE(rettangoliVisibili(), QList<QFrame*>{w->findChild<QFrame*>(QStringLiteral("effProv"))});
}

void TestConvenzioni::backgroundColours()
{
    // Yellow, sky blue and linen as RGB triples, compared with exact pixel colours.
    const QColor giallo(0xFF, 0xFF, 0x00), celeste(0x87, 0xCE, 0xEB), lino(0xFA, 0xF0, 0xE6), bianco(Qt::white);
    // The middle pixel of the rendered field shows its fill; the pixel at x = 0 shows its edge.
    auto centro = [](QLineEdit* e) { return e->grab().toImage().pixelColor(e->width() / 2, e->height() / 2); };
    auto bordo = [](QLineEdit* e) { return e->grab().toImage().pixelColor(0, e->height() / 2); };

    w->btnSalva->setFocus();
    // Row B shows its resting colour from the start, row A keeps the normal look.
    QCOMPARE(centro(w->txtOrdine_B), lino);
    QCOMPARE(bordo(w->txtOrdine_B), celeste);
    // Row A has never had focus, so it has no sky-blue edge yet.
    QVERIFY(bordo(w->txtOrdine_A) != celeste);

    w->txtOrdine_A->setFocus();
    QCOMPARE(centro(w->txtOrdine_A), giallo);
    QCOMPARE(bordo(w->txtOrdine_A), celeste);
    QCOMPARE(centro(w->txtOrdine_B), lino);

    w->txtOrdine_B->setFocus();
    QCOMPARE(centro(w->txtOrdine_B), giallo);
    // Once focus leaves, row A switches to its white resting fill and keeps the sky-blue edge.
    QCOMPARE(centro(w->txtOrdine_A), bianco);
    QCOMPARE(bordo(w->txtOrdine_A), celeste);
}

void TestConvenzioni::enterChain()
{
    // Spies count clicks, so a Return that only moves focus must leave them at zero.
    QSignalSpy trova(w->btnTrova, &QPushButton::clicked);
    QSignalSpy ok(w->btnOk, &QPushButton::clicked);

    w->txtDipendente->setFocus();
    w->txtDipendente->setText(QStringLiteral("Rossi"));
    QTest::keyClick(w->txtDipendente, Qt::Key_Return);
    QVERIFY(w->txtCodFisc->hasFocus());
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Rossi"));
    // Return from the keypad follows the chain like the main Return key.
    QTest::keyClick(w->txtCodFisc, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(w->txtStipendio->hasFocus());

    // To a button: focus only.
    w->txtNote->setFocus();
    QTest::keyClick(w->txtNote, Qt::Key_Return);
    QVERIFY(w->btnTrova->hasFocus());
    QCOMPARE(trova.count(), 0);

    // No successor: nothing happens, and the dialog's default button does not hear it.
    w->txtFile->setFocus();
    w->txtFile->setText(QStringLiteral("Libro"));
    QTest::keyClick(w->txtFile, Qt::Key_Return);
    QVERIFY(w->txtFile->hasFocus());
    QCOMPARE(w->txtFile->text(), QStringLiteral("Libro"));
    // btnOk is the default button; Return in a field with no successor is swallowed before the
    // dialog could press it.
    QCOMPARE(ok.count(), 0);
    QVERIFY(w->isVisible());

    w->txtPassword->setFocus();
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    // The callback runs once and focus stays put, since txtPassword is in no chain.
    QCOMPARE(w->invii, 1);
    QVERIFY(w->txtPassword->hasFocus());
    QCOMPARE(ok.count(), 0);
}

void TestConvenzioni::tabMovesFromEveryField_data()
{
    QTest::addColumn<QString>("campo");
    QTest::newRow("plain") << QStringLiteral("txtDipendente");
    QTest::newRow("letters and digits") << QStringLiteral("txtCodFisc");
    QTest::newRow("amount") << QStringLiteral("txtStipendio");
    QTest::newRow("register name") << QStringLiteral("txtFile");
    QTest::newRow("calendar") << QStringLiteral("txtDataSca");
}

void TestConvenzioni::tabMovesFromEveryField()
{
    QFETCH(QString, campo);
    auto* edit = w->findChild<QLineEdit*>(campo);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    // Compared against the field itself rather than a named target, because the next control
    // depends on tab order.
    QVERIFY(QApplication::focusWidget() != edit);
    // Tab is not among the keys that ask the calendar field for a date.
    QVERIFY(w->calendari.isEmpty());
    // (Shift on its own asks a calendar field for a date, so Shift+Tab there does both.)
    edit->setFocus();
    // Backtab must get through every filter as Tab does.
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != edit);
}

void TestConvenzioni::keyFilters_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("prima");
    QTest::addColumn<QList<int>>("tasti");
    QTest::addColumn<QString>("dopo");
    QTest::addColumn<QString>("atteso");

    const QString importo = QStringLiteral("txtStipendio"), cifre = QStringLiteral("txtPreavviso"),
                  codice = QStringLiteral("txtCodFisc"), registro = QStringLiteral("txtFile");
    // An empty key list means nothing is pressed between the two typed strings.
    const QList<int> nessuno;
    QTest::newRow("amount: point refused")
        << importo << QStringLiteral("12.50") << nessuno << QString() << QStringLiteral("1250");
    QTest::newRow("amount: comma") << importo << QStringLiteral("12,50") << nessuno << QString()
                                   << QStringLiteral("12,50");
    QTest::newRow("amount: blank, minus, letter")
        << importo << QStringLiteral("1 -e2") << nessuno << QString() << QStringLiteral("12");
    QTest::newRow("amount: Home refused")
        << importo << QStringLiteral("12") << QList<int>{Qt::Key_Home} << QStringLiteral("3") << QStringLiteral("123");
    QTest::newRow("amount: Left passes") << importo << QStringLiteral("12") << QList<int>{Qt::Key_Left}
                                         << QStringLiteral("3") << QStringLiteral("132");
    QTest::newRow("digits: Backspace and Delete pass")
        << cifre << QStringLiteral("123") << QList<int>{Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Delete} << QString()
        << QStringLiteral("1");
    QTest::newRow("digits: letter refused")
        << cifre << QStringLiteral("3a") << nessuno << QString() << QStringLiteral("3");
    QTest::newRow("digits: comma refused")
        << cifre << QStringLiteral("1,5") << nessuno << QString() << QStringLiteral("15");
    QTest::newRow("digits: End refused") << cifre << QStringLiteral("45") << QList<int>{Qt::Key_Left, Qt::Key_End}
                                         << QStringLiteral("6") << QStringLiteral("465");
    QTest::newRow("tax code: blank, hyphen, accent refused")
        << codice << QStringLiteral("rss mro-80.\u00E01") << nessuno << QString() << QStringLiteral("RSSMRO801");
    QTest::newRow("register name: the thirteen refused")
        << registro << QStringLiteral("Soci \"2024\"*/:<>?\\\u00B0\u00C7\u00D1\u00E7\u00F1|\u00E8-x") << nessuno
        << QString() << QStringLiteral("Soci 2024|\u00E8-x");
    QTest::newRow("register name: Home passes")
        << registro << QStringLiteral("ab") << QList<int>{Qt::Key_Home} << QStringLiteral("c") << QStringLiteral("cab");
}

void TestConvenzioni::keyFilters()
{
    QFETCH(QString, campo);
    QFETCH(QString, prima);
    QFETCH(QList<int>, tasti);
    QFETCH(QString, dopo);
    QFETCH(QString, atteso);
    auto* edit = w->findChild<QLineEdit*>(campo);
    edit->setFocus();
    digita(edit, prima);
    for (int tasto : tasti)
        QTest::keyClick(edit, Qt::Key(tasto));
    digita(edit, dopo);
    // Checks the field's text after both typed strings and any keys pressed between them.
    QCOMPARE(edit->text(), atteso);
}

void TestConvenzioni::pasteIsFiltered_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<bool>("daTastiera");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("tax code") << QStringLiteral("txtCodFisc") << QStringLiteral("rss-mro 80") << false
                              << QStringLiteral("RSSMRO80");
    QTest::newRow("amount") << QStringLiteral("txtStipendio") << QStringLiteral("1.234,5 €") << false
                            << QStringLiteral("1234,5");
    // Ctrl+V pastes through the field's filter, whatever the filter.
    QTest::newRow("digits, Ctrl+V") << QStringLiteral("txtPreavviso") << QStringLiteral("30 giorni") << true
                                    << QStringLiteral("30");
    QTest::newRow("register name, Ctrl+V")
        << QStringLiteral("txtFile") << QStringLiteral("a\"b*c:d") << true << QStringLiteral("abcd");
}

void TestConvenzioni::pasteIsFiltered()
{
    QFETCH(QString, campo);
    QFETCH(QString, appunti);
    QFETCH(bool, daTastiera);
    QFETCH(QString, atteso);
    auto* edit = w->findChild<QLineEdit*>(campo);
    edit->setFocus();
    // The clipboard is application-wide, so each row sets it before pasting.
    QApplication::clipboard()->setText(appunti);
    if (daTastiera)
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    else
        edit->paste(); // what the context menu does
    // "1.234,5 €" pastes as "1234,5": thousands point, blank and euro sign dropped.
    QCOMPARE(edit->text(), atteso);
}

void TestConvenzioni::pastedText_data()
{
    QTest::addColumn<int>("filtro");
    QTest::addColumn<int>("riscrittura");
    QTest::addColumn<bool>("compatto");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<bool>("rifiutato");
    const int importo = int(FiltroTasti::Importo), lettereCifre = int(FiltroTasti::LettereCifre),
              cifre = int(FiltroTasti::Cifre), nessuno = int(FiltroTasti::Nessuno),
              registro = int(FiltroTasti::NomeRegistro);
    const int maiuscolo = int(Riscrittura::MaiuscoloSenzaSpazi), senzaSpazi = int(Riscrittura::SenzaSpazi),
              nessuna = int(Riscrittura::Nessuna);
    const auto riga = [](const char* nome, int f, int r, bool c, const QString& testo, const QString& atteso,
                         bool rifiutato = false) {
        // rifiutato defaults to false, so only refused rows pass it.
        QTest::newRow(nome) << f << r << c << testo << atteso << rifiutato;
    };
    riga("amount: points of thousands and comma", importo, nessuna, false, QStringLiteral("1.250,50"),
         QStringLiteral("1250,50"));
    riga("amount: comma only", importo, nessuna, false, QStringLiteral("1250,50"), QStringLiteral("1250,50"));
    riga("amount: points of thousands only", importo, nessuna, false, QStringLiteral("1.250.000"),
         QStringLiteral("1250000"));
    // A single point followed by one or two digits is read as a decimal point and written as a
    // comma, with tenths padded to two digits: "12.5" gives "12,50".
    riga("amount: point and cents", importo, nessuna, false, QStringLiteral("12.50"), QStringLiteral("12,50"));
    riga("amount: point and tenths", importo, nessuna, false, QStringLiteral("12.5"), QStringLiteral("12,50"));
    riga("amount: euro before", importo, nessuna, false, QStringLiteral("\u20AC 25"), QStringLiteral("25"));
    riga("amount: euro after, blanks around", importo, nessuna, false, QStringLiteral(" 1.234,5 \u20AC\n"),
         QStringLiteral("1234,5"));
    // A comma before a point is refused rather than guessed.
    riga("amount: English form", importo, nessuna, false, QStringLiteral("1,250.50"), QString(), true);
    riga("amount: point and three decimals with comma", importo, nessuna, false, QStringLiteral("12.50,5"), QString(),
         true);
    // Four digits after the point fit neither reading, so the text is refused.
    riga("amount: point and three decimals", importo, nessuna, false, QStringLiteral("1.2345"), QString(), true);
    riga("amount: two commas", importo, nessuna, false, QStringLiteral("1,2,3"), QString(), true);
    riga("amount: negative", importo, nessuna, false, QStringLiteral("-25"), QString(), true);
    riga("amount: words", importo, nessuna, false, QStringLiteral("25 euro"), QString(), true);
    // Only ASCII digits count; other scripts' digits are refused.
    riga("amount: Arabic-Indic digits", importo, nessuna, false, QStringLiteral("\u0661\u0662"), QString(), true);
    // Empty text counts as refused and gives a null string.
    riga("amount: empty", importo, nessuna, false, QString(), QString(), true);
    riga("tax code: filter before upper case", lettereCifre, maiuscolo, false, QStringLiteral("rss-mra 85t10a562s"),
         QStringLiteral("RSSMRA85T10A562S"));
    riga("digits: letters dropped", cifre, nessuna, false, QStringLiteral(" 30 giorni"), QStringLiteral("30"));
    riga("province: trimmed, upper case", nessuno, maiuscolo, false, QStringLiteral("  mi\t"), QStringLiteral("MI"));
    // With compatto true every blank goes, inner ones included, not just the ends.
    riga("IBAN: every blank dropped", nessuno, maiuscolo, true, QStringLiteral("it60 x054 2811 1010 0000 0123 456"),
         QStringLiteral("IT60X0542811101000000123456"));
    riga("IBAN: tabs and a non-breaking space", nessuno, maiuscolo, true, QStringLiteral("it60\tx054\u00A02811"),
         QStringLiteral("IT60X0542811"));
    riga("e-mail: trimmed only", nessuno, senzaSpazi, false, QStringLiteral("  Mario.Rossi@example.it \n"),
         QStringLiteral("Mario.Rossi@example.it"));
    riga("register name: refused characters dropped", registro, nessuna, false, QStringLiteral("Soci: 2024?"),
         QStringLiteral("Soci 2024"));
}

void TestConvenzioni::pastedText()
{
    QFETCH(int, filtro);
    QFETCH(int, riscrittura);
    QFETCH(bool, compatto);
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QFETCH(bool, rifiutato);
    const QString incollato = TestoIncollato(testo, FiltroTasti(filtro), Riscrittura(riscrittura), compatto);
    // Refused text comes back null, so a row that is not refused but pastes nothing would need a
    // non-null empty string to pass.
    QCOMPARE(incollato.isNull(), rifiutato);
    QCOMPARE(incollato, atteso);
}

void TestConvenzioni::typingRewrites()
{
    w->txtCodFisc->setFocus();
    const QString codice = QStringLiteral("rssmro");
    for (int i = 0; i < codice.size(); ++i) {
        QTest::keyClick(w->txtCodFisc, codice.at(i).toLatin1());
        // Each keystroke is upper-cased at once, not when the field loses focus.
        QCOMPARE(w->txtCodFisc->text(), codice.left(i + 1).toUpper());
    }
    // Typing in the middle rewrites too; the caret goes to the end.
    w->txtCodFisc->setCursorPosition(1);
    QTest::keyClick(w->txtCodFisc, 'x');
    QCOMPARE(w->txtCodFisc->text(), QStringLiteral("RXSSMRO"));
    // The caret is at 7, the full length of "RXSSMRO".
    QCOMPARE(w->txtCodFisc->cursorPosition(), 7);

    w->txtProv->setFocus();
    QTest::keyClicks(w->txtProv, QStringLiteral("rm "));
    // The trailing blank is dropped as soon as it is typed.
    QCOMPARE(w->txtProv->text(), QStringLiteral("RM"));

    // A blank typed at the end of a trimmed field goes at once.
    w->txtEmail->setFocus();
    QTest::keyClicks(w->txtEmail, QStringLiteral(" Mario @x.it "));
    // The leading blank is trimmed from an empty field, the blank after "Mario" goes while it is
    // last, and so does the final one; no inner blank ever stays.
    QCOMPARE(w->txtEmail->text(), QStringLiteral("Mario@x.it"));

    // Only typing is rewritten, not what a window puts into the field.
    w->txtCodFisc->setText(QStringLiteral(" abc "));
    // setText bypasses the rewriting, so blanks and lower case remain.
    QCOMPARE(w->txtCodFisc->text(), QStringLiteral(" abc "));
}

void TestConvenzioni::calendarField_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("modificatori");
    QTest::addColumn<QString>("dopo");
    QTest::addColumn<int>("aperture");
    const QString data = QStringLiteral("05/03/2024");
    QTest::newRow("Backspace, empty") << QString() << int(Qt::Key_Backspace) << 0 << QString() << 0;
    // Backspace and Delete clear the date without asking the calendar.
    QTest::newRow("Backspace") << data << int(Qt::Key_Backspace) << 0 << QString() << 0;
    QTest::newRow("Delete") << data << int(Qt::Key_Delete) << 0 << QString() << 0;
    // Any other key, including a letter, a digit, Return, an arrow or Shift alone, asks once and
    // leaves the text.
    QTest::newRow("letter") << data << int(Qt::Key_X) << 0 << data << 1;
    QTest::newRow("digit") << QString() << int(Qt::Key_5) << 0 << QString() << 1;
    QTest::newRow("Enter") << data << int(Qt::Key_Return) << 0 << data << 1;
    QTest::newRow("arrow") << data << int(Qt::Key_Left) << 0 << data << 1;
    QTest::newRow("Shift alone") << data << int(Qt::Key_Shift) << 0 << data << 1;
}

void TestConvenzioni::calendarField()
{
    QFETCH(QString, prima);
    QFETCH(int, tasto);
    QFETCH(int, modificatori);
    QFETCH(QString, dopo);
    QFETCH(int, aperture);
    // Read-only because it is a calendar field; only the calendar or clearing keys change it.
    QVERIFY(w->txtDataSca->isReadOnly());
    w->txtDataSca->setText(prima);
    w->txtDataSca->setFocus();
    QTest::keyClick(w->txtDataSca, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
    QCOMPARE(w->txtDataSca->text(), dopo);
    // QStringList(n, value) builds n copies, so this expects zero or one "datasca".
    QCOMPARE(w->calendari, QStringList(aperture, QStringLiteral("datasca")));
}

void TestConvenzioni::informationLine()
{
    const QString salva = QStringLiteral("Salva la scheda corrente in archivio.");

    passaSopra(w->btnSalva);
    QCOMPARE(w->panInfo->text(), salva);
    // From the button straight onto the window background.
    passaSopra(w->btnSalva, QPoint(-20, 14));
    QCOMPARE(w->panInfo->text(), QString());

    passaSopra(w->btnSalva);
    // Controls without a description leave the line alone.
    passaSopra(w->lblDidascalia);
    QCOMPARE(w->panInfo->text(), salva);
    passaSopra(w->txtDataSca);
    // A calendar field shows this standard text without any info call of its own.
    QCOMPARE(w->panInfo->text(), Convenzioni::TestoCalendario);
    QCOMPARE(
        Convenzioni::TestoCalendario,
        QStringLiteral("Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."));
    passaSopra(w->shpSfondo);
    // shpSfondo is the other registered background and clears the line as well.
    QCOMPARE(w->panInfo->text(), QString());
}

// The widget headers give QTEST_MAIN a QApplication; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestConvenzioni)
#include "test_convenzioni.moc"
