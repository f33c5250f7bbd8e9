// Saves and exports in a program folder the user may not write, through the windows. Root ignores permission
// bits, so each scenario runs in a child process with the rights of nobody, which reports the messages it saw
// and what the window shows afterwards; the parent checks that every file stayed as it was.

#include "../archive/SchedeProva.h"
#include "../register/EditoreProva.h"
#include "../register/PagineProva.h"
#include "FiglioSenzaPrivilegi.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"

#include "app/CambiaPassword.h"
#include "app/Password.h"
#include "app/PulsantiImmagine.h"
#include "archive/AllegaCartella.h"
#include "archive/ExpAnagrafica.h"
#include "register/CreaRegistro.h"
#include "register/FrontespizioReg.h"
#include "storage/ArchivioPassword.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace Figlio = FiglioSenzaPrivilegi;

// Compared whole, including its \n\r\n\r breaks, which differ from the \r\n used in the other
// texts.
const QString AccessoNegato = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                             "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                             "installazione del programma.");
const QString SovrascriviAllegato =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");
const QString CopiaFallita =
    QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati.\r\n\r\n"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma e "
                   "che il disco non sia pieno.");

// Prefixes each reported message with its type, so the parent compares type and text as one
// string. Domanda leaves the switch and takes the final return.
QString Tipo(Messaggi::Tipo tipo)
{
    switch (tipo) {
    case Messaggi::Tipo::Semplice:
        return QStringLiteral("semplice: ");
    case Messaggi::Tipo::Avviso:
        return QStringLiteral("avviso: ");
    case Messaggi::Tipo::Errore:
        return QStringLiteral("errore: ");
    case Messaggi::Tipo::Informazione:
        return QStringLiteral("informazione: ");
    case Messaggi::Tipo::Domanda:
        break;
    }
    return QStringLiteral("domanda: ");
}

// Turns a flag into a report entry the parent can compare as text.
QString SiNo(bool vero)
{
    return vero ? QStringLiteral("sì") : QStringLiteral("no");
}

// ---- In the child, as nobody: drives one window and returns what it shows afterwards. ----

// A stored card that this user may write is shown first; then the file is made read-only, as another user
// of the shared folder might do while the card is on screen.
QStringList SalvaScheda(const QString& cartella)
{
    TfrmAnagrafica* w = prova::ApriEditore();
    if (!w)
        return {QStringLiteral("editor not opened")};
    const QString soci = cartella + QStringLiteral("/Soci.pro");
    // access checks the child's real user, nobody. Only in the row where Soci.pro was handed to
    // nobody does the child move to the last stored card and then make the file read-only before
    // editing.
    if (::access(QFile::encodeName(soci).constData(), W_OK) == 0) {
        clicca(w->cmdUltimo);
        ::chmod(QFile::encodeName(soci).constData(), 0444);
        w->txtDipendente->clear();
    }
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Bianchi Carla"));
    w->txtDataSca->setText(QStringLiteral("31/12/2026"));
    clicca(w->btnSalva);
    // Returns name, date and position label. The parent expects the typed values still on screen
    // and an empty position for a new card.
    return {w->txtDipendente->text(), w->txtDataSca->text(), w->lblPosizione->text()};
}

QStringList SalvaPagina(const QString& cartella)
{
    const QString registro = cartella + QStringLiteral("/Soci 2024.lib");
    TfrmRegistro* r = EditoreProva::Apri(registro);
    if (!r)
        return {QStringLiteral("editor not opened")};
    // A non-empty position means a stored page is shown, which happens only when the register was
    // writable for nobody, so it is made read-only now. Otherwise a new page gets "7" in four
    // fields before the name is typed.
    if (!r->lblPosizione->text().isEmpty()) {
        ::chmod(QFile::encodeName(registro).constData(), 0444);
        r->txtSocio_A->clear();
    } else {
        for (QLineEdit* campo : {r->txtNumero, r->txtDenominazione, r->txtCodFisc, r->txtOrdine_A})
            QTest::keyClicks(campo, QStringLiteral("7"));
    }
    QTest::keyClicks(r->txtSocio_A, QStringLiteral("Verdi Luca"));
    clicca(r->cmdSalva);
    return {r->txtSocio_A->text(), r->lblPosizione->text()};
}

