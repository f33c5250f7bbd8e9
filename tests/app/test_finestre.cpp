// The first windows a user meets: password, change password, start window, help, information, splash; and how
// dialogs find the editor controls they write into.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "app/Info.h"
#include "app/Password.h"
#include "app/Splash.h"
#include "archive/Anagrafica.h"
#include "register/Registro.h"
#include "storage/ArchivioPassword.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {
const QString PasswordErrata = QStringLiteral("Attenzione: password errata.");

} // namespace

class TestFinestre : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowSetInOrder();
    void loginAcceptsPassword_data();
    void loginAcceptsPassword();
    void loginRefuses_data();
    void loginRefuses();
    void okFollowsTypedText();
    void changePasswordPaths();
    void changePasswordReportsWriteFailure();
    void startWindowOpensHelpInfoSplashAndSite();
    void helpWindowLinks();
    void dateFieldByKey_data();
    void dateFieldByKey();
    void attachmentLabelsByKey_data();
    void attachmentLabelsByKey();
    void noEditorFieldsWithoutWindowSet();

private:
    // Writes the password store into the temporary folder under the name unins000.dll.
    void scriviArchivio(const QByteArray& contenuto) { m_cartella->scrivi(QStringLiteral("unins000.dll"), contenuto); }
    void accedi(const QString& testo);

    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestFinestre::init()
{
    // The store is written before Crea(), so the first login reads it. The password window must be
    // exposed before any focus check.
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    scriviArchivio(ContenutoArchivioPassword(QStringLiteral("PERGOLATIMBROX")));
    Finestre::Crea();
    Finestre::Password()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Finestre::Password()));
}

void TestFinestre::cleanup()
{
    // Teardown runs in reverse order of init().
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

void TestFinestre::accedi(const QString& testo)
{
    TfrmPassword* p = Finestre::Password();
    // The text is appended to what the field already holds, then Return submits it.
    QTest::keyClicks(p->txtPassword, testo);
    QTest::keyClick(p->txtPassword, Qt::Key_Return);
}

void TestFinestre::windowSetInOrder()
{
    // The fixed creation order of the whole set; every window the program creates keeps its place in it.
    const QStringList tabella = {"TfrmPassword",      "TfrmAvvio",        "TfrmCambiaPassword", "TfrmGuida",
                                 "TfrmInfo",          "TfrmSplash",       "TfrmAnagrafica",     "TfrmZoom",
                                 "TfrmWebCam",        "TfrmCalendario",   "TfrmAllegaCartella", "TfrmCodFisc",
                                 "TfrmPartitaIva",    "TfrmIban",         "TfrmAnteprimaAna",   "TfrmStampaAna",
                                 "TfrmScadute",       "TfrmSospesi",      "TfrmExpAnagrafica",  "TfrmTrovaAnagrafica",
                                 "TfrmMenuRegistro",  "TfrmCreaRegistro", "TfrmApriRegistro",   "TfrmFrontespizioReg",
                                 "TfrmRegistro",      "TfrmImportaSoci",  "TfrmTrovaRegistro",  "TfrmAnteprimaRegistro",
                                 "TfrmStampaRegistro"};
    // Filtering the fixed table by Classi() keeps the table's order. If the set created Avvio
    // before Password, attese would read Password, Avvio and differ from create. A class absent
    // from the table would be missing from attese and fail the same way.
    const QStringList create = Finestre::Classi();
    QStringList attese;
    for (const QString& classe : tabella)
        if (create.contains(classe))
            attese << classe;
    QCOMPARE(create, attese);
    QCOMPARE(create.first(), QStringLiteral("TfrmPassword"));
    QVERIFY(create.size() >= 6);

    QVERIFY(Finestre::Password()->isVisible());
    QVERIFY(!Finestre::Avvio()->isVisible());
    // Both titles begin with a blank.
    QCOMPARE(Finestre::Password()->windowTitle(), QStringLiteral(" Quirvane - Autenticazione"));
    QCOMPARE(Finestre::Avvio()->windowTitle(), QStringLiteral(" Quirvane"));
    QCOMPARE(QApplication::focusWidget(), Finestre::Password()->txtPassword);
}

void TestFinestre::loginAcceptsPassword_data()
{
    QTest::addColumn<QString>("digitata");
    // The stored password is accepted in lower case, in upper case, and in mixed case with blanks
    // around it.
    QTest::newRow("lower case") << QStringLiteral("pergolatimbrox");
    QTest::newRow("upper case") << QStringLiteral("PERGOLATIMBROX");
    QTest::newRow("blanks around") << QStringLiteral("  PergolaTimbrox  ");
}

void TestFinestre::loginAcceptsPassword()
{
    QFETCH(QString, digitata);
    accedi(digitata);
    QVERIFY(m_seams->messages().isEmpty());
    QVERIFY(Finestre::Avvio()->isVisible());
    QVERIFY(!Finestre::Password()->isVisible());
}

void TestFinestre::loginRefuses_data()
{
    QTest::addColumn<QByteArray>("archivio");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<bool>("campoSvuotato");
    // Four refusals. An empty QByteArray marks the row that deletes the store instead of writing
    // an empty one. Only the non-hexadecimal value gives the read-error text and keeps the typed
    // password in the field.
    QTest::newRow("wrong password") << ContenutoArchivioPassword(QStringLiteral("ALTRA")) << PasswordErrata << true;
    QTest::newRow("missing store") << QByteArray() << PasswordErrata << true;
    QTest::newRow("no section") << QByteArray("[Altro]\r\nValore=00\r\n") << PasswordErrata << true;
    QTest::newRow("not hexadecimal")
        << QByteArray("[Accesso]\r\nValore=5Z\r\n")
        << QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della password. "
                          "Si consiglia di reinstallare il software.")
        << false;
}

