// The register page editor: showing, new, duplicate, save, navigation, field behaviour, file failures.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "PagineProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "archive/AllegaCartella.h"
#include "checks/Calendario.h"
#include "checks/FinestraControllo.h"
#include "register/Registro.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace PagineProva;
using namespace tracciato::pagina;
using tracciato::Leggi;
using tracciato::Scrivi;

namespace {

// Expected text when the register path cannot be used as a file. Save shows it as a plain message
// and the four navigation commands show it as an error. The "\n\r\n\r" breaks are compared
// literally by QCOMPARE, so the editor's text must match byte for byte.
const QString Accesso =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi "
                   "di possedere i privilegi di scrittura nella cartella di installazione del "
                   "programma.");
// Expected information message when a navigation command finds a register with no whole pages.
const QString Vuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Expected confirmation after Save appends the page on screen as a new page at the end of the
// register.
const QString Inserita = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Expected confirmation after Save overwrites the page whose number is in lblPosizione.
const QString Modificata =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Question Save asks when the page on disk differs from the one loaded. Its line breaks are
// "\r\n\r\n", unlike the order used in the access message.
const QString ModificataAltrove =
    QStringLiteral("Attenzione: la scheda è stata modificata da un'altra postazione dopo che è stata visualizzata."
                   "\r\n\r\nSi vuole sovrascriverla con i dati correnti?");

} // namespace

// QtTest calls init() before and cleanup() after every slot, so each test function starts with a
// fresh folder, a fresh recorder and newly created windows. No editor state carries from one test
// to the next.
class TestRegistro : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsLastPage();
    void emptyRegisterKeepsHeader();
    void newKeepsHeader();
    void duplicate();
    void saveChecksRequiredFieldsInOrder();
    void appendThenOverwrite();
    void anotherWorkstationSavedThePage_data();
    void anotherWorkstationSavedThePage();
    void navigation_data();
    void navigation();
    void codeAndFeeFilters_data();
    void codeAndFeeFilters();
    void dateFields();
    void attachmentsWriteBack();
    void attachmentNameThePageCanHold();
    void stripedBackgrounds();
    void enterChainAndTabOrder();
    void informationLine();
    void registerVanishedBetweenOperations();
    void folderWhereTheRegisterMustBe();
    void interfaceForOtherWindows();
    void taxCodeCheck_data();
    void taxCodeCheck();

private:
    // Returns the single editor, shown on the named register of the temporary folder, or null when
    // it did not become active.
    TfrmRegistro* apri(const QString& nome);
    // The editor's focus field (the one that has the keyboard whenever the editor is the active window).
    static QString nomeFocus()
    {
        // Reads the focus widget of the editor window rather than QApplication::focusWidget, so it
        // still answers while a calendar or other dialog is on top.
        QWidget* w = Finestre::Registro()->focusWidget();
        // With no focus widget the name is empty, so a focus check fails with an empty name
        // instead of dereferencing null.
        return w ? w->objectName() : QString();
    }
    // Fills exactly the five fields that Save requires, in the order Save checks them, so a
    // following Save gets past validation.
    void compilaObbligatori(TfrmRegistro* r);

    // Temporary folder that stands for the program folder. Tests write register bytes into it with
    // scrivi, read the result back with leggi, and build full paths with file.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Records every message box the editor raises (text and type) and supplies the scripted answer
    // or file name when the editor asks for one.
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestRegistro::init()
{
    // The folder and recorder exist before the windows are created, so any message raised while
    // the windows are built is already recorded.
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    Finestre::Crea();
    // The start window is shown because apri hands over from it to the editor, as the program
    // does.
    Finestre::Avvio()->show();
}

void TestRegistro::cleanup()
{
    // Teardown runs in the reverse order of init: the windows go first, and the folder is deleted
    // only once no window can still touch its files.
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

// Shows the editor on a register of the program folder, as the register list does; null when it did not become
// the active window.
TfrmRegistro* TestRegistro::apri(const QString& nome)
{
    TfrmRegistro* r = Finestre::Registro();
    // The editor is one shared instance. Hiding it and showing it again makes every apri go
    // through the editor's showing logic, which reloads the register named in the labels.
    r->hide();
    // Let the deactivation of the hidden window pass before it is shown again.
    QCoreApplication::processEvents();
    // lblFile carries the full path the editor reads and writes. lblNome carries the name without
    // its four-character extension, so "Soci.lib" becomes "Soci".
    r->lblFile->setText(m_cartella->file(nome));
    r->lblNome->setText(nome.chopped(4));
    Finestre::Passa(Finestre::Avvio(), r);
    r->activateWindow();
    // qWaitForWindowActive gives up after its default timeout. Each test then gets null and stops
    // at its QVERIFY(r) instead of driving an inactive window.
    return QTest::qWaitForWindowActive(r) ? r : nullptr;
}

void TestRegistro::compilaObbligatori(TfrmRegistro* r)
{
    r->txtNumero->setText(QStringLiteral("12"));
    r->txtDenominazione->setText(QStringLiteral("Circolo Culturale"));
    // This header code is all digits, the kind taxCodeCheck shows opening the partita IVA window
    // rather than the codice fiscale one.
    r->txtCodFisc->setText(QStringLiteral("80012345678"));
    r->txtOrdine_A->setText(QStringLiteral("1"));
    r->txtSocio_A->setText(QStringLiteral("Bianchi Anna"));
}

void TestRegistro::showsLastPage()
{
    // Registro(n) writes n consecutive pages. In this data, page n has "Socio pagina n" in row A,
    // "allegaton.pdf" as its first attachment and "Verbale n" as its third description.
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    QVERIFY(m_seams->messages().isEmpty());
    // The window title keeps its leading blank, so a trimmed title fails this comparison.
    QCOMPARE(r->windowTitle(), QStringLiteral(" Quirvane - Compilazione Libro Soci"));
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(r->txtNumero->text(), QStringLiteral("7"));
    QCOMPARE(r->txtDenominazione->text(), QStringLiteral("ASD Prova 3"));
    QCOMPARE(r->txtPresidente->text(), QStringLiteral("Mario Rossi"));
    QCOMPARE(r->txtSegretario->text(), QStringLiteral("Anna Neri"));
    QCOMPARE(r->txtOrdine_A->text(), QStringLiteral("9"));
    // Fees are shown with a decimal comma, the only separator the fee filter accepts when typing.
    QCOMPARE(r->txtQuota_B->text(), QStringLiteral("25,00"));
    QCOMPARE(r->txtCodFisc_C->text(), QStringLiteral("VRDGPP80A01B2913"));
    QCOMPARE(r->txtIndirizzo_C->text(), QStringLiteral("Via Roma 3"));
    QCOMPARE(r->txtDataUsc_D->text(), QStringLiteral("31/12/2024"));
    QCOMPARE(r->lblFile01->text(), QStringLiteral("allegato3.pdf"));
    QCOMPARE(r->lblDesc03->text(), QStringLiteral("Verbale 3"));
    // After loading, focus goes to the first row's order number, not to the first header field.
    QCOMPARE(nomeFocus(), QStringLiteral("txtOrdine_A"));
    // A trailing fragment shorter than a page is not a page.
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(2) + QByteArray(100, 'x'));
    r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Socio pagina 2"));
}