QStringList CreaRegistro(const QString&)
{
    Finestre::Crea();
    TfrmCreaRegistro* c = Finestre::CreaRegistro();
    // Passa switches from the start window to the creation window. Waiting for activation makes
    // sure the typed keys reach it.
    Finestre::Passa(Finestre::Avvio(), c);
    if (!QTest::qWaitForWindowActive(c))
        return {QStringLiteral("window not active")};
    QTest::keyClicks(c->txtFile, QStringLiteral("Soci 2025"));
    clicca(c->btnApplica);
    return {SiNo(c->isVisible()), c->txtFile->text()};
}

QStringList ChiudiFrontespizio(SeamRecorder& seams)
{
    auto w = std::make_unique<TfrmFrontespizioReg>();
    w->show();
    if (!QTest::qWaitForWindowActive(w.get()))
        return {QStringLiteral("window not active")};
    // Moves the cursor to the end, so " Nuoto" is appended: "ASD Prova" from the file becomes "ASD
    // Prova Nuoto".
    w->txtComune->end(false);
    QTest::keyClicks(w->txtComune, QStringLiteral(" Nuoto"));
    // The first close is answered No and the second Yes. The window's visibility is sampled after
    // each, together with the text after No.
    seams.answer(Messaggi::Risposta::No);
    clicca(w->btnChiudi);
    const QStringList dopoNo = {SiNo(w->isVisible()), w->txtComune->text()};
    seams.answer(Messaggi::Risposta::Si);
    clicca(w->btnChiudi);
    return dopoNo + QStringList{SiNo(w->isVisible())};
}

QStringList CambiaPassword(const QString&)
{
    Finestre::Crea();
    Finestre::Password()->show();
    clicca(Finestre::Password()->btnCambiaPassword);
    TfrmCambiaPassword* c = Finestre::CambiaPassword();
    if (!QTest::qWaitForWindowActive(c))
        return {QStringLiteral("window not active")};
    // The old password matches the store the parent wrote, so the failure can only come from
    // writing.
    QTest::keyClicks(c->txtPasswordOld, QStringLiteral("pergolatimbrox"));
    QTest::keyClicks(c->txtPasswordNew, QStringLiteral("segreta"));
    QTest::keyClicks(c->txtConferma, QStringLiteral("segreta"));
    clicca(c->cmdOK);
    return {SiNo(c->isVisible()), c->txtPasswordNew->text()};
}

QStringList Esporta(SeamRecorder& seams)
{
    auto w = std::make_unique<TfrmExpAnagrafica>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return {QStringLiteral("window not exposed")};
    clicca(w->cmdEsporta);
    // The parent expects 0: nothing is opened after a failed export.
    return {QString::number(seams.opened().size())};
}

QStringList Allega(SeamRecorder& seams, const QString& cartella)
{
    TfrmAnagrafica* w = prova::ApriEditore();
    if (!w)
        return {QStringLiteral("editor not opened")};
    // The answered file sits one level above the program folder, where the parent writes
    // carta.pdf.
    seams.answerFile(cartella + QStringLiteral("/../carta.pdf"));
    if (!AlDialogo<TfrmAllegaCartella>([&] { clicca(w->btnAllegati); },
                                       [](TfrmAllegaCartella* a) {
                                           clicca(a->btnSfoglia01);
                                           clicca(a->btnApplica);
                                       },
                                       Chiusura::DallAzione))
        return {QStringLiteral("attachment window not opened")};
    return {w->Allegati()[0]->text()};
}