void TestFinestre::loginRefuses()
{
    QFETCH(QByteArray, archivio);
    QFETCH(QString, messaggio);
    QFETCH(bool, campoSvuotato);
    if (archivio.isEmpty())
        QFile::remove(m_cartella->file(QStringLiteral("unins000.dll")));
    else
        scriviArchivio(archivio);
    accedi(QStringLiteral("pergolatimbrox"));
    QCOMPARE(m_seams->messageTexts(), QStringList{messaggio});
    // The refusal is a Semplice message, and focus returns to the password field.
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Semplice);
    QVERIFY(Finestre::Password()->isVisible());
    QVERIFY(!Finestre::Avvio()->isVisible());
    QCOMPARE(Finestre::Password()->txtPassword->text().isEmpty(), campoSvuotato);
    QCOMPARE(QApplication::focusWidget(), Finestre::Password()->txtPassword);
}

void TestFinestre::okFollowsTypedText()
{
    TfrmPassword* p = Finestre::Password();
    QVERIFY(!p->cmdOK->isEnabled());
    // Blanks alone keep OK disabled, and Enter on them shows no message at all.
    QTest::keyClicks(p->txtPassword, QStringLiteral("   "));
    QVERIFY(!p->cmdOK->isEnabled());
    // Enter with a blank text does nothing at all.
    QTest::keyClick(p->txtPassword, Qt::Key_Return);
    QVERIFY(m_seams->messages().isEmpty());
    QTest::keyClicks(p->txtPassword, QStringLiteral("x"));
    QVERIFY(p->cmdOK->isEnabled());
    // Backspace leaves only the three blanks, so OK is disabled again.
    QTest::keyClick(p->txtPassword, Qt::Key_Backspace);
    QVERIFY(!p->cmdOK->isEnabled());
}

