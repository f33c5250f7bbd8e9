// Saves and exports on a full disk, through the windows: each failure is reported, what was typed stays on
// screen, and every file is left whole as it was (no half record, no half file, no temporary file behind).
// Once room is made, the same action succeeds. The program folder is a small tmpfs filled to the last block.

#include "../archive/SchedeProva.h"
#include "../register/EditoreProva.h"
#include "../register/PagineProva.h"
#include "CartellaPiena.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"

#include "app/CambiaPassword.h"
#include "app/Password.h"
#include "app/PulsantiImmagine.h"
#include "archive/AllegaCartella.h"
#include "archive/ExpAnagrafica.h"
#include "register/FrontespizioReg.h"
#include "storage/ArchivioPassword.h"
#include "storage/IniFile.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <memory>

namespace {

// The card editor reports this text as Errore and the register editor reports the same text as
// Semplice. Each test checks both text and type.
const QString AccessoNegato = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                             "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                             "installazione del programma.");

// A photo that JPEG cannot squeeze into a few blocks: noise from a fixed seed.
QImage FotoRumorosa(int lato)
{
    QImage foto(lato, lato, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on every run, so the encoded size, and with it the point
    // where the full disk stops the write, repeats from run to run.
    QRandomGenerator caso(20240611);
    for (int y = 0; y < lato; ++y)
        for (int x = 0; x < lato; ++x)
            foto.setPixel(x, y, caso.generate() | 0xFF000000u);
    return foto;
}

} // namespace

class TestDiscoPieno : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cardAppendLeavesNoHalfRecord();
    void pageAppendLeavesNoHalfRecord();
    void photoKeepsTheOldFile_data();
    void photoKeepsTheOldFile();
    void attachmentKeepsTheOldCopy_data();
    void attachmentKeepsTheOldCopy();
    void frontispieceKeepsTheOldFile();
    void passwordStoreKeepsTheOldFile();
    void exportKeepsTheOldFile();

private:
    // Mounts the folder, lets `prepara` write the files, then fills it; false (after a QSKIP or a failed check)
    // when the test cannot go on.
    bool disco(const std::function<void(CartellaPiena&)>& prepara);

    // Rebuilt by each disco() call. Resetting it unmounts the small folder.
    std::unique_ptr<CartellaPiena> m_disco;
    // Made fresh in init(), so each test starts with no recorded messages, answers or opened
    // paths.
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestDiscoPieno::init()
{
    m_seams = std::make_unique<SeamRecorder>();
}

void TestDiscoPieno::cleanup()
{
    // Teardown runs in reverse order of setup: the windows first, then the recorder, then the
    // mounted folder.
    Finestre::Distruggi();
    m_seams.reset();
    m_disco.reset(); // unmounts, whatever the test left behind
}

bool TestDiscoPieno::disco(const std::function<void(CartellaPiena&)>& prepara)
{
    m_disco = std::make_unique<CartellaPiena>();
    if (!m_disco->motivoIndisponibile().isEmpty()) {
        // qSkip is called directly because the QSKIP macro returns void, and this helper must
        // return false.
        QTest::qSkip(qPrintable(m_disco->motivoIndisponibile()), __FILE__, __LINE__);
        return false;
    }
    prepara(*m_disco);
    // QVERIFY returns from the function it sits in, so here it sits in a lambda.
    // currentTestFailed() then tells whether this check, or a QVERIFY inside prepara, failed.
    [&] { QVERIFY(m_disco->riempi()); }();
    return !QTest::currentTestFailed();
}

void TestDiscoPieno::cardAppendLeavesNoHalfRecord()
{
    // One card: the file's last block has room for part of the next record, and nothing more is free.
    const QByteArray prima = prova::Scheda("Rossi Mario");
    // With one card, the file's last block has room for part of the next record; the fill takes
    // every other block.
    if (!disco([&](CartellaPiena& d) { QVERIFY(d.scrivi(QStringLiteral("Soci.pro"), prima)); }))
        return;
    // This listing is the snapshot that later proves no temporary or extra file was left after the
    // failed save.
    const QStringList cartella = m_disco->elenco();
    TfrmAnagrafica* w = prova::ApriEditore();
    QVERIFY(w);
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Bianchi Carla"));
    w->txtDataSca->setText(QStringLiteral("31/12/2026"));

    // Exactly one message must appear. An empty position label means no record number was given to
    // the unsaved card.
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages()[0].tipo, Messaggi::Tipo::Errore);
    QCOMPARE(m_seams->messages()[0].testo, AccessoNegato);
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Bianchi Carla"));
    QCOMPARE(w->txtDataSca->text(), QStringLiteral("31/12/2026"));
    QVERIFY(w->lblPosizione->text().isEmpty());
    // The file must be byte-for-byte what it was, so not even a partial record was appended.
    QCOMPARE(m_disco->leggi(QStringLiteral("Soci.pro")), prima);
    QCOMPARE(m_disco->elenco(), cartella);

