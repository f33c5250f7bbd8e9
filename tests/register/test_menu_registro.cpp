// The way to a register: menu, creation, list, opening and deletion.

#include "CartellaTemporanea.h"
#include "FiglioSenzaPrivilegi.h"
#include "Modale.h"
#include "PagineProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "register/ApriRegistro.h"
#include "register/CreaRegistro.h"
#include "register/FrontespizioReg.h"
#include "register/MenuRegistro.h"
#include "register/Registro.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Expected message texts, compared word for word with the recorded messages, including the \r\n
// line breaks.
const QString NomeVuoto =
    QStringLiteral("Attenzione: per creare il nuovo archivio è necessario indicare il nome del nuovo "
                   "Libro Soci.");
const QString NomeUsato = QStringLiteral(
    "Attenzione: il nome del Libro Soci indicato è già stato utilizzato in precedenza.\r\n\r\nInserire un nome diverso "
    "oppure, se si desidera visualizzare un Libro Soci già creato, premere il pulsante Compila Libro Soci esistente.");
const QString NomeRifiutato = QStringLiteral(
    "Attenzione: il nome indicato non può essere utilizzato per un Libro Soci.\r\n\r\nIl nome non può contenere le "
    "barre / e \\ né caratteri di controllo e non può essere formato soltanto da \".\" o \"..\".");
const QString Creato = QStringLiteral("Il file di archivio relativo al nuovo Libro Soci è stato creato con successo."
                                      "\r\n\r\nE' ora possibile visualizzarlo nell'elenco dei Libri Soci esistenti.");
const QString ElencoVuoto = QStringLiteral("Attenzione: l'elenco non contiene nessun Libro Soci.");
const QString SelezionaApri =
    QStringLiteral("Attenzione: selezionare dall'elenco il Libro Soci prima di premere il pulsante Apri archivio.");
const QString SelezionaElimina = QStringLiteral("Attenzione: selezionare dall'elenco il Libro Soci da eliminare prima "
                                                "di premere il pulsante del cestino.");
const QString Conferma = QStringLiteral("Si sta per eliminare il Libro Soci selezionato. Si ricorda che il file "
                                        "eliminato non potrà essere recuperato.\r\n\r\nSi conferma l'eliminazione "
                                        "dell'archivio?");
const QString Eliminato = QStringLiteral("Il Libro Soci è stato eliminato con successo.");

// Takes the register's name without the .lib extension, as in "C" for C.lib.
QString NonEliminato(const QString& nome)
{
    return QStringLiteral("Attenzione: non è stato possibile eliminare il Libro Soci \"%1\".\r\n\r\nIl file potrebbe "
                          "essere già stato eliminato o spostato da un altro programma, oppure mancano i privilegi di "
                          "scrittura nella cartella di installazione del programma. L'elenco è stato aggiornato.")
        .arg(nome);
}

// Selects an item with a real mouse click at the centre of its rectangle, so the selection goes
// through the list's own mouse handling. It then checks that the item really became selected.
void scegli(QListWidget* lista, const QString& voce)
{
    const auto trovati = lista->findItems(voce, Qt::MatchExactly);
    QVERIFY(!trovati.isEmpty());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(trovati.first()).center());
    QVERIFY(trovati.first()->isSelected());
}

// Item texts in display order, for comparing the whole list at once.
QStringList voci(const QListWidget* lista)
{
    QStringList v;
    for (int i = 0; i < lista->count(); ++i)
        v << lista->item(i)->text();
    return v;
}

