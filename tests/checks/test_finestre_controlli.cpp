// The codice fiscale, partita IVA and IBAN check windows, driven as the editors open them.

#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "checks/AperturaControlli.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIVA.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Registering Messaggi::Tipo as a metatype lets it serve as a QTest data column and be read back
// with QFETCH in verdicts.
Q_DECLARE_METATYPE(Messaggi::Tipo)

namespace {
// The expected message texts are compared character for character with what SeamRecorder captures,
// so any change in the windows' wording must be mirrored here.
const QString CfLunghezza =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString CfValido = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString CfErrato = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString PiLunghezza = QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// The \r\n\r\n pairs are part of the expected text; a message built with plain \n would not
// compare equal.
const QString PiErrato =
    QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
                   "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString IbLunghezza = QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString IbValido = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString IbErrato = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");

// Builds the text expected for an accepted partita IVA; rows whose office is not in the table, and
// the all-zeros number, pass an empty name.
QString PiValido(const QString& ufficio)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio "
                          "IVA del Comune di ") +
           ufficio + QStringLiteral(".");
}

// Only the exact string "iban" goes to ControllaIban; "cf" and anything else goes to
// ControllaCodiceFiscale, which may open the partita IVA window instead. The null parent differs
// from openerChoosesWindow, which passes a caller widget.
void Apri(const QString& apertura, const QString& testo)
{
    if (apertura == QLatin1String("iban"))
        ControllaIban(nullptr, testo);
    else
        ControllaCodiceFiscale(nullptr, testo);
}
} // namespace

// Each slot pairs with a _data table, and QTest runs the slot once per row, with every row opening
// and closing its own window.
class TestFinestreControlli : public QObject
{
    Q_OBJECT
private slots:
    void openerChoosesWindow_data();
    void openerChoosesWindow();
    void verdicts_data();
    void verdicts();
    void enterMovesToCheckButton_data();
    void enterMovesToCheckButton();
    void handedInTextUnderKeys_data();
    void handedInTextUnderKeys();
};

// Columns: the text handed to the opener, the class of the window it must pick, the field's text
// on opening, the title and the instruction label. Both titles start with a blank, which the
// comparison keeps.
void TestFinestreControlli::openerChoosesWindow_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("istruzione");
    const QString cf = QStringLiteral("TfrmCodFisc");
    const QString pi = QStringLiteral("TfrmPartitaIva");
    const QString cfTitolo = QStringLiteral(" Controllo codice fiscale");
    const QString piTitolo = QStringLiteral(" Controllo partita IVA");
    const QString cfIstruzione = QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo.");
    const QString piIstruzione =
        QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo.");
    // Empty text opens the codice fiscale window with an empty field.
    QTest::newRow("empty") << QString() << cf << QString() << cfTitolo << cfIstruzione;
    QTest::newRow("digits") << QStringLiteral("12345670017") << pi << QStringLiteral("12345670017") << piTitolo
                            << piIstruzione;
    QTest::newRow("tax code") << QStringLiteral("RSSMRA85T10A562S") << cf << QStringLiteral("RSSMRA85T10A562S")
                              << cfTitolo << cfIstruzione;
    // Blanks around are trimmed before choosing: " 123 " opens the partita IVA window holding
    // "123", so the choice rests on all characters being digits, not on there being 11.
    QTest::newRow("digits with blanks around")
        << QStringLiteral(" 123 ") << pi << QStringLiteral("123") << piTitolo << piIstruzione;
    // One letter among digits, or a blank inside them, sends the text to the codice fiscale
    // window, handed in untouched.
    QTest::newRow("digits and a letter") << QStringLiteral("1234567001X") << cf << QStringLiteral("1234567001X")
                                         << cfTitolo << cfIstruzione;
    QTest::newRow("blank inside digits") << QStringLiteral("123 456") << cf << QStringLiteral("123 456") << cfTitolo
                                         << cfIstruzione;
}