    // With room again the same card goes in as card 2, right after the first.
    m_disco->libera();
    m_seams->clear();
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{QStringLiteral("La scheda corrente è stata inserita in archivio.")});
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    const QByteArray dopo = m_disco->leggi(QStringLiteral("Soci.pro"));
    // Two whole records: the first is unchanged and record index 1 holds the typed name.
    QCOMPARE(dopo.size(), 2 * tracciato::scheda::Dimensione);
    QCOMPARE(dopo.left(tracciato::scheda::Dimensione), prima);
    QCOMPARE(prova::Testo(dopo, 1, prova::Dipendente), QByteArray("Bianchi Carla"));
}

void TestDiscoPieno::pageAppendLeavesNoHalfRecord()
{
    const QByteArray prima = PagineProva::Registro(1);
    if (!disco([&](CartellaPiena& d) { QVERIFY(d.scrivi(QStringLiteral("Soci 2024.lib"), prima)); }))
        return;
    const QStringList cartella = m_disco->elenco();
    // The register editor is opened on the file in the filled folder and shows page 1.
    TfrmRegistro* r = EditoreProva::Apri(m_disco->file(QStringLiteral("Soci 2024.lib")));
    QVERIFY(r);
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("1"));
    // cmdNuovo starts a new page; the typed fields are those of row A.
    clicca(r->cmdNuovo);
    QTest::keyClicks(r->txtOrdine_A, QStringLiteral("5"));
    QTest::keyClicks(r->txtSocio_A, QStringLiteral("Verdi Luca"));

    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages()[0].tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(m_seams->messages()[0].testo, AccessoNegato);
    QCOMPARE(r->txtSocio_A->text(), QStringLiteral("Verdi Luca"));
    QVERIFY(r->lblPosizione->text().isEmpty());
    // As with the card, the page file stays byte-identical and the folder listing is unchanged.
    QCOMPARE(m_disco->leggi(QStringLiteral("Soci 2024.lib")), prima);
    QCOMPARE(m_disco->elenco(), cartella);

    m_disco->libera();
    m_seams->clear();
    clicca(r->cmdSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{QStringLiteral("La scheda corrente è stata inserita in archivio.")});
    QCOMPARE(r->lblPosizione->text(), QStringLiteral("2"));
    const QByteArray dopo = m_disco->leggi(QStringLiteral("Soci 2024.lib"));
    using namespace tracciato::pagina;
    // Two whole pages. Riga(0, Socio) is row A's member field, where the typed name must appear
    // after the retry.
    QCOMPARE(dopo.size(), 2 * Dimensione);
    QCOMPARE(tracciato::Leggi(dopo, Riga(0, Socio), Dimensione), QByteArray("Verdi Luca"));
}

void TestDiscoPieno::photoKeepsTheOldFile_data()
{
    // A small JPEG is written in one go when the file is closed, a large one while it is encoded.
    QTest::addColumn<int>("lato");
    // The 60-pixel flat red image encodes small, and the 300-pixel noise image encodes large.
    // Between them, the two rows reach both write paths named above.
    QTest::newRow("small photo") << 60;
    QTest::newRow("large photo") << 300;
}