int EseguiScenario(const QString& scenario, const QString& cartella)
{
    // The folder passed by the parent becomes the program folder. One recorder covers the whole
    // scenario.
    ImpostaCartellaProgramma(cartella);
    SeamRecorder seams;
    QStringList stato;
    if (scenario == QLatin1String("scheda"))
        stato = SalvaScheda(cartella);
    else if (scenario == QLatin1String("foto")) {
        // The answer is queued before the editor opens. The parent wrote this 64×48 image, so the
        // size check tells whether it was loaded.
        seams.answerFile(cartella + QStringLiteral("/../ritratto.bmp"));
        TfrmAnagrafica* w = prova::ApriEditore();
        if (!w)
            return 2;
        clicca(w->cmdPrimo);
        clicca(w->btnCaricaFoto);
        const bool caricata = w->Foto().size() == QSize(64, 48);
        clicca(w->btnSalva);
        // After saving, the shown photo must equal the blank placeholder image.
        stato = {SiNo(caricata), SiNo(w->Foto() == w->imgBianco->pixmap().toImage())};
    } else if (scenario == QLatin1String("pagina"))
        stato = SalvaPagina(cartella);
    else if (scenario == QLatin1String("registro"))
        stato = CreaRegistro(cartella);
    else if (scenario == QLatin1String("frontespizio"))
        stato = ChiudiFrontespizio(seams);
    else if (scenario == QLatin1String("password"))
        stato = CambiaPassword(cartella);
    else if (scenario == QLatin1String("esportazione"))
        stato = Esporta(seams);
    else if (scenario == QLatin1String("allegato"))
        stato = Allega(seams, cartella);
    else
        return 3;
    // Messages are reported before the state entries, which is why every expected list starts with
    // the messages.
    for (const SeamRecorder::Message& m : seams.messages())
        Figlio::Riporta(Tipo(m.tipo) + m.testo);
    for (const QString& voce : stato)
        Figlio::Riporta(voce);
    // Windows are destroyed before returning so the child exits with none left open.
    Finestre::Distruggi();
    return 0;
}

} // namespace

// ---- In the parent, as root: prepares the folder, runs the child, checks the files. ----

class TestCartellaProtetta : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cardSave_data();
    void cardSave();
    void photoSave();
    void pageSave_data();
    void pageSave();
    void registerCreation();
    void frontispiece();
    void passwordChange();
    void exportToSpreadsheet();
    void attachmentCopy_data();
    void attachmentCopy();

private:
    // With no name it yields the folder itself, ending in a slash.
    QString programma(const QString& nome = QString()) const { return m_base->path() + "/Programma/" + nome; }
    // Writes a file of the program folder, owned by root (read-only for the child) unless given to nobody.
    void scrivi(const QString& nome, const QByteArray& contenuto, bool diNessuno = false);
    QByteArray leggi(const QString& nome) const;
    QStringList elenco(const QString& cartella = QString()) const;
    // Makes the program folder read-only for the child and runs the scenario; its report, or empty on failure.
    QStringList esegui(const QString& scenario);

    std::unique_ptr<QTemporaryDir> m_base;
};

void TestCartellaProtetta::init()
{
    const QString motivo = Figlio::MotivoIndisponibile();
    if (!motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    // Nobody must reach the folder and read it, not write it.
    QVERIFY(::chmod(QFile::encodeName(m_base->path()).constData(), 0755) == 0);
    QVERIFY(QDir().mkpath(programma()));
}

void TestCartellaProtetta::cleanup()
{
    m_base.reset(); // root removes it whatever its permissions
}

void TestCartellaProtetta::scrivi(const QString& nome, const QByteArray& contenuto, bool diNessuno)
{
    // Creates subfolders such as Schedario or Documenti_Allegati as root, so they too are
    // read-only for the child.
    QDir().mkpath(QFileInfo(programma(nome)).path());
    QFile f(programma(nome));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenuto), contenuto.size());
    f.close();
    // 0644, then optionally handed to nobody: only files given away stay writable for the child
    // inside the read-only folder.
    QVERIFY(::chmod(QFile::encodeName(f.fileName()).constData(), 0644) == 0);
    if (diNessuno)
        QVERIFY(Figlio::CediANessuno(f.fileName()));
}