void TestRegistro::emptyRegisterKeepsHeader()
{
    m_cartella->scrivi(QStringLiteral("Pieno.lib"), Registro(2));
    // Showing the empty register first checks the state right after start, when no earlier page
    // has filled the header.
    m_cartella->scrivi(QStringLiteral("Vuoto.lib"), QByteArray());
    TfrmRegistro* r = apri(QStringLiteral("Vuoto.lib"));
    QVERIFY(r);
    // The first showing after start: everything empty, no page number.
    for (QLineEdit* e : r->findChildren<QLineEdit*>())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    QVERIFY(r->lblPosizione->text().isEmpty());

    r = apri(QStringLiteral("Pieno.lib"));
    QVERIFY(r);
    // A row field typed by hand and never saved must not survive the switch to an empty register.
    r->txtMotivo_D->setText(QStringLiteral("Dimissioni"));
    r = apri(QStringLiteral("Vuoto.lib"));
    QVERIFY(r);
    QVERIFY(m_seams->messages().isEmpty());
    QVERIFY(r->lblPosizione->text().isEmpty());
    QVERIFY(r->txtSocio_A->text().isEmpty());
    QVERIFY(r->txtMotivo_D->text().isEmpty());
    QVERIFY(r->lblFile01->text().isEmpty());
    // The header of the previously shown register stays, while rows, dates and attachments are
    // cleared.
    QCOMPARE(r->txtDenominazione->text(), QStringLiteral("ASD Prova 2"));
    QCOMPARE(r->txtCodFisc->text(), QStringLiteral("97123450582"));
    QCOMPARE(nomeFocus(), QStringLiteral("txtOrdine_A"));

    // Saving there appends page 1 with the header taken over.
    r->txtOrdine_A->setText(QStringLiteral("1"));
    r->txtSocio_A->setText(QStringLiteral("Primo Socio"));
    // Save on an empty register appends rather than overwrites, because no page number is shown.
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Inserita});
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("1"));
    const QByteArray file = m_cartella->leggi(QStringLiteral("Vuoto.lib"));
    // The file grows from zero to exactly one page, so nothing but the page itself is written.
    QCOMPARE(file.size(), Dimensione);
    QCOMPARE(Leggi(file, Denominazione), QByteArray("ASD Prova 2"));
    QCOMPARE(Leggi(file, Riga(0, Socio)), QByteArray("Primo Socio"));
}

void TestRegistro::newKeepsHeader()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(2));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // Focus is placed elsewhere first, so the final focus check proves that New moves it to
    // txtOrdine_A.
    r->txtTelefono_B->setFocus();
    clicca(r->cmdNuovo);
    QVERIFY(r->lblPosizione->text().isEmpty());
    // CampoRiga(k, name) maps row indexes 0 to 3 to the fields with suffix A to D. Every listed
    // row column is cleared on all four rows.
    for (const QString& campo : {QStringLiteral("Ordine"), QStringLiteral("Socio"), QStringLiteral("Quota"),
                                 QStringLiteral("CodFisc"), QStringLiteral("Indirizzo"), QStringLiteral("DataUsc")})
        for (int k = 0; k < 4; ++k)
            QVERIFY(r->CampoRiga(k, campo)->text().isEmpty());
    for (QLabel* l : {r->lblFile01, r->lblFile02, r->lblFile03, r->lblDesc01, r->lblDesc02, r->lblDesc03})
        QVERIFY(l->text().isEmpty());
    // The five header fields come through New unchanged from page 2.
    QCOMPARE(r->txtNumero->text(), QStringLiteral("7"));
    QCOMPARE(r->txtDenominazione->text(), QStringLiteral("ASD Prova 2"));
    QCOMPARE(r->txtCodFisc->text(), QStringLiteral("97123450582"));
    QCOMPARE(r->txtPresidente->text(), QStringLiteral("Mario Rossi"));
    QCOMPARE(r->txtSegretario->text(), QStringLiteral("Anna Neri"));
    QCOMPARE(r->lblNome->text(), QStringLiteral("Soci"));
    QCOMPARE(nomeFocus(), QStringLiteral("txtOrdine_A"));
    QVERIFY(m_seams->messages().isEmpty());
}

void TestRegistro::duplicate()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // New leaves no page number, so the following Duplica has no stored page to copy and must
    // refuse.
    clicca(r->cmdNuovo);
    clicca(r->cmdDuplica);
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                                        "questa è stata inserita in archivio.")});
    // The refusal is a warning, and the recorder then holds that single message.
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Avviso);

    m_seams->clear();
    // First then Next reaches page 2 whatever page was shown before.
    clicca(r->cmdPrimo);
    clicca(r->cmdAvanti);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("2"));
    // Focus is moved away so the check after Duplica proves Duplica returns it to the first row's
    // order number.
    r->txtSegretario->setFocus();
    clicca(r->cmdDuplica);
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                        "Al termine premere Salva per inserire la scheda in archivio.")});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Informazione);
    // A duplicate is a new page: no number and no attachments, while the rows and header stay as
    // on page 2.
    QVERIFY(r->lblPosizione->text().isEmpty());
    QVERIFY(r->lblFile01->text().isEmpty());
    QVERIFY(r->lblDesc03->text().isEmpty());
    QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Socio pagina 2"));
    QCOMPARE(r->txtIndirizzo_C->text(), QStringLiteral("Via Roma 2"));
    QCOMPARE(nomeFocus(), QStringLiteral("txtOrdine_A"));

    clicca(r->cmdSalva);
    // Saving the duplicate appends it, so it becomes page 4 of 4.
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("4"));
    // The copy is page 2 without its attachments.
    QByteArray attesa = Pagina(2);
    Scrivi(attesa, File01, QString());
    Scrivi(attesa, Desc03, QString());
    const QByteArray file = m_cartella->leggi(QStringLiteral("Soci.lib"));
    QCOMPARE(file.size(), 4 * Dimensione);
    QCOMPARE(file.mid(3 * Dimensione), attesa);
    // The three existing pages keep their bytes; appending does not rewrite them.
    QCOMPARE(file.left(3 * Dimensione), Registro(3));
}

