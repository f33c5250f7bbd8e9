// Who may read what the program creates. In the default data folder (~/Quirvane) the folder, its subfolders and
// every file the program's writers create are the user's alone; a folder given at start or chosen in the program,
// perhaps a share of several workstations, keeps its own permissions and new files follow the usual mask. Each case
// runs in a child process as nobody, with a mask of 022 as a desktop session has, and reports the permissions it
// reads back with stat().

#include "../archive/SchedeProva.h"
#include "FiglioSenzaPrivilegi.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"

#include "app/PulsantiImmagine.h"
#include "app/SceltaCartella.h"
#include "archive/AllegaCartella.h"
#include "archive/EsportaSoci.h"
#include "archive/FotoSocio.h"
#include "archive/GrigliaSoci.h"
#include "storage/IniFile.h"
#include "storage/PaginaRegistro.h"
#include "storage/Percorsi.h"
#include "storage/SchedaSocio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

namespace Figlio = FiglioSenzaPrivilegi;

// What the program creates in the data folder, folders first.
const QStringList Cartelle = {QStringLiteral("Schedario"), QStringLiteral("Documenti_Allegati")};
// Each path is relative to the data folder and must exist there once the scenario has run. The
// order of Cartelle followed by File is the order of the child's report lines and of the expected
// list in permessi(), so the two lists have to stay in step.
const QStringList File = {QStringLiteral("unins000.dll"),
                          QStringLiteral("Soci.pro"),
                          QStringLiteral("Libro 2025.lib"),
                          QStringLiteral("Libro_Soci.ini"),
                          QStringLiteral("Schedario/Socio_1.jpg"),
                          QStringLiteral("Documenti_Allegati/carta.pdf"),
                          QStringLiteral("Soci.xlsx"),
                          QStringLiteral("Soci.csv")};

// Returns the mode bits read back with stat(), in octal without a leading zero. For example,
// st_mode 0100600 gives "600". A path stat() cannot reach gives "assente", so a file the program
// never created shows up as a mismatch in the report instead of a failed call.
QString Permessi(const QString& percorso)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return QStringLiteral("assente");
    // The mask 07777 drops the file-type bits but keeps setuid, setgid and sticky, so any of those
    // would show as a fourth digit and fail the comparison. For example, 0750 prints as "750", the
    // form the table rows use.
    return QString::number(st.st_mode & 07777, 8);
}

// ---- In the child, as nobody: starts as the program starts and lets every writer create its file. ----

int EseguiScenario(const QString& modo, const QString& base)
{
    ::umask(022);
    // HOME points inside the temporary tree, so the default folder ~/Quirvane becomes
    // casa/Quirvane there. Removing the two variables keeps values inherited from the parent's
    // environment out of the scenario.
    qputenv("HOME", QFile::encodeName(base + QStringLiteral("/casa")));
    qunsetenv("QUIRVANE_CARTELLA");
    qunsetenv("XDG_CONFIG_HOME");
    // This is the folder where the parent wrote the model unins000.dll before starting the child.
    ImpostaCartellaFileProgramma(base + QStringLiteral("/programma"));
    SeamRecorder seams;
    // Only mode "riga" passes a folder, as if it were given at start; the other modes pass an
    // empty string and get the default folder. Each failing step returns its own exit code (2, 4,
    // 5, 6), so a non-zero codice in the parent points to the step.
    if (!SceltaCartella::Avvia(modo == QLatin1String("riga") ? base + QStringLiteral("/condivisa") : QString()))
        return 2;
    if (modo == QLatin1String("scelta")) {
        // From the default folder to one the user picks in the program.
        const SceltaCartella::Esito esito = SceltaCartella::PreparaScelta(base + QStringLiteral("/scelta"));
        // The parent never creates base/scelta, so the program makes it under the child's mask
        // 022: 0777 & ~022 = 0755, which is the "755" the "scelta" row expects. The password store
        // must be prepared there before Applica switches to it.
        if (!esito.valida() || !SceltaCartella::PreparaArchivioPassword(esito.cartella))
            return 4;
        SceltaCartella::Applica(esito);
    }

    // Each writer below creates one entry of Cartelle or File: the card archive, the register, the
    // settings, the photo (with Schedario), the attachment copy (with Documenti_Allegati) and the
    // two exports.
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    TSchedaSocio scheda;
    scheda.Dipendente = QStringLiteral("Rossi Mario");
    archivio.AccodaScheda(scheda);
    archivio.Chiudi();
    TArchivioRegistro::CreaFileRegistro(QStringLiteral("Libro 2025"));
    writeIniString(PercorsoDati(NomiFile::Impostazioni), QStringLiteral("Frontespizio"), QStringLiteral("Comune"),
                   QStringLiteral("Roma"));
    ScriviFotoJpeg(prova::Tinta(QSize(40, 30), Qt::blue), PercorsoFotoSocio(QStringLiteral("1")));
    TfrmAnagrafica* w = prova::ApriEditore();
    if (!w)
        return 5;
    // The recorder answers the next file dialog with the carta.pdf that the parent wrote outside
    // every data folder. Clicking Sfoglia then picks it, and Applica copies it into the attachment
    // folder.
    seams.answerFile(base + QStringLiteral("/carta.pdf"));
    if (!AlDialogo<TfrmAllegaCartella>([&] { clicca(w->btnAllegati); },
                                       [](TfrmAllegaCartella* a) {
                                           clicca(a->btnSfoglia01);
                                           clicca(a->btnApplica);
                                       },
                                       Chiusura::DallAzione))
        return 6;
    // A grid holding the single appended card feeds both exports. Each format is written under its
    // own name in the data folder, here Soci.xlsx and Soci.csv.
    ModelloGrigliaSoci griglia;
    griglia.Imposta({scheda});
    for (FormatoEsportazione formato : {FormatoEsportazione::Xlsx, FormatoEsportazione::Csv})
        EsportaSoci(formato, PercorsoDati(NomeFileEsportazione(formato)), griglia);

    // The report order is fixed: the folder relative to base, its mode, then name=mode for each
    // folder and file. This matches how permessi() builds atteso. Names are appended to the folder
    // with no separator, so CartellaProgramma must end in a slash.
    const QString cartella = CartellaProgramma();
    Figlio::Riporta(QDir(base).relativeFilePath(cartella));
    Figlio::Riporta(Permessi(cartella));
    for (const QString& nome : Cartelle + File)
        Figlio::Riporta(nome + u'=' + Permessi(cartella + nome));
    // The window set is torn down before the child returns its exit code.
    Finestre::Distruggi();
    return 0;
}

} // namespace