// Opens the window twice for each row. The first pass checks modality, initial focus and that
// Chiudi destroys it without a message; the second checks the class, parent and texts, and is
// closed through Chiusura::Chiudi.
void TestFinestreControlli::openerChoosesWindow()
{
    QFETCH(QString, testo);
    QFETCH(QString, classe);
    QFETCH(QString, campo);
    QFETCH(QString, titolo);
    QFETCH(QString, istruzione);
    SeamRecorder seams;
    QWidget chiamante;
    // A QPointer turns null when the window is deleted, which is what the later isNull check
    // relies on.
    QPointer<FinestraControllo> aperta;
    bool modale = false;
    QString fuoco;
    QVERIFY(AlDialogo<FinestraControllo>([&] { ControllaCodiceFiscale(&chiamante, testo); },
                                         [&](FinestraControllo* f) {
                                             aperta = f;
                                             modale = f->isModal();
                                             // Focus is read only once the window is active;
                                             // before that the focus widget could still belong to
                                             // the caller.
                                             QVERIFY(QTest::qWaitForWindowActive(f));
                                             // When no widget has focus, fuoco stays empty and the
                                             // comparison below fails.
                                             if (QApplication::focusWidget())
                                                 fuoco = QApplication::focusWidget()->objectName();
                                             clicca(f->btnChiudi);
                                         },
                                         Chiusura::DallAzione));

    QVERIFY(aperta.isNull()); // destroyed once closed
    QVERIFY(modale);
    QVERIFY(seams.messages().isEmpty()); // "Chiudi" closes without a word
    // The expected field name follows from the class: TfrmCodFisc must focus txtCodFisc, any other
    // class txtPartitaIva.
    QCOMPARE(fuoco,
             classe == QLatin1String("TfrmCodFisc") ? QStringLiteral("txtCodFisc") : QStringLiteral("txtPartitaIva"));
    // Looked at again on a fresh window of the class the opener chose.
    QVERIFY(AlDialogo<FinestraControllo>([&] { ControllaCodiceFiscale(&chiamante, testo); },
                                         [&](FinestraControllo* f) {
                                             // The meta-object's className reports the most
                                             // derived class with its own meta-object, so this
                                             // tells the two window classes apart behind the
                                             // common FinestraControllo pointer.
                                             QCOMPARE(QString::fromLatin1(f->metaObject()->className()), classe);
                                             QCOMPARE(f->parentWidget(), &chiamante);
                                             QCOMPARE(f->Campo()->text(), campo);
                                             QCOMPARE(f->windowTitle(), titolo);
                                             QCOMPARE(f->lblTitolo->text(), istruzione);
                                             QCOMPARE(f->btnControlla->text(), QStringLiteral("Controlla"));
                                             QCOMPARE(f->btnChiudi->text(), QStringLiteral("Chiudi"));
                                         },
                                         Chiusura::Chiudi));
}