void TestRegistro::saveChecksRequiredFieldsInOrder()
{
    // The register is empty, so every Save would append and an empty file shows that nothing was
    // written.
    m_cartella->scrivi(QStringLiteral("Soci.lib"), QByteArray());
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // Each round fills the field the previous warning asked for; blanks do not count as text.
    const struct
    {
        QLineEdit* campo;
        const char* messaggio;
    } ordine[] = {
        {r->txtNumero, "Attenzione: per salvare la scheda è necessario indicare il numero del Libro Soci."},
        {r->txtDenominazione,
         "Attenzione: per salvare la scheda è necessario indicare la denominazione dell'Associazione."},
        {r->txtCodFisc, "Attenzione: per salvare la scheda è necessario indicare il codice fiscale dell'Associazione."},
        {r->txtOrdine_A,
         "Attenzione: per salvare la scheda è necessario indicare il numero d'ordine nella prima riga."},
        {r->txtSocio_A, "Attenzione: per salvare la scheda è necessario indicare il nome del socio nella prima riga."},
    };
    // Optional fields are filled so each round proves that they do not count towards the required
    // ones.
    r->txtSegretario->setText(QStringLiteral("Facoltativo"));
    r->txtSocio_B->setText(QStringLiteral("Facoltativo"));
    // Each round leaves exactly one required field without text. Earlier fields hold "x" from
    // earlier rounds, so the warning names the first field in Save's order that is still blank. In
    // round 1 all five are blank and Numero is reported; in round 2 Numero holds "x" and
    // Denominazione is reported.
    for (const auto& o : ordine) {
        m_seams->clear();
        o.campo->setText(QStringLiteral("   "));
        // Focus starts on a field outside the table, so the focus check proves Save moved it to
        // the blank field.
        r->txtPresidente->setFocus();
        clicca(r->cmdSalva);
        QCOMPARE(m_seams->messageTexts(), QStringList{QString::fromUtf8(o.messaggio)});
        QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Avviso);
        QCOMPARE(r->focusWidget(), o.campo);
        // A refused Save writes nothing, so the file stays at zero bytes.
        QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")).size(), 0);
        o.campo->setText(QStringLiteral("x"));
    }
    m_seams->clear();
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Inserita});
    // With all five filled, the same Save inserts one page.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")).size(), Dimensione);
}

void TestRegistro::appendThenOverwrite()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    clicca(r->cmdNuovo);
    compilaObbligatori(r);
    // Surrounding blanks are typed so the expected page can show they are stripped before writing
    // ("Mario Rossi").
    r->txtPresidente->setText(QStringLiteral("  Mario Rossi  "));
    r->txtDataNasc_A->setText(QStringLiteral("05/03/1980"));
    r->txtCodFisc_C->setText(QStringLiteral("RSSMRA80A01H501U"));
    r->txtQuota_B->setText(QStringLiteral("12,50"));
    r->txtMotivo_D->setText(QStringLiteral("Trasferimento all'estero"));
    // Longer than the 120 bytes of the field, with a character outside Latin-1's ASCII half.
    r->txtIndirizzo_A->setText(QStringLiteral("Città ") + QString(180, u'x'));
    // Descriptions are written from the labels, even without any attached file.
    r->lblDesc02->setText(QStringLiteral("Ricevuta"));
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Inserita});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Informazione);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("4"));

    // The expected page starts as all zero bytes and only the written fields are filled, so any
    // stray byte the editor leaves in an unused area breaks the comparison.
    QByteArray attesa(Dimensione, '\0');
    Scrivi(attesa, Numero, QStringLiteral("12"));
    Scrivi(attesa, Denominazione, QStringLiteral("Circolo Culturale"));
    Scrivi(attesa, CodFisc, QStringLiteral("80012345678"));
    Scrivi(attesa, Presidente, QStringLiteral("Mario Rossi"));
    Scrivi(attesa, Segretario, QStringLiteral("Anna Neri")); // kept from page 3 by New
    Scrivi(attesa, Riga(0, Ordine), QStringLiteral("1"));
    Scrivi(attesa, Riga(0, Socio), QStringLiteral("Bianchi Anna"));
    Scrivi(attesa, Riga(0, DataNasc), QStringLiteral("05/03/1980"));
    // The full 186-character text (6 + 180) goes into the expected page. The check on the length
    // byte below is what pins the stored length to 120.
    Scrivi(attesa, Riga(0, Indirizzo), QStringLiteral("Città ") + QString(180, u'x'));
    Scrivi(attesa, Riga(1, Quota), QStringLiteral("12,50"));
    Scrivi(attesa, Riga(2, CodFiscRiga), QStringLiteral("RSSMRA80A01H501U"));
    Scrivi(attesa, Riga(3, Motivo), QStringLiteral("Trasferimento all'estero"));
    Scrivi(attesa, Desc02, QStringLiteral("Ricevuta"));
    QByteArray file = m_cartella->leggi(QStringLiteral("Soci.lib"));
    QCOMPARE(file.size(), 4 * Dimensione);
    QCOMPARE(file.left(3 * Dimensione), Registro(3));
    QCOMPARE(file.mid(3 * Dimensione), attesa);
    // The first byte of a text field holds its stored length: 186 characters are cut to 120. The
    // text starts on the next byte, so in "Città" 'C' is at +1 and 'à' at +5.
    QCOMPARE(quint8(file.at(3 * Dimensione + Riga(0, Indirizzo).offset)), 120);
    QCOMPARE(file.at(3 * Dimensione + Riga(0, Indirizzo).offset + 5), char(0xE0)); // "à" in Windows-1252

    // A second Save overwrites the same page and nothing else.
    m_seams->clear();
    // The page now has number 4, so this Save overwrites it instead of appending a fifth page.
    r->txtSocio_D->setText(QStringLiteral("Verdi Luca"));
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("4"));
    Scrivi(attesa, Riga(3, Socio), QStringLiteral("Verdi Luca"));
    file = m_cartella->leggi(QStringLiteral("Soci.lib"));
    QCOMPARE(file.size(), 4 * Dimensione);
    QCOMPARE(file.left(3 * Dimensione), Registro(3));
    QCOMPARE(file.mid(3 * Dimensione), attesa);

    // Overwriting page 2 of 4 changes its bytes only.
    m_seams->clear();
    // First then Next reaches page 2 of the four.
    clicca(r->cmdPrimo);
    clicca(r->cmdAvanti);
    r->txtTelefono_B->setText(QStringLiteral("06 1234567"));
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    QByteArray seconda = Pagina(2);
    Scrivi(seconda, Riga(1, Telefono), QStringLiteral("06 1234567"));
    const QByteArray dopo = m_cartella->leggi(QStringLiteral("Soci.lib"));
    // Only the second page's bytes change. The first page and pages 3 and 4 are taken from the
    // file as it was before this Save.
    QCOMPARE(dopo, file.left(Dimensione) + seconda + file.mid(2 * Dimensione));
}