class TestDatiPrivati : public QObject
{
    Q_OBJECT
private slots:
    void permessi_data();
    void permessi();
};

// Under the child's mask 022, a folder the program makes without setting a mode gets 0777 & ~022 =
// 755, and a file gets 0666 & ~022 = 644. The default folder expects 700 and 600 instead, so its
// modes must be set by the program rather than left to the mask.
void TestDatiPrivati::permessi_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<QString>("permessiCartella");
    QTest::addColumn<QString>("permessiSottocartelle");
    QTest::addColumn<QString>("permessiFile");
    QTest::newRow("default folder, created private") << "predefinita"
                                                     << "casa/Quirvane"
                                                     << "700"
                                                     << "700"
                                                     << "600";
    // The shared folder exists with 0750: it keeps it.
    QTest::newRow("--cartella keeps its permissions") << "riga"
                                                      << "condivisa"
                                                      << "750"
                                                      << "755"
                                                      << "644";
    // The program starts in the default private folder first. The chosen folder still gets
    // mask-based modes, so 700 and 600 do not carry over to it.
    QTest::newRow("chosen after the default one") << "scelta"
                                                  << "scelta"
                                                  << "755"
                                                  << "755"
                                                  << "644";
}

void TestDatiPrivati::permessi()
{
    QFETCH(QString, modo);
    QFETCH(QString, cartella);
    QFETCH(QString, permessiCartella);
    QFETCH(QString, permessiSottocartelle);
    QFETCH(QString, permessiFile);
    // A non-empty reason from the helper skips the row instead of failing it.
    const QString motivo = Figlio::MotivoIndisponibile();
    if (!motivo.isEmpty())
        QSKIP(qPrintable(motivo));

    // The parent builds the tree the child works in. The shared folder is set to 0750 explicitly
    // because mkdir obeys the parent's own mask; the model store and the attachment source are
    // written before the handover.
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString b = base.path();
    for (const char* nome : {"casa", "programma", "condivisa"})
        QVERIFY(QDir(b).mkdir(QLatin1String(nome)));
    QCOMPARE(::chmod(QFile::encodeName(b + QStringLiteral("/condivisa")).constData(), 0750), 0);
    QFile modello(b + QStringLiteral("/programma/unins000.dll"));
    QVERIFY(modello.open(QIODevice::WriteOnly));
    modello.write("[Accesso]\r\nValore=50\r\n");
    modello.close();
    QFile carta(b + QStringLiteral("/carta.pdf"));
    QVERIFY(carta.open(QIODevice::WriteOnly));
    carta.write("%PDF-1.4 domanda di iscrizione");
    carta.close();
    // Only base, casa and condivisa are handed to nobody, so those are where the child can create
    // entries. programma and the two files stay the parent's.
    for (const QString& nome : {QString(), QStringLiteral("/casa"), QStringLiteral("/condivisa")})
        QVERIFY(Figlio::CediANessuno(b + nome));

    // The scenario string is "dati:" plus the mode. main() passes the part after the colon back to
    // EseguiScenario, together with base as the argument.
    const Figlio::Esito esito = Figlio::Esegui(QStringLiteral("dati:") + modo, b);
    // The child must run to the end and exit 0; its error output becomes the failure message.
    QVERIFY2(esito.finito && esito.codice == 0, esito.errori.constData());

    QStringList atteso{cartella, permessiCartella};
    for (const QString& nome : Cartelle)
        atteso << nome + u'=' + permessiSottocartelle;
    for (const QString& nome : File)
        atteso << nome + u'=' + permessiFile;
    QCOMPARE(esito.rapporto, atteso);
}

int main(int argc, char* argv[])
{
    QApplication applicazione(argc, argv);
    // The same executable serves as the child. The QApplication is built first in both roles
    // because the scenario opens windows.
    if (FiglioSenzaPrivilegi::InFiglio())
        return EseguiScenario(FiglioSenzaPrivilegi::Scenario().section(u':', 1), FiglioSenzaPrivilegi::Argomento());
    TestDatiPrivati test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dati_privati.moc"