QByteArray TestCartellaProtetta::leggi(const QString& nome) const
{
    QFile f(programma(nome));
    // "(missing)" makes a deleted file fail comparisons distinctly from a file left empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QStringList TestCartellaProtetta::elenco(const QString& cartella) const
{
    // Sorted by name and including hidden and system entries, so any leftover temporary file
    // changes the listing.
    return QDir(programma(cartella))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList TestCartellaProtetta::esegui(const QString& scenario)
{
    // The folder is made read-only only here, after all files have been written. Root's own later
    // reads are unaffected.
    if (::chmod(QFile::encodeName(programma()).constData(), 0555) != 0)
        return {QStringLiteral("chmod failed")};
    const Figlio::Esito esito = Figlio::Esegui(scenario, programma());
    if (!esito.finito || esito.codice != 0) {
        qWarning("child %s: exit %d\n%s", qPrintable(scenario), esito.codice, esito.errori.constData());
        // An empty list fails every caller's comparison, and the warning carries the child's
        // stderr.
        return {};
    }
    return esito.rapporto;
}

void TestCartellaProtetta::cardSave_data()
{
    QTest::addColumn<int>("schede");     // cards in Soci.pro before; -1 for no file
    QTest::addColumn<bool>("diNessuno"); // the child may write Soci.pro until it shows the card
    QTest::addColumn<QString>("posizione");
    QTest::newRow("new card, Soci.pro read-only") << 1 << false << QString();
    QTest::newRow("new card, no Soci.pro") << -1 << false << QString();
    // Two cards, and the stored card shown is the last, so the position reads "2".
    QTest::newRow("stored card, Soci.pro made read-only") << 2 << true << QStringLiteral("2");
}

void TestCartellaProtetta::cardSave()
{
    QFETCH(int, schede);
    QFETCH(bool, diNessuno);
    QFETCH(QString, posizione);
    QByteArray prima;
    // Cards named "Rossi Mario 1", "Rossi Mario 2" and so on are concatenated. A count of -1 skips
    // both this loop and the write.
    for (int i = 0; i < schede; ++i)
        prima += prova::Scheda("Rossi Mario " + QByteArray::number(i + 1));
    if (schede >= 0)
        scrivi(QStringLiteral("Soci.pro"), prima, diNessuno);
    const QStringList cartella = elenco();

    QCOMPARE(esegui(QStringLiteral("scheda")),
             (QStringList{QStringLiteral("errore: ") + AccessoNegato, QStringLiteral("Bianchi Carla"),
                          QStringLiteral("31/12/2026"), posizione}));
    QCOMPARE(elenco(), cartella);
    if (schede >= 0)
        QCOMPARE(leggi(QStringLiteral("Soci.pro")), prima);
}

void TestCartellaProtetta::photoSave()
{
    // Soci.pro belongs to nobody, so the card itself saves. Schedario and its photo belong to
    // root, so the new photo cannot replace the old one.
    scrivi(QStringLiteral("Soci.pro"), prova::Scheda("Rossi Mario"), true);
    QImage vecchia(40, 30, QImage::Format_RGB32);
    vecchia.fill(Qt::darkGreen);
    QVERIFY(QDir().mkpath(programma(QStringLiteral("Schedario"))));
    QVERIFY(vecchia.save(programma(QStringLiteral("Schedario/Socio_1.jpg")), "JPG"));
    const QByteArray foto = leggi(QStringLiteral("Schedario/Socio_1.jpg"));
    QImage ritratto(64, 48, QImage::Format_RGB32);
    ritratto.fill(Qt::red);
    QVERIFY(ritratto.save(m_base->path() + QStringLiteral("/ritratto.bmp"), "BMP"));

    // The card is saved; the photo that cannot be written gives way to the placeholder, without a message.
    QCOMPARE(esegui(QStringLiteral("foto")),
             (QStringList{QStringLiteral("informazione: Le modifiche apportate alla scheda corrente sono state "
                                         "salvate in archivio."),
                          SiNo(true), SiNo(true)}));
    // The old photo keeps its bytes, and no other file appears in Schedario.
    QCOMPARE(leggi(QStringLiteral("Schedario/Socio_1.jpg")), foto);
    QCOMPARE(elenco(QStringLiteral("Schedario")), QStringList{QStringLiteral("Socio_1.jpg")});
}

void TestCartellaProtetta::pageSave_data()
{
    QTest::addColumn<bool>("diNessuno"); // the child may write the register until it shows the page
    QTest::addColumn<QString>("posizione");
    QTest::newRow("new page, register read-only") << false << QString();
    QTest::newRow("stored page, register made read-only") << true << QStringLiteral("1");
}

void TestCartellaProtetta::pageSave()
{
    QFETCH(bool, diNessuno);
    QFETCH(QString, posizione);
    // A register with one page, rewritten verbatim, so any change the child makes shows up in the
    // comparison.
    const QByteArray prima = PagineProva::Registro(1);
    scrivi(QStringLiteral("Soci 2024.lib"), prima, diNessuno);
    QCOMPARE(esegui(QStringLiteral("pagina")),
             (QStringList{QStringLiteral("semplice: ") + AccessoNegato, QStringLiteral("Verdi Luca"), posizione}));
    QCOMPARE(leggi(QStringLiteral("Soci 2024.lib")), prima);
    QCOMPARE(elenco(), QStringList{QStringLiteral("Soci 2024.lib")});
}

void TestCartellaProtetta::registerCreation()
{
    const QStringList rapporto = esegui(QStringLiteral("registro"));
    QCOMPARE(rapporto.size(), 3);
    // Only the beginning of the error is fixed. The window must stay open with the typed name, and
    // no file may appear in the folder.
    QVERIFY2(rapporto[0].startsWith(QStringLiteral("errore: Attenzione: non è stato possibile creare il file di "
                                                   "archivio del nuovo Libro Soci.")),
             qPrintable(rapporto[0]));
    QCOMPARE(rapporto.mid(1), (QStringList{SiNo(true), QStringLiteral("Soci 2025")}));
    QVERIFY(elenco().isEmpty());
}

void TestCartellaProtetta::frontispiece()
{
    const QByteArray prima = "[Frontespizio Registro]\r\nDenominazione Associazione=ASD Prova\r\n";
    scrivi(QStringLiteral("Libro_Soci.ini"), prima);
    const QStringList rapporto = esegui(QStringLiteral("frontespizio"));
    // No keeps the window and the typing; Yes lets both go. The file is untouched either way.
    QCOMPARE(rapporto.size(), 5);
    // Each of the two closes asks the same question once.
    for (int i : {0, 1})
        QVERIFY2(rapporto[i].startsWith(
                     QStringLiteral("domanda: Attenzione: impossibile salvare i dati del frontespizio nel file")),
                 qPrintable(rapporto[i]));
    QCOMPARE(rapporto.mid(2), (QStringList{SiNo(true), QStringLiteral("ASD Prova Nuoto"), SiNo(false)}));
    QCOMPARE(leggi(QStringLiteral("Libro_Soci.ini")), prima);
    QCOMPARE(elenco(), QStringList{QStringLiteral("Libro_Soci.ini")});
}

void TestCartellaProtetta::passwordChange()
{
    const QByteArray prima = ContenutoArchivioPassword(QStringLiteral("pergolatimbrox"));
    scrivi(QStringLiteral("unins000.dll"), prima);
    QCOMPARE(esegui(QStringLiteral("password")),
             (QStringList{QStringLiteral("semplice: Attenzione: si è verificato un errore durante la procedura di "
                                         "modifica della password. Si consiglia di reinstallare il software."),
                          SiNo(true), QStringLiteral("segreta")}));
    // The store keeps the original password's bytes, and no temporary file is left beside it.
    QCOMPARE(leggi(QStringLiteral("unins000.dll")), prima);
    QCOMPARE(elenco(), QStringList{QStringLiteral("unins000.dll")});
}

void TestCartellaProtetta::exportToSpreadsheet()
{
    const QByteArray prima = "<html>esportazione di ieri</html>";
    // Soci.pro is nobody's so its cards can be read, while the root-owned Soci.xls cannot be
    // overwritten.
    scrivi(QStringLiteral("Soci.pro"), prova::Scheda("Rossi Mario"), true);
    scrivi(QStringLiteral("Soci.xls"), prima);
    QCOMPARE(esegui(QStringLiteral("esportazione")),
             (QStringList{QStringLiteral("domanda: L'esportazione dei dati in Excel può richiedere diversi minuti a "
                                         "seconda del numero di schede presenti in archivio.\r\n\r\nSi vuole "
                                         "esportare i dati adesso?"),
                          QStringLiteral("semplice: Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                         "Accertarsi che il file di Excel non sia già aperto."),
                          QStringLiteral("0")}));
    QCOMPARE(leggi(QStringLiteral("Soci.xls")), prima);
    QCOMPARE(elenco(), (QStringList{QStringLiteral("Soci.pro"), QStringLiteral("Soci.xls")}));
}

void TestCartellaProtetta::attachmentCopy_data()
{
    QTest::addColumn<bool>("copiaVecchia"); // Documenti_Allegati exists, read-only, with a copy of the same name
    QTest::newRow("no attachment folder") << false;
    QTest::newRow("old copy in a read-only folder") << true;
}

void TestCartellaProtetta::attachmentCopy()
{
    QFETCH(bool, copiaVecchia);
    const QByteArray vecchia = "la copia allegata ieri";
    if (copiaVecchia)
        scrivi(QStringLiteral("Documenti_Allegati/carta.pdf"), vecchia);
    QFile sorgente(m_base->path() + QStringLiteral("/carta.pdf"));
    QVERIFY(sorgente.open(QIODevice::WriteOnly));
    sorgente.write(QByteArray(5000, 'n'));
    sorgente.close();

    // The failed copy is said; the slot keeps the name.
    QStringList atteso{QStringLiteral("errore: ") + CopiaFallita, QStringLiteral("carta.pdf")};
    // With an old copy present, the overwrite question comes first and the copy is still tried
    // after it.
    if (copiaVecchia)
        atteso.prepend(QStringLiteral("domanda: ") + SovrascriviAllegato);
    QCOMPARE(esegui(QStringLiteral("allegato")), atteso);
    if (copiaVecchia) {
        QCOMPARE(leggi(QStringLiteral("Documenti_Allegati/carta.pdf")), vecchia);
        QCOMPARE(elenco(QStringLiteral("Documenti_Allegati")), QStringList{QStringLiteral("carta.pdf")});
    } else {
        // With no attachment folder beforehand, none is created in the read-only program folder.
        QVERIFY(elenco().isEmpty());
    }
}

int main(int argc, char* argv[])
{
    QApplication applicazione(argc, argv);
    // The same binary runs the scenario when it is started as the unprivileged child, and the exit
    // code tells the parent whether it ran.
    if (FiglioSenzaPrivilegi::InFiglio())
        return EseguiScenario(FiglioSenzaPrivilegi::Scenario(), FiglioSenzaPrivilegi::Argomento());
    TestCartellaProtetta test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_cartella_protetta.moc"