void TestDiscoPieno::photoKeepsTheOldFile()
{
    QFETCH(int, lato);
    // Overwriting the card needs no new block; writing its new photo does.
    QByteArray vecchia;
    const QString ritratto = QStringLiteral("ritratto.bmp");
    if (!disco([&](CartellaPiena& d) {
            QVERIFY(d.scrivi(QStringLiteral("Soci.pro"), prova::Scheda("Rossi Mario")));
            QVERIFY(QDir().mkpath(d.file(QStringLiteral("Schedario"))));
            QImage piccola(40, 30, QImage::Format_RGB32);
            piccola.fill(Qt::darkGreen);
            QVERIFY(piccola.save(d.file(QStringLiteral("Schedario/Socio_1.jpg")), "JPG"));
            vecchia = d.leggi(QStringLiteral("Schedario/Socio_1.jpg"));
            QImage nuova = lato > 100 ? FotoRumorosa(lato) : QImage(lato, lato, QImage::Format_RGB32);
            if (lato <= 100)
                nuova.fill(Qt::red);
            // The source BMP is written through fuori, not file, and the load dialog is later
            // answered with that path.
            QVERIFY(nuova.save(d.fuori(ritratto), "BMP"));
        }))
        return;
    TfrmAnagrafica* w = prova::ApriEditore();
    QVERIFY(w);
    // cmdPrimo loads the first card together with its 40x30 photo, which proves the old photo is
    // on screen before the new one is loaded.
    clicca(w->cmdPrimo);
    QCOMPARE(w->Foto().size(), QSize(40, 30));
    m_seams->answerFile(m_disco->fuori(ritratto));
    clicca(w->btnCaricaFoto);
    QCOMPARE(w->Foto().size(), QSize(lato, lato));

    clicca(w->btnSalva);
    // The card is saved; the photo that could not be written gives way to the placeholder, without a message.
    QCOMPARE(m_seams->messageTexts(), QStringList{QStringLiteral("Le modifiche apportate alla scheda corrente sono "
                                                                 "state salvate in archivio.")});
    // The editor shows the imgBianco placeholder. The old JPEG stays byte-identical and is still
    // the only file in Schedario.
    QCOMPARE(w->Foto(), w->imgBianco->pixmap().toImage());
    QCOMPARE(m_disco->leggi(QStringLiteral("Schedario/Socio_1.jpg")), vecchia);
    QCOMPARE(m_disco->elenco(QStringLiteral("Schedario")), QStringList{QStringLiteral("Socio_1.jpg")});
}

void TestDiscoPieno::attachmentKeepsTheOldCopy_data()
{
    // Two source sizes, 5000 and 100000 bytes, for the copy into the full folder.
    QTest::addColumn<int>("byte");
    QTest::newRow("small file") << 5000;
    QTest::newRow("large file") << 100000;
}

void TestDiscoPieno::attachmentKeepsTheOldCopy()
{
    QFETCH(int, byte);
    const QByteArray vecchia = "la copia allegata ieri";
    QByteArray nuova(byte, '\0');
    // char(i * 7) wraps the value, so i = 37 gives 259, stored as 3. The pattern is fixed and not
    // all zero, so a partial copy can match neither the old copy nor the new source.
    for (int i = 0; i < nuova.size(); ++i)
        nuova[i] = char(i * 7);
    if (!disco([&](CartellaPiena& d) {
            QVERIFY(QDir().mkpath(d.file(QStringLiteral("Documenti_Allegati"))));
            // An existing copy with the same name makes Applica ask before overwriting.
            QVERIFY(d.scrivi(QStringLiteral("Documenti_Allegati/carta.pdf"), vecchia));
            QFile sorgente(d.fuori(QStringLiteral("carta.pdf")));
            QVERIFY(sorgente.open(QIODevice::WriteOnly) && sorgente.write(nuova) == nuova.size());
        }))
        return;
    TfrmAnagrafica* w = prova::ApriEditore();
    QVERIFY(w);
    m_seams->answerFile(m_disco->fuori(QStringLiteral("carta.pdf")));
    QString nome;
    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(w->btnAllegati); },
                                          [&](TfrmAllegaCartella* a) {
                                              clicca(a->btnSfoglia01);
                                              // Read after Sfoglia, so the field must already show
                                              // the picked file name before Applica.
                                              nome = a->txtFile01->text();
                                              clicca(a->btnApplica);
                                          },
                                          Chiusura::DallAzione));

    // Yes to the overwrite question; the failed copy is said, the slot keeps the name.
    QCOMPARE(m_seams->messages().size(), 2);
    QCOMPARE(m_seams->messages()[0].tipo, Messaggi::Tipo::Domanda);
    QCOMPARE(m_seams->messages()[1].tipo, Messaggi::Tipo::Errore);
    QVERIFY(m_seams->messages()[1].testo.startsWith(
        QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati.")));
    QCOMPARE(nome, QStringLiteral("carta.pdf"));
    // The editor's first attachment slot keeps the name even though the copy failed.
    QCOMPARE(w->Allegati()[0]->text(), QStringLiteral("carta.pdf"));
    QCOMPARE(m_disco->leggi(QStringLiteral("Documenti_Allegati/carta.pdf")), vecchia);
    QCOMPARE(m_disco->elenco(QStringLiteral("Documenti_Allegati")), QStringList{QStringLiteral("carta.pdf")});
}

void TestDiscoPieno::frontispieceKeepsTheOldFile()
{
    // Hand-written content with a comment line and a non-ASCII byte. A rewrite would be unlikely
    // to give back these exact bytes, so the byte comparison shows the file untouched.
    const QByteArray prima = "; scritto a mano\r\n[Frontespizio Registro]\r\nDenominazione Associazione=ASD Prova\r\n"
                             "Sede Legale=Forl\xEC\r\n";
    if (!disco([&](CartellaPiena& d) { QVERIFY(d.scrivi(QStringLiteral("Libro_Soci.ini"), prima)); }))
        return;
    const QStringList cartella = m_disco->elenco();
    auto w = std::make_unique<TfrmFrontespizioReg>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The field shows the value of the Denominazione Associazione key, not a municipality.
    QCOMPARE(w->txtComune->text(), QStringLiteral("ASD Prova"));
    // The cursor moves to the end without selecting, so the typed text is appended instead of
    // replacing the field.
    w->txtComune->end(false);
    QTest::keyClicks(w->txtComune, QStringLiteral(" Nuoto"));

    // No to the save-failure question keeps the window open with the edit in place. The file and
    // folder listing stay as they were.
    m_seams->answer(Messaggi::Risposta::No);
    clicca(w->btnChiudi);
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages()[0].tipo, Messaggi::Tipo::Domanda);
    QVERIFY(m_seams->messages()[0].testo.startsWith(
        QStringLiteral("Attenzione: impossibile salvare i dati del frontespizio")));
    QVERIFY(w->isVisible());
    QCOMPARE(w->txtComune->text(), QStringLiteral("ASD Prova Nuoto"));
    QCOMPARE(m_disco->leggi(QStringLiteral("Libro_Soci.ini")), prima);
    QCOMPARE(m_disco->elenco(), cartella);

    // With room made, closing again saves and hides the window. The key is read back through
    // readIniString.
    m_disco->libera();
    clicca(w->btnChiudi);
    QVERIFY(!w->isVisible());
    QCOMPARE(readIniString(m_disco->file(QStringLiteral("Libro_Soci.ini")), QStringLiteral("Frontespizio Registro"),
                           QStringLiteral("Denominazione Associazione")),
             QStringLiteral("ASD Prova Nuoto"));
}

