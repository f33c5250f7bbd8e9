// Pasting into the filtered fields of the card editor and of the register page editor: every way of pasting goes
// through the field's filter before its length limit, and the clipboard keys work in every field.

#include "../archive/SchedeProva.h"
#include "CartellaTemporanea.h"
#include "EditoreProva.h"
#include "SeamRecorder.h"
#include "Utente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <memory>

// The four ways a test pastes text into a field: Ctrl+V, Shift+Insert, the context menu's Paste
// item, and dropping dragged text. Each value picks one branch of incolla.
enum class Modo
{
    CtrlV,
    MaiuscInsert,
    Menu,
    Rilascio,
};
// Registers the enum with Qt's meta-type system so that QTest::addColumn<Modo> and QFETCH can
// carry it through the data rows.
Q_DECLARE_METATYPE(Modo)

class TestIncolla : public QObject
{
    Q_OBJECT
private slots:
    // Each data row gets a fresh temporary folder and a fresh recorder, so files and recorded
    // messages from one row never reach the next.
    void init();
    void cleanup();
    void pasteGoesThroughTheFilter_data();
    void pasteGoesThroughTheFilter();
    void clipboardKeys_data();
    void clipboardKeys();

private:
    // Opens the card editor when editore is "scheda" and the register page editor otherwise, then
    // finds the line edit by object name and focuses it. Returns nullptr when the window did not
    // open or no field has that name; the callers reject that with QVERIFY.
    QLineEdit* apri(const QString& editore, const QString& campo);
    void incolla(QLineEdit* edit, Modo modo, const QString& testo);
    // Temporary folder that holds Prova.lib for the register page editor.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestIncolla::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
}

void TestIncolla::cleanup()
{
    // The windows go first, so that none of them outlives the recorder or the folder with the file
    // it opened.
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

QLineEdit* TestIncolla::apri(const QString& editore, const QString& campo)
{
    // The register editor opens on Prova.lib inside this row's temporary folder.
    QWidget* finestra = editore == QLatin1String("scheda")
                            ? static_cast<QWidget*>(prova::ApriEditore())
                            : static_cast<QWidget*>(EditoreProva::Apri(m_cartella->file(QStringLiteral("Prova.lib"))));
    if (!finestra)
        return nullptr;
    auto* edit = finestra->findChild<QLineEdit*>(campo);
    // The field takes focus as it would before a user's paste. The caller's QVERIFY catches a
    // missing field.
    if (edit)
        edit->setFocus();
    return edit;
}

// Only the shortcut's own key: a modifier pressed alone is a key in itself, which a calendar field answers with the
// calendar.
static void scorciatoia(QLineEdit* edit, Qt::Key tasto, Qt::KeyboardModifiers modificatori)
{
    // The press and release are delivered synchronously by sendEvent, so the paste has happened
    // when this function returns.
    QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori);
    QApplication::sendEvent(edit, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modificatori);
    QApplication::sendEvent(edit, &rilasciato);
}