// Runs in the child process, with the rights of nobody: deletes the only register of the folder.
int EliminaSenzaPrivilegi(const QString& cartella)
{
    ImpostaCartellaProgramma(cartella);
    SeamRecorder seams;
    Finestre::Crea();
    TfrmApriRegistro* a = Finestre::ApriRegistro();
    a->show();
    // Nothing proves anything unless the folder is really closed to this process.
    QFile prova(cartella + QStringLiteral("/prova"));
    // A file that can be created means the permissions are not in force for this process. Exit
    // code 2 then fails the parent's check on code 0.
    if (prova.open(QIODevice::WriteOnly))
        return 2;
    // Unlike the NoUpdate call in openOrDeleteNeedsASelection, this also selects the row, so the
    // deletion gets past the selection check.
    a->lstFiles->setCurrentRow(0);
    clicca(a->btnElimina);
    for (const QString& t : seams.messageTexts())
        FiglioSenzaPrivilegi::Riporta(t);
    FiglioSenzaPrivilegi::Riporta(QString::number(a->lstFiles->count()));
    FiglioSenzaPrivilegi::Riporta(a->lblCreati->text());
    Finestre::Distruggi();
    return 0;
}

} // namespace

class TestMenuRegistro : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuLeadsOn_data();
    void menuLeadsOn();
    void createRegister_data();
    void createRegister();
    void nameKeysAndLength();
    void listAndCount();
    void openOrDeleteNeedsASelection_data();
    void openOrDeleteNeedsASelection();
    void deleteRegister_data();
    void deleteRegister();
    void deletionRefusedByTheSystem();
    void openShowsLastPage();
    void closingTheListGoesBackToStart();
    void frontispieceFromTheList();
    void helpTopics_data();
    void helpTopics();

private:
    // Writes a file into the temporary folder and checks that it exists.
    void creaFile(const QString& nome, const QByteArray& contenuto = QByteArray())
    {
        m_cartella->scrivi(nome, contenuto);
        QVERIFY(QFile::exists(m_cartella->file(nome)));
    }
    // The start window, then the menu through its register picture.
    void apriMenu();
    // Goes through the menu's "fill in" button and returns the register list window.
    TfrmApriRegistro* apriElenco();

    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
};

// Every test starts from the start window, shown and exposed, with the windows freshly created.
void TestMenuRegistro::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    Finestre::Crea();
    Finestre::Avvio()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Finestre::Avvio()));
}

void TestMenuRegistro::cleanup()
{
    // The windows are destroyed before the recorder and the folder they use.
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

// The register picture must swap the start window for the menu: one shown, the other hidden.
void TestMenuRegistro::apriMenu()
{
    clicca(Finestre::Avvio()->imgRegistro);
    QVERIFY(Finestre::MenuRegistro()->isVisible());
    QVERIFY(!Finestre::Avvio()->isVisible());
}

TfrmApriRegistro* TestMenuRegistro::apriElenco()
{
    apriMenu();
    clicca(Finestre::MenuRegistro()->btnCompila);
    return Finestre::ApriRegistro();
}

// comando is the object name of the widget to click, or empty for a title-bar close. finestra is
// the class of the window expected to be shown afterwards.
void TestMenuRegistro::menuLeadsOn_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("finestra");
    QTest::newRow("create") << QStringLiteral("btnCrea") << QStringLiteral("TfrmCreaRegistro");
    QTest::newRow("fill in") << QStringLiteral("btnCompila") << QStringLiteral("TfrmApriRegistro");
    QTest::newRow("exit") << QStringLiteral("imgEsci") << QStringLiteral("TfrmAvvio");
    QTest::newRow("title-bar close") << QString() << QStringLiteral("TfrmAvvio");
}

void TestMenuRegistro::menuLeadsOn()
{
    QFETCH(QString, comando);
    QFETCH(QString, finestra);
    TfrmMenuRegistro* m = Finestre::MenuRegistro();
    // The title is compared exactly, including its leading blank.
    QCOMPARE(m->windowTitle(), QStringLiteral(" Quirvane - Creazione / Compilazione Libro Soci"));
    // The flag left by an earlier visit does not survive a new showing.
    m->lblMemory->setText(QStringLiteral("crea"));
    apriMenu();
    QCOMPARE(m->lblMemory->text(), QStringLiteral("avvio"));

    // close() takes the same path as the title bar's close button.
    if (comando.isEmpty())
        m->close();
    else
        clicca(m->findChild<QWidget*>(comando));
    QVERIFY(!m->isVisible());
    // Exactly the window whose class is finestra must be visible among these three. For "exit" and
    // the title-bar close, that is the start window.
    const QList<QWidget*> persistenti = {Finestre::Avvio(), Finestre::CreaRegistro(), Finestre::ApriRegistro()};
    for (QWidget* w : persistenti)
        QCOMPARE(w->isVisible(), QString::fromLatin1(w->metaObject()->className()) == finestra);
}

