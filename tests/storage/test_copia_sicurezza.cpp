// Backups of the data folder: the round trip, the archives a restore must refuse, a copy taken while another
// process keeps appending, the rotation of the automatic copies and a destination disk that fills up.

#include "ByteCasuali.h"
#include "CartellaPiena.h"
#include "Tracciati.h"
#include "storage/CopiaSicurezza.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zip.h>

using namespace CopiaSicurezza;

namespace {

// One fixed moment for every copy and restore, so archive and folder names are predictable:
// 09:30:00 gives the _093000 suffix.
const QDateTime kMomento(QDate(2026, 3, 5), QTime(9, 30, 0));

// Creates the parent folders first; QVERIFY and QCOMPARE return only from this helper, so a caller
// goes on after a failure here.
void Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(percorso));
    QCOMPARE(f.write(contenuto), contenuto.size());
}

// An unreadable or absent file gives an empty array, the same as an empty file.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One zero-filled record of tracciato::scheda::Dimensione bytes per name, with the name in the
// Dipendente field.
QByteArray Schede(const QStringList& nomi)
{
    QByteArray dati;
    for (const QString& nome : nomi) {
        QByteArray record(tracciato::scheda::Dimensione, '\0');
        tracciato::Scrivi(record, tracciato::scheda::Dipendente, nome);
        dati += record;
    }
    return dati;
}

// Pages numbered 1 to quante in each record's Numero field; Pagine(2) plus Pagine(1) are the three
// pages and two registers the manifest must count.
QByteArray Pagine(int quante)
{
    QByteArray dati;
    for (int i = 1; i <= quante; ++i) {
        QByteArray record(tracciato::pagina::Dimensione, '\0');
        tracciato::Scrivi(record, tracciato::pagina::Numero, QByteArray::number(i));
        dati += record;
    }
    return dati;
}

// Every file under the folder, hidden ones included, by relative path: "nothing changed" compares two of these.
QMap<QString, QByteArray> Istantanea(const QString& cartella)
{
    QMap<QString, QByteArray> file;
    const QDir radice(cartella);
    // Hidden and System keep dot-files and special files in the map; only files are listed, so an
    // empty folder left behind is caught by the entryList checks instead.
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        file.insert(radice.relativeFilePath(it.filePath()), Leggi(it.filePath()));
    }
    return file;
}

// A data folder as the program leaves it, with things beside the data that a copy must leave out.
void Riempi(const QString& c)
{
    Scrivi(c + "/Soci.pro", Schede({"Rossi Anna", "Bianchi Carlo", "Verdi Elena"}));
    Scrivi(c + "/Libro Soci 2024.lib", Pagine(2));
    // Upper-case extension, still expected in the copy and counted as a register.
    Scrivi(c + "/Atletica.LIB", Pagine(1));
    Scrivi(c + "/Libro_Soci.ini", "[Frontespizio Registro]\r\nDenominazione=ASD Prova\r\n");
    // Despite its extension this file is in kFileDati, so the copy must take it as data.
    Scrivi(c + "/unins000.dll", "[Accesso]\r\nValore=00AA11\r\n");
    // 40000 random bytes; the corruption row later looks for a slice of these same bytes inside
    // the archive.
    Scrivi(c + "/Schedario/Socio_1.jpg", Casuale(1, 40000));
    // Apostrophe, blanks and an accented letter in one name test that such names survive the round
    // trip.
    Scrivi(c + "/Documenti_Allegati/Domanda d'iscrizione è firmata.pdf", Casuale(2, 5000));
    Scrivi(c + "/Documenti_Allegati/vecchi/nota.txt", "nota");
    // The export, the loose note and the folder set aside by an earlier restore must stay out of
    // the copy, and that folder's Soci.pro must not be taken as data.
    Scrivi(c + "/Soci.xls", "esportazione");
    Scrivi(c + "/appunti.txt", "non sono dati");
    Scrivi(c + "/Prima_del_ripristino_2020-01-01_000000/Soci.pro", Schede({"Vecchio"}));
}

} // namespace

class TestCopiaSicurezza : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init before each test function; assigning new unique_ptrs deletes the previous
    // temporary folders and starts from a freshly filled data folder.
    void init();
    void roundTripRestoresEveryFileExactly();
    void hostileArchiveIsRefusedAndChangesNothing_data();
    void hostileArchiveIsRefusedAndChangesNothing();
    void copyWhileAnotherProcessAppends();
    void rotationKeepsTheNewestAutomaticCopies();
    void changesSinceTheLastCopy();
    void fullDestinationLeavesNoArchive();
    void missingDestinationIsReported();

