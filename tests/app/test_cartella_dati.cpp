// The data folder: which folder the program uses at start, the first-access password store put in place, the
// command line, and the window that shows and changes the folder.

#include "FiglioSenzaPrivilegi.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Tracciati.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/CartellaDati.h"
#include "app/Finestre.h"
#include "app/RigaDiComando.h"
#include "app/SceltaCartella.h"
#include "register/ApriRegistro.h"
#include "storage/ArchivioPassword.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace Figlio = FiglioSenzaPrivilegi;
using SceltaCartella::Origine;

// Lets Origine serve as a QTest column type, so addColumn<Origine> and QFETCH(Origine, …) compile
// in the data-driven tests below.
Q_DECLARE_METATYPE(SceltaCartella::Origine)

namespace {

// Creates the parent folders first, so callers can write at any depth. A failed QVERIFY or
// QCOMPARE here is recorded against the running test, but it only returns from this helper and the
// caller goes on.
void scriviFile(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenuto), contenuto.size());
}

// A missing or unreadable file reads as an empty array. A comparison against Modello therefore
// fails when the file is absent.
QByteArray leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder with its content, to show that nothing was moved, copied or deleted.
QMap<QString, QByteArray> istantanea(const QString& cartella)
{
    // Keys are paths relative to the folder, so two snapshots of the same folder taken before and
    // after an action compare equal only if no file was added, removed or changed. QDir::Hidden
    // makes dot-files count too.
    QMap<QString, QByteArray> file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        file.insert(QDir(cartella).relativeFilePath(p), leggiFile(p));
    }
    return file;
}

// The bytes of a password store whose password is "pergolatimbrox". Tests use it both as the
// program's installed copy and as the expected content of a first-access copy.
const QByteArray Modello = ContenutoArchivioPassword(QStringLiteral("pergolatimbrox"));

// "@" stands for the test's base folder.
QString espandi(QString testo, const QString& base)
{
    // Replaces every '@', so data rows can name paths before the temporary base exists. Strings
    // with no '@', such as relative paths, pass through unchanged.
    return testo.replace(u'@', base);
}

// Resolution for sources that an unprivileged child sets up: "<command line>|<executable folder>|<home>".
QStringList RisolviNelFiglio(const QString& argomento)
{
    // QStringList::value yields an empty string for a missing part, so "a||b" gives an empty
    // executable folder. The working folder is fixed at "/". The three results come back in the
    // order folder, origin description, error, and the parent compares them in that order.
    const QStringList parti = argomento.split(u'|');
    SceltaCartella::Fonti f;
    f.rigaDiComando = parti.value(0);
    f.cartellaEseguibile = parti.value(1);
    f.home = parti.value(2);
    f.cartellaLavoro = QStringLiteral("/");
    const SceltaCartella::Esito e = SceltaCartella::Risolvi(f);
    return {e.cartella, SceltaCartella::DescrizioneOrigine(e.origine), e.errore};
}

} // namespace

// QTest runs the private slots in declaration order, with init before and cleanup after each test
// function and each data row.
class TestCartellaDati : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void risoluzione_data();
    void risoluzione();
    void cartelleSenzaPermesso_data();
    void cartelleSenzaPermesso();
    void archivioPrimoAccesso();
    void avvioConCartellaInutilizzabile();
    void rigaDiComando_data();
    void rigaDiComando();
    void eseguibileRispondeSenzaDisplay_data();
    void eseguibileRispondeSenzaDisplay();

    void finestraMostraCartella();
    void finestraRifiutaCartellaNonScrivibile();
    void finestraChiedePrimaDiUsareUnArchivio();
    void finestraCambiaCartellaPerTutteLeFinestre();
    void finestraBloccata_data();
    void finestraBloccata();

private:
    // Recreated for every test in init, so each row starts from empty folders. It is held by
    // pointer so cleanup can delete it before the next init.
    std::unique_ptr<QTemporaryDir> m_base;
    // The folder that init applies as the folder in use, with the default origin.
    QString m_dati;
    // Holds the installed first-access store that SceltaCartella::PreparaArchivioPassword copies
    // from.
    QString m_programma;
    // Recreated per test. The tests read the messages, file requests and opened paths it records,
    // and queue through it the answers that dialogs receive.
    std::unique_ptr<SeamRecorder> m_seams;
    // Lives for the whole test case, unlike m_base, so the XDG_CONFIG_HOME set in initTestCase
    // stays a real folder throughout.
    QTemporaryDir m_configurazione;
};