void TestRegistro::anotherWorkstationSavedThePage_data()
{
    // Whether the scripted answer to the overwrite question is Yes (true) or No (false).
    QTest::addColumn<bool>("sovrascrivi");
    QTest::newRow("No keeps the other workstation's page") << false;
    QTest::newRow("Yes overwrites it") << true;
}

void TestRegistro::anotherWorkstationSavedThePage()
{
    QFETCH(bool, sovrascrivi);
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    clicca(r->cmdPrimo);
    clicca(r->cmdAvanti);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("2"));
    // Another copy of the program saves page 2 while it is on screen here.
    QByteArray altrove = Pagina(2);
    Scrivi(altrove, Riga(2, Socio), QStringLiteral("Scritto altrove"));
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Pagina(1) + altrove + Pagina(3));
    r->txtTelefono_B->setText(QStringLiteral("06 1234567"));

    m_seams->clear();
    // The answer must be scripted before the click, since Save asks its question as a modal
    // message.
    m_seams->answer(sovrascrivi ? Messaggi::Risposta::Si : Messaggi::Risposta::No);
    clicca(r->cmdSalva);

    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Domanda);
    // Whatever the answer, the edited text and the page number stay on screen.
    QCOMPARE(r->txtTelefono_B->text(), QStringLiteral("06 1234567"));
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("2"));
    if (!sovrascrivi) {
        QCOMPARE(m_seams->messageTexts(), QStringList{ModificataAltrove});
        // With No, the file keeps the other workstation's page 2 and only the question is shown.
        QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")), Pagina(1) + altrove + Pagina(3));
        return;
    }
    // With Yes, the question is followed by the overwrite confirmation, and the page written is
    // the one on screen, so "Scritto altrove" is lost.
    QCOMPARE(m_seams->messageTexts(), (QStringList{ModificataAltrove, Modificata}));
    QByteArray scritta = Pagina(2);
    Scrivi(scritta, Riga(1, Telefono), QStringLiteral("06 1234567"));
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")), Pagina(1) + scritta + Pagina(3));

    // The page as written here is what the next Save compares with.
    m_seams->clear();
    r->txtTelefono_C->setText(QStringLiteral("02 7654321"));
    // No question this time, because the page compared with is now the one this Save wrote.
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    Scrivi(scritta, Riga(2, Telefono), QStringLiteral("02 7654321"));
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")), Pagina(1) + scritta + Pagina(3));
}

void TestRegistro::navigation_data()
{
    // Number of whole pages in the register.
    QTest::addColumn<int>("pagine");
    // Page number forced into lblPosizione before the click; empty means a new page.
    QTest::addColumn<QString>("prima");
    // Object name of the navigation command to click.
    QTest::addColumn<QString>("comando");
    // Expected page number after the click.
    QTest::addColumn<QString>("dopo");
    // Expected single message; empty means none.
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("next on the last page") << 3 << "3"
                                           << "cmdAvanti"
                                           << "3"
                                           << "";
    QTest::newRow("previous on page 1") << 3 << "1"
                                        << "cmdIndietro"
                                        << "1"
                                        << "";
    QTest::newRow("next from 2") << 3 << "2"
                                 << "cmdAvanti"
                                 << "3"
                                 << "";
    QTest::newRow("previous from 3") << 3 << "3"
                                     << "cmdIndietro"
                                     << "2"
                                     << "";
    // From a new page, both Next and Previous go to page 1.
    QTest::newRow("next from a new page") << 3 << ""
                                          << "cmdAvanti"
                                          << "1"
                                          << "";
    QTest::newRow("previous from a new page") << 3 << ""
                                              << "cmdIndietro"
                                              << "1"
                                              << "";
    QTest::newRow("first") << 3 << "3"
                           << "cmdPrimo"
                           << "1"
                           << "";
    QTest::newRow("last") << 3 << ""
                          << "cmdUltimo"
                          << "3"
                          << "";
    // On an empty register, Next clears the number and reports the empty register. Previous, First
    // and Last keep the number and report it too.
    QTest::newRow("next, empty register") << 0 << "2"
                                          << "cmdAvanti"
                                          << "" << Vuoto;
    QTest::newRow("previous, empty register") << 0 << "2"
                                              << "cmdIndietro"
                                              << "2" << Vuoto;
    // Previous on page 1 stays put without any message, even when the register is empty.
    QTest::newRow("previous on page 1, empty register") << 0 << "1"
                                                        << "cmdIndietro"
                                                        << "1"
                                                        << "";
    QTest::newRow("first, empty register") << 0 << "2"
                                           << "cmdPrimo"
                                           << "2" << Vuoto;
    QTest::newRow("last, empty register") << 0 << ""
                                          << "cmdUltimo"
                                          << "" << Vuoto;
}