private:
    // Copies the data folder into the destination with version "1.0" and the given moment; a
    // manual copy unless automatica is true.
    EsitoCopia Copia(bool automatica = false, const QDateTime& momento = kMomento);

    std::unique_ptr<QTemporaryDir> m_dati;
    std::unique_ptr<QTemporaryDir> m_destinazione;
};

void TestCopiaSicurezza::init()
{
    m_dati = std::make_unique<QTemporaryDir>();
    m_destinazione = std::make_unique<QTemporaryDir>();
    Riempi(m_dati->path());
}

EsitoCopia TestCopiaSicurezza::Copia(bool automatica, const QDateTime& momento)
{
    return Crea(m_dati->path(), m_destinazione->path(), OpzioniCopia{QStringLiteral("1.0"), momento, automatica, {}});
}

namespace {

// Relative paths the manifest must list; QCOMPARE on the lists also checks their order.
const QStringList kFileDati = {"Atletica.LIB",
                               "Documenti_Allegati/Domanda d'iscrizione è firmata.pdf",
                               "Documenti_Allegati/vecchi/nota.txt",
                               "Libro Soci 2024.lib",
                               "Libro_Soci.ini",
                               "Schedario/Socio_1.jpg",
                               "Soci.pro",
                               "unins000.dll"};

// Changes an archive with libzip, as a damaged or forged copy would be.
using Manipolazione = std::function<void(const QString& archivio)>;

// Opens for changes, applies the callback and writes the archive back on zip_close; a failed open
// returns at QVERIFY before the callback runs.
void Modifica(const QString& archivio, const std::function<void(zip_t*)>& modifica)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(archivio).constData(), 0, &errore);
    QVERIFY(z);
    modifica(z);
    QCOMPARE(zip_close(z), 0);
}

// The last argument 1 hands the malloc'd copy to libzip, which frees it, so the data outlive the
// QByteArray until zip_close writes them; the extra byte keeps the allocation non-zero for empty
// data.
zip_source_t* Sorgente(zip_t* z, const QByteArray& dati)
{
    void* copia = malloc(size_t(dati.size()) + 1);
    memcpy(copia, dati.constData(), size_t(dati.size()));
    return zip_source_buffer(z, copia, zip_uint64_t(dati.size()), 1);
}

// ZIP_FL_OVERWRITE replaces an entry of the same name; the Unix mode goes in the high 16 bits of
// the external attributes, a regular file with permissions 644 by default.
void Aggiungi(zip_t* z, const char* nome, const QByteArray& dati, zip_uint32_t attributi = 0100644u << 16)
{
    const zip_int64_t i = zip_file_add(z, nome, Sorgente(z, dati), ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    QVERIFY(i >= 0);
    QCOMPARE(zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, attributi), 0);
}

// Opens read-only and closes with zip_discard so nothing is written; any failure, including a
// short read, gives an empty array.
QByteArray Voce(const QString& archivio, const char* nome)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(archivio).constData(), ZIP_RDONLY, &errore);
    zip_stat_t st;
    QByteArray dati;
    if (z && zip_stat(z, nome, 0, &st) == 0) {
        dati.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen(z, nome, 0);
        if (f && zip_fread(f, dati.data(), st.size) != zip_int64_t(st.size))
            dati.clear();
        if (f)
            zip_fclose(f);
    }
    if (z)
        zip_discard(z);
    return dati;
}

// The manifest rewritten by `cambia`.
Manipolazione CambiaManifesto(const std::function<void(QByteArray&)>& cambia)
{
    // The callback reads MANIFEST.txt, lets cambia edit its text and writes it back over the old
    // entry, while the other entries stay as Crea wrote them.
    return [cambia](const QString& archivio) {
        QByteArray testo = Voce(archivio, "MANIFEST.txt");
        QVERIFY(!testo.isEmpty());
        cambia(testo);
        Modifica(archivio, [&](zip_t* z) { Aggiungi(z, "MANIFEST.txt", testo); });
    };
}

// Lower-case hex, as toHex gives it, for comparison with the digest text in the manifest.
QString Sha(const QByteArray& dati)
{
    return QString::fromLatin1(QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex());
}

} // namespace