void TestFinestre::changePasswordPaths()
{
    TfrmPassword* p = Finestre::Password();
    TfrmCambiaPassword* c = Finestre::CambiaPassword();
    // Opening change-password hides the password window and puts focus on the old-password field.
    clicca(p->btnCambiaPassword);
    QVERIFY(c->isVisible());
    QVERIFY(!p->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(c));
    QCOMPARE(QApplication::focusWidget(), c->txtPasswordOld);

    // Each attempt clears all three fields first. Return in the old field moves focus to the new
    // one, and OK stays disabled until the confirmation holds text.
    auto compila = [c](const QString& vecchia, const QString& nuova, const QString& conferma) {
        for (QLineEdit* e : {c->txtPasswordOld, c->txtPasswordNew, c->txtConferma})
            e->clear();
        QTest::keyClicks(c->txtPasswordOld, vecchia);
        QTest::keyClick(c->txtPasswordOld, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), c->txtPasswordNew);
        QTest::keyClicks(c->txtPasswordNew, nuova);
        QVERIFY(!c->cmdOK->isEnabled());
        QTest::keyClick(c->txtPasswordNew, Qt::Key_Return);
        QTest::keyClicks(c->txtConferma, conferma);
        QVERIFY(c->cmdOK->isEnabled());
        clicca(c->cmdOK);
    };

    // A wrong old password clears only the old field and puts focus back there.
    compila(QStringLiteral("sbagliata"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QCOMPARE(m_seams->messageTexts().last(), QStringLiteral("Attenzione: vecchia password errata."));
    QVERIFY(c->txtPasswordOld->text().isEmpty());
    QVERIFY(!c->txtPasswordNew->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), c->txtPasswordOld);

    // The same letters in another case are not a confirmation.
    compila(QStringLiteral("pergolatimbrox"), QStringLiteral("segreta"), QStringLiteral("SEGRETA"));
    QCOMPARE(m_seams->messageTexts().last(),
             QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
                            "reinserire entrambi i valori."));
    QVERIFY(c->txtPasswordNew->text().isEmpty());
    QVERIFY(c->txtConferma->text().isEmpty());
    QVERIFY(!c->txtPasswordOld->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), c->txtPasswordNew);

    // A leading blank on the old password and a trailing blank on the confirmation are accepted.
    // The inner blank is kept, and the store is written as for the upper-case "SEGRETA 2".
    compila(QStringLiteral(" PergolaTimbrox"), QStringLiteral("Segreta 2"), QStringLiteral("Segreta 2 "));
    QCOMPARE(m_seams->messageTexts().last(), QStringLiteral("Modifica della password completata con successo."));
    QVERIFY(!c->isVisible());
    QVERIFY(p->isVisible());
    QVERIFY(p->txtPassword->text().isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(p));
    QCOMPARE(QApplication::focusWidget(), p->txtPassword);
    QCOMPARE(m_cartella->leggi(QStringLiteral("unins000.dll")), ContenutoArchivioPassword(QStringLiteral("SEGRETA 2")));

    // The old password is now refused and the new one is accepted in lower case.
    accedi(QStringLiteral("pergolatimbrox"));
    QCOMPARE(m_seams->messageTexts().last(), PasswordErrata);
    accedi(QStringLiteral("segreta 2"));
    QVERIFY(Finestre::Avvio()->isVisible());
}

void TestFinestre::changePasswordReportsWriteFailure()
{
    TfrmCambiaPassword* c = Finestre::CambiaPassword();
    clicca(Finestre::Password()->btnCambiaPassword);
    const QByteArray prima = m_cartella->leggi(QStringLiteral("unins000.dll"));
    QTest::keyClicks(c->txtPasswordOld, QStringLiteral("pergolatimbrox"));
    QTest::keyClicks(c->txtPasswordNew, QStringLiteral("nuovissima"));
    QTest::keyClicks(c->txtConferma, QStringLiteral("nuovissima"));

    // A file-size limit makes the write fail for real, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit vecchio{};
    getrlimit(RLIMIT_FSIZE, &vecchio);
    rlimit limite = vecchio;
    // An 8-byte file-size limit makes the store's write fail whoever runs the test. SIGXFSZ, which
    // would otherwise end the process, is ignored; the signal setting is not restored afterwards.
    limite.rlim_cur = 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    clicca(c->cmdOK);
    // The old limit is restored right after the click, so the test's later reads and output are
    // not capped.
    setrlimit(RLIMIT_FSIZE, &vecchio);

    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                                        "password. Si consiglia di reinstallare il software.")});
    QVERIFY(c->isVisible());
    QCOMPARE(c->txtPasswordNew->text(), QStringLiteral("nuovissima"));
    // The failed write leaves the store byte-identical, and the window stays open with the new
    // password typed.
    QCOMPARE(m_cartella->leggi(QStringLiteral("unins000.dll")), prima);
}