void TestFinestreControlli::verdicts_data()
{
    QTest::addColumn<QString>("apertura"); // "cf" (tax code button) or "iban"
    QTest::addColumn<QString>("iniziale"); // the editor's text
    QTest::addColumn<QString>("digitato"); // then typed into the field
    QTest::addColumn<QString>("campo");    // the field before the check
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<Messaggi::Tipo>("tipo");
    QTest::addColumn<bool>("resta"); // the window stays open with the focus in the field
    // Info rows expect an informative message and Avviso rows a warning; the kind is compared
    // separately from the text.
    const auto Info = Messaggi::Tipo::Informazione;
    const auto Avviso = Messaggi::Tipo::Avviso;
    const QString cf = QStringLiteral("cf");
    const QString ib = QStringLiteral("iban");
    // A null string stands for no initial text, no typing, or an empty field, depending on the
    // column.
    const QString nessuno;
    const QString rossi = QStringLiteral("RSSMRA85T10A562S");

    QTest::newRow("cf valid") << cf << rossi << nessuno << rossi << CfValido << Info << false;
    QTest::newRow("cf wrong check character") << cf << QStringLiteral("RSSMRA85T10A562T") << nessuno
                                              << QStringLiteral("RSSMRA85T10A562T") << CfErrato << Avviso << false;
    // Lower case typed appears in upper case in the field.
    QTest::newRow("cf typed in lower case")
        << cf << nessuno << QStringLiteral("rssmra85t10a562s") << rossi << CfValido << Info << false;
    // Text handed in keeps its lower case in the field, yet the check still accepts it, so the
    // check itself ignores case.
    QTest::newRow("cf handed in lower case") << cf << QStringLiteral("rssmra85t10a562s") << nessuno
                                             << QStringLiteral("rssmra85t10a562s") << CfValido << Info << false;
    // Typed blanks never reach the field.
    QTest::newRow("cf blanks typed around")
        << cf << nessuno << QStringLiteral("  RSSMRA85T10A562S  ") << rossi << CfValido << Info << false;
    // The field takes at most 16 characters, so the trailing X is refused and the 16 that remain
    // pass.
    QTest::newRow("cf typing stops at 16")
        << cf << nessuno << QStringLiteral("RSSMRA85T10A562SX") << rossi << CfValido << Info << false;
    // A digit where the final letter belongs gives ERRATO, not the length warning.
    QTest::newRow("cf digit as check character") << cf << QStringLiteral("RSSMRA85T10A5620") << nessuno
                                                 << QStringLiteral("RSSMRA85T10A5620") << CfErrato << Avviso << false;
    // Only the length warnings keep the window open; every other verdict closes it.
    QTest::newRow("cf empty") << cf << nessuno << nessuno << nessuno << CfLunghezza << Avviso << true;
    QTest::newRow("cf 15 characters") << cf << QStringLiteral("RSSMRA85T10A562") << nessuno
                                      << QStringLiteral("RSSMRA85T10A562") << CfLunghezza << Avviso << true;

    // Partita IVA rows use the "cf" opener, because ControllaCodiceFiscale routes all-digit text
    // to the partita IVA window.
    QTest::newRow("piva valid, Torino") << cf << QStringLiteral("12345670017") << nessuno
                                        << QStringLiteral("12345670017") << PiValido(QStringLiteral("Torino")) << Info
                                        << false;
    QTest::newRow("piva wrong check digit") << cf << QStringLiteral("12345670018") << nessuno
                                            << QStringLiteral("12345670018") << PiErrato << Avviso << false;
    // An office code missing from the table still counts as valid, with an empty office name in
    // the message.
    QTest::newRow("piva office not in the table")
        << cf << QStringLiteral("12345678903") << nessuno << QStringLiteral("12345678903") << PiValido(QString())
        << Info << false;
    QTest::newRow("piva office 120") << cf << QStringLiteral("12345671205") << nessuno << QStringLiteral("12345671205")
                                     << PiValido(QStringLiteral("Bologna 2")) << Info << false;
    QTest::newRow("piva office 121") << cf << QStringLiteral("12345671213") << nessuno << QStringLiteral("12345671213")
                                     << PiValido(QStringLiteral("Napoli 2")) << Info << false;
    QTest::newRow("piva all zeros") << cf << QStringLiteral("00000000000") << nessuno << QStringLiteral("00000000000")
                                    << PiValido(QString()) << Info << false;
    // Ten digits give the length warning and keep the window.
    QTest::newRow("piva ten digits") << cf << QStringLiteral("1234567001") << nessuno << QStringLiteral("1234567001")
                                     << PiLunghezza << Avviso << true;
    // Starting from "1", the typed letters, blank, hyphen and dot are dropped and the digits join
    // to 12345670017.
    QTest::newRow("piva letters, blanks and signs typed are dropped")
        << cf << QStringLiteral("1") << QStringLiteral("2a3 45-6.7B0017") << QStringLiteral("12345670017")
        << PiValido(QStringLiteral("Torino")) << Info << false;
    // Starting from ten digits, the typed 7 fills the field to 11 and the 9 is refused.
    QTest::newRow("piva typing stops at 11")
        << cf << QStringLiteral("1234567001") << QStringLiteral("79") << QStringLiteral("12345670017")
        << PiValido(QStringLiteral("Torino")) << Info << false;
    // The editor's field holds up to 16 characters: a longer number is checked whole, not cut to 11.
    QTest::newRow("piva twelve digits handed in") << cf << QStringLiteral("123456700171") << nessuno
                                                  << QStringLiteral("123456700171") << PiLunghezza << Avviso << true;

    const QString iban = QStringLiteral("IT60X0542811101000000123456");
    QTest::newRow("iban valid") << ib << iban << nessuno << iban << IbValido << Info << false;
    QTest::newRow("iban wrong check digits")
        << ib << QStringLiteral("IT61X0542811101000000123456") << nessuno
        << QStringLiteral("IT61X0542811101000000123456") << IbErrato << Avviso << false;
    QTest::newRow("iban typed in lower case")
        << ib << nessuno << QStringLiteral("it60x0542811101000000123456") << iban << IbValido << Info << false;
    // The 28th typed character is refused, leaving the valid 27.
    QTest::newRow("iban typing stops at 27")
        << ib << nessuno << iban + QStringLiteral("7") << iban << IbValido << Info << false;
    // 26 characters give the length warning and keep the window.
    QTest::newRow("iban 26 characters") << ib << QStringLiteral("IT60X054281110100000012345") << nessuno
                                        << QStringLiteral("IT60X054281110100000012345") << IbLunghezza << Avviso
                                        << true;
    QTest::newRow("iban empty") << ib << nessuno << nessuno << nessuno << IbLunghezza << Avviso << true;
    // A hyphen within 27 characters passes the length test and fails the check, so the window
    // closes with ERRATO.
    QTest::newRow("iban with a hyphen") << ib << QStringLiteral("IT60X0542811101000000-23456") << nessuno
                                        << QStringLiteral("IT60X0542811101000000-23456") << IbErrato << Avviso << false;
    // 27 characters with a blank: checked as the 26 characters left, which fail.
    QTest::newRow("iban with a blank inside")
        << ib << QStringLiteral("IT60 X054281110100000012345") << nessuno
        << QStringLiteral("IT60 X054281110100000012345") << IbErrato << Avviso << false;
    // Length is judged on the text as handed in. These 33 characters get the length warning,
    // although the 27 left without blanks are the valid IBAN above.
    QTest::newRow("iban in groups of four")
        << ib << QStringLiteral("IT60 X054 2811 1010 0000 0123 456") << nessuno
        << QStringLiteral("IT60 X054 2811 1010 0000 0123 456") << IbLunghezza << Avviso << true;
}