void TestMenuRegistro::createRegister_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QStringList>("fileDopo");
    QTest::addColumn<bool>("restaAperta");
    const QStringList prima = {QStringLiteral("Soci 2024.lib")};
    // Worked names: "  Soci 2025  " is trimmed and becomes "Soci 2025.lib"; "x.lib" still gets the
    // extension, giving "x.lib.lib". "Soci 2024" clashes with the existing file. Blanks trim to
    // nothing, and "..", a separator or a tab are refused.
    QTest::newRow("new, blanks trimmed") << QStringLiteral("  Soci 2025  ") << Creato
                                         << QStringList{QStringLiteral("Soci 2024.lib"),
                                                        QStringLiteral("Soci 2025.lib")}
                                         << false;
    QTest::newRow("already ending in .lib")
        << QStringLiteral("x.lib") << Creato
        << QStringList{QStringLiteral("Soci 2024.lib"), QStringLiteral("x.lib.lib")} << false;
    QTest::newRow("exists") << QStringLiteral("Soci 2024") << NomeUsato << prima << true;
    QTest::newRow("blank") << QStringLiteral("   ") << NomeVuoto << prima << true;
    QTest::newRow("dot dot") << QStringLiteral("..") << NomeRifiutato << prima << true;
    QTest::newRow("separator") << QStringLiteral("../fuori") << NomeRifiutato << prima << true;
    QTest::newRow("control character") << QStringLiteral("Soci\t2026") << NomeRifiutato << prima << true;
}

void TestMenuRegistro::createRegister()
{
    QFETCH(QString, nome);
    QFETCH(QString, messaggio);
    QFETCH(QStringList, fileDopo);
    QFETCH(bool, restaAperta);
    // The existing register holds one page, so any overwrite would show in its contents.
    creaFile(QStringLiteral("Soci 2024.lib"), PagineProva::Pagina(1));
    apriMenu();
    clicca(Finestre::MenuRegistro()->btnCrea);
    TfrmCreaRegistro* c = Finestre::CreaRegistro();
    QVERIFY(QTest::qWaitForWindowActive(c));
    QCOMPARE(QApplication::focusWidget(), c->txtFile);
    // Pasted text reaches the field without passing the keys' filter.
    c->txtFile->setText(nome);
    clicca(c->btnApplica);

    // Exactly one message: an information message when the file is created, a warning otherwise.
    QCOMPARE(m_seams->messageTexts(), QStringList{messaggio});
    QCOMPARE(m_seams->messages().first().tipo,
             messaggio == Creato ? Messaggi::Tipo::Informazione : Messaggi::Tipo::Avviso);
    QCOMPARE(QDir(m_cartella->percorso()).entryList({QStringLiteral("*.lib")}, QDir::Files), fileDopo);
    // The register that was there is untouched.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci 2024.lib")), PagineProva::Pagina(1));
    // A newly created register is an empty file.
    for (const QString& f : fileDopo)
        if (f != u"Soci 2024.lib")
            QCOMPARE(QFileInfo(m_cartella->file(f)).size(), 0);
    // Success closes the creation window and returns to the start window; a refusal keeps it open
    // with the name as typed.
    QCOMPARE(c->isVisible(), restaAperta);
    QCOMPARE(Finestre::Avvio()->isVisible(), !restaAperta);
    if (restaAperta) {
        QCOMPARE(c->txtFile->text(), nome);
        // After NomeUsato the focus is not checked.
        if (messaggio != NomeUsato)
            QCOMPARE(QApplication::focusWidget(), c->txtFile);
    } else {
        // The label shows the folder path followed by the new file's name.
        QCOMPARE(c->lblFile->text(), m_cartella->percorso() + fileDopo.last());
    }
}