void TestFinestre::startWindowOpensHelpInfoSplashAndSite()
{
    accedi(QStringLiteral("pergolatimbrox"));
    TfrmAvvio* a = Finestre::Avvio();
    // Every clickable image on the start window except icoNome and imgSottotitolo must show the
    // pointing-hand cursor.
    for (QWidget* w : a->findChildren<ImmagineCliccabile*>())
        if (w->objectName() != QStringLiteral("icoNome") && w->objectName() != QStringLiteral("imgSottotitolo"))
            QVERIFY2(w->cursor().shape() == Qt::PointingHandCursor, qPrintable(w->objectName()));

    QPointer<TfrmGuida> primaGuida;
    QVERIFY(AlDialogo<TfrmGuida>(
        [&] { clicca(a->imgGuida); },
        [&](TfrmGuida* g) {
            primaGuida = g;
            QCOMPARE(g->lblTitolo->text(), QStringLiteral("Uno sguardo a Quirvane."));
            // The guide text must split into 31 paragraphs on blank lines.
            const QStringList paragrafi = g->txtGuida->toPlainText().split(QStringLiteral("\n\n"));
            QCOMPARE(paragrafi.size(), 31);
            QVERIFY(paragrafi.first().startsWith(QStringLiteral("Quirvane è un software rivolto")));
            QVERIFY(g->txtGuida->isReadOnly());
        },
        Chiusura::Chiudi));
    // The guide window is deleted once closed, which the QPointer going null shows.
    QVERIFY(primaGuida.isNull()); // destroyed when closed
    QVERIFY(a->isVisible());

    QVERIFY(AlDialogo<TfrmInfo>([&] { clicca(a->imgInfo); }, [](TfrmInfo* i) { clicca(i->lnkWeb); }, Chiusura::Chiudi));
    QVERIFY(AlDialogo<TfrmSplash>([&] { clicca(a->imgCopyright); }, [](TfrmSplash* s) { clicca(s->imgWeb); },
                                  Chiusura::Chiudi));
    clicca(a->imgSito);
    // Three openings in click order: a mail link with subject and body from Info's link, then the
    // site from the splash and from the start window. Each is wrapped in double quotes.
    QCOMPARE(
        m_seams->opened(),
        QStringList({QStringLiteral("\"mailto:info@quirvane.it?subject=Software Quirvane&body=Salve, desidererei "
                                    "avere le seguenti informazioni sul software in oggetto:\""),
                     QStringLiteral("\"https://www.quirvane.it\""), QStringLiteral("\"https://www.quirvane.it\"")}));
}

void TestFinestre::helpWindowLinks()
{
    // The program's own files in a folder with blanks in its path: the quotes keep it whole.
    QTemporaryDir base;
    // A program folder with a blank in its path. The quotes around the opened path keep it whole.
    const QString cartella = base.path() + QStringLiteral("/Programmi Associazione");
    QDir().mkpath(cartella);
    ImpostaCartellaFileProgramma(cartella);
    TfrmGuida guida(Finestre::Avvio());
    QSignalSpy nessuno(&guida, &QDialog::finished);
    QTest::mousePress(guida.lnkWeb, Qt::LeftButton);
    // While pressed, the link is orange; after release it is dark blue.
    QCOMPARE(guida.lnkWeb->palette().color(QPalette::WindowText), QColor(0xFF, 0xA5, 0x00));
    QTest::mouseRelease(guida.lnkWeb, Qt::LeftButton);
    QCOMPARE(guida.lnkWeb->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x8B));
    clicca(guida.imgPDF);
    // The folder is reset before the checks, because a failing QCOMPARE returns at once and would
    // leave the folder set for later tests.
    ImpostaCartellaFileProgramma(QString());
    // Two openings in all, each the quoted Guida.pdf inside that folder. No finished() signal
    // means the help window stays open.
    QCOMPARE(m_seams->opened(), QStringList(2, QLatin1Char('"') + cartella + QStringLiteral("/Guida.pdf\"")));
    QCOMPARE(nessuno.count(), 0);
}