// Opens through Apri, optionally types, presses Controlla, then checks the field seen before the
// check, the single message, its kind, and whether the window closed by itself.
void TestFinestreControlli::verdicts()
{
    QFETCH(QString, apertura);
    QFETCH(QString, iniziale);
    QFETCH(QString, digitato);
    QFETCH(QString, campo);
    QFETCH(QString, messaggio);
    QFETCH(Messaggi::Tipo, tipo);
    QFETCH(bool, resta);
    SeamRecorder seams;
    QString campoVisto;
    bool chiusaDalControllo = false;
    bool fuocoNelCampo = false;
    QVERIFY(AlDialogo<FinestraControllo>([&] { Apri(apertura, iniziale); },
                                         [&](FinestraControllo* f) {
                                             QVERIFY(QTest::qWaitForWindowActive(f));
                                             if (!digitato.isEmpty()) {
                                                 // The handed-in text is selected on entry, as usual; type after it.
                                                 f->Campo()->deselect();
                                                 // end(false) moves the cursor to the end without
                                                 // selecting, so keys append instead of replacing.
                                                 f->Campo()->end(false);
                                                 QTest::keyClicks(f->Campo(), digitato);
                                             }
                                             // The field is read before the check, so the row
                                             // states what typing produced, not what the check
                                             // left.
                                             campoVisto = f->Campo()->text();
                                             clicca(f->btnControlla);
                                             // A window already hidden after Controlla means the
                                             // verdict closed it.
                                             chiusaDalControllo = !f->isVisible();
                                             // Only a window left open is closed with Chiudi,
                                             // after recording whether focus went back to the
                                             // field.
                                             if (!chiusaDalControllo) {
                                                 fuocoNelCampo = QApplication::focusWidget() == f->Campo();
                                                 clicca(f->btnChiudi);
                                             }
                                         },
                                         Chiusura::DallAzione));

    QCOMPARE(campoVisto, campo);
    // Exactly one message must have been recorded, so first() below reads an existing entry.
    QCOMPARE(seams.messageTexts(), QStringList{messaggio});
    QCOMPARE(seams.messages().first().tipo, tipo);
    QCOMPARE(chiusaDalControllo, !resta);
    QCOMPARE(fuocoNelCampo, resta);
}

// The partita IVA row uses a wrong check digit, so the window survives the check and is closed
// with Chiudi. The other two rows close on their valid verdict.
void TestFinestreControlli::enterMovesToCheckButton_data()
{
    QTest::addColumn<QString>("apertura");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("codice fiscale") << QStringLiteral("cf") << QStringLiteral("RSSMRA85T10A562S") << CfValido;
    QTest::newRow("partita IVA") << QStringLiteral("cf") << QStringLiteral("12345670018") << PiErrato;
    QTest::newRow("IBAN") << QStringLiteral("iban") << QStringLiteral("IT60X0542811101000000123456") << IbValido;
}