void TestRegistro::navigation()
{
    QFETCH(int, pagine);
    QFETCH(QString, prima);
    QFETCH(QString, comando);
    QFETCH(QString, dopo);
    QFETCH(QString, messaggio);
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(pagine));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // The number is set directly, without loading, so the command starts from that position
    // whatever page is loaded.
    r->lblPosizione->setText(prima);
    // Unsaved text in a row shows whether the command loaded a page, which replaces the text
    // without asking, or kept the screen.
    r->txtSocio_A->setText(QStringLiteral("non salvato"));
    r->txtTessera_C->setFocus();
    clicca(r->findChild<QWidget*>(comando));

    QCOMPARE(r->lblPosizione->text(), dopo);
    QCOMPARE(m_seams->messageTexts(), messaggio.isEmpty() ? QStringList() : QStringList{messaggio});
    if (!messaggio.isEmpty())
        QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Informazione);
    // A page counts as loaded only when there is a number afterwards and it differs from the one
    // before. Example: "next from 2" gives 2 to 3 and loads "Socio pagina 3", while "next on the
    // last page" stays at 3 and keeps "non salvato".
    const bool caricata = !dopo.isEmpty() && dopo != prima;
    QCOMPARE(r->txtSocio_A->text(), caricata ? QStringLiteral("Socio pagina ") + dopo : QStringLiteral("non salvato"));
    if (caricata)
        QCOMPARE(r->lblFile01->text(), QStringLiteral("allegato") + dopo + QStringLiteral(".pdf"));
    // Navigation never moves the focus.
    QCOMPARE(nomeFocus(), QStringLiteral("txtTessera_C"));
    // Navigation never writes to the file.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")), Registro(pagine));
}

void TestRegistro::codeAndFeeFilters_data()
{
    // Object name of the field that is typed into.
    QTest::addColumn<QString>("campo");
    // Keys typed one by one.
    QTest::addColumn<QString>("digitato");
    // Text the field holds afterwards.
    QTest::addColumn<QString>("atteso");
    // Row codes are upper-cased and keep only letters and digits: "ab. c-1" becomes "ABC1".
    QTest::newRow("row code upper case") << "txtCodFisc_B"
                                         << "rssmra80a01h501u"
                                         << "RSSMRA80A01H501U";
    QTest::newRow("row code refuses dot and blank") << "txtCodFisc_D"
                                                    << "ab. c-1"
                                                    << "ABC1";
    // The header code keeps only the digits of this input.
    QTest::newRow("header code") << "txtCodFisc"
                                 << "80 012.345"
                                 << "80012345";
    // Fees keep digits and the comma: "25.50" becomes "2550" and "1a2 #-" becomes "12".
    QTest::newRow("fee refuses the point") << "txtQuota_A"
                                           << "25.50"
                                           << "2550";
    QTest::newRow("fee keeps the comma") << "txtQuota_C"
                                         << "25,50"
                                         << "25,50";
    QTest::newRow("fee refuses letters") << "txtQuota_D"
                                         << "1a2 #-"
                                         << "12";
    QTest::newRow("plain field") << "txtTessera_B"
                                 << "T-01 b"
                                 << "T-01 b";
    // Order numbers stop at 6 characters and the register number at 12.
    QTest::newRow("order number length") << "txtOrdine_B"
                                         << "12345678"
                                         << "123456";
    QTest::newRow("register number length") << "txtNumero"
                                            << "1234567890ABCDEF"
                                            << "1234567890AB";
}

void TestRegistro::codeAndFeeFilters()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitato);
    QFETCH(QString, atteso);
    m_cartella->scrivi(QStringLiteral("Soci.lib"), QByteArray());
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    auto* e = r->findChild<QLineEdit*>(campo);
    QVERIFY(e);
    e->setFocus();
    // Typing key by key goes through the same key handling as a user, so the filters apply as they
    // do at the keyboard.
    QTest::keyClicks(e, digitato);
    QCOMPARE(e->text(), atteso);
}

void TestRegistro::dateFields()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(1));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // The 12 date fields (three per row on four rows) are read-only, at most 10 characters long
    // (dd/MM/yyyy), and can be looked up by key.
    for (int k = 0; k < 4; ++k)
        for (const QString& campo :
             {QStringLiteral("DataNasc"), QStringLiteral("DataAmm"), QStringLiteral("DataUsc")}) {
            QLineEdit* e = r->CampoRiga(k, campo);
            QVERIFY(e->isReadOnly());
            QCOMPARE(e->maxLength(), 10);
            // The calendar key is the lower-cased column name, '_' and the row letter: DataUsc on
            // row 3 gives "datausc_d".
            QCOMPARE(r->CampoCalendario(campo.toLower() + u'_' + QChar(u'a' + k)), e);
        }
    QCOMPARE(r->txtDataUsc_D->text(), QStringLiteral("31/12/2024"));
    r->txtDataUsc_D->setFocus();
    // A key opens the calendar: Annulla leaves the field, Importa writes the picked date into it.
    QVERIFY(AlDialogo<TfrmCalendario>([&] { QTest::keyClick(r->txtDataUsc_D, Qt::Key_0); },
                                      [](TfrmCalendario* c) {
                                          // The calendar shows the key of the field that opened
                                          // it, in the same form CampoCalendario takes.
                                          QCOMPARE(c->lblMemory->text(), QStringLiteral("datausc_d"));
                                          clicca(c->btnAnnulla);
                                      },
                                      Chiusura::DallAzione));
    QCOMPARE(r->txtDataUsc_D->text(), QStringLiteral("31/12/2024"));
    // A read-only date field is emptied by a single Backspace.
    QTest::keyClick(r->txtDataUsc_D, Qt::Key_Backspace);
    QVERIFY(r->txtDataUsc_D->text().isEmpty());
    // Enter in a date field does not move on: it asks the calendar for a date.
    QVERIFY(AlDialogo<TfrmCalendario>([&] { QTest::keyClick(r->txtDataUsc_D, Qt::Key_Return); },
                                      [](TfrmCalendario* c) {
                                          // 5 March 2025 is picked, and the field receives it as
                                          // "05/03/2025".
                                          c->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
                                          clicca(c->btnImportaData);
                                      },
                                      Chiusura::DallAzione));
    QCOMPARE(r->txtDataUsc_D->text(), QStringLiteral("05/03/2025"));
    QCOMPARE(nomeFocus(), QStringLiteral("txtDataUsc_D"));
}