void TestIncolla::incolla(QLineEdit* edit, Modo modo, const QString& testo)
{
    switch (modo) {
    case Modo::CtrlV:
        // The clipboard is filled before the key, because the field reads it when the shortcut
        // arrives.
        QApplication::clipboard()->setText(testo);
        scorciatoia(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Modo::MaiuscInsert:
        QApplication::clipboard()->setText(testo);
        scorciatoia(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Modo::Menu: {
        QApplication::clipboard()->setText(testo);
        // The menu runs its own loop: choose its Paste from inside it.
        QTimer scelta;
        scelta.setSingleShot(true);
        bool trovata = false;
        // The context menu event does not return until the menu closes, so this 0 ms timer fires
        // inside the menu's own loop. It triggers every action whose text before the tab, which is
        // the part without the shortcut hint, equals QLineEdit's translated "&Paste". It then
        // closes the menu so that sendEvent can return.
        connect(&scelta, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* azione : menu->actions())
                if (azione->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
                    trovata = true;
                    azione->trigger();
                }
            // Closing the menu ends its loop even when no Paste item was found, so the test fails
            // instead of hanging.
            menu->close();
        });
        scelta.start(0);
        const QPoint punto = edit->rect().center();
        // The event is placed at the field's centre, with the global position mapped from the same
        // point.
        QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, edit->mapToGlobal(punto));
        QApplication::sendEvent(edit, &evento);
        // trovata stays false when no popup was active or the popup had no Paste item.
        QVERIFY2(trovata, "no context menu with a Paste item");
        break;
    }
    case Modo::Rilascio: {
        QMimeData dati;
        dati.setText(testo);
        // The point is 2 pixels from the right edge at half the height, so the drop position falls
        // after any text already in the field.
        const QPoint punto(edit->width() - 2, edit->height() / 2);
        // A drop reaches only the widget that took the drag when it entered.
        QDragEnterEvent entra(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &entra);
        // The drop uses the same point and the same mime data as the enter event, which the field
        // has just accepted.
        QDropEvent evento(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &evento);
        break;
    }
    }
}