// Return in the field must only move focus to Controlla, with no check, no message and the text
// unchanged; a second Return on the focused button runs the check.
void TestFinestreControlli::enterMovesToCheckButton()
{
    QFETCH(QString, apertura);
    QFETCH(QString, testo);
    QFETCH(QString, messaggio);
    SeamRecorder seams;
    // dopoInvio stays null unless focus really landed on btnControlla.
    QWidget* dopoInvio = nullptr;
    // The -1 start shows whether the lambda ever ran; a run sets it to the real count.
    int messaggiDopoInvio = -1;
    QString campoDopoInvio;
    QVERIFY(AlDialogo<FinestraControllo>([&] { Apri(apertura, testo); },
                                         [&](FinestraControllo* f) {
                                             QVERIFY(QTest::qWaitForWindowActive(f));
                                             QTest::keyClick(f->Campo(), Qt::Key_Return);
                                             dopoInvio = QApplication::focusWidget() == f->btnControlla
                                                             ? f->btnControlla
                                                             : nullptr;
                                             messaggiDopoInvio = int(seams.messages().size());
                                             campoDopoInvio = f->Campo()->text();
                                             // The second Enter lands on the focused button and runs the check; a wrong
                                             // number keeps the window.
                                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                             // After a valid verdict the window is already closed,
                                             // so Chiudi is pressed only when it is still visible.
                                             if (f->isVisible())
                                                 clicca(f->btnChiudi);
                                         },
                                         Chiusura::DallAzione));

    QVERIFY(dopoInvio);
    QCOMPARE(messaggiDopoInvio, 0);
    QCOMPARE(campoDopoInvio, testo);
    QCOMPARE(seams.messageTexts(), QStringList{messaggio});
}

// The initial text is handed in unchecked; typing in the field must bring it into the field's
// rules.
void TestFinestreControlli::handedInTextUnderKeys_data()
{
    QTest::addColumn<QString>("apertura");
    QTest::addColumn<QString>("iniziale");
    QTest::addColumn<QString>("digitato"); // after a press of Shift at the end of the text; "\b" is Backspace
    QTest::addColumn<QString>("campo");
    // Any key released in the field brings a handed-in text in line.
    QTest::newRow("codice fiscale in lower case") << QStringLiteral("cf") << QStringLiteral("rssmra85t10a562s")
                                                  << QString() << QStringLiteral("RSSMRA85T10A562S");
    // A released Shift alone must turn the handed-in lower case to upper case.
    QTest::newRow("IBAN in lower case") << QStringLiteral("iban") << QStringLiteral("it60x0542811101000000123456")
                                        << QString() << QStringLiteral("IT60X0542811101000000123456");
    // A number longer than the field can take stays whole; once shortened to 11 digits the limit holds again.
    QTest::newRow("partita IVA shortened") << QStringLiteral("cf") << QStringLiteral("123456700171")
                                           << QStringLiteral("\b9") << QStringLiteral("12345670017");
}

// Shift is clicked at the end of the text because it releases a key without adding a character;
// then each character of digitato is sent.
void TestFinestreControlli::handedInTextUnderKeys()
{
    QFETCH(QString, apertura);
    QFETCH(QString, iniziale);
    QFETCH(QString, digitato);
    QFETCH(QString, campo);
    SeamRecorder seams;
    QString visto;
    QVERIFY(AlDialogo<FinestraControllo>([&] { Apri(apertura, iniziale); },
                                         [&](FinestraControllo* f) {
                                             QVERIFY(QTest::qWaitForWindowActive(f));
                                             f->Campo()->deselect();
                                             f->Campo()->end(false);
                                             QTest::keyClick(f->Campo(), Qt::Key_Shift);
                                             // A backslash-b becomes a real Backspace key; every
                                             // other character is sent as typed text.
                                             for (QChar c : digitato) {
                                                 if (c == u'\b')
                                                     QTest::keyClick(f->Campo(), Qt::Key_Backspace);
                                                 else
                                                     QTest::keyClicks(f->Campo(), QString(c));
                                             }
                                             visto = f->Campo()->text();
                                             clicca(f->btnChiudi);
                                         },
                                         Chiusura::DallAzione));
    QCOMPARE(visto, campo);
    // No message may appear: neither the keys nor Chiudi may run a check.
    QVERIFY(seams.messages().isEmpty());
}

QTEST_MAIN(TestFinestreControlli)
#include "test_finestre_controlli.moc"