void TestMenuRegistro::nameKeysAndLength()
{
    apriMenu();
    clicca(Finestre::MenuRegistro()->btnCrea);
    TfrmCreaRegistro* c = Finestre::CreaRegistro();
    // The keys' filter drops ':', '*' and '?' but keeps blanks and '|': "Libro:2024 | a*b?"
    // becomes "Libro2024 | ab".
    QTest::keyClicks(c->txtFile, QStringLiteral("Libro:2024 | a*b?"));
    QCOMPARE(c->txtFile->text(), QStringLiteral("Libro2024 | ab"));
    QCOMPARE(c->txtFile->maxLength(), 250);

    // A name the file system cannot hold: 250 accented letters are 500 bytes, beyond a file name's limit.
    c->txtFile->setText(QString(250, QChar(0xE8)));
    clicca(c->btnApplica);
    // The failure gives one error message, keeps the window open and creates no .lib file.
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Errore);
    QVERIFY(m_seams->messageTexts().first().startsWith(
        QStringLiteral("Attenzione: non è stato possibile creare il file di archivio del nuovo Libro Soci.")));
    QVERIFY(c->isVisible());
    QVERIFY(QDir(m_cartella->percorso()).entryList({QStringLiteral("*.lib")}, QDir::Files).isEmpty());

    // Closing, then coming back: the field starts empty.
    c->close();
    QVERIFY(Finestre::Avvio()->isVisible());
    apriMenu();
    clicca(Finestre::MenuRegistro()->btnCrea);
    QVERIFY(c->txtFile->text().isEmpty());
}

void TestMenuRegistro::listAndCount()
{
    // Only regular .lib files are listed, in name order, so Atletica comes before Soci 2024. The
    // .txt file and the folder are left out.
    creaFile(QStringLiteral("Soci 2024.lib"));
    creaFile(QStringLiteral("Atletica.lib"), PagineProva::Registro(2));
    creaFile(QStringLiteral("Note.txt"));
    // A folder with the extension is not a register.
    QVERIFY(QDir(m_cartella->percorso()).mkdir(QStringLiteral("x.lib")));
    TfrmApriRegistro* a = apriElenco();
    QVERIFY(a->isVisible());
    QCOMPARE(voci(a->lstFiles), (QStringList{QStringLiteral("Atletica.lib"), QStringLiteral("Soci 2024.lib")}));
    QCOMPARE(a->lblCreati->text(), QStringLiteral("Sono stati creati 2 Libri Soci."));
    // No item is selected when the list opens.
    QVERIFY(a->lstFiles->selectedItems().isEmpty());
    for (int i = 0; i < a->lstFiles->count(); ++i) {
        QCOMPARE(a->lstFiles->item(i)->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(a->lstFiles->item(i)->font().pointSize(), 14);
    }

    // The list is rebuilt from the folder at every showing; with nothing found the count stays as it was.
    a->close();
    QFile::remove(m_cartella->file(QStringLiteral("Soci 2024.lib")));
    QFile::remove(m_cartella->file(QStringLiteral("Atletica.lib")));
    apriMenu();
    clicca(Finestre::MenuRegistro()->btnCompila);
    QCOMPARE(a->lstFiles->count(), 0);
    QCOMPARE(a->lblCreati->text(), QStringLiteral("Sono stati creati 2 Libri Soci."));
}

void TestMenuRegistro::openOrDeleteNeedsASelection_data()
{
    QTest::addColumn<bool>("conRegistri");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("messaggio");
    // With no registers both buttons give ElencoVuoto. With a register present, each button has
    // its own message asking for a selection.
    QTest::newRow("open, empty list") << false << QStringLiteral("btnApri") << ElencoVuoto;
    QTest::newRow("delete, empty list") << false << QStringLiteral("btnElimina") << ElencoVuoto;
    QTest::newRow("open, nothing selected") << true << QStringLiteral("btnApri") << SelezionaApri;
    QTest::newRow("delete, nothing selected") << true << QStringLiteral("btnElimina") << SelezionaElimina;
}

void TestMenuRegistro::openOrDeleteNeedsASelection()
{
    QFETCH(bool, conRegistri);
    QFETCH(QString, pulsante);
    QFETCH(QString, messaggio);
    if (conRegistri)
        creaFile(QStringLiteral("Soci 2024.lib"));
    TfrmApriRegistro* a = apriElenco();
    // The item that merely has the keyboard's attention is not a choice.
    if (conRegistri)
        a->lstFiles->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    clicca(a->findChild<QWidget*>(pulsante));
    QCOMPARE(m_seams->messageTexts(), QStringList{messaggio});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Avviso);
    QVERIFY(a->isVisible());
    // After the warning nothing is deleted: the list keeps its count and the file is still there.
    QCOMPARE(a->lstFiles->count(), conRegistri ? 1 : 0);
    QVERIFY(!conRegistri || QFile::exists(m_cartella->file(QStringLiteral("Soci 2024.lib"))));
}