namespace {
// The editor instance a table row names by its class, null for "".
QWidget* Editore(const QString& classe)
{
    if (classe == u"TfrmAnagrafica")
        return Finestre::Anagrafica();
    if (classe == u"TfrmRegistro")
        return Finestre::Registro();
    return nullptr;
}
} // namespace

void TestFinestre::dateFieldByKey_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("editore");
    QTest::addColumn<QString>("campo");
    // The key is matched after trimming blanks and only in lower case. Rows A to D exist and row E
    // does not; attachment keys and the empty key give null.
    QTest::newRow("card expiry") << "datasca"
                                 << "TfrmAnagrafica"
                                 << "txtDataSca";
    QTest::newRow("blanks around") << " datasca "
                                   << "TfrmAnagrafica"
                                   << "txtDataSca";
    QTest::newRow("row A birth") << "datanasc_a"
                                 << "TfrmRegistro"
                                 << "txtDataNasc_A";
    QTest::newRow("row C admission") << "dataamm_c"
                                     << "TfrmRegistro"
                                     << "txtDataAmm_C";
    QTest::newRow("row D exit") << "datausc_d"
                                << "TfrmRegistro"
                                << "txtDataUsc_D";
    QTest::newRow("other case") << "DataSca"
                                << ""
                                << "";
    QTest::newRow("no row E") << "datanasc_e"
                              << ""
                              << "";
    QTest::newRow("attachment key") << "anagrafica"
                                    << ""
                                    << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestFinestre::dateFieldByKey()
{
    QFETCH(QString, chiave);
    QFETCH(QString, editore);
    QFETCH(QString, campo);
    QLineEdit* trovato = Finestre::CampoCalendario(chiave);
    if (editore.isEmpty()) {
        // An unknown key must give null rather than some other field.
        QCOMPARE(trovato, nullptr);
        return;
    }
    QVERIFY(trovato);
    QCOMPARE(trovato->objectName(), campo);
    // The field must belong to the editor window the row names, not just carry the right name.
    QCOMPARE(trovato->window(), Editore(editore));
}

void TestFinestre::attachmentLabelsByKey_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("editore");
    // Same lookup rules as for date keys: trimmed, lower case only, and null for date keys or the
    // empty key.
    QTest::newRow("card editor") << "anagrafica"
                                 << "TfrmAnagrafica";
    QTest::newRow("page editor") << "registro"
                                 << "TfrmRegistro";
    QTest::newRow("blanks around") << " registro "
                                   << "TfrmRegistro";
    QTest::newRow("other case") << "Anagrafica"
                                << "";
    QTest::newRow("date key") << "datasca"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFinestre::attachmentLabelsByKey()
{
    QFETCH(QString, chiave);
    QFETCH(QString, editore);
    const std::array<QLabel*, 6> etichette = Finestre::EtichetteAllegati(chiave);
    // Six labels, three file labels then three descriptions, in this order.
    const char* nomi[6] = {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"};
    for (size_t i = 0; i < etichette.size(); ++i) {
        if (editore.isEmpty()) {
            QCOMPARE(etichette[i], nullptr);
            continue;
        }
        QVERIFY(etichette[i]);
        QCOMPARE(etichette[i]->objectName(), QLatin1String(nomi[i]));
        QCOMPARE(etichette[i]->window(), Editore(editore));
    }
}

void TestFinestre::noEditorFieldsWithoutWindowSet()
{
    // With the window set destroyed, keys that found fields before must give null. cleanup() calls
    // Distruggi() again afterwards, on an already empty set.
    Finestre::Distruggi();
    QCOMPARE(Finestre::CampoCalendario(QStringLiteral("datasca")), nullptr);
    QCOMPARE(Finestre::CampoCalendario(QStringLiteral("datanasc_a")), nullptr);
    for (const QString& chiave : {QStringLiteral("anagrafica"), QStringLiteral("registro")})
        for (QLabel* etichetta : Finestre::EtichetteAllegati(chiave))
            QCOMPARE(etichetta, nullptr);
}

QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