void TestRegistro::attachmentsWriteBack()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), QByteArray());
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // The attachment name is set straight into the label, as if the page had been loaded with it.
    r->lblFile02->setText(QStringLiteral("verbale.pdf"));
    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(r->cmdFile); },
                                          [](TfrmAllegaCartella* a) {
                                              // The page's attachments are shown; a description typed and applied goes
                                              // back into the page.
                                              QCOMPARE(a->txtFile02->text(), QStringLiteral("verbale.pdf"));
                                              a->txtDesc02->setText(QStringLiteral("Verbale assemblea"));
                                              clicca(a->btnApplica);
                                          },
                                          Chiusura::DallAzione));
    // Only the applied description changes; the file names already on the page come back
    // unchanged.
    QCOMPARE(r->lblDesc02->text(), QStringLiteral("Verbale assemblea"));
    QCOMPARE(r->lblFile02->text(), QStringLiteral("verbale.pdf"));
    QVERIFY(r->lblFile01->text().isEmpty());
}

void TestRegistro::attachmentNameThePageCanHold()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(1));
    QTemporaryDir altrove;
    // The chosen file lies outside the program folder and its name holds characters the stored
    // page may not be able to hold.
    QFile scelto(altrove.filePath(QStringLiteral("Łódź.pdf")));
    // The file needs content, so the copy in the attachments folder can be compared byte for byte.
    QVERIFY(scelto.open(QIODevice::WriteOnly) && scelto.write("verbale") == 7);
    scelto.close();
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // First loads page 1, so the later Save overwrites it and the file stays one page long.
    clicca(r->cmdPrimo);
    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(r->cmdFile); },
                                          [&](TfrmAllegaCartella* a) {
                                              // The file name is scripted before Sfoglia, so the
                                              // file dialog returns it without user input.
                                              m_seams->answerFile(scelto.fileName());
                                              clicca(a->btnSfoglia01);
                                              clicca(a->btnApplica);
                                          },
                                          Chiusura::DallAzione));
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Informazione);
    // 'Ł' and 'ź' become '_' while 'ó' is kept, and the message ends with the name the copy
    // actually got.
    QVERIFY(m_seams->messages().first().testo.endsWith(QStringLiteral("_ód_.pdf")));
    QCOMPARE(m_cartella->leggi(QStringLiteral("Documenti_Allegati/_ód_.pdf")), QByteArray("verbale"));
    clicca(r->cmdSalva);
    QByteArray attesa = Pagina(1);
    Scrivi(attesa, File01, QStringLiteral("_ód_.pdf"));
    // The page stores the renamed name, the same one used for the copy.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")), attesa);
}

void TestRegistro::stripedBackgrounds()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), QByteArray());
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // Returns the lower-cased text after "background-color:" (17 characters) up to the next ';',
    // trimmed, or an empty string when the style sheet sets no background.
    auto sfondo = [](const QLineEdit* e) {
        const QString foglio = e->styleSheet().toLower();
        const int i = foglio.indexOf(QStringLiteral("background-color:"));
        return i < 0 ? QString() : foglio.mid(i + 17).section(u';', 0, 0).trimmed();
    };
    // Rows B and D are linen at once, rows A and C keep the normal look until first left.
    for (QLineEdit* e : {r->txtOrdine_B, r->txtAnnotazioni_B, r->txtQuota_D, r->txtDataNasc_D})
        QCOMPARE(sfondo(e), QStringLiteral("#faf0e6"));
    for (QLineEdit* e : {r->txtSocio_A, r->txtMotivo_C, r->txtTelefono_C})
        QCOMPARE(sfondo(e), QString());
    r->txtSocio_A->setFocus();
    QCOMPARE(sfondo(r->txtSocio_A), QStringLiteral("#ffff00"));
    r->txtSocio_B->setFocus();
    // Leaving a row A field paints it white, and the focus moves its yellow to the new field.
    QCOMPARE(sfondo(r->txtSocio_A), QStringLiteral("#ffffff"));
    QCOMPARE(sfondo(r->txtSocio_B), QStringLiteral("#ffff00"));
    // A row C field keeps no background until it has had and lost the focus.
    QCOMPARE(sfondo(r->txtMotivo_C), QString());
    r->txtNumero->setFocus();
    // Leaving a row B field returns it to linen, not white.
    QCOMPARE(sfondo(r->txtSocio_B), QStringLiteral("#faf0e6"));
    // The rows keep their text colours through the recolouring.
    QVERIFY(r->txtSocio_A->styleSheet().toLower().contains(QStringLiteral("color: #a52a2a")));
    QVERIFY(r->txtSocio_B->styleSheet().toLower().contains(QStringLiteral("color: #006400")));
    QVERIFY(r->txtMotivo_C->styleSheet().toLower().contains(QStringLiteral("color: #a52a2a")));
    // The header uses its rectangles, only one visible at a time.
    auto* effNumero = r->findChild<QFrame*>(QStringLiteral("effNumero"));
    auto* effSegretario = r->findChild<QFrame*>(QStringLiteral("effSegretario"));
    QVERIFY(effNumero && effSegretario);
    QVERIFY(effNumero->isVisible());
    QVERIFY(!effSegretario->isVisible());
    // The highlight frame is the field's rectangle grown by 4 pixels on each side.
    QCOMPARE(effNumero->geometry(), r->txtNumero->geometry().adjusted(-4, -4, 4, 4));
    r->txtSegretario->setFocus();
    QVERIFY(!effNumero->isVisible());
    QVERIFY(effSegretario->isVisible());
}