void TestMenuRegistro::deleteRegister_data()
{
    QTest::addColumn<QStringList>("registri");
    QTest::addColumn<QString>("scelto");
    QTest::addColumn<bool>("risposta");
    QTest::addColumn<bool>("toltoPrima"); // removed by someone else after the list was shown
    QTest::addColumn<QStringList>("messaggi");
    QTest::addColumn<QStringList>("dopo");
    QTest::addColumn<QString>("conteggio");
    // In "already gone" the file is removed after the list was shown. The message names it without
    // extension, and the refreshed list and count drop it.
    const QStringList tre = {QStringLiteral("A.lib"), QStringLiteral("B.lib"), QStringLiteral("C.lib")};
    QTest::newRow("no keeps it") << tre << QStringLiteral("B.lib") << false << false << QStringList{Conferma} << tre
                                 << QStringLiteral("Sono stati creati 3 Libri Soci.");
    QTest::newRow("yes deletes it") << tre << QStringLiteral("B.lib") << true << false
                                    << QStringList{Conferma, Eliminato}
                                    << QStringList{QStringLiteral("A.lib"), QStringLiteral("C.lib")}
                                    << QStringLiteral("Sono stati creati 2 Libri Soci.");
    QTest::newRow("the last one") << QStringList{QStringLiteral("A.lib")} << QStringLiteral("A.lib") << true << false
                                  << QStringList{Conferma, Eliminato} << QStringList()
                                  << QStringLiteral("Sono stati creati 0 Libri Soci.");
    QTest::newRow("already gone") << tre << QStringLiteral("C.lib") << true << true
                                  << QStringList{Conferma, NonEliminato(QStringLiteral("C"))}
                                  << QStringList{QStringLiteral("A.lib"), QStringLiteral("B.lib")}
                                  << QStringLiteral("Sono stati creati 2 Libri Soci.");
}

void TestMenuRegistro::deleteRegister()
{
    QFETCH(QStringList, registri);
    QFETCH(QString, scelto);
    QFETCH(bool, risposta);
    QFETCH(bool, toltoPrima);
    QFETCH(QStringList, messaggi);
    QFETCH(QStringList, dopo);
    QFETCH(QString, conteggio);
    // Each register gets one page of contents.
    for (const QString& r : registri)
        creaFile(r, PagineProva::Pagina(1));
    // Files the page attachments point to are not the register's to delete.
    creaFile(QStringLiteral("allegato1.pdf"));
    TfrmApriRegistro* a = apriElenco();
    scegli(a->lstFiles, scelto);
    if (toltoPrima)
        QVERIFY(QFile::remove(m_cartella->file(scelto)));
    // The answer is queued before the click, so the confirmation question receives it.
    m_seams->answer(risposta ? Messaggi::Risposta::Si : Messaggi::Risposta::No);
    clicca(a->btnElimina);

    QCOMPARE(m_seams->messageTexts(), messaggi);
    // The first message is always the confirmation question. A second one, when present, is a
    // warning if the file had gone and an information message if it was deleted.
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Domanda);
    if (messaggi.size() > 1)
        QCOMPARE(m_seams->messages().last().tipo, toltoPrima ? Messaggi::Tipo::Avviso : Messaggi::Tipo::Informazione);
    QCOMPARE(QDir(m_cartella->percorso()).entryList({QStringLiteral("*.lib")}, QDir::Files), dopo);
    QCOMPARE(voci(a->lstFiles), dopo);
    QCOMPARE(a->lblCreati->text(), conteggio);
    QVERIFY(QFile::exists(m_cartella->file(QStringLiteral("allegato1.pdf"))));
    QVERIFY(a->isVisible());
    // Deletion leaves the memory label at "avvio".
    QCOMPARE(a->lblMemory->text(), QStringLiteral("avvio"));
}