// Each row gives the editor, the field's object name, the text typed first, the paste mode, the
// clipboard text and the text expected afterwards.
void TestIncolla::pasteGoesThroughTheFilter_data()
{
    QTest::addColumn<QString>("editore");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("prima");
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QString>("atteso");

    const QString scheda = QStringLiteral("scheda"), registro = QStringLiteral("registro");
    // The filter drops the hyphen and the space and upper-cases the rest: "rss-mra 85t10a562s"
    // becomes the 16 characters of cfAtteso.
    const QString cf = QStringLiteral("rss-mra 85t10a562s"), cfAtteso = QStringLiteral("RSSMRA85T10A562S");
    const QString iban = QStringLiteral("it60 x054 2811 1010 0000 0123 456"),
                  ibanAtteso = QStringLiteral("IT60X0542811101000000123456");
    // Builds one row, converting the Latin-1 field name to a QString.
    const auto riga = [](const char* nome, const QString& editore, const char* campo, const QString& prima, Modo modo,
                         const QString& appunti, const QString& atteso) {
        QTest::newRow(nome) << editore << QString::fromLatin1(campo) << prima << modo << appunti << atteso;
    };

    riga("card, tax code, Ctrl+V", scheda, "txtCodFisc", QString(), Modo::CtrlV, cf, cfAtteso);
    riga("card, tax code, Shift+Insert", scheda, "txtCodFisc", QString(), Modo::MaiuscInsert, cf, cfAtteso);
    riga("card, tax code, menu", scheda, "txtCodFisc", QString(), Modo::Menu, cf, cfAtteso);
    riga("card, tax code, drop", scheda, "txtCodFisc", QString(), Modo::Rilascio, cf, cfAtteso);
    // "ABC" plus the 16 filtered characters makes 19, cut to 16: "ABCRSSMRA85T10A5". If the raw
    // text were cut first to the 13 free places ("rss-mra 85t10"), the result would be
    // "ABCRSSMRA85T10", only 14 characters.
    riga("card, tax code, limit after the filter", scheda, "txtCodFisc", QStringLiteral("ABC"), Modo::CtrlV, cf,
         QStringLiteral("ABCRSSMRA85T10A5"));
    // Fee cases: thousands dots are dropped from "1.250,50". A single dot is read as the decimal
    // mark and turned into a comma with two decimals ("12.5" becomes "12,50"). The euro sign and
    // blank are stripped, and text with words, a second comma or too many digits is refused whole,
    // leaving the earlier text.
    riga("card, fee, Italian form", scheda, "txtStipendio", QString(), Modo::CtrlV, QStringLiteral("1.250,50"),
         QStringLiteral("1250,50"));
    riga("card, fee, bank statement", scheda, "txtStipendio", QString(), Modo::MaiuscInsert, QStringLiteral("12.50"),
         QStringLiteral("12,50"));
    riga("card, fee, tenths, menu", scheda, "txtStipendio", QString(), Modo::Menu, QStringLiteral("12.5"),
         QStringLiteral("12,50"));
    riga("card, fee, euro sign, drop", scheda, "txtStipendio", QString(), Modo::Rilascio, QStringLiteral("\u20AC 25"),
         QStringLiteral("25"));
    riga("card, fee, words refused", scheda, "txtStipendio", QStringLiteral("7"), Modo::CtrlV,
         QStringLiteral("25 euro"), QStringLiteral("7"));
    riga("card, fee, second comma refused", scheda, "txtStipendio", QStringLiteral("12,5"), Modo::CtrlV,
         QStringLiteral("3,5"), QStringLiteral("12,5"));
    riga("card, fee, too long refused, not cut", scheda, "txtStipendio", QString(), Modo::CtrlV,
         QStringLiteral("1.234.567.890,50"), QString());
    // Only digits survive in the notice field, and at most three: "1 2 3 4" becomes "123".
    riga("card, notice, Ctrl+V", scheda, "txtPreavviso", QString(), Modo::CtrlV, QStringLiteral("30 giorni"),
         QStringLiteral("30"));
    riga("card, notice, limit", scheda, "txtPreavviso", QString(), Modo::Menu, QStringLiteral("1 2 3 4"),
         QStringLiteral("123"));
    // The province is trimmed and upper-cased.
    riga("card, province", scheda, "txtProv", QString(), Modo::CtrlV, QStringLiteral("  mi "), QStringLiteral("MI"));
    riga("card, IBAN, Ctrl+V", scheda, "txtIban", QString(), Modo::CtrlV, iban, ibanAtteso);
    riga("card, IBAN, drop", scheda, "txtIban", QString(), Modo::Rilascio, iban, ibanAtteso);
    riga("card, e-mail", scheda, "txtEmail", QString(), Modo::MaiuscInsert, QStringLiteral("  mario@example.it \n"),
         QStringLiteral("mario@example.it"));
    // The date of birth takes the pasted text as it is, while the expiry date, a calendar field,
    // stays empty after a paste.
    riga("card, date of birth, free text", scheda, "txtDataNasc", QString(), Modo::CtrlV, QStringLiteral("15/03/1985"),
         QStringLiteral("15/03/1985"));
    riga("card, expiry date, calendar field", scheda, "txtDataSca", QString(), Modo::CtrlV,
         QStringLiteral("15/03/2025"), QString());
    // The page's own tax code drops the hyphen and the blank: "9712-3450 635" becomes 11 digits.
    riga("page, tax code", registro, "txtCodFisc", QString(), Modo::CtrlV, QStringLiteral("9712-3450 635"),
         QStringLiteral("97123450635"));
    riga("page, row tax code, Shift+Insert", registro, "txtCodFisc_A", QString(), Modo::MaiuscInsert, cf, cfAtteso);
    riga("page, row tax code, drop", registro, "txtCodFisc_D", QString(), Modo::Rilascio, cf, cfAtteso);
    riga("page, fee, bank statement", registro, "txtQuota_B", QString(), Modo::CtrlV, QStringLiteral("12.50"),
         QStringLiteral("12,50"));
    riga("page, fee, menu", registro, "txtQuota_C", QString(), Modo::Menu, QStringLiteral("1.250,50 \u20AC"),
         QStringLiteral("1250,50"));
    // "1,250.50" mixes comma thousands with a dot decimal; the paste is refused and "5" stays.
    riga("page, fee, refused", registro, "txtQuota_A", QStringLiteral("5"), Modo::CtrlV, QStringLiteral("1,250.50"),
         QStringLiteral("5"));
    riga("page, admission date, calendar field", registro, "txtDataAmm_A", QString(), Modo::CtrlV,
         QStringLiteral("15/03/2025"), QString());
    riga("page, leaving date, Shift+Insert", registro, "txtDataUsc_C", QString(), Modo::MaiuscInsert,
         QStringLiteral("15/03/2025"), QString());
}