void TestCartellaDati::initTestCase()
{
    // The user's remembered choice goes to a folder of the test, never to the real configuration.
    QVERIFY(m_configurazione.isValid());
    // Must be set before anything reads QSettings. Writing a choice and finding the .conf file
    // under this folder proves the redirect works before any test relies on it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configurazione.path()));
    QVERIFY(SceltaCartella::RicordaScelta(QStringLiteral("/prova")));
    QVERIFY(QFileInfo::exists(m_configurazione.path() + QStringLiteral("/Quirvane/Quirvane.conf")));
}

void TestCartellaDati::init()
{
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    m_dati = m_base->path() + QStringLiteral("/dati");
    m_programma = m_base->path() + QStringLiteral("/programma");
    QVERIFY(QDir().mkpath(m_dati));
    // The program's own files: the first-access store as installed.
    scriviFile(m_programma + QStringLiteral("/unins000.dll"), Modello);
    ImpostaCartellaFileProgramma(m_programma);
    // Applying the default origin leaves the window's change button enabled, as
    // finestraMostraCartella expects.
    SceltaCartella::Applica({m_dati, Origine::Predefinita, QString()});
    // Clears the choice written in initTestCase and any choice a previous test remembered, so
    // SceltaRicordata starts empty in every test.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quirvane"), QStringLiteral("Quirvane"))
        .clear();
    m_seams = std::make_unique<SeamRecorder>();
}

void TestCartellaDati::cleanup()
{
    // Order of teardown: windows first, then the recorder, then both program folders are reset to
    // empty, and only then is the temporary base removed.
    Finestre::Distruggi();
    m_seams.reset();
    ImpostaCartellaFileProgramma(QString());
    ImpostaCartellaProgramma(QString());
    m_base.reset();
}

// The rows encode precedence: command line, then variable, then a portable program folder, then
// the user's choice, then home/Quirvane. A source that yields an error is reported as is and never
// falls back to the next one.
void TestCartellaDati::risoluzione_data()
{
    QTest::addColumn<QString>("rigaDiComando");
    QTest::addColumn<QString>("variabile");
    QTest::addColumn<bool>("portatile");
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<Origine>("origine");
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<QString>("errore"); // a part of the reason; empty: usable

    // @/esistente exists, @/unfile is a file; the executable's folder is @/bin, the home @/casa.
    const QString nessuna;
    // With no source at all, the default under home is created. The valid branch then checks that
    // it is a folder.
    QTest::newRow("nothing given: ~/Quirvane, created")
        << nessuna << nessuna << false << nessuna << Origine::Predefinita << "@/casa/Quirvane" << QString();
    QTest::newRow("the user's choice") << nessuna << nessuna << false << "@/esistente" << Origine::Utente
                                       << "@/esistente" << QString();
    // A remembered folder that no longer exists is an error ("non esiste"). It is not created: the
    // else branch checks that @/chiavetta never appears.
    QTest::newRow("a missing choice is not made, and nothing else is used")
        << nessuna << nessuna << false << "@/chiavetta/Quirvane" << Origine::Utente << "@/chiavetta/Quirvane"
        << "non esiste";
    // @/bin counts as portable only because risoluzione writes the store into it when portatile is
    // true. The result has no trailing slash, although cartellaEseguibile is given with one.
    QTest::newRow("portable folder before the choice")
        << nessuna << nessuna << true << "@/esistente" << Origine::Programma << "@/bin" << QString();
    QTest::newRow("variable before the portable folder")
        << nessuna << "@/variabile" << true << "@/esistente" << Origine::Variabile << "@/variabile" << QString();
    QTest::newRow("command line before everything")
        << "@/riga"
        << "@/variabile" << true << "@/esistente" << Origine::RigaDiComando << "@/riga" << QString();
    // Relative paths are resolved against cartellaLavoro: "dati/soci" becomes @/lavoro/dati/soci.
    QTest::newRow("relative path from the working folder")
        << "dati/soci" << nessuna << false << nessuna << Origine::RigaDiComando << "@/lavoro/dati/soci" << QString();
    // "../altrove" from @/lavoro is cleaned to @/altrove, not kept as @/lavoro/../altrove.
    QTest::newRow("relative variable") << nessuna << "../altrove" << false << nessuna << Origine::Variabile
                                       << "@/altrove" << QString();
    QTest::newRow("blanks and accents") << "@/Società Sportiva/Dati è à" << nessuna << false << nessuna
                                        << Origine::RigaDiComando << "@/Società Sportiva/Dati è à" << QString();
    // Both this row and the next expect an error containing "un file": a file at the path itself,
    // and a file at one of its parents.
    QTest::newRow("a file where the folder should be")
        << "@/unfile" << nessuna << false << nessuna << Origine::RigaDiComando << "@/unfile"
        << "un file";
    QTest::newRow("a folder below a file")
        << "@/unfile/dati" << nessuna << false << nessuna << Origine::RigaDiComando << "@/unfile/dati"
        << "un file";
    // Even with a usable portable folder and a usable choice available, the variable's error
    // stands and its origin is kept.
    QTest::newRow("a variable naming a file does not fall back")
        << nessuna << "@/unfile" << true << "@/esistente" << Origine::Variabile << "@/unfile"
        << "un file";
    QTest::newRow("a file in place of ~/Quirvane")
        << nessuna << nessuna << false << nessuna << Origine::Predefinita << "@/casa/Quirvane"
        << "un file";
}