// Lets QTest keep the std::function callbacks in a data column.
Q_DECLARE_METATYPE(Manipolazione)

void TestCopiaSicurezza::roundTripRestoresEveryFileExactly()
{
    const QString dati = m_dati->path();
    const QMap<QString, QByteArray> prima = Istantanea(dati);
    // Kept to check that the restore gives Soci.pro back its modification time at copy time.
    const QDateTime modificatoPrima = QFileInfo(dati + "/Soci.pro").lastModified();

    const EsitoCopia copia = Copia();
    QVERIFY2(copia.riuscita(), qPrintable(copia.errore));
    // The name comes from kMomento to the second; a manual copy has no _automatica suffix.
    QCOMPARE(copia.percorso, m_destinazione->path() + "/Quirvane_copia_2026-03-05_093000.zip");
    // Nothing else in the destination: the temporary file became the copy.
    QCOMPARE(QDir(m_destinazione->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Quirvane_copia_2026-03-05_093000.zip"});
    // Only the permission bits are compared: owner read and write, nothing for group or others.
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(copia.percorso).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);

    // The manifest in the archive lists the data files only, each with its size and SHA-256.
    const auto manifesto = ManifestoCopia::Leggi(Voce(copia.percorso, "MANIFEST.txt"));
    QVERIFY(manifesto);
    QStringList elencati;
    for (const VoceManifesto& v : manifesto->file) {
        elencati << v.percorso;
        // prima.value gives an empty array for a path absent from the folder, so an unknown
        // manifest path fails here.
        QCOMPARE(v.dimensione, prima.value(v.percorso).size());
        QCOMPARE(QString::fromLatin1(v.sha256), Sha(prima.value(v.percorso)));
    }
    QCOMPARE(elencati, kFileDati);
    // Three cards in Soci.pro, two register files (.lib and .LIB) holding 2 + 1 pages.
    QCOMPARE(manifesto->Schede(), 3);
    QCOMPARE(manifesto->Registri(), 2);
    QCOMPARE(manifesto->Pagine(), 3);
    QCOMPARE(manifesto->data, kMomento);
    QVERIFY(!manifesto->automatica);

    // The secretary keeps working: cards rewritten, a register deleted and one created, a photo gone, a new file.
    Scrivi(dati + "/Soci.pro", Schede({"Solo Uno"}));
    QVERIFY(QFile::remove(dati + "/Atletica.LIB"));
    Scrivi(dati + "/Nuovo.lib", Pagine(4));
    QVERIFY(QFile::remove(dati + "/Schedario/Socio_1.jpg"));
    Scrivi(dati + "/Documenti_Allegati/nuovo.txt", "nuovo");
    Scrivi(dati + "/Libro_Soci.ini", "[Frontespizio Registro]\r\nDenominazione=Altra\r\n");
    const QMap<QString, QByteArray> cambiata = Istantanea(dati);

    // Restoring an hour after kMomento names the set-aside folder with that moment, 10:30:00
    // giving _103000.
    const EsitoRipristino ripristino = Ripristina(copia.percorso, dati, kMomento.addSecs(3600));
    QVERIFY2(ripristino.riuscita(), qPrintable(ripristino.errore));
    const QString conservati = QStringLiteral("Prima_del_ripristino_2026-03-05_103000");
    QCOMPARE(ripristino.cartellaPrecedente, dati + u'/' + conservati);

    // Every data file byte for byte as it was copied; the changed data kept aside; the rest untouched.
    QMap<QString, QByteArray> attesa = prima;
    // Every data file of the changed folder, as TipoFile classifies it, is expected moved under
    // the new set-aside folder; non-data files like Soci.xls stay in place as in prima.
    for (auto it = cambiata.cbegin(); it != cambiata.cend(); ++it)
        if (TipoFile(it.key()) != TipoFileDati::Nessuno)
            attesa.insert(conservati + u'/' + it.key(), it.value());
    QCOMPARE(Istantanea(dati), attesa);
    QCOMPARE(QFileInfo(dati + "/Soci.pro").lastModified(), modificatoPrima);
    // The top-level listing also catches empty folders that Istantanea skips, and shows the older
    // set-aside folder is kept.
    QCOMPARE(QDir(dati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"Atletica.LIB", "Documenti_Allegati", "Libro Soci 2024.lib", "Libro_Soci.ini",
                          "Prima_del_ripristino_2020-01-01_000000", conservati, "Schedario", "Soci.pro", "Soci.xls",
                          "appunti.txt", "unins000.dll"}));
}