void TestMenuRegistro::deletionRefusedByTheSystem()
{
    // The test is skipped, with the reason given, when no unprivileged child process can be run
    // here.
    const QString indisponibile = FiglioSenzaPrivilegi::MotivoIndisponibile();
    if (!indisponibile.isEmpty())
        QSKIP(qPrintable(indisponibile));
    // Root ignores permission bits: the deletion runs in a child process with the rights of nobody.
    QTemporaryDir base;
    const QString cartella = base.path() + QStringLiteral("/Protetta");
    QVERIFY(QDir().mkpath(cartella));
    QFile registro(cartella + QStringLiteral("/Soci 2024.lib"));
    QVERIFY(registro.open(QIODevice::WriteOnly));
    registro.write(PagineProva::Pagina(1));
    registro.close();
    // Read and execute for everyone and write for nobody: the folder's entries can be read but not
    // created or removed.
    const auto lettura =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(base.path(), lettura));
    QVERIFY(QFile::setPermissions(cartella, lettura));

    const FiglioSenzaPrivilegi::Esito esito = FiglioSenzaPrivilegi::Esegui(QStringLiteral("elimina"), cartella);
    // Write access is given back before any check can end the test early, so the temporary
    // directory can still remove its contents.
    QFile::setPermissions(cartella, lettura | QFile::WriteOwner);
    QFile::setPermissions(base.path(), lettura | QFile::WriteOwner);
    QVERIFY2(esito.finito, esito.errori.constData());
    QCOMPARE(esito.codice, 0);

    // The four lines the child reported: confirmation, refusal, remaining count and count label.
    const QStringList& parti = esito.rapporto;
    QCOMPARE(parti.size(), 4);
    QCOMPARE(parti[0], Conferma);
    QCOMPARE(parti[1], NonEliminato(QStringLiteral("Soci 2024")));
    QCOMPARE(parti[2], QStringLiteral("1"));
    QCOMPARE(parti[3], QStringLiteral("Sono stati creati 1 Libri Soci."));
    QVERIFY(registro.exists());
    // The register is still there with the full size of one page.
    QCOMPARE(registro.size(), tracciato::pagina::Dimensione);
}

void TestMenuRegistro::openShowsLastPage()
{
    // A three-page register, so opening it must land on page 3 and show that page's fields.
    creaFile(QStringLiteral("Soci 2024.lib"), PagineProva::Registro(3));
    creaFile(QStringLiteral("Altro.lib"));
    TfrmApriRegistro* a = apriElenco();
    scegli(a->lstFiles, QStringLiteral("Soci 2024.lib"));
    clicca(a->btnApri);

    TfrmRegistro* r = Finestre::Registro();
    QVERIFY(m_seams->messages().isEmpty());
    QVERIFY(r->isVisible());
    QVERIFY(!a->isVisible());
    QCOMPARE(a->lblFile->text(), m_cartella->file(QStringLiteral("Soci 2024.lib")));
    QCOMPARE(r->lblFile->text(), m_cartella->file(QStringLiteral("Soci 2024.lib")));
    QCOMPARE(r->lblNome->text(), QStringLiteral("Soci 2024"));
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Socio pagina 3"));
    QCOMPARE(r->txtCodFisc_C->text(), QStringLiteral("VRDGPP80A01B2913"));
    QCOMPARE(r->txtIndirizzo_C->text(), QStringLiteral("Via Roma 3"));
    QVERIFY(QTest::qWaitForWindowActive(r));
    // The focus starts in the first row's order field.
    QCOMPARE(QApplication::focusWidget(), r->txtOrdine_A);

    // Closing the editor leads back to the start window.
    clicca(r->cmdEsci);
    QVERIFY(!r->isVisible());
    QVERIFY(Finestre::Avvio()->isVisible());
}