void TestCartellaDati::risoluzione()
{
    QFETCH(QString, rigaDiComando);
    QFETCH(QString, variabile);
    QFETCH(bool, portatile);
    QFETCH(QString, scelta);
    QFETCH(Origine, origine);
    QFETCH(QString, cartella);
    QFETCH(QString, errore);

    const QString base = m_base->path();
    QVERIFY(QDir().mkpath(base + QStringLiteral("/esistente")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/lavoro")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/bin")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/casa")));
    scriviFile(base + QStringLiteral("/unfile"), "x");
    // This setup is chosen by the data tag, so that row's name must keep the text "in place of
    // ~/Quirvane". Otherwise the file is never written and the row expects an error that does not
    // come.
    if (QByteArray(QTest::currentDataTag()).contains("in place of ~/Quirvane"))
        scriviFile(base + QStringLiteral("/casa/Quirvane"), "x");
    // The store's presence is what makes @/bin a portable folder. Rows with portatile false leave
    // @/bin empty.
    if (portatile)
        scriviFile(base + QStringLiteral("/bin/unins000.dll"), Modello);

    SceltaCartella::Fonti f;
    f.rigaDiComando = espandi(rigaDiComando, base);
    f.variabile = espandi(variabile, base);
    // Given with a trailing slash while the expected folder has none, so the row also checks that
    // Risolvi normalises the path.
    f.cartellaEseguibile = base + QStringLiteral("/bin/");
    f.sceltaUtente = espandi(scelta, base);
    f.home = base + QStringLiteral("/casa");
    f.cartellaLavoro = base + QStringLiteral("/lavoro");
    const SceltaCartella::Esito esito = SceltaCartella::Risolvi(f);

    QCOMPARE(esito.origine, origine);
    QCOMPARE(esito.cartella, espandi(cartella, base));
    if (errore.isEmpty()) {
        QVERIFY2(esito.valida(), qPrintable(esito.errore));
        QVERIFY(QFileInfo(esito.cartella).isDir());
        // The write test leaves nothing behind.
        QCOMPARE(QDir(esito.cartella).entryList({QStringLiteral(".quirvane*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    } else {
        // The error only has to contain the fragment. For every failing row, nothing may have been
        // created under @/chiavetta.
        QVERIFY2(esito.errore.contains(errore), qPrintable(esito.errore));
        QVERIFY(!QFileInfo(base + QStringLiteral("/chiavetta")).exists());
    }
}

void TestCartellaDati::cartelleSenzaPermesso_data()
{
    QTest::addColumn<QString>("rigaDiComando");
    // Holds the origin's description text, not an Origine, because the child reports the text from
    // DescrizioneOrigine.
    QTest::addColumn<QString>("origine");
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<QString>("errore");

    // @/bloccata is root's and not writable for others; @/casa belongs to the unprivileged user.
    QTest::newRow("portable folder that cannot be written is not used") << QString() << "cartella predefinita"
                                                                        << "@/casa/Quirvane" << QString();
    QTest::newRow("command line folder that cannot be written") << "@/bloccata"
                                                                << "indicata sulla riga di comando"
                                                                << "@/bloccata"
                                                                << "non è possibile scrivervi (permesso negato)";
    QTest::newRow("command line folder that cannot be created") << "@/bloccata/nuova"
                                                                << "indicata sulla riga di comando"
                                                                << "@/bloccata/nuova"
                                                                << "non è stato possibile crearla (permesso negato)";
}

void TestCartellaDati::cartelleSenzaPermesso()
{
    // Skipped where no unprivileged child can be started, since root ignores the permission bits
    // these rows depend on.
    if (const QString motivo = Figlio::MotivoIndisponibile(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    QFETCH(QString, rigaDiComando);
    QFETCH(QString, origine);
    QFETCH(QString, cartella);
    QFETCH(QString, errore);

    const QString base = m_base->path();
    // Others get read and execute on the base, so the child running as nobody can traverse into
    // it.
    QVERIFY(QFile::setPermissions(base, QFile::permissions(base) | QFile::ExeOther | QFile::ReadOther));
    const QString bloccata = base + QStringLiteral("/bloccata");
    QVERIFY(QDir().mkpath(bloccata));
    // Owner rwx, others r-x: nobody can enter and list @/bloccata but cannot create files or
    // folders in it.
    QVERIFY(QFile::setPermissions(bloccata, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther));
    scriviFile(bloccata + QStringLiteral("/unins000.dll"), Modello);
    QVERIFY(QDir().mkpath(base + QStringLiteral("/casa")));
    // Home is handed to nobody so the default folder can be created there in the first row.
    QVERIFY(Figlio::CediANessuno(base + QStringLiteral("/casa")));

    // Joins the three sources with '|' as RisolviNelFiglio expects. An empty command line gives
    // "|<bloccata>|<casa>".
    const auto esito = Figlio::Esegui(QStringLiteral("risolvi"), espandi(rigaDiComando, base) + u'|' + bloccata + u'|' +
                                                                     base + QStringLiteral("/casa"));
    // The child's stderr is printed if it did not finish or returned non-zero.
    QVERIFY2(esito.finito && esito.codice == 0, esito.errori.constData());
    // The report's three entries are compared in the order RisolviNelFiglio returns them.
    QCOMPARE(esito.rapporto.value(0), espandi(cartella, base));
    QCOMPARE(esito.rapporto.value(1), origine);
    QCOMPARE(esito.rapporto.value(2), errore);
}

void TestCartellaDati::archivioPrimoAccesso()
{
    // Copied into a folder that has no store...
    QVERIFY(SceltaCartella::PreparaArchivioPassword(m_dati));
    const QString archivio = m_dati + QStringLiteral("/unins000.dll");
    QCOMPARE(leggiFile(archivio), Modello);
    // m_dati is the folder in use since init, so the copied store is the one VerificaPassword
    // checks.
    QCOMPARE(VerificaPassword(QStringLiteral("pergolatimbrox")), EsitoVerifica::Corretta);

    // ...and never over a store that is there: the user may have changed the password.
    QVERIFY(ScriviPassword(QStringLiteral("cambiata")));
    const QByteArray cambiato = leggiFile(archivio);
    QVERIFY(SceltaCartella::PreparaArchivioPassword(m_dati));
    QCOMPARE(leggiFile(archivio), cambiato);

    // Without the program's own copy nothing is written, and the caller hears of it.
    const QString altra = m_base->path() + QStringLiteral("/altra");
    QVERIFY(QDir().mkpath(altra));
    // With the program's copy removed, preparation returns false. The target stays empty, with
    // hidden entries counted, so not even a partial file is left.
    QVERIFY(QFile::remove(m_programma + QStringLiteral("/unins000.dll")));
    QVERIFY(!SceltaCartella::PreparaArchivioPassword(altra));
    QVERIFY(QDir(altra).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestCartellaDati::avvioConCartellaInutilizzabile()
{
    // A usable folder from the command line: in use, with the first-access store in it.
    const QString nuova = m_base->path() + QStringLiteral("/Nuova Associazione");
    // The folder does not exist beforehand, so Avvia both creates it and applies it with the
    // command-line origin.
    QVERIFY(SceltaCartella::Avvia(nuova));
    // CartellaProgramma returns the folder with a trailing slash.
    QCOMPARE(CartellaProgramma(), nuova + u'/');
    QCOMPARE(SceltaCartella::OrigineAttuale(), Origine::RigaDiComando);
    QCOMPARE(leggiFile(nuova + QStringLiteral("/unins000.dll")), Modello);
    QVERIFY(m_seams->messages().isEmpty());

    // A file in its place: an error that names the folder and the reason, and the folder in use stays.
    const QString file = m_base->path() + QStringLiteral("/unfile");
    scriviFile(file, "x");
    QVERIFY(!SceltaCartella::Avvia(file));
    // Exactly one message is expected, and its text is compared whole, including the \r\n breaks
    // and the path inserted by arg.
    QCOMPARE(m_seams->messages().size(), 1);
    const SeamRecorder::Message m = m_seams->messages().first();
    QCOMPARE(m.tipo, Messaggi::Tipo::Errore);
    QCOMPARE(m.testo, QStringLiteral("Attenzione: non è possibile usare la cartella dei dati\r\n\r\n%1\r\n\r\n"
                                     "Motivo: al suo posto c'è un file, non una cartella.\r\n\r\n"
                                     "La cartella è indicata sulla riga di comando. Il programma verrà chiuso.")
                          .arg(file));
    // After the failed start the previous folder is still in use, and the file in the way is left
    // untouched.
    QCOMPARE(CartellaProgramma(), nuova + u'/');
    QCOMPARE(leggiFile(file), QByteArray("x"));
}

void TestCartellaDati::rigaDiComando_data()
{
    // Only option parsing is checked here. Values are kept as typed, so "dati" stays relative and
    // is not resolved.
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<bool>("aiuto");
    QTest::addColumn<bool>("versione");
    QTest::addColumn<QString>("errore");

    QTest::newRow("nothing") << QStringList{} << QString() << false << false << QString();
    QTest::newRow("-c") << QStringList{"-c", "/srv/soci"} << "/srv/soci" << false << false << QString();
    QTest::newRow("--cartella with blanks")
        << QStringList{"--cartella", "/srv/Dati Soci"} << "/srv/Dati Soci" << false << false << QString();
    QTest::newRow("--cartella=") << QStringList{"--cartella=dati"} << "dati" << false << false << QString();
    QTest::newRow("help") << QStringList{"--help"} << QString() << true << false << QString();
    QTest::newRow("version") << QStringList{"-v"} << QString() << false << true << QString();
    // The errors are compared exactly. An option with no value, an empty value, an unknown option
    // and a bare positional path each have their own text.
    QTest::newRow("value missing") << QStringList{"--cartella"} << QString() << false << false
                                   << "manca la cartella dopo l'opzione -c o --cartella.";
    QTest::newRow("empty value") << QStringList{"--cartella", ""} << QString() << false << false
                                 << "la cartella indicata con --cartella è vuota.";
    QTest::newRow("unknown option") << QStringList{"--stampa"} << QString() << false << false
                                    << "opzione sconosciuta: stampa.";
    QTest::newRow("a bare path") << QStringList{"/srv/soci"} << QString() << false << false
                                 << "argomento non previsto: /srv/soci. Per indicare la cartella dei dati si usa "
                                    "--cartella.";
}

void TestCartellaDati::rigaDiComando()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, cartella);
    QFETCH(bool, aiuto);
    QFETCH(bool, versione);
    QFETCH(QString, errore);
    // Leggi is given an argv-like list whose first entry is the program name, so it is prepended
    // here.
    argomenti.prepend(QStringLiteral("quirvane"));
    const RigaDiComando::Opzioni o = RigaDiComando::Leggi(argomenti);
    QCOMPARE(o.errore, errore);
    // Folder and flags are compared only when no error is expected, since they are not checked on
    // a failed parse.
    if (errore.isEmpty()) {
        QCOMPARE(o.cartella, cartella);
        QCOMPARE(o.aiuto, aiuto);
        QCOMPARE(o.versione, versione);
    }
}

void TestCartellaDati::eseguibileRispondeSenzaDisplay_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("uscita");
    QTest::addColumn<QString>("errori");

    QTest::newRow("--help") << QStringList{"--help"} << 0 << RigaDiComando::TestoAiuto() << QString();
    // Help is answered even with a folder given, and that folder is never touched.
    QTest::newRow("-h with a folder") << QStringList{"-c", "/nessuna", "-h"} << 0 << RigaDiComando::TestoAiuto()
                                      << QString();
    // The expected text is built from QUIRVANE_VERSIONE at compile time, so it follows whatever
    // version the build defines.
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("Quirvane " QUIRVANE_VERSIONE "\n")
                               << QString();
    // An unknown option makes the run fail with code 1 and text on stderr even when --help is
    // present, so the parse error takes precedence over help.
    QTest::newRow("wrong line with --help") << QStringList{"--help", "--stampa"} << 1 << QString()
                                            << "quirvane: opzione sconosciuta: stampa.\n"
                                               "Per l'elenco delle opzioni: quirvane --help\n";
}

void TestCartellaDati::eseguibileRispondeSenzaDisplay()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QString, uscita);
    QFETCH(QString, errori);
    // The real program, with an X11 platform and no display: it would abort if it opened a window.
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // HOME points at the test's base, so a default data folder, if one were made, would appear at
    // the path checked at the end.
    ambiente.insert(QStringLiteral("HOME"), m_base->path());
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(QUIRVANE_EXE), argomenti);
    // 30000 ms bound. A hang or a crash fails the row instead of blocking the run.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), codice);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), uscita);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), errori);
    // Answering text creates no data folder.
    QVERIFY(!QFileInfo::exists(m_base->path() + QStringLiteral("/Quirvane")));
}

void TestCartellaDati::finestraMostraCartella()
{
    // The size is 3 records plus 100 bytes. The count divides by the record size and drops the
    // remainder, giving "3 schede".
    scriviFile(m_dati + QStringLiteral("/Soci.pro"), QByteArray(3 * tracciato::scheda::Dimensione + 100, 'x'));
    scriviFile(m_dati + QStringLiteral("/Libro 2025.lib"), QByteArray());
    // .lib and .LIB are both counted, so the extension is matched regardless of case, giving "2
    // Libri Soci".
    scriviFile(m_dati + QStringLiteral("/Libro 2026.LIB"), QByteArray());
    TfrmCartellaDati finestra;
    QCOMPARE(finestra.windowTitle(), QStringLiteral(" Cartella dei dati"));
    QCOMPARE(finestra.lblCartella->text(), m_dati);
    QCOMPARE(finestra.lblOrigine->text(), QStringLiteral("cartella predefinita"));
    QCOMPARE(finestra.lblContenuto->text(), QStringLiteral("3 schede in archivio; 2 Libri Soci"));
    QVERIFY(finestra.btnCambia->isEnabled());
    QVERIFY(finestra.lblBlocco->isHidden());
    // -1 cards means no archive file. A count of 1 gives the singular forms.
    QCOMPARE(TfrmCartellaDati::DescriviContenuto(-1, 0), QStringLiteral("nessun archivio soci; nessun Libro Soci"));
    QCOMPARE(TfrmCartellaDati::DescriviContenuto(1, 1), QStringLiteral("1 scheda in archivio; 1 Libro Soci"));

    clicca(finestra.btnApri);
    // The folder is handed to the opener wrapped in double quotes.
    QCOMPARE(m_seams->opened(), QStringList{QLatin1Char('"') + m_dati + QLatin1Char('"')});
}

void TestCartellaDati::finestraRifiutaCartellaNonScrivibile()
{
    const QString file = m_base->path() + QStringLiteral("/unfile");
    scriviFile(file, "x");
    const auto prima = istantanea(m_base->path());
    TfrmCartellaDati finestra;
    // The queued answer is a path under a file, so it can be neither used nor created.
    m_seams->answerFile(file + QStringLiteral("/Dati"));
    clicca(finestra.btnCambia);

    QCOMPARE(m_seams->fileRequests().size(), 1);
    QCOMPARE(m_seams->fileRequests().first().tipo, Dialoghi::Richiesta::Tipo::Cartella);
    // The folder dialog starts from the folder in use.
    QCOMPARE(m_seams->fileRequests().first().cartella, m_dati);
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Errore);
    QCOMPARE(m_seams->messages().first().testo,
             QStringLiteral("Attenzione: la cartella scelta non può contenere i dati del programma.\r\n\r\n%1/Dati"
                            "\r\n\r\nMotivo: al posto di %1 c'è un file, non una cartella.")
                 .arg(file));
    // A rejected choice leaves the folder in use, the label and the remembered choice unchanged,
    // and the snapshot shows no file created anywhere under the base.
    QCOMPARE(CartellaProgramma(), m_dati + u'/');
    QCOMPARE(finestra.lblCartella->text(), m_dati);
    QVERIFY(SceltaCartella::SceltaRicordata().isEmpty());
    QCOMPARE(istantanea(m_base->path()), prima);

    // Cancelling the folder dialog changes nothing either.
    m_seams->clear();
    // A cancelled dialog produces no message and no change.
    m_seams->cancelFile();
    clicca(finestra.btnCambia);
    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(CartellaProgramma(), m_dati + u'/');
}

void TestCartellaDati::finestraChiedePrimaDiUsareUnArchivio()
{
    const QString altra = m_base->path() + QStringLiteral("/Sede centrale");
    // The chosen folder holds a 2-card archive, while the folder in use has 1 card and a store
    // with a different password, so the question must report 2.
    scriviFile(altra + QStringLiteral("/Soci.pro"), QByteArray(2 * tracciato::scheda::Dimensione, 'x'));
    scriviFile(m_dati + QStringLiteral("/Soci.pro"), QByteArray(tracciato::scheda::Dimensione, 'y'));
    scriviFile(m_dati + QStringLiteral("/unins000.dll"), ContenutoArchivioPassword(QStringLiteral("vecchia")));
    const auto prima = istantanea(m_base->path());
    const QString domanda = QStringLiteral("La cartella scelta contiene già un archivio soci con 2 schede.\r\n\r\n"
                                           "Si vuole usare questo archivio?");
    TfrmCartellaDati finestra;

    // No: nothing changes.
    m_seams->answerFile(altra);
    // Answering No leaves the folder in use unchanged and every file byte for byte as it was.
    m_seams->answer(Messaggi::Risposta::No);
    clicca(finestra.btnCambia);
    QCOMPARE(m_seams->messageTexts(), QStringList{domanda});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Domanda);
    QCOMPARE(CartellaProgramma(), m_dati + u'/');
    QCOMPARE(istantanea(m_base->path()), prima);

    // Yes: the folder is in use and remembered; only the first-access store was added, and the user told.
    m_seams->clear();
    // No answer is queued this time, and the test expects the question to be accepted and the
    // folder taken into use.
    m_seams->answerFile(altra);
    clicca(finestra.btnCambia);
    QCOMPARE(m_seams->messageTexts().size(), 2);
    QCOMPARE(m_seams->messageTexts().first(), domanda);
    QCOMPARE(m_seams->messages().last().tipo, Messaggi::Tipo::Informazione);
    // The information message names the first-access password of the store just copied in.
    QVERIFY(m_seams->messageTexts().last().contains(QStringLiteral("pergolatimbrox")));
    QCOMPARE(CartellaProgramma(), altra + u'/');
    QCOMPARE(SceltaCartella::OrigineAttuale(), Origine::Utente);
    QCOMPARE(SceltaCartella::SceltaRicordata(), altra);
    QCOMPARE(finestra.lblCartella->text(), altra);
    QCOMPARE(finestra.lblOrigine->text(), QStringLiteral("scelta dall'utente"));
    QCOMPARE(finestra.lblContenuto->text(), QStringLiteral("2 schede in archivio; nessun Libro Soci"));
    auto dopo = istantanea(m_base->path());
    // Removing the new store from the snapshot must leave exactly the earlier state. The store in
    // m_dati is untouched, and the one in the chosen folder is the installed model.
    QCOMPARE(dopo.take(QStringLiteral("Sede centrale/unins000.dll")), Modello);
    QCOMPARE(dopo, prima);

    // The next start uses the remembered choice.
    SceltaCartella::Fonti f;
    // Only the remembered choice and a home are given, so resolution must land on the chosen
    // folder.
    f.sceltaUtente = SceltaCartella::SceltaRicordata();
    f.home = m_base->path();
    QCOMPARE(SceltaCartella::Risolvi(f).cartella, altra);
}

void TestCartellaDati::finestraCambiaCartellaPerTutteLeFinestre()
{
    // A new empty folder named in the dialog is made, asks nothing, and every window reads from it at once.
    scriviFile(m_dati + QStringLiteral("/Vecchio.lib"), QByteArray());
    Finestre::Crea();
    Finestre::Avvio()->show();
    TfrmAvvio* avvio = Finestre::Avvio();
    QCOMPARE(avvio->imgCartella->toolTip(), QStringLiteral("Cartella dei dati"));
    // The folder icon on the start window behaves as a link, with a tooltip and a pointing cursor.
    QCOMPARE(avvio->imgCartella->cursor().shape(), Qt::PointingHandCursor);

    const QString nuova = m_base->path() + QStringLiteral("/Nuova sede");
    m_seams->answerFile(nuova);
    // AlDialogo clicks the icon to open the dialog, runs the body inside it, and expects the
    // dialog to close through the body's own button.
    QVERIFY(AlDialogo<TfrmCartellaDati>([&] { clicca(avvio->imgCartella); },
                                        [&](TfrmCartellaDati* finestra) {
                                            clicca(finestra->btnCambia);
                                            QCOMPARE(finestra->lblCartella->text(), nuova);
                                            clicca(finestra->btnChiudi);
                                        },
                                        Chiusura::DallAzione));
    QCOMPARE(CartellaProgramma(), nuova + u'/');
    QCOMPARE(m_seams->messageTexts().size(), 1); // the first-access password notice
    // Written after the switch, so the register list below can show that it reads the new folder:
    // Vecchio.lib from the old folder must not appear.
    scriviFile(nuova + QStringLiteral("/Nuovo.lib"), QByteArray());

    TfrmApriRegistro* elenco = Finestre::ApriRegistro();
    elenco->show();
    QCOMPARE(elenco->lstFiles->count(), 1);
    QCOMPARE(elenco->lstFiles->item(0)->text(), QStringLiteral("Nuovo.lib"));
    // The password now checks against the store copied into the new folder.
    QCOMPARE(VerificaPassword(QStringLiteral("pergolatimbrox")), EsitoVerifica::Corretta);
}

void TestCartellaDati::finestraBloccata_data()
{
    QTest::addColumn<Origine>("origine");
    QTest::addColumn<QString>("parola");
    // Each origin other than the user's is paired with a word the lock label must contain.
    QTest::newRow("command line") << Origine::RigaDiComando << "--cartella";
    QTest::newRow("variable") << Origine::Variabile << "QUIRVANE_CARTELLA";
    QTest::newRow("portable") << Origine::Programma << "portatile";
}

void TestCartellaDati::finestraBloccata()
{
    QFETCH(Origine, origine);
    QFETCH(QString, parola);
    // Applying a non-user origin locks the window, so the change button starts disabled.
    SceltaCartella::Applica({m_dati, origine, QString()});
    TfrmCartellaDati finestra;
    // Shown because isVisible is true only for a shown window, unlike the isHidden check used
    // unshown in finestraMostraCartella.
    finestra.show();
    QCOMPARE(finestra.lblCartella->text(), m_dati);
    QCOMPARE(finestra.lblOrigine->text(), SceltaCartella::DescrizioneOrigine(origine));
    QVERIFY(!finestra.btnCambia->isEnabled());
    QVERIFY(finestra.lblBlocco->isVisible());
    QVERIFY(finestra.lblBlocco->text().contains(parola));
    // A real mouse click on the disabled button must not reach the folder dialog, so no file
    // request is recorded.
    QTest::mouseClick(finestra.btnCambia, Qt::LeftButton);
    QVERIFY(m_seams->fileRequests().isEmpty());
    QCOMPARE(CartellaProgramma(), m_dati + u'/');
}

int main(int argc, char* argv[])
{
    QApplication applicazione(argc, argv);
    // The test binary also serves as its own unprivileged child. Only the "risolvi" scenario is
    // known (code 2 otherwise), and each result entry is reported back to the parent as one line
    // of its report.
    if (Figlio::InFiglio()) {
        if (Figlio::Scenario() != QLatin1String("risolvi"))
            return 2;
        for (const QString& voce : RisolviNelFiglio(Figlio::Argomento()))
            Figlio::Riporta(voce);
        return 0;
    }
    TestCartellaDati test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_cartella_dati.moc"
