// The backup window and the copy made on leaving the program: remembered choices, a copy in two clicks, a
// restore asked for and refused, the automatic copy with its rotation and a missing USB stick.

#include "Modale.h"
#include "SeamRecorder.h"
#include "Tracciati.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Backup.h"
#include "app/Finestre.h"
#include "register/ApriRegistro.h"
#include "storage/Percorsi.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A fixed moment for the program's clock. Its time, 09:30:00, appears as 093000 in the archive
// names the tests expect.
const QDateTime kCopia(QDate(2026, 3, 5), QTime(9, 30, 0));

// Creates missing parent folders first. A failed QVERIFY here records the failure but only returns
// from this helper, so the calling test carries on.
void Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenuto), contenuto.size());
}

// quante zero-filled records of the card size, each with "Socio i" in the Dipendente field.
// Schede(2) gives two records, which the backup list reports as "2 schede".
QByteArray Schede(int quante)
{
    QByteArray dati;
    for (int i = 1; i <= quante; ++i) {
        QByteArray record(tracciato::scheda::Dimensione, '\0');
        tracciato::Scrivi(record, tracciato::scheda::Dipendente, "Socio " + QByteArray::number(i));
        dati += record;
    }
    return dati;
}

// Relative path mapped to content for every file, including hidden ones and files in subfolders.
// An unreadable file maps to an empty array. Being a sorted map, two snapshots compare equal
// regardless of the order of listing.
QMap<QString, QByteArray> Istantanea(const QString& cartella)
{
    QMap<QString, QByteArray> file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        file.insert(QDir(cartella).relativeFilePath(p), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return file;
}

QStringList Voci(const QListWidget* lista)
{
    QStringList voci;
    for (int i = 0; i < lista->count(); ++i)
        voci << lista->item(i)->text();
    return voci;
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowRemembersTheChoices();
    void copyInTwoClicksThenRestore();
    void leavingMakesAnAutomaticCopyAndRotates();

private:
    TfrmAvvio* Avvio();

    // The configuration folder lives for the whole test case. Home and data folders are made anew
    // by init for each test function, so no test sees another's copies or changes.
    QTemporaryDir m_configurazione;
    std::unique_ptr<QTemporaryDir> m_casa;
    std::unique_ptr<QTemporaryDir> m_dati;
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestBackup::initTestCase()
{
    // Remembered choices and the default destination stay inside the test's own folders.
    QVERIFY(m_configurazione.isValid());
    // Set before any settings are read, so remembered choices stay inside the test's folders.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configurazione.path()));
}

void TestBackup::init()
{
    m_casa = std::make_unique<QTemporaryDir>();
    m_dati = std::make_unique<QTemporaryDir>();
    // The default destination is derived from HOME, as the first test shows.
    qputenv("HOME", QFile::encodeName(m_casa->path()));
    // Clearing the settings forgets the choices saved by the previous test function.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quirvane"), QStringLiteral("Quirvane"))
        .clear();
    ImpostaCartellaProgramma(m_dati->path());
    // Four files, matching the "4 file" of the completion message: the cards, a two-page register,
    // the file with the access settings and a photo in a subfolder.
    Scrivi(m_dati->path() + "/Soci.pro", Schede(2));
    Scrivi(m_dati->path() + "/Libro Soci 2026.lib", QByteArray(2 * tracciato::pagina::Dimensione, '\0'));
    Scrivi(m_dati->path() + "/unins000.dll", "[Accesso]\r\nValore=00\r\n");
    Scrivi(m_dati->path() + "/Schedario/Socio_1.jpg", "foto");
    // The recorder takes the queued answers to file requests and messages and records what was
    // asked. It exists before the windows are created.
    m_seams = std::make_unique<SeamRecorder>();
    Finestre::Crea();
}

void TestBackup::cleanup()
{
    // The windows go before the recorder, then the clock and program folder are reset for the next
    // function.
    Finestre::Distruggi();
    m_seams.reset();
    ImpostaOrologio(QDateTime());
    ImpostaCartellaProgramma(QString());
}

TfrmAvvio* TestBackup::Avvio()
{
    TfrmAvvio* avvio = Finestre::Avvio();
    avvio->show();
    return avvio;
}

void TestBackup::windowRemembersTheChoices()
{
    TfrmAvvio* avvio = Avvio();
    QCOMPARE(avvio->imgBackup->toolTip(), QStringLiteral("Copia di sicurezza"));
    QCOMPARE(avvio->imgBackup->cursor().shape(), Qt::PointingHandCursor);
    const QString chiavetta = m_casa->path() + "/chiavetta";
    QVERIFY(QDir().mkpath(chiavetta));

    QVERIFY(AlDialogo<TfrmBackup>([&] { clicca(avvio->imgBackup); },
                                  [&](TfrmBackup* f) {
                                      QCOMPARE(f->windowTitle(), QStringLiteral(" Copia di sicurezza dei dati"));
                                      // First opening shows the defaults: a folder under HOME,
                                      // automatic copy on, 10 copies kept, allowed range 1–100.
                                      QCOMPARE(f->txtDestinazione->text(), m_casa->path() + "/Copie_di_sicurezza");
                                      QVERIFY(f->chkAutomatico->isChecked());
                                      QCOMPARE(f->chkAutomatico->text(),
                                               QStringLiteral("Crea una copia automatica all'uscita dal programma"));
                                      QCOMPARE(f->spnMantieni->value(), 10);
                                      QCOMPARE(f->spnMantieni->minimum(), 1);
                                      QCOMPARE(f->spnMantieni->maximum(), 100);
                                      QCOMPARE(f->btnBackup->text(), QStringLiteral("Crea copia di sicurezza"));
                                      QCOMPARE(f->btnRipristina->text(), QStringLiteral("Ripristina da una copia…"));
                                      QCOMPARE(f->lstCopie->count(), 0);
                                      // Nothing is created by merely looking.
                                      QVERIFY(!QFileInfo::exists(m_casa->path() + "/Copie_di_sicurezza"));

                                      // Queued before clicking Sfoglia, which asks for a folder.
                                      // The check after the dialog confirms exactly one request of
                                      // folder type.
                                      m_seams->answerFile(chiavetta);
                                      clicca(f->btnSfoglia);
                                      f->spnMantieni->setValue(3);
                                      // Unchecking the automatic copy disables the number to keep,
                                      // since only automatic copies rotate.
                                      clicca(f->chkAutomatico);
                                      QVERIFY(!f->spnMantieni->isEnabled());
                                  },
                                  Chiusura::Accetta));
    QCOMPARE(m_seams->fileRequests().size(), 1);
    QCOMPARE(m_seams->fileRequests().first().tipo, Dialoghi::Richiesta::Tipo::Cartella);

    QVERIFY(AlDialogo<TfrmBackup>([&] { clicca(avvio->imgBackup); },
                                  [&](TfrmBackup* f) {
                                      // Accepting the first dialog saved the folder, the switch
                                      // and 3, which the second opening shows.
                                      QCOMPARE(f->txtDestinazione->text(), chiavetta);
                                      QVERIFY(!f->chkAutomatico->isChecked());
                                      QCOMPARE(f->spnMantieni->value(), 3);
                                      // No folder: said, and nothing written anywhere.
                                      f->txtDestinazione->clear();
                                      clicca(f->btnBackup);
                                      QCOMPARE(f->lstCopie->count(), 0);
                                  },
                                  Chiusura::Rifiuta));
    QCOMPARE(m_seams->messageTexts(),
             QStringList{"Attenzione: indicare la cartella in cui creare la copia di sicurezza."});
    QCOMPARE(QDir(chiavetta).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestBackup::copyInTwoClicksThenRestore()
{
    const QString dati = m_dati->path();
    const QMap<QString, QByteArray> prima = Istantanea(dati);
    const QString copie = m_casa->path() + "/Copie_di_sicurezza";
    // The name comes from the clock: the fixed moment at 09:30:00 becomes the 093000 suffix.
    const QString archivio = copie + "/Quirvane_copia_2026-03-05_093000.zip";
    TfrmAvvio* avvio = Avvio();

    ImpostaOrologio(kCopia);
    QVERIFY(AlDialogo<TfrmBackup>([&] { clicca(avvio->imgBackup); },
                                  [&](TfrmBackup* f) {
                                      clicca(f->btnBackup);
                                      // The copy holds only the initial data: two cards and one
                                      // register, about 0.1 MB.
                                      QCOMPARE(Voci(f->lstCopie),
                                               QStringList{"05/03/2026 09:30:00  ·  0,1 MB  ·  2 schede, 1 registro"});
                                  },
                                  Chiusura::Accetta));
    QCOMPARE(m_seams->messageTexts(), QStringList{"Copia di sicurezza completata: 4 file, 0,1 MB.\r\n\r\n" + archivio});
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(copie).constData(), &st), 0);
    // The copies folder is created readable only by its owner.
    QCOMPARE(st.st_mode & 0777, 0700u);

    // Work goes on: a third card, a new register, the photo gone.
    Scrivi(dati + "/Soci.pro", Schede(3));
    Scrivi(dati + "/Nuovo.lib", QByteArray());
    QVERIFY(QFile::remove(dati + "/Schedario/Socio_1.jpg"));
    const QMap<QString, QByteArray> cambiata = Istantanea(dati);

    // A damaged archive is refused before any question; then the good one, first answered No, then Yes.
    const QString danneggiato = m_casa->path() + "/danneggiato.zip";
    QFile::copy(archivio, danneggiato);
    // Cut to 300 bytes, so the archive cannot be read and is refused before any question is asked.
    QFile(danneggiato).resize(300);
    // The answers are queued in the order the three restore clicks will ask. Ok answers the
    // warning about the damaged archive and No the first question. The good archive is offered
    // twice more.
    m_seams->clear();
    m_seams->answerFile(danneggiato);
    m_seams->answerFile(archivio);
    m_seams->answerFile(archivio);
    m_seams->answer(Messaggi::Risposta::Ok);
    m_seams->answer(Messaggi::Risposta::No);
    // 1800 s after 09:30 is 10:00:00, the time in the name of the folder that keeps the data
    // present before the restore.
    ImpostaOrologio(kCopia.addSecs(1800));
    QVERIFY(AlDialogo<TfrmBackup>([&] { clicca(avvio->imgBackup); },
                                  [&](TfrmBackup* f) {
                                      f->lstCopie->setCurrentRow(0);
                                      clicca(f->btnRipristina);
                                      // Neither the refused damaged archive nor the answer No
                                      // touches the data.
                                      QCOMPARE(Istantanea(dati), cambiata);
                                      clicca(f->btnRipristina);
                                      QCOMPARE(Istantanea(dati), cambiata);
                                      clicca(f->btnRipristina);
                                  },
                                  Chiusura::Accetta));
    // Even with a row selected, the file request proposes the latest archive inside the copies
    // folder.
    QCOMPARE(m_seams->fileRequests().first().nomeProposto, QStringLiteral("Quirvane_copia_2026-03-05_093000.zip"));
    QCOMPARE(m_seams->fileRequests().first().cartella, copie);
    const QStringList testi = m_seams->messageTexts();
    QCOMPARE(testi.size(), 4);
    QVERIFY2(testi[0].startsWith("Attenzione: la copia scelta non può essere ripristinata: ") &&
                 testi[0].endsWith("\r\n\r\nI dati attuali non sono stati modificati."),
             qPrintable(testi[0]));
    const QString domanda = "Ripristinare la copia del 05/03/2026 alle 09:30 (2 schede, 1 registro)?\r\n\r\nI dati "
                            "attuali saranno conservati nella cartella Prima_del_ripristino_2026-03-05_100000.";
    QCOMPARE(testi[1], domanda);
    QCOMPARE(testi[2], domanda);
    QCOMPARE(testi[3], QStringLiteral("Ripristino completato."));

    // The data as copied; what was there before kept aside; the register list reads the restored folder.
    QMap<QString, QByteArray> attesa = prima;
    // Expected: the data as at the copy, plus every file of the changed state under the set-aside
    // folder. The new register from after the copy is no longer at the top level, so the register
    // list shows only the copied one.
    for (auto it = cambiata.cbegin(); it != cambiata.cend(); ++it)
        attesa.insert("Prima_del_ripristino_2026-03-05_100000/" + it.key(), it.value());
    QCOMPARE(Istantanea(dati), attesa);
    TfrmApriRegistro* elenco = Finestre::ApriRegistro();
    elenco->show();
    QCOMPARE(Voci(elenco->lstFiles), QStringList{"Libro Soci 2026.lib"});
}

void TestBackup::leavingMakesAnAutomaticCopyAndRotates()
{
    const QString chiavetta = m_casa->path() + "/chiavetta";
    QVERIFY(QDir().mkpath(chiavetta));
    // Keep 2. Rotation counts only names ending in _automatica: the older automatic copy is
    // deleted and the manual copy stays, though it is older still.
    TfrmBackup::SalvaScelte({chiavetta, true, 2});
    const QStringList vecchie = {"Quirvane_copia_2026-03-01_090000_automatica.zip",
                                 "Quirvane_copia_2026-03-02_090000_automatica.zip",
                                 "Quirvane_copia_2026-01-01_090000.zip"};
    for (const QString& nome : vecchie)
        Scrivi(chiavetta + u'/' + nome, "vecchia");

    ImpostaOrologio(kCopia);
    clicca(Avvio()->imgEsci);
    const QString nuova = "Quirvane_copia_2026-03-05_093000_automatica.zip";
    // Sorted by name, the manual copy comes first, then the surviving automatic copy, then the new
    // one.
    QCOMPARE(QDir(chiavetta).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{vecchie[2], vecchie[1], nuova}));
    QVERIFY(m_seams->messageTexts().isEmpty());

    // Nothing changed since: no copy.
    ImpostaOrologio(kCopia.addSecs(60));
    TfrmBackup::CopiaAllUscita(Avvio());
    QCOMPARE(QDir(chiavetta).entryList(QDir::Files).size(), 3);

    // The stick unplugged: one notice, and the exit goes on.
    Scrivi(m_dati->path() + "/Soci.pro", Schede(5));
    QVERIFY(QDir(chiavetta).removeRecursively());
    TfrmBackup::CopiaAllUscita(Avvio());
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Avviso);
    QCOMPARE(m_seams->messageTexts().first(),
             "Attenzione: la copia automatica dei dati non è stata creata.\r\n\r\nMotivo: la cartella " + chiavetta +
                 " non esiste (una chiavetta USB o un disco esterno non collegati?).");
    QVERIFY(!QFileInfo::exists(chiavetta));

    // Switched off: nothing at all.
    TfrmBackup::SalvaScelte({chiavetta, false, 2});
    TfrmBackup::CopiaAllUscita(Avvio());
    QCOMPARE(m_seams->messages().size(), 1);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestBackup)
#include "test_backup.moc"