void TestIncolla::pasteGoesThroughTheFilter()
{
    QFETCH(QString, editore);
    QFETCH(QString, campo);
    QFETCH(QString, prima);
    QFETCH(Modo, modo);
    QFETCH(QString, appunti);
    QFETCH(QString, atteso);
    QLineEdit* edit = apri(editore, campo);
    QVERIFY(edit);
    // The text typed first must survive the keys' filter unchanged, so that any difference later
    // is due to the paste alone.
    edit->clear();
    digita(edit, prima);
    QCOMPARE(edit->text(), prima);

    // A calendar field must not answer a paste with the calendar.
    QTimer guardia;
    guardia.setSingleShot(true);
    QString modaleAperta;
    connect(&guardia, &QTimer::timeout, [&] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            modaleAperta = QString::fromLatin1(modale->metaObject()->className());
            modale->hide();
        }
    });
    guardia.start(0);
    incolla(edit, modo, appunti);
    QCOMPARE(modaleAperta, QString());
    QCOMPARE(edit->text(), atteso);
}

// Every row's text is already in filtered form, so typing it leaves it unchanged.
void TestIncolla::clipboardKeys_data()
{
    QTest::addColumn<QString>("editore");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("testo");
    QTest::newRow("card, tax code") << QStringLiteral("scheda") << QStringLiteral("txtCodFisc")
                                    << QStringLiteral("RSSMRA85T10A562S");
    QTest::newRow("card, fee") << QStringLiteral("scheda") << QStringLiteral("txtStipendio") << QStringLiteral("12,50");
    QTest::newRow("card, notice") << QStringLiteral("scheda") << QStringLiteral("txtPreavviso") << QStringLiteral("30");
    QTest::newRow("card, IBAN") << QStringLiteral("scheda") << QStringLiteral("txtIban")
                                << QStringLiteral("IT60X0542811101000000123456");
    QTest::newRow("card, name") << QStringLiteral("scheda") << QStringLiteral("txtDipendente")
                                << QStringLiteral("Rossi Mario");
    QTest::newRow("page, row tax code") << QStringLiteral("registro") << QStringLiteral("txtCodFisc_B")
                                        << QStringLiteral("RSSMRA85T10A562S");
    QTest::newRow("page, fee") << QStringLiteral("registro") << QStringLiteral("txtQuota_D") << QStringLiteral("25,00");
}

void TestIncolla::clipboardKeys()
{
    QFETCH(QString, editore);
    QFETCH(QString, campo);
    QFETCH(QString, testo);
    QLineEdit* edit = apri(editore, campo);
    QVERIFY(edit);
    edit->clear();
    digita(edit, testo);
    QCOMPARE(edit->text(), testo);
    // The whole text is selected, so the copy and cut below act on all of it.
    edit->selectAll();

    // The clipboard is emptied first, so the next comparison proves that Ctrl+C wrote it.
    QApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), testo);
    QCOMPARE(edit->text(), testo);

    QApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), testo);
    QCOMPARE(edit->text(), QString());

    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // doppio is the text twice, cut at the field's limit. For the 16-character tax code in a field
    // limited to 16, the second paste adds nothing and doppio equals testo.
    const QString doppio = (testo + testo).left(edit->maxLength());
    if (campo.contains(QLatin1String("Stipendio")) || campo.contains(QLatin1String("Quota")))
        QCOMPARE(edit->text(), testo); // a second amount after the first would be another amount: refused
    else
        QCOMPARE(edit->text(), doppio);

    // Each Ctrl+Z takes back one step: the second paste, then the first, then the cut.
    if (edit->text() != testo) {
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), testo);
    }
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), testo);
}

QTEST_MAIN(TestIncolla)
#include "test_incolla.moc"