void TestRegistro::enterChainAndTabOrder()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), QByteArray());
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // The 13 columns of a row in Tab order, repeated for rows A to D after the five header fields.
    const QStringList campiRiga = {"Ordine",  "Socio",   "LuogoNasc", "DataNasc", "CodFisc", "Indirizzo",  "Telefono",
                                   "Tessera", "DataAmm", "Quota",     "DataUsc",  "Motivo",  "Annotazioni"};
    QStringList ordine = {"txtNumero", "txtDenominazione", "txtCodFisc", "txtPresidente", "txtSegretario"};
    for (const QChar riga : {u'A', u'B', u'C', u'D'})
        for (const QString& c : campiRiga)
            ordine << QStringLiteral("txt") + c + u'_' + riga;
    // 5 header fields and 4 × 13 row fields make 57. After 57 Tabs the focus wraps to txtNumero,
    // so the list holds 58 names.
    ordine << QStringLiteral("txtNumero");

    r->txtNumero->setFocus();
    QStringList tab = {nomeFocus()};
    for (int i = 0; i < 57; ++i) {
        QTest::keyClick(r->focusWidget(), Qt::Key_Tab);
        tab << nomeFocus();
    }
    QCOMPARE(tab, ordine);

    // Enter: the same way, except that it stops at the date fields.
    const QList<QPair<QString, QString>> invio = {
        {"txtSegretario", "txtOrdine_A"},    {"txtLuogoNasc_A", "txtDataNasc_A"}, {"txtDataNasc_A", "txtDataNasc_A"},
        {"txtCodFisc_B", "txtIndirizzo_B"},  {"txtTessera_B", "txtDataAmm_B"},    {"txtQuota_C", "txtDataUsc_C"},
        {"txtMotivo_C", "txtAnnotazioni_C"}, {"txtAnnotazioni_A", "txtOrdine_B"}, {"txtAnnotazioni_C", "txtOrdine_D"},
        {"txtAnnotazioni_D", "txtNumero"},   {"txtNumero", "txtDenominazione"},
    };
    for (const auto& [da, a] : invio) {
        auto* e = r->findChild<QLineEdit*>(da);
        // Text is typed first to prove Enter moves on without changing or clearing it.
        e->setText(QStringLiteral("testo"));
        e->setFocus();
        // In a date field Enter opens the calendar: cancel it.
        if (da.startsWith(QStringLiteral("txtData")))
            QVERIFY(AlDialogo<TfrmCalendario>([&] { QTest::keyClick(e, Qt::Key_Return); }, [](TfrmCalendario*) {},
                                              Chiusura::Rifiuta));
        else
            QTest::keyClick(e, Qt::Key_Return);
        QVERIFY2(nomeFocus() == a, qPrintable(da + QStringLiteral(" -> ") + nomeFocus()));
        QCOMPARE(e->text(), QStringLiteral("testo"));
    }
}

void TestRegistro::informationLine()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), QByteArray());
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // The test screen is smaller than the page: scroll the control into sight first.
    auto* scorrimento = r->findChild<QScrollArea*>();
    auto sopra = [scorrimento](QWidget* w) {
        // Only controls inside the scroll area's content are scrolled to; the others are hovered
        // where they are.
        if (scorrimento->widget()->isAncestorOf(w))
            scorrimento->ensureWidgetVisible(w);
        passaSopra(w);
    };
    // Each pair is a control and the text the information line must show while the pointer is over
    // it. Labels and row shapes clear the line. Save is hovered before each clearing case, so an
    // empty line proves clearing and not a leftover.
    const QList<QPair<QWidget*, QString>> casi = {
        {r->cmdNuovo, "Prepara la schermata per l'inserimento di una nuova scheda."},
        {r->cmdDuplica, "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {r->cmdSalva, "Salva la scheda corrente in archivio."},
        {r->cmdTrova, "Trova una scheda in archivio."},
        {r->cmdFile, "Allega file alla scheda corrente."},
        {r->cmdAnteprima, "Visualizza l'anteprima di stampa della scheda corrente."},
        {r->cmdStampa, "Stampa la scheda corrente."},
        {r->cmdPrimo, "Visualizza la prima scheda in archivio."},
        {r->cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {r->cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {r->cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {r->cmdGuida, "Visualizza la pagina della guida sensibile al contesto."},
        {r->cmdEsci, "Esci da questa schermata di lavoro."},
        {r->btnCodFisc, "Controlla il codice fiscale."},
        {r->impSocio_C, "Importa i dati dall'archivio anagrafico dei soci."},
        {r->txtDataAmm_B, Convenzioni::TestoCalendario},
        {r->lblNome, ""},
        {r->cmdSalva, "Salva la scheda corrente in archivio."},
        {r->findChild<QLabel*>(QStringLiteral("lblColonnaTessera_D")), ""},
        {r->cmdSalva, "Salva la scheda corrente in archivio."},
        {r->panRegistro->findChild<QWidget*>(QStringLiteral("shpRiga_B")), ""},
    };
    for (const auto& [controllo, testo] : casi) {
        QVERIFY(controllo);
        sopra(controllo);
        // The information line follows the last control hovered, in list order.
        QCOMPARE(r->panInfo->text(), testo);
    }
}

void TestRegistro::registerVanishedBetweenOperations()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    // The file goes away after the page is loaded, so Save finds page 3 missing.
    QVERIFY(QFile::remove(m_cartella->file(QStringLiteral("Soci.lib"))));
    r->txtSocio_B->setText(QStringLiteral("Modifica in corso"));
    // Page 3 no longer exists: nothing is written, no empty register is made, the page stays on screen.
    clicca(r->cmdSalva);
    // A single plain message whose text says the register is no longer found.
    QCOMPARE(m_seams->messageTexts().size(), 1);
    QVERIFY(m_seams->messageTexts().first().contains(QStringLiteral("non si trova più")));
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(r->txtSocio_B->text(), QStringLiteral("Modifica in corso"));
    QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Socio pagina 3"));
    // The failed Save neither writes the page nor creates an empty register.
    QVERIFY(!QFileInfo::exists(m_cartella->file(QStringLiteral("Soci.lib"))));

    // Made again, empty: Next says so and turns the page into a new one, which Save appends.
    m_cartella->scrivi(QStringLiteral("Soci.lib"), QByteArray());
    m_seams->clear();
    // Next on the recreated empty register reports it and drops the page number, but keeps every
    // field on screen, including row A loaded from the old page 3.
    clicca(r->cmdAvanti);
    QCOMPARE(m_seams->messageTexts(), QStringList{Vuoto});
    QVERIFY(r->lblPosizione->text().isEmpty());
    QCOMPARE(r->txtSocio_B->text(), QStringLiteral("Modifica in corso"));
    m_seams->clear();
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Inserita});
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("1"));
    const QByteArray file = m_cartella->leggi(QStringLiteral("Soci.lib"));
    QCOMPARE(file.size(), Dimensione);
    // The appended page 1 holds both the old row A and the row B typed after the file vanished.
    QCOMPARE(Leggi(file, Riga(1, Socio)), QByteArray("Modifica in corso"));
    QCOMPARE(Leggi(file, Riga(0, Socio)), QByteArray("Socio pagina 3"));
}