void TestCopiaSicurezza::hostileArchiveIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<Manipolazione>("manipolazione");
    QTest::addColumn<QString>("motivo");

    // Halving the file cuts off the zip's central directory, which sits at the end, so the archive
    // can no longer be read.
    QTest::newRow("truncated") << Manipolazione([](const QString& a) {
        QFile f(a);
        QVERIFY(f.resize(f.size() / 2));
    }) << "danneggiato";
    // Finds a stretch of the stored photo by its raw bytes, which works only if the entry's data
    // appear unchanged in the archive, as QVERIFY(i > 0) checks; the XOR changes one byte so its
    // CRC no longer matches.
    QTest::newRow("bytes changed in a stored photo") << Manipolazione([](const QString& a) {
        QByteArray byte = Leggi(a);
        const qsizetype i = byte.indexOf(Casuale(1, 40000).mid(20000, 32));
        QVERIFY(i > 0);
        byte[i + 5] = char(byte[i + 5] ^ 0x55);
        Scrivi(a, byte);
    }) << "CRC";
    QTest::newRow("no manifest") << Manipolazione([](const QString& a) {
        // Removes the manifest entry, located by name, leaving every data entry in place.
        Modifica(a, [](zip_t* z) { QCOMPARE(zip_delete(z, zip_uint64_t(zip_name_locate(z, "MANIFEST.txt", 0))), 0); });
    }) << "manca il manifesto";
    // An entry whose name climbs out of the data folder; the test body's last check makes sure
    // nothing was written beside that folder.
    QTest::newRow("zip slip") << Manipolazione([](const QString& a) {
        Modifica(a, [](zip_t* z) { Aggiungi(z, "../fuori.txt", "fuori"); });
    }) << "\"../fuori.txt\" ha un percorso non ammesso";
    QTest::newRow("absolute path") << Manipolazione([](const QString& a) {
        Modifica(a, [](zip_t* z) { Aggiungi(z, "/tmp/assoluto.txt", "fuori"); });
    }) << "percorso non ammesso";
    // The entries stay unchanged and only a manifest line, the path after a tab, climbs out of the
    // folder, so the path check covers manifest paths too.
    QTest::newRow("zip slip listed in the manifest")
        << CambiaManifesto([](QByteArray& t) { t.replace("\tSchedario/Socio_1.jpg", "\tSchedario/../../Socio_1.jpg"); })
        << "percorso non ammesso";
    QTest::newRow("symbolic link") << Manipolazione([](const QString& a) {
        // Mode 0120777 marks a symbolic link in the Unix attributes, and the entry's content is
        // the link target.
        Modifica(a, [](zip_t* z) { Aggiungi(z, "Schedario/Socio_2.jpg", "/etc/shadow", 0120777u << 16); });
    }) << "collegamento simbolico";
    QTest::newRow("entry not in the manifest") << Manipolazione([](const QString& a) {
        // An allowed path, refused only because the manifest does not list it.
        Modifica(a, [](zip_t* z) { Aggiungi(z, "Schedario/Socio_9.jpg", "intrusa"); });
    }) << "non è elencata nel manifesto";
    // 64 MB of zeros packed into a few kilobytes, in place of a four-byte file.
    QTest::newRow("zip bomb") << Manipolazione([](const QString& a) {
        // The manifest still lists the four-byte size of this file, so the refusal must come from
        // the size.
        Modifica(a, [](zip_t* z) { Aggiungi(z, "Documenti_Allegati/vecchi/nota.txt", QByteArray(64 << 20, '\0')); });
    }) << "dimensione";
    QTest::newRow("content differs from the manifest") << Manipolazione([](const QString& a) {
        // Three cards as in the copy, so the size is the same and only the SHA-256 tells them
        // apart.
        Modifica(a, [](zip_t* z) { Aggiungi(z, "Soci.pro", Schede({"Falso Uno", "Falso Due", "Falso Tre"})); });
    }) << "SHA-256";
    QTest::newRow("listed file missing") << Manipolazione([](const QString& a) {
        // The reverse case: a file the manifest lists is absent from the archive.
        Modifica(a, [](zip_t* z) { QCOMPARE(zip_delete(z, zip_uint64_t(zip_name_locate(z, "Atletica.LIB", 0))), 0); });
    }) << "manca il file \"Atletica.LIB\"";
    // Edits a size field between tabs in the manifest text, and the expected reason speaks of a
    // whole number.
    QTest::newRow("half a card") << CambiaManifesto([](QByteArray& t) { t.replace("\t7998\t", "\t8100\t"); })
                                 << "numero intero";
}