void TestDiscoPieno::passwordStoreKeepsTheOldFile()
{
    const QByteArray prima = ContenutoArchivioPassword(QStringLiteral("pergolatimbrox"));
    if (!disco([&](CartellaPiena& d) { QVERIFY(d.scrivi(QStringLiteral("unins000.dll"), prima)); }))
        return;
    const QStringList cartella = m_disco->elenco();
    // The window set is built, the password window shown, and change-password reached through it.
    Finestre::Crea();
    Finestre::Password()->show();
    clicca(Finestre::Password()->btnCambiaPassword);
    TfrmCambiaPassword* c = Finestre::CambiaPassword();
    QVERIFY(QTest::qWaitForWindowActive(c));
    QTest::keyClicks(c->txtPasswordOld, QStringLiteral("pergolatimbrox"));
    QTest::keyClicks(c->txtPasswordNew, QStringLiteral("segreta"));
    QTest::keyClicks(c->txtConferma, QStringLiteral("segreta"));

    // The failed write leaves the window open with the new password still typed, and the store
    // unchanged.
    clicca(c->cmdOK);
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages()[0].tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(m_seams->messages()[0].testo,
             QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                            "Si consiglia di reinstallare il software."));
    QVERIFY(c->isVisible());
    QCOMPARE(c->txtPasswordNew->text(), QStringLiteral("segreta"));
    QCOMPARE(m_disco->leggi(QStringLiteral("unins000.dll")), prima);
    QCOMPARE(m_disco->elenco(), cartella);
}

void TestDiscoPieno::exportKeepsTheOldFile()
{
    const QByteArray prima = "<html>esportazione di ieri</html>";
    // Two cards give the export something to write, and Soci.xls holds the old export that must
    // survive.
    if (!disco([&](CartellaPiena& d) {
            QVERIFY(
                d.scrivi(QStringLiteral("Soci.pro"), prova::Scheda("Rossi Mario") + prova::Scheda("Bianchi Carla")));
            QVERIFY(d.scrivi(QStringLiteral("Soci.xls"), prima));
        }))
        return;
    const QStringList cartella = m_disco->elenco();
    auto w = std::make_unique<TfrmExpAnagrafica>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    clicca(w->cmdEsporta);
    // Two messages are expected, and only the second, the failure, is checked. No file is opened
    // afterwards.
    QCOMPARE(m_seams->messages().size(), 2);
    QCOMPARE(m_seams->messages()[1].tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(m_seams->messages()[1].testo,
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                            "Accertarsi che il file di Excel non sia già aperto."));
    QVERIFY(m_seams->opened().isEmpty());
    QCOMPARE(m_disco->leggi(QStringLiteral("Soci.xls")), prima);
    QCOMPARE(m_disco->elenco(), cartella);
}

QTEST_MAIN(TestDiscoPieno)
#include "test_disco_pieno.moc"