// A deletion left pending, then closing the list, leads to the start window without opening the
// editor. The cancel button behaves the same way after a selection.
void TestMenuRegistro::closingTheListGoesBackToStart()
{
    creaFile(QStringLiteral("A.lib"));
    creaFile(QStringLiteral("B.lib"));
    TfrmApriRegistro* a = apriElenco();
    scegli(a->lstFiles, QStringLiteral("A.lib"));
    clicca(a->btnElimina);
    a->close();
    QVERIFY(!a->isVisible());
    QVERIFY(Finestre::Avvio()->isVisible());
    QVERIFY(!Finestre::Registro()->isVisible());

    apriMenu();
    clicca(Finestre::MenuRegistro()->btnCompila);
    scegli(a->lstFiles, QStringLiteral("B.lib"));
    clicca(a->btnAnnulla);
    QVERIFY(Finestre::Avvio()->isVisible());
    QVERIFY(!Finestre::Registro()->isVisible());
}

// The frontispiece opens as a dialog over the list, and the list stays visible once it is closed.
void TestMenuRegistro::frontispieceFromTheList()
{
    TfrmApriRegistro* elenco = apriElenco();
    QVERIFY(AlDialogo<TfrmFrontespizioReg>([&] { clicca(elenco->btnFrontespizio); }, [](TfrmFrontespizioReg*) {},
                                           Chiusura::Chiudi));
    QVERIFY(elenco->isVisible());
}

void TestMenuRegistro::helpTopics_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("titolo");
    // Number of paragraphs expected in the help text, counted as parts split at blank lines.
    QTest::addColumn<int>("paragrafi");
    QTest::newRow("menu") << QStringLiteral("TfrmMenuRegistro") << QStringLiteral("imgGuida")
                          << QStringLiteral("Creazione e compilazione di un Libro Soci.") << 8;
    QTest::newRow("creation") << QStringLiteral("TfrmCreaRegistro") << QStringLiteral("imgGuida")
                              << QStringLiteral("Applicazione Creazione Libro Soci.") << 3;
    QTest::newRow("list") << QStringLiteral("TfrmApriRegistro") << QStringLiteral("imgGuida")
                          << QStringLiteral("Applicazione Compilazione Libro Soci.") << 12;
    QTest::newRow("page editor") << QStringLiteral("TfrmRegistro") << QStringLiteral("cmdGuida")
                                 << QStringLiteral("Applicazione Compilazione Libro Soci.") << 12;
}

void TestMenuRegistro::helpTopics()
{
    QFETCH(QString, finestra);
    QFETCH(QString, pulsante);
    QFETCH(QString, titolo);
    QFETCH(int, paragrafi);
    QWidget* w = nullptr;
    // Picks, among the four register windows, the one whose class name matches the row.
    for (QWidget* candidata : QList<QWidget*>{Finestre::MenuRegistro(), Finestre::CreaRegistro(),
                                              Finestre::ApriRegistro(), Finestre::Registro()})
        if (QString::fromLatin1(candidata->metaObject()->className()) == finestra)
            w = candidata;
    QVERIFY(w);
    QVERIFY(AlDialogo<TfrmGuida>([&] { clicca(w->findChild<QWidget*>(pulsante)); },
                                 [&](TfrmGuida* g) {
                                     QCOMPARE(g->lblTitolo->text(), titolo);
                                     QCOMPARE(g->txtGuida->toPlainText().split(QStringLiteral("\n\n")).size(),
                                              paragrafi);
                                 },
                                 Chiusura::Chiudi));
}

// The same executable also serves as the unprivileged child process: when started as the child, it
// runs only the deletion and returns its code instead of the tests.
int main(int argc, char* argv[])
{
    QApplication applicazione(argc, argv);
    if (FiglioSenzaPrivilegi::InFiglio())
        return EliminaSenzaPrivilegi(FiglioSenzaPrivilegi::Argomento());
    TestMenuRegistro test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_menu_registro.moc"