void TestCopiaSicurezza::hostileArchiveIsRefusedAndChangesNothing()
{
    QFETCH(Manipolazione, manipolazione);
    QFETCH(QString, motivo);

    // A fresh copy for each row; a failed check inside the row's change returns only from the
    // lambda, hence the currentTestFailed check.
    const EsitoCopia copia = Copia();
    QVERIFY2(copia.riuscita(), qPrintable(copia.errore));
    manipolazione(copia.percorso);
    if (QTest::currentTestFailed())
        return;

    const QString dati = m_dati->path();
    // State taken before any check, to prove that both Verifica and the refused Ripristina leave
    // the folder as it was.
    const QMap<QString, QByteArray> prima = Istantanea(dati);
    const QStringList vociPrima = QDir(dati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const EsitoVerifica verifica = Verifica(copia.percorso);
    QVERIFY(!verifica.riuscita());
    QVERIFY2(verifica.errore.contains(motivo), qPrintable(verifica.errore));

    const EsitoRipristino ripristino = Ripristina(copia.percorso, dati, kMomento.addSecs(60));
    // The refused restore reports the same message as Verifica and sets nothing aside.
    QCOMPARE(ripristino.errore, verifica.errore);
    QVERIFY(ripristino.cartellaPrecedente.isEmpty());
    QCOMPARE(Istantanea(dati), prima);
    QCOMPARE(QDir(dati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vociPrima);
    // An entry named ../fuori.txt would land in the parent of the data folder.
    QVERIFY(!QFileInfo::exists(dati + "/../fuori.txt"));
}

void TestCopiaSicurezza::copyWhileAnotherProcessAppends()
{
    const QString dati = m_dati->path();
    const QString registro = dati + "/Libro Soci 2024.lib";
    QProcess soci, pagine;
    // Two helper processes keep appending while copies are taken; the checks below show one
    // writing cards P1-0, P1-1… and the other register pages P2-0, P2-1….
    soci.start(APPENDER_PATH, {"soci", dati, registro, "1", "1000000"});
    pagine.start(APPENDER_PATH, {"registro", dati, registro, "2", "1000000"});
    QVERIFY(soci.waitForStarted() && pagine.waitForStarted());
    // Kills and reaps both helpers on every exit from the test, a failed check included.
    const auto ferma = qScopeGuard([&] {
        soci.kill();
        pagine.kill();
        soci.waitForFinished();
        pagine.waitForFinished();
    });
    // Some appends in before the first copy.
    QTRY_VERIFY(QFileInfo(dati + "/Soci.pro").size() > 20 * tracciato::scheda::Dimensione);

    for (int i = 0; i < 4; ++i) {
        // One second apart, so the four copies get four different names.
        const EsitoCopia copia = Copia(false, kMomento.addSecs(i));
        QVERIFY2(copia.riuscita(), qPrintable(copia.errore));
        // Both helpers still running shows the copy neither stopped nor blocked them.
        QCOMPARE(soci.state(), QProcess::Running);
        QCOMPARE(pagine.state(), QProcess::Running);
        QVERIFY2(Verifica(copia.percorso).riuscita(), "the archive does not match its manifest");

        // Unpacked, both files hold whole records only: the three first cards, then P1-0, P1-1... with no gap.
        QTemporaryDir altrove;
        // Restoring into an empty folder extracts the archive so the record files can be
        // inspected.
        const EsitoRipristino r = Ripristina(copia.percorso, altrove.path(), kMomento);
        QVERIFY2(r.riuscita(), qPrintable(r.errore));
        const QByteArray archivio = Leggi(altrove.path() + "/Soci.pro");
        // A size that is not a whole number of records would mean a copy taken in the middle of an
        // append.
        QCOMPARE(archivio.size() % tracciato::scheda::Dimensione, 0);
        const int schede = int(archivio.size() / tracciato::scheda::Dimensione);
        QVERIFY(schede > 3);
        // The first three cards come from Riempi; card k from index 3 on must hold P1-(k-3), so no
        // record is skipped or out of order.
        for (int k = 3; k < schede; ++k)
            QCOMPARE(
                tracciato::Leggi(archivio, tracciato::scheda::Dipendente, qsizetype(k) * tracciato::scheda::Dimensione),
                QByteArray("P1-" + QByteArray::number(k - 3)));
        const QByteArray libro = Leggi(altrove.path() + "/Libro Soci 2024.lib");
        QCOMPARE(libro.size() % tracciato::pagina::Dimensione, 0);
        const int n = int(libro.size() / tracciato::pagina::Dimensione);
        // The register holds two pages from Riempi, then page k holds P2-(k-2).
        for (int k = 2; k < n; ++k)
            QCOMPARE(tracciato::Leggi(libro, tracciato::pagina::Numero, qsizetype(k) * tracciato::pagina::Dimensione),
                     QByteArray("P2-" + QByteArray::number(k - 2)));
        // The manifest's card count must match the records actually stored.
        QCOMPARE(r.manifesto.Schede(), schede);
    }
}

void TestCopiaSicurezza::rotationKeepsTheNewestAutomaticCopies()
{
    const QDir d(m_destinazione->path());
    // Five automatic copies, two from the same second that differ only by a _2 suffix.
    const QStringList automatiche = {
        "Quirvane_copia_2026-03-01_090000_automatica.zip", "Quirvane_copia_2026-03-02_090000_automatica.zip",
        "Quirvane_copia_2026-03-03_090000_automatica.zip", "Quirvane_copia_2026-03-04_090000_automatica.zip",
        "Quirvane_copia_2026-03-04_090000_2_automatica.zip"};
    // Names rotation leaves alone here: manual copies, one newer than every automatic copy, a name
    // that ends like an automatic copy without a timestamp, and an unrelated zip.
    const QStringList altre = {"Quirvane_copia_2025-01-01_000000.zip", "Quirvane_copia_2026-03-09_000000.zip",
                               "Quirvane_copia_di_Mario_automatica.zip", "appunti.zip"};
    for (const QString& nome : automatiche + altre)
        Scrivi(d.filePath(nome), "x");

    // Keeping 3 of 5 removes the two oldest, returned newest first.
    const QStringList eliminate = Rotazione(d.path(), 3);
    QCOMPARE(eliminate, (QStringList{d.filePath(automatiche[1]), d.filePath(automatiche[0])}));
    QStringList restano = altre + QStringList{automatiche[2], automatiche[3], automatiche[4]};
    restano.sort();
    QCOMPARE(d.entryList(QDir::Files, QDir::Name), restano);
    // A second run with the same limit removes nothing.
    QVERIFY(Rotazione(d.path(), 3).isEmpty());
    // Limit 1 keeps only the _2 copy, so at equal time the suffixed name counts as newer.
    QCOMPARE(Rotazione(d.path(), 1), (QStringList{d.filePath(automatiche[3]), d.filePath(automatiche[2])}));
}

void TestCopiaSicurezza::changesSinceTheLastCopy()
{
    const QString dati = m_dati->path(), destinazione = m_destinazione->path();
    // A destination with no copy yet counts as changed.
    QVERIFY(CambiatiDopoUltimaCopia(dati, destinazione));
    QVERIFY(Copia().riuscita());
    QVERIFY(!CambiatiDopoUltimaCopia(dati, destinazione));

    // Only the data counts: an export or a note beside it is no change.
    Scrivi(dati + "/Soci.xls", "nuova esportazione");
    QVERIFY(!CambiatiDopoUltimaCopia(dati, destinazione));

    // Same size, another modification time.
    QFile ini(dati + "/Libro_Soci.ini");
    QVERIFY(ini.open(QIODevice::ReadWrite));
    // Only the modification time moves, a day ahead, while the size stays, so the comparison must
    // look at times as well as sizes.
    QVERIFY(ini.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    ini.close();
    QVERIFY(CambiatiDopoUltimaCopia(dati, destinazione));

    // An automatic copy an hour later becomes the newest readable copy.
    const EsitoCopia automatica = Copia(true, kMomento.addSecs(3600));
    QVERIFY(automatica.riuscita());
    QVERIFY(!CambiatiDopoUltimaCopia(dati, destinazione));
    // A newer copy that cannot be read is passed over.
    Scrivi(destinazione + "/Quirvane_copia_2030-01-01_000000.zip", "non è uno zip");
    QVERIFY(!CambiatiDopoUltimaCopia(dati, destinazione));

    // A new file in a data folder counts as a change, and removing it brings the state back to the
    // last copy.
    Scrivi(dati + "/Schedario/Socio_2.jpg", "foto");
    QVERIFY(CambiatiDopoUltimaCopia(dati, destinazione));
    QVERIFY(QFile::remove(dati + "/Schedario/Socio_2.jpg"));
    QVERIFY(!CambiatiDopoUltimaCopia(dati, destinazione));
    // Deleting a data file counts as a change too.
    QVERIFY(QFile::remove(dati + "/Atletica.LIB"));
    QVERIFY(CambiatiDopoUltimaCopia(dati, destinazione));

    // The list: newest first, with what each manifest says.
    const QList<CopiaTrovata> copie = Elenco(destinazione);
    QCOMPARE(copie.size(), 3);
    // The unreadable zip has the newest name, so it comes first, with no manifest.
    QVERIFY(!copie[0].manifesto);
    QCOMPARE(copie[1].percorso, automatica.percorso);
    QVERIFY(copie[1].automatica && copie[1].manifesto && copie[1].manifesto->automatica);
    // dimensione is the archive's size on disk.
    QCOMPARE(copie[1].dimensione, QFileInfo(automatica.percorso).size());
    QVERIFY(!copie[2].automatica);
    QCOMPARE(copie[2].manifesto->data, kMomento);
    QCOMPARE(copie[2].manifesto->Schede(), 3);
    QCOMPARE(copie[2].manifesto->Registri(), 2);
}

void TestCopiaSicurezza::fullDestinationLeavesNoArchive()
{
    // A small destination from CartellaPiena with argument 256; the test is skipped where it
    // cannot be set up.
    CartellaPiena piena(256);
    if (!piena.motivoIndisponibile().isEmpty())
        QSKIP(qPrintable(piena.motivoIndisponibile()));
    // Random bytes do not compress: the archive cannot fit.
    Scrivi(m_dati->path() + "/Documenti_Allegati/scansione.bin", Casuale(3, 600 * 1024));
    const EsitoCopia copia = Crea(m_dati->path(), piena.percorso(), OpzioniCopia{"1.0", kMomento, true, {}});
    QVERIFY(!copia.riuscita());
    QVERIFY2(copia.errore.contains("il disco è pieno"), qPrintable(copia.errore));
    // A failed copy reports no path and leaves nothing in the full destination, not even a
    // temporary file.
    QVERIFY(copia.percorso.isEmpty());
    QCOMPARE(piena.elenco(), QStringList());

    // A restore into a data folder on a disk too small for the copy is refused before anything moves.
    const EsitoCopia grande = Copia();
    QVERIFY(grande.riuscita());
    Riempi(piena.percorso());
    const QMap<QString, QByteArray> prima = Istantanea(piena.percorso());
    const EsitoRipristino r = Ripristina(grande.percorso, piena.percorso(), kMomento);
    QVERIFY2(r.errore.contains("spazio"), qPrintable(r.errore));
    // Istantanea compares every file, so a partial move or a stray temporary file would show here.
    QCOMPARE(Istantanea(piena.percorso()), prima);
}

void TestCopiaSicurezza::missingDestinationIsReported()
{
    const QString chiavetta = m_destinazione->path() + "/chiavetta";
    const EsitoCopia copia = Crea(m_dati->path(), chiavetta, OpzioniCopia{"1.0", kMomento, true, {}});
    // The nonexistent destination is reported and not created.
    QVERIFY2(copia.errore.contains("non esiste"), qPrintable(copia.errore));
    QVERIFY(!QFileInfo::exists(chiavetta));

    // The default folder is created, the owner's only.
    const QString predefinita = m_destinazione->path() + "/casa/Copie_di_sicurezza";
    // An empty string means success, and the absent parent folder is created as well.
    QCOMPARE(PreparaCartellaPredefinita(predefinita), QString());
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(predefinita).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0700u);
}

QTEST_GUILESS_MAIN(TestCopiaSicurezza)
#include "test_copia_sicurezza.moc"