void TestRegistro::folderWhereTheRegisterMustBe()
{
    m_cartella->scrivi(QStringLiteral("Altro.lib"), Registro(2));
    // Another register is shown first, so the header fields have values to carry over.
    TfrmRegistro* r = apri(QStringLiteral("Altro.lib"));
    QVERIFY(r);
    // A directory now takes the register's name, so the path exists but cannot be read or written
    // as a file.
    QVERIFY(QDir(m_cartella->percorso()).mkdir(QStringLiteral("Soci.lib")));
    // Showing fails quietly: empty rows, no page number, no message.
    r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    QVERIFY(m_seams->messages().isEmpty());
    QVERIFY(r->lblPosizione->text().isEmpty());
    QVERIFY(r->txtSocio_A->text().isEmpty());
    QCOMPARE(r->txtDenominazione->text(), QStringLiteral("ASD Prova 2"));

    r->txtOrdine_A->setText(QStringLiteral("1"));
    r->txtSocio_A->setText(QStringLiteral("Da non perdere"));
    clicca(r->cmdSalva);
    // Save reports the access problem as a plain message and keeps what was typed.
    QCOMPARE(m_seams->messageTexts(), QStringList{Accesso});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Da non perdere"));
    QVERIFY(r->lblPosizione->text().isEmpty());

    // Each navigation command reports the same access text, but as an error, and leaves the screen
    // as it was.
    for (ImmagineCliccabile* comando : {r->cmdPrimo, r->cmdIndietro, r->cmdAvanti, r->cmdUltimo}) {
        m_seams->clear();
        clicca(comando);
        QCOMPARE(m_seams->messageTexts(), QStringList{Accesso});
        QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Errore);
        QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Da non perdere"));
        QVERIFY(r->lblPosizione->text().isEmpty());
    }
    // The editor never removes or replaces the directory.
    QVERIFY(QFileInfo(m_cartella->file(QStringLiteral("Soci.lib"))).isDir());
}

void TestRegistro::interfaceForOtherWindows()
{
    m_cartella->scrivi(QStringLiteral("Soci.lib"), Registro(3));
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);

    // The page search hands over a page it read; Save then overwrites that page.
    r->CaricaPagina(Pagina(2), 2);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Socio pagina 2"));
    QCOMPARE(r->lblDesc03->text(), QStringLiteral("Verbale 2"));

    // The import writes one row through its key; printing reads the page on screen.
    QCOMPARE(TfrmRegistro::RigaDaChiave(QStringLiteral(" socio_d ")), 3);
    QCOMPARE(TfrmRegistro::RigaDaChiave(QStringLiteral("socio_e")), -1);
    // A key that names no date field gives null.
    QCOMPARE(r->CampoCalendario(QStringLiteral("datasca")), nullptr);
    r->CampoRiga(TfrmRegistro::RigaDaChiave(QStringLiteral("socio_d")), QStringLiteral("Socio"))
        ->setText(QStringLiteral("Importato Ugo  "));
    QCOMPARE(r->txtSocio_D->text(), QStringLiteral("Importato Ugo  "));
    const TPaginaRegistro letta = r->PaginaVisualizzata();
    // PaginaVisualizzata returns the page on screen with trailing blanks removed: "Importato Ugo
    // " becomes "Importato Ugo".
    QCOMPARE(letta.Righe[3].Socio, QStringLiteral("Importato Ugo"));
    QCOMPARE(letta.Righe[0].Socio, QStringLiteral("Socio pagina 2"));
    QCOMPARE(letta.File01, QStringLiteral("allegato2.pdf"));

    // The number from CaricaPagina is 2, so Save overwrites page 2, storing the trimmed name.
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    QByteArray attesa = Pagina(2);
    Scrivi(attesa, Riga(3, Socio), QStringLiteral("Importato Ugo"));
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")), Pagina(1) + attesa + Pagina(3));

    // Closing loses unsaved entries without a question.
    m_seams->clear();
    r->txtSocio_C->setText(QStringLiteral("Mai salvato"));
    // Closing brings back the start window and asks nothing, so the unsaved row is lost and the
    // file stays as last saved.
    r->close();
    QVERIFY(Finestre::Avvio()->isVisible());
    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.lib")), Pagina(1) + attesa + Pagina(3));
}

void TestRegistro::taxCodeCheck_data()
{
    // Code in the header field when the check button is clicked.
    QTest::addColumn<QString>("codice");
    // Class name of the check window expected to open.
    QTest::addColumn<QString>("finestra");
    // Text that window shows in its field.
    QTest::addColumn<QString>("campo");
    // An all-digit code opens the partita IVA check. A code with letters, or an empty one, opens
    // the codice fiscale check.
    QTest::newRow("all digits") << "80012345678"
                                << "TfrmPartitaIva"
                                << "80012345678";
    QTest::newRow("letters and digits") << "RSSMRA80A01H501U"
                                        << "TfrmCodFisc"
                                        << "RSSMRA80A01H501U";
    QTest::newRow("empty") << ""
                           << "TfrmCodFisc"
                           << "";
}

void TestRegistro::taxCodeCheck()
{
    QFETCH(QString, codice);
    QFETCH(QString, finestra);
    QFETCH(QString, campo);
    m_cartella->scrivi(QStringLiteral("Soci.lib"), QByteArray());
    TfrmRegistro* r = apri(QStringLiteral("Soci.lib"));
    QVERIFY(r);
    r->txtCodFisc->setText(codice);
    QString aperta, testo;
    QVERIFY(AlDialogo<FinestraControllo>([&] { clicca(r->btnCodFisc); },
                                         [&](FinestraControllo* f) {
                                             // Both windows are handled through their
                                             // FinestraControllo base, so the meta-object class
                                             // name is what tells them apart.
                                             aperta = QString::fromLatin1(f->metaObject()->className());
                                             testo = f->Campo()->text();
                                         },
                                         Chiusura::Chiudi));
    QCOMPARE(aperta, finestra);
    QCOMPARE(testo, campo);
    // The check only reports.
    QCOMPARE(r->txtCodFisc->text(), codice);
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in order.
// Because the Q_OBJECT class is declared in this .cpp file, the generated moc file is included at
// its end.
QTEST_MAIN(TestRegistro)
#include "test_registro.moc"
