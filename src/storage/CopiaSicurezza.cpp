/*
 * Makes, checks and restores backup copies of the data folder as zip archives that carry a
 * manifest of every file's size, SHA-256 and modification time. Crea lists the data files and
 * hands each one to libzip through a callback source that reads, hashes and counts it under a read
 * lock. It adds the manifest last, so that it is built from those hashes, reads the archive back
 * with Esamina, and only then renames the hidden temporary file to its final name. Esamina checks
 * every entry's name, type and declared size against the manifest before unpacking anything, then
 * streams each file, optionally into an Estrattore. Ripristina extracts into a hidden work folder,
 * moves the current entries aside and the restored ones in, and undoes every move if one fails.
 */
#include "CopiaSicurezza.h"

#include "ErroriSistema.h"
#include "Percorsi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace CopiaSicurezza {
namespace {

// Size of the buffer Esamina reads entries into, 1 MiB.
constexpr qint64 kBlocco = 1 << 20;
// Moment format used in copy and folder names; it always yields 17 characters, which Consegna
// relies on when it inserts "_2", "_3"... right after the moment.
const QString kFormatoNome = QStringLiteral("yyyy-MM-dd_HHmmss");
// The leading dot hides the restore work folder that Ripristina creates inside the data folder.
const QString kPrefissoLavoro = QStringLiteral(".Ripristino_in_corso_");

// Paths go to the POSIX and libzip calls in the local 8-bit file name encoding that Qt uses, and
// QFile::decodeName turns them back.
QByteArray Codificato(const QString& percorso)
{
    return QFile::encodeName(percorso);
}

// A lock on the whole file, waited for. File systems without locks (some network shares) let the work go ahead
// unprotected, as the program's writers do there.
bool Blocca(int fd, short tipo)
{
    // Zeroed l_start and l_len cover the whole file, however long it grows.
    struct flock fl = {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    int rc;
    do {
        // F_SETLKW blocks until the lock is granted, and the loop retries when a signal interrupts
        // the wait.
        rc = ::fcntl(fd, F_SETLKW, &fl);
    } while (rc != 0 && errno == EINTR);
    // When rc is 0, errno is not consulted. A true result therefore also means that no lock is
    // held, which callers cannot tell apart from a lock taken.
    return rc == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS;
}

// Flushes the folder's entries so that a rename or a new name inside it survives a crash.
bool SincronizzaCartella(const QString& cartella)
{
    const int fd = ::open(Codificato(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // EINVAL counts as success because some file systems do not support fsync on a directory.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

// Renames without ever replacing an existing name. File systems without the "no replace" flag are looked at first:
// only a file of another workstation appearing in that instant could slip in between.
bool RinominaSenzaSostituire(const QString& da, const QString& a)
{
    const QByteArray origine = Codificato(da), arrivo = Codificato(a);
    // RENAME_NOREPLACE makes the rename fail with EEXIST when the target exists, which is what the
    // numbered-name loops in Consegna and NuovaCartella wait for.
    if (::renameat2(AT_FDCWD, origine.constData(), AT_FDCWD, arrivo.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only "flag or call not supported" falls back to the check-then-rename path; any other
    // failure keeps its errno for the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A dangling symbolic link does not "exist" for QFileInfo but would still be replaced, so it
    // is tested apart. errno is set to EEXIST so that callers try the next name.
    if (QFileInfo::exists(a) || QFileInfo(a).isSymLink()) {
        errno = EEXIST;
        return false;
    }
    return std::rename(origine.constData(), arrivo.constData()) == 0;
}

QDateTime ModificatoUtc(const struct stat& st)
{
    // Millisecond precision: nanoseconds are truncated. The manifest stores this value and
    // CambiatiDopoUltimaCopia compares against it, so both sides must go through this function.
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

// The parts of a copy's file name: its moment as written, the number added when the name was taken, automatic.
struct NomeLetto
{
    // The 17-character moment text. Because it is fixed-width and zero-padded, comparing it as a
    // string orders copies by time.
    QString momento;
    // 1 when the name carries no number.
    int numero = 1;
    bool automatica = false;
    bool operator<(const NomeLetto& altro) const
    {
        // The automatic flag plays no part in the order. Two copies of the same moment order by
        // number, so "_2" comes after the unnumbered one.
        return momento != altro.momento ? momento < altro.momento : numero < altro.numero;
    }
};

// Parses a copy's file name; anything but the exact prefix, moment, optional 1–3 digit number,
// optional automatic suffix and ".zip" gives nothing.
std::optional<NomeLetto> LeggiNome(const QString& nome)
{
    static const QRegularExpression modello(
        QStringLiteral("^Quirvane_copia_(\\d{4}-\\d{2}-\\d{2}_\\d{6})(?:_(\\d{1,3}))?"
                       "(_automatica)?\\.zip$"));
    const QRegularExpressionMatch m = modello.match(nome);
    if (!m.hasMatch())
        return std::nullopt;
    NomeLetto letto;
    letto.momento = m.captured(1);
    // With no number in the name the copy counts as number 1, matching Consegna, which only adds a
    // number from 2 upward.
    letto.numero = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
    letto.automatica = !m.captured(3).isEmpty();
    return letto;
}

// The copies in a folder by name, newest first.
QList<QPair<NomeLetto, QString>> CopieNellaCartella(const QString& destinazione)
{
    QList<QPair<NomeLetto, QString>> copie;
    const QDir cartella(destinazione);
    // The glob only narrows the listing; LeggiNome still decides, so "PrefissoNome…zip" names that
    // do not match the pattern are skipped.
    for (const QString& nome : cartella.entryList({PrefissoNome + QStringLiteral("*.zip")}, QDir::Files)) {
        if (const auto letto = LeggiNome(nome))
            copie.append({*letto, cartella.filePath(nome)});
    }
    // Swapping the arguments of operator< sorts in descending order, newest first.
    std::sort(copie.begin(), copie.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    return copie;
}

// An archive opened for reading, discarded on every way out.
struct ZipLetto
{
    // Null when opening failed; errore and errno_ then say why.
    zip_t* zip = nullptr;
    int errore = ZIP_ER_OK;
    int errno_ = 0;
    explicit ZipLetto(const QString& percorso, int modo)
    {
        int codice = 0;
        // `modo` is added to read-only mode, for example ZIP_CHECKCONS in Esamina.
        zip = zip_open(Codificato(percorso).constData(), ZIP_RDONLY | modo, &codice);
        if (!zip) {
            zip_error_t e;
            zip_error_init_with_code(&e, codice);
            errore = codice;
            // The system errno is kept only when libzip reports a system-level error, so
            // MotivoApertura can show the operating system's reason.
            errno_ = zip_error_system_type(&e) == ZIP_ET_SYS ? zip_error_code_system(&e) : 0;
            zip_error_fini(&e);
        }
    }
    ~ZipLetto()
    {
        // Discarding a read-only archive writes nothing.
        if (zip)
            zip_discard(zip);
    }
    ZipLetto(const ZipLetto&) = delete;
    ZipLetto& operator=(const ZipLetto&) = delete;
};

QString MotivoApertura(const ZipLetto& z)
{
    // Open, read and seek failures with an errno are shown as file access problems. Every other
    // failure, apart from a missing file, is reported as a damaged or foreign archive.
    if (z.errno_ != 0 && (z.errore == ZIP_ER_OPEN || z.errore == ZIP_ER_READ || z.errore == ZIP_ER_SEEK))
        return QStringLiteral("non è possibile leggere il file (%1)").arg(DescrizioneErrore(z.errno_));
    if (z.errore == ZIP_ER_NOENT)
        return QStringLiteral("il file non esiste");
    return QStringLiteral("il file non è un archivio zip leggibile: è danneggiato o non è una copia di sicurezza");
}

// One entry read whole, at most `massimo` bytes; nothing when it is larger or unreadable.
std::optional<QByteArray> LeggiVoce(zip_t* zip, zip_uint64_t indice, qint64 massimo)
{
    zip_stat_t st;
    // The declared size is checked against `massimo` before anything is allocated or unpacked.
    if (zip_stat_index(zip, indice, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(massimo))
        return std::nullopt;
    zip_file_t* f = zip_fopen_index(zip, indice, 0);
    if (!f)
        return std::nullopt;
    // One byte more than declared: if the read ever fills it, the entry holds more than its header
    // says. For example, a declared 5 bytes gives a 6-byte buffer, and reaching 6 bytes read
    // fails.
    QByteArray dati(qsizetype(st.size) + 1, Qt::Uninitialized);
    qint64 letti = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f, dati.data() + letti, zip_uint64_t(dati.size() - letti));
        if (n < 0) {
            zip_fclose(f);
            return std::nullopt;
        }
        // zip_fread returns 0 at the end of the entry data.
        if (n == 0)
            break;
        letti += n;
        if (letti == dati.size()) { // more than its declared size
            zip_fclose(f);
            return std::nullopt;
        }
    }
    zip_fclose(f);
    // Shorter than declared is accepted here; the manifest parser judges the text.
    dati.truncate(qsizetype(letti));
    return dati;
}

// Finds and parses the manifest entry, or fills *errore, which must not be null, with the reason.
std::optional<ManifestoCopia> ManifestoDi(zip_t* zip, QString* errore)
{
    // Looked up by its raw stored name, so only an entry named exactly NomeFile counts.
    const zip_int64_t indice = zip_name_locate(zip, ManifestoCopia::NomeFile.toUtf8().constData(), ZIP_FL_ENC_RAW);
    if (indice < 0) {
        *errore = QStringLiteral("manca il manifesto %1: il file non è una copia di sicurezza di Quirvane")
                      .arg(ManifestoCopia::NomeFile);
        return std::nullopt;
    }
    const auto testo = LeggiVoce(zip, zip_uint64_t(indice), ManifestoCopia::DimensioneMassima);
    if (!testo) {
        *errore = QStringLiteral("il manifesto %1 è danneggiato o troppo grande").arg(ManifestoCopia::NomeFile);
        return std::nullopt;
    }
    // ManifestoCopia::Leggi is expected to set *errore itself when the text does not parse.
    return ManifestoCopia::Leggi(*testo, errore);
}

// Opens without the consistency check and drops the error text: a copy that cannot be read simply
// has no manifest.
std::optional<ManifestoCopia> ManifestoDelFile(const QString& percorso)
{
    ZipLetto z(percorso, 0);
    QString errore;
    return z.zip ? ManifestoDi(z.zip, &errore) : std::nullopt;
}

// ---------------------------------------------------------------- writing

struct StatoCopia
{
    // Bytes counted so far across every file; Create keeps it running through the read-back as
    // well.
    qint64 fatti = 0;
    // Sum of the sizes seen when the folder was listed, doubled by Crea for the read-back.
    qint64 totale = 0;
    Avanzamento avanzamento;
    // Once set it stays set, and every later Avanza returns false.
    bool annullata = false;
    QString motivo; // the first failure met while libzip read a file

    bool Avanza(qint64 n)
    {
        // The callback receives the running total, not the increment; a false answer from it
        // cancels the copy.
        fatti += n;
        if (avanzamento && !avanzamento(fatti, totale))
            annullata = true;
        return !annullata;
    }
};

// One data file handed to libzip, read, hashed and counted as libzip compresses it. A record file is read under a
// read lock on the whole file, held from the opening to the closing of its entry, and only its whole records go in.
struct Lettura
{
    // Path relative to the data folder with '/' separators, used as the entry name and the
    // manifest path.
    QString percorso;
    QString assoluto;
    // Record size of the file's type; 0 means it is not a record file, so it is neither locked nor
    // cut to whole records.
    int record = 0;
    // Size at listing time, used for progress and for libzip's headers before the file is read.
    qint64 previsto = 0;
    time_t modificato = 0; // when the folder was listed
    StatoCopia* stato = nullptr;

    int fd = -1;
    // Bytes to be read in all: the size at opening, cut to a whole number of records.
    qint64 limite = 0;
    qint64 letti = 0;
    struct stat aperto = {};
    // Set only by a Chiudi that found the file unchanged; SorgenteManifesto waits for every
    // Lettura to reach it.
    bool finita = false;
    QCryptographicHash sha{QCryptographicHash::Sha256};
    QByteArray impronta;
    // Holds the error that libzip fetches through ZIP_SOURCE_ERROR.
    zip_error_t errore;

    Lettura() { zip_error_init(&errore); }
    ~Lettura()
    {
        if (fd >= 0)
            ::close(fd);
        zip_error_fini(&errore);
    }

    // Keeps only the first failure message for the user, gives libzip the code and errno, and
    // closes the descriptor, which also drops the read lock. The -1 it returns makes libzip abort
    // zip_close.
    zip_int64_t Fallisci(const QString& cosa, int numero, int codice = ZIP_ER_READ)
    {
        if (stato->motivo.isEmpty())
            stato->motivo = QStringLiteral("non è stato possibile leggere %1 (%2)")
                                .arg(percorso, cosa.isEmpty() ? DescrizioneErrore(numero) : cosa);
        zip_error_set(&errore, codice, numero);
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        return -1;
    }

    zip_int64_t Apri()
    {
        // Reopening starts the count and the hash from zero, so a second pass never adds to the
        // first.
        letti = 0;
        sha.reset();
        fd = ::open(Codificato(assoluto).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Fallisci(QString(), errno);
        // The lock is taken before fstat, so the size measured below is the size of a file no
        // program of ours is writing.
        if (record > 0 && !Blocca(fd, F_RDLCK))
            return Fallisci(QString(), errno);
        if (::fstat(fd, &aperto) != 0)
            return Fallisci(QString(), errno);
        // A trailing fragment (a write cut short long ago) is not a record: the program never reads it either.
        limite = record > 0 ? aperto.st_size - aperto.st_size % record : aperto.st_size;
        return 0;
    }

    zip_int64_t Leggi(void* dati, zip_uint64_t lunghezza)
    {
        // At the limit voluti is 0, so the call returns 0, which libzip takes as the end of the
        // file; even then Avanza(0) still checks for cancellation.
        const qint64 voluti = std::min<qint64>(qint64(lunghezza), limite - letti);
        qint64 fatti = 0;
        while (fatti < voluti) {
            // pread at the running offset leaves the descriptor's own position alone, so only
            // letti decides where reading resumes.
            const ssize_t n =
                ::pread(fd, static_cast<char*>(dati) + fatti, size_t(voluti - fatti), off_t(letti + fatti));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Fallisci(QString(), errno);
            // Reaching end of file before `limite` means the file shrank after fstat; this can
            // only happen where no lock was obtained.
            if (n == 0)
                return Fallisci(QStringLiteral("il file si è accorciato durante la lettura"), EIO);
            fatti += n;
        }
        sha.addData(QByteArrayView(static_cast<const char*>(dati), fatti));
        letti += fatti;
        // A cancellation reported by the progress callback becomes ZIP_ER_CANCELLED, which ends
        // zip_close with a failure; Crea then reports the cancellation rather than an error.
        if (!stato->Avanza(fatti)) {
            zip_error_set(&errore, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        return fatti;
    }

    zip_int64_t Chiudi()
    {
        // Where no lock could be taken, a file that changed while it was read is not a copy.
        struct stat dopo = {};
        // Any change of size or of nanosecond modification time between opening and closing
        // rejects the file.
        const bool invariato = ::fstat(fd, &dopo) == 0 && dopo.st_size == aperto.st_size &&
                               dopo.st_mtim.tv_sec == aperto.st_mtim.tv_sec &&
                               dopo.st_mtim.tv_nsec == aperto.st_mtim.tv_nsec;
        ::close(fd); // also drops the lock
        fd = -1;
        if (!invariato)
            return Fallisci(QStringLiteral("è stato modificato durante la copia; riprovare"), EAGAIN);
        // Lowercase hex, the form the manifest stores and Esamina compares.
        impronta = sha.result().toHex();
        finita = true;
        return 0;
    }

    zip_int64_t Stat(void* dati, zip_uint64_t lunghezza)
    {
        // Null when libzip's buffer is too small for a zip_stat_t; the macro then sets the error
        // itself.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, dati, lunghezza, &errore);
        if (!st)
            return -1;
        zip_stat_init(st);
        // Until it is read, the size seen when the folder was listed: libzip only sizes its headers with it.
        st->size = zip_uint64_t(finita ? letti : previsto);
        // After reading, the time is the one fstat gave at opening, which is also the time written
        // into the manifest.
        st->mtime = finita ? aperto.st_mtim.tv_sec : modificato;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
};

// libzip callback for a data file: each command is routed to the Lettura passed as user data.
zip_int64_t SorgenteFile(void* utente, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando)
{
    auto* l = static_cast<Lettura*>(utente);
    switch (comando) {
    case ZIP_SOURCE_OPEN:
        return l->Apri();
    case ZIP_SOURCE_READ:
        return l->Leggi(dati, lunghezza);
    case ZIP_SOURCE_CLOSE:
        return l->Chiudi();
    case ZIP_SOURCE_STAT:
        return l->Stat(dati, lunghezza);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&l->errore, dati, lunghezza);
    // Nothing to free: each Lettura belongs to the vector in Crea and must outlive zip_close.
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The bitmap tells libzip which commands this source handles; no seek is offered, so
        // libzip reads the file once from start to end.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&l->errore, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// MANIFEST.txt, the archive's last entry: composed when libzip reaches it, after every file was read and hashed.
struct SorgenteManifesto
{
    // Points to Crea's vector; the manifest lists the files in that order.
    const std::vector<std::unique_ptr<Lettura>>* letture = nullptr;
    ManifestoCopia manifesto;
    QByteArray testo;
    qint64 posizione = 0;
    // Once composed, the text stays fixed, so a second open or stat gives the same bytes.
    bool pronto = false;
    zip_error_t errore;

    SorgenteManifesto() { zip_error_init(&errore); }
    ~SorgenteManifesto() { zip_error_fini(&errore); }

    // Builds the text only when every file source has finished. Before that it returns false, so
    // this entry must be added after all the files.
    bool Componi()
    {
        if (pronto)
            return true;
        for (const auto& l : *letture)
            if (!l->finita)
                return false;
        for (const auto& l : *letture)
            manifesto.file.append(VoceManifesto{l->percorso, l->letti, l->impronta, ModificatoUtc(l->aperto)});
        testo = manifesto.Testo();
        pronto = true;
        return true;
    }

    static zip_int64_t Comando(void* utente, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando)
    {
        auto* m = static_cast<SorgenteManifesto*>(utente);
        switch (comando) {
        case ZIP_SOURCE_OPEN:
            // Each open reads the text again from its start.
            m->posizione = 0;
            if (m->Componi())
                return 0;
            // Opening before all the files are done is reported to libzip as an internal error.
            zip_error_set(&m->errore, ZIP_ER_INTERNAL, 0);
            return -1;
        case ZIP_SOURCE_READ: {
            // Copies the next slice of the text; 0 once it is all sent ends the entry.
            const qint64 n = std::min<qint64>(qint64(lunghezza), m->testo.size() - m->posizione);
            std::copy_n(m->testo.constData() + m->posizione, n, static_cast<char*>(dati));
            m->posizione += n;
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, dati, lunghezza, &m->errore);
            if (!st)
                return -1;
            zip_stat_init(st);
            // Before the files are read no size is given, and libzip must size the entry some
            // other way; afterwards the composed text gives it.
            if (m->Componi()) {
                st->size = zip_uint64_t(m->testo.size());
                st->valid |= ZIP_STAT_SIZE;
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m->errore, dati, lunghezza);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&m->errore, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

// Pictures, documents and archives are already compressed: stored as they are, they cost no time.
bool GiaCompresso(const QString& percorso)
{
    static const QStringList estensioni = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("gif"),
        QStringLiteral("zip"), QStringLiteral("pdf"),  QStringLiteral("docx"), QStringLiteral("xlsx"),
        QStringLiteral("odt"), QStringLiteral("ods"),  QStringLiteral("mp3"),  QStringLiteral("mp4"),
        QStringLiteral("7z"),  QStringLiteral("rar"),  QStringLiteral("gz"),   QStringLiteral("webp")};
    // The suffix after the last dot, compared case-insensitively; a name without a dot has an
    // empty suffix and is compressed.
    return estensioni.contains(QFileInfo(percorso).suffix().toLower());
}

// A file created under a temporary name in the destination, removed unless it was renamed into place.
class FileTemporaneo
{
public:
    // mkostemp replaces the six X characters with a unique suffix and creates the file atomically,
    // so no other process can already hold that name.
    explicit FileTemporaneo(const QString& modello)
    {
        QByteArray nome = Codificato(modello + QStringLiteral(".XXXXXX"));
        const int fd = ::mkostemp(nome.data(), O_CLOEXEC);
        if (fd < 0) {
            m_errno = errno;
            return;
        }
        ::close(fd);
        // An empty path means creation failed, and errno_() gives the reason.
        m_percorso = QFile::decodeName(nome);
    }
    ~FileTemporaneo()
    {
        // Removes the temporary file on every early return of Crea, whether it failed or was
        // cancelled.
        if (!m_percorso.isEmpty())
            ::unlink(Codificato(m_percorso).constData());
    }
    FileTemporaneo(const FileTemporaneo&) = delete;
    FileTemporaneo& operator=(const FileTemporaneo&) = delete;

    QString percorso() const { return m_percorso; }
    int errno_() const { return m_errno; }
    // After the rename the path now names the delivered copy, so it must no longer be unlinked.
    void Consegnato() { m_percorso.clear(); }

private:
    QString m_percorso;
    int m_errno = 0;
};

// Flushes the finished archive, makes it the owner's only and renames it to the first free name of the copy.
QString Consegna(FileTemporaneo& temporaneo, const QString& destinazione, const OpzioniCopia& opzioni,
                 QString* percorso)
{
    // Opened read-only: fchmod and fsync need only a descriptor.
    const int fd = ::open(Codificato(temporaneo.percorso()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return DescrizioneErrore(errno);
    // A USB stick formatted for Windows keeps no permissions and refuses the change: the copy goes on.
    (void)::fchmod(fd, Permessi::Archivio);
    // errno is saved before close, which could change it.
    const bool scritto = ::fsync(fd) == 0;
    const int erroreScrittura = errno;
    ::close(fd);
    if (!scritto)
        return DescrizioneErrore(erroreScrittura);

    // The first name carries no number; later tries insert "_2" to "_999" after the 17-character
    // moment, before any automatic suffix, which is the form LeggiNome reads.
    for (int numero = 1; numero < 1000; ++numero) {
        QString nome = NomeCopia(opzioni.momento, opzioni.automatica);
        if (numero > 1)
            nome.insert(PrefissoNome.size() + kFormatoNome.size(), QStringLiteral("_%1").arg(numero));
        const QString finale = QDir(destinazione).filePath(nome);
        // The rename never overwrites, so an existing copy of the same moment is kept and the next
        // number is tried.
        const bool rinominato = RinominaSenzaSostituire(temporaneo.percorso(), finale);
        if (rinominato) {
            temporaneo.Consegnato();
            // A failure to sync the folder does not undo a copy already in place.
            SincronizzaCartella(destinazione);
            *percorso = finale;
            return QString();
        }
        if (errno != EEXIST)
            return DescrizioneErrore(errno);
    }
    // All 999 names were taken.
    return DescrizioneErrore(EEXIST);
}

// ---------------------------------------------------------------- reading and checking

// Receives the files of an archive being restored.
class Estrattore
{
public:
    // Esamina calls Prepara once, then for each manifest file in order Inizia, Scrivi for each
    // block and Finisci. After an error the sequence simply stops, and the owner must clean up
    // what was written.
    virtual ~Estrattore() = default;
    // Before the first file: the whole manifest, already checked. Empty or why not.
    virtual QString Prepara(const ManifestoCopia& manifesto) = 0;
    // Each call returns an empty string on success, or the reason that stops the examination.
    virtual QString Inizia(const VoceManifesto& voce) = 0;
    virtual QString Scrivi(const char* dati, qint64 lunghezza) = 0;
    // After the last byte, once the file matched its size and checksum.
    virtual QString Finisci(const VoceManifesto& voce) = 0;
};

QString Virgolette(const QString& testo)
{
    return u'"' + testo + u'"';
}

// Checks the archive as Verifica describes; with an extractor, every file is handed over as it is read.
EsitoVerifica Esamina(const QString& archivio, const Avanzamento& avanzamento, Estrattore* estrattore)
{
    EsitoVerifica esito;
    // ZIP_CHECKCONS asks libzip to check the archive's directory structure when opening.
    ZipLetto z(archivio, ZIP_CHECKCONS);
    if (!z.zip) {
        esito.errore = MotivoApertura(z);
        return esito;
    }
    const auto manifesto = ManifestoDi(z.zip, &esito.errore);
    if (!manifesto)
        return esito;

    // Maps each manifest path to its position, and indici records which archive entry holds each
    // one; if the manifest repeats a path, the later position wins.
    QHash<QString, qsizetype> posizioni;
    for (qsizetype i = 0; i < manifesto->file.size(); ++i)
        posizioni.insert(manifesto->file.at(i).percorso, i);
    std::vector<zip_int64_t> indici(size_t(manifesto->file.size()), -1);

    const zip_int64_t voci = zip_get_num_entries(z.zip, 0);
    bool manifestoVisto = false;
    for (zip_int64_t i = 0; i < voci; ++i) {
        // Raw name bytes, decoded here and re-encoded to make sure they are valid UTF-8 and come
        // back the same.
        const char* grezzo = zip_get_name(z.zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!grezzo) {
            esito.errore = QStringLiteral("l'archivio è danneggiato (voce %1 illeggibile)").arg(i + 1);
            return esito;
        }
        const QByteArray byteNome(grezzo);
        const QString nome = QString::fromUtf8(byteNome);
        if (nome.toUtf8() != byteNome) {
            esito.errore = QStringLiteral("la voce %1 ha un nome che questo sistema non può usare").arg(i + 1);
            return esito;
        }
        if (nome == ManifestoCopia::NomeFile) {
            if (manifestoVisto) {
                esito.errore = QStringLiteral("il manifesto compare due volte");
                return esito;
            }
            manifestoVisto = true;
            continue;
        }
        // Rejects names that could escape the target folder or that the system cannot use; the
        // reason comes from MotivoPercorsoNonAmmesso.
        if (const QString motivo = MotivoPercorsoNonAmmesso(nome); !motivo.isEmpty()) {
            esito.errore = QStringLiteral("la voce %1 ha un percorso non ammesso (%2)").arg(Virgolette(nome), motivo);
            return esito;
        }
        zip_uint8_t sistema = 0;
        zip_uint32_t attributi = 0;
        if (zip_file_get_external_attributes(z.zip, zip_uint64_t(i), 0, &sistema, &attributi) == 0) {
            // Unix entries keep their file mode in the high 16 bits of the external attributes.
            const mode_t modo = mode_t(attributi >> 16);
            if (sistema == ZIP_OPSYS_UNIX && S_ISLNK(modo)) {
                esito.errore = QStringLiteral("la voce %1 è un collegamento simbolico").arg(Virgolette(nome));
                return esito;
            }
            // A Unix entry with no file type bits is accepted; any other type that is not a
            // regular file is refused, and so is a DOS entry with that attribute bit set.
            if ((sistema == ZIP_OPSYS_UNIX && (modo & S_IFMT) != 0 && !S_ISREG(modo)) ||
                (sistema == ZIP_OPSYS_DOS && (attributi & 0x10) != 0)) {
                esito.errore = QStringLiteral("la voce %1 non è un file").arg(Virgolette(nome));
                return esito;
            }
        }
        const auto trovata = posizioni.constFind(nome);
        if (trovata == posizioni.constEnd()) {
            esito.errore = QStringLiteral("la voce %1 non è elencata nel manifesto").arg(Virgolette(nome));
            return esito;
        }
        zip_int64_t& indice = indici[size_t(*trovata)];
        if (indice >= 0) {
            esito.errore = QStringLiteral("la voce %1 compare due volte").arg(Virgolette(nome));
            return esito;
        }
        // Marks the manifest file as found, so a second entry with the same name and a manifest
        // file with no entry are both caught.
        indice = i;
        zip_stat_t st;
        const VoceManifesto& voce = manifesto->file.at(*trovata);
        if (zip_stat_index(z.zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            esito.errore = QStringLiteral("la voce %1 è illeggibile").arg(Virgolette(nome));
            return esito;
        }
        // Encryption is refused only when libzip reports the method.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            esito.errore = QStringLiteral("la voce %1 è cifrata").arg(Virgolette(nome));
            return esito;
        }
        // The sizes the archive declares are checked before anything is unpacked: a "zip bomb" stops here.
        if (qint64(st.size) != voce.dimensione || st.size > zip_uint64_t(std::numeric_limits<qint64>::max())) {
            esito.errore =
                QStringLiteral("la dimensione della voce %1 non è quella del manifesto").arg(Virgolette(nome));
            return esito;
        }
    }
    // Every manifest file must have an entry; only then does any file get unpacked.
    for (size_t k = 0; k < indici.size(); ++k) {
        if (indici[k] < 0) {
            esito.errore = QStringLiteral("manca il file %1 elencato nel manifesto")
                               .arg(Virgolette(manifesto->file.at(qsizetype(k)).percorso));
            return esito;
        }
    }
    // Prepara runs only after all the checks on names, types and sizes have passed.
    if (estrattore) {
        esito.errore = estrattore->Prepara(*manifesto);
        if (!esito.errore.isEmpty())
            return esito;
    }

    // The progress total here is the manifest's sum; Crea's callback ignores it and uses its own
    // doubled total.
    const qint64 totale = manifesto->TotaleByte();
    qint64 fatti = 0;
    std::vector<char> blocco(static_cast<size_t>(kBlocco));
    // Files are read in manifest order, which can differ from the order of the entries in the
    // archive.
    for (size_t k = 0; k < indici.size(); ++k) {
        const VoceManifesto& voce = manifesto->file.at(qsizetype(k));
        const QString nome = Virgolette(voce.percorso);
        if (estrattore) {
            esito.errore = estrattore->Inizia(voce);
            if (!esito.errore.isEmpty())
                return esito;
        }
        zip_file_t* f = zip_fopen_index(z.zip, zip_uint64_t(indici[k]), 0);
        if (!f) {
            esito.errore = QStringLiteral("la voce %1 è illeggibile").arg(nome);
            return esito;
        }
        // Closes the entry on every way out of this iteration.
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> chiusura(f, zip_fclose);
        QCryptographicHash sha(QCryptographicHash::Sha256);
        qint64 letti = 0;
        for (;;) {
            // Never more than the manifest's size plus one byte, which would show that the entry is longer.
            const qint64 voluti = std::min<qint64>(kBlocco, voce.dimensione + 1 - letti);
            const zip_int64_t n = zip_fread(f, blocco.data(), zip_uint64_t(voluti));
            if (n < 0) {
                // A CRC mismatch gets its own message; libzip reports it at the end of the entry's
                // data.
                const int codice = zip_error_code_zip(zip_file_get_error(f));
                esito.errore = codice == ZIP_ER_CRC
                                   ? QStringLiteral("la voce %1 è danneggiata (controllo CRC non superato)").arg(nome)
                                   : QStringLiteral("la voce %1 è danneggiata o illeggibile").arg(nome);
                return esito;
            }
            if (n == 0)
                break;
            letti += n;
            if (letti > voce.dimensione) {
                esito.errore = QStringLiteral("la voce %1 contiene più dati di quanti ne dichiara").arg(nome);
                return esito;
            }
            // Bytes are hashed and handed to the extractor only after the length check, so nothing
            // beyond the declared size ever reaches it.
            sha.addData(QByteArrayView(blocco.data(), qsizetype(n)));
            if (estrattore) {
                esito.errore = estrattore->Scrivi(blocco.data(), n);
                if (!esito.errore.isEmpty())
                    return esito;
            }
            fatti += n;
            if (avanzamento && !avanzamento(fatti, totale)) {
                esito.annullata = true;
                return esito;
            }
        }
        // The whole file's hash is compared only after it is fully read. The extractor has already
        // received the bytes, so the caller must be ready to discard them.
        if (letti != voce.dimensione) {
            esito.errore = QStringLiteral("la voce %1 è più corta di quanto dichiara il manifesto").arg(nome);
            return esito;
        }
        if (sha.result().toHex() != voce.sha256) {
            esito.errore =
                QStringLiteral("il contenuto di %1 non corrisponde al manifesto (SHA-256 diverso)").arg(nome);
            return esito;
        }
        if (estrattore) {
            esito.errore = estrattore->Finisci(voce);
            if (!esito.errore.isEmpty())
                return esito;
        }
    }
    // Only a fully checked archive returns its manifest.
    esito.manifesto = *manifesto;
    return esito;
}

// ---------------------------------------------------------------- restoring

// The files of the archive written into a hidden folder inside the data folder, each flushed and given the
// modification time of the manifest.
class EstrattoreInCartella : public Estrattore
{
public:
    // cartellaDati is only used to measure free space; cartella is the work folder, which Prepara
    // creates and which must not exist yet.
    EstrattoreInCartella(const QString& cartellaDati, const QString& cartella)
        : m_cartellaDati(cartellaDati), m_cartella(cartella)
    {
    }
    // Closes the file left open when Scrivi or Finisci failed midway.
    ~EstrattoreInCartella() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    QString Prepara(const ManifestoCopia& manifesto) override
    {
        // Room for the whole copy, also when the files it replaces are still there.
        const QStorageInfo disco(m_cartellaDati);
        // A size the system cannot tell is not held against the restore.
        if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < manifesto.TotaleByte())
            return QStringLiteral("sul disco della cartella dei dati non c'è spazio per i %1 byte della copia")
                .arg(manifesto.TotaleByte());
        // mkdir fails if the folder already exists, so files are never mixed into an old folder.
        if (::mkdir(Codificato(m_cartella).constData(), Permessi::Cartella) != 0)
            return QStringLiteral("non è stato possibile creare la cartella %1 (%2)")
                .arg(m_cartella, DescrizioneErrore(errno));
        return QString();
    }

    QString Inizia(const VoceManifesto& voce) override
    {
        // The manifest path was already checked by MotivoPercorsoNonAmmesso in Esamina, so joining
        // it under the work folder stays inside it.
        m_percorso = m_cartella + u'/' + voce.percorso;
        const QString genitore = QFileInfo(m_percorso).path();
        if (!QDir().mkpath(genitore))
            return QStringLiteral("non è stato possibile creare la cartella di %1").arg(Virgolette(voce.percorso));
        // O_EXCL and O_NOFOLLOW refuse an existing name or a symbolic link, so a file listed twice
        // or a planted link makes the restore fail.
        m_fd = ::open(Codificato(m_percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return Errore(voce.percorso);
        m_nome = voce.percorso;
        return QString();
    }

    QString Scrivi(const char* dati, qint64 lunghezza) override
    {
        qint64 fatti = 0;
        while (fatti < lunghezza) {
            const ssize_t n = ::write(m_fd, dati + fatti, size_t(lunghezza - fatti));
            if (n < 0 && errno == EINTR)
                continue;
            // A write that returns 0 bytes is reported as a full disk.
            if (n <= 0) {
                if (n == 0)
                    errno = ENOSPC;
                return Errore(m_nome);
            }
            fatti += n;
        }
        return QString();
    }

    QString Finisci(const VoceManifesto& voce) override
    {
        // Both access and modification times are set to the manifest's time, with millisecond
        // precision.
        const qint64 ms = voce.modificato.toMSecsSinceEpoch();
        struct timespec tempi[2];
        tempi[0].tv_sec = tempi[1].tv_sec = time_t(ms / 1000);
        tempi[0].tv_nsec = tempi[1].tv_nsec = long(ms % 1000) * 1000000;
        // fdatasync makes the data durable before Ripristina moves the file into the data folder.
        if (::futimens(m_fd, tempi) != 0 || ::fdatasync(m_fd) != 0)
            return Errore(voce.percorso);
        const int fd = m_fd;
        // The descriptor is forgotten before close, so the destructor never closes it a second
        // time, even if close fails.
        m_fd = -1;
        if (::close(fd) != 0)
            return Errore(voce.percorso);
        return QString();
    }

private:
    QString Errore(const QString& nome) const
    {
        // Reads errno at the moment of the call, so it must be called right after the failing
        // system call.
        return QStringLiteral("non è stato possibile scrivere %1 (%2)").arg(Virgolette(nome), DescrizioneErrore(errno));
    }

    QString m_cartellaDati;
    QString m_cartella;
    QString m_percorso;
    QString m_nome;
    int m_fd = -1;
};

// The top-level names of the data folder that a restore replaces: the data files and folders, and any other
// register-like name, so that the folder holds exactly the copy afterwards.
QStringList VociDati(const QString& cartella)
{
    QStringList voci;
    const QDir dir(cartella);
    for (const QString& nome :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        // The name must be longer than the register extension, so a file named only the extension
        // does not count.
        const bool registro = nome.endsWith(NomiFile::EstensioneRegistro, Qt::CaseInsensitive) &&
                              nome.size() > NomiFile::EstensioneRegistro.size();
        if (registro || nome == NomiFile::ArchivioSoci || nome == NomiFile::Impostazioni ||
            nome == NomiFile::Password || nome == NomiFile::CartellaFoto || nome == NomiFile::CartellaAllegati)
            voci.append(nome);
    }
    return voci;
}

// A new folder named prefix + moment, with "_2", "_3"... when the name is taken.
QString NuovaCartella(const QString& base, const QString& prefisso, const QDateTime& momento, QString* errore)
{
    // The first name has no number, then "_2" to "_999" are tried. Because mkdir is atomic, EEXIST
    // only means the name is taken.
    for (int numero = 1; numero < 1000; ++numero) {
        QString nome = prefisso + momento.toString(kFormatoNome);
        if (numero > 1)
            nome += QStringLiteral("_%1").arg(numero);
        const QString percorso = base + u'/' + nome;
        if (::mkdir(Codificato(percorso).constData(), Permessi::Cartella) == 0)
            return percorso;
        if (errno != EEXIST) {
            *errore = QStringLiteral("non è stato possibile creare la cartella %1 (%2)")
                          .arg(percorso, DescrizioneErrore(errno));
            return QString();
        }
    }
    *errore = DescrizioneErrore(EEXIST);
    return QString();
}

} // namespace

// ---------------------------------------------------------------- public

QString NomeCopia(const QDateTime& momento, bool automatica)
{
    // The moment is formatted with kFormatoNome, so LeggiNome reads the result back; Consegna
    // inserts a number into this name when it is taken.
    return PrefissoNome + momento.toString(kFormatoNome) + (automatica ? SuffissoAutomatica : QString()) +
           QStringLiteral(".zip");
}

// Empty when the folder exists or was created, otherwise the reason.
QString PreparaCartellaPredefinita(const QString& cartella)
{
    const QFileInfo info(cartella);
    if (info.isDir())
        return QString();
    // A dangling symbolic link does not exist for QFileInfo but still takes the name, so it is
    // refused as well.
    if (info.exists() || info.isSymLink())
        return QStringLiteral("al suo posto c'è un file, non una cartella");
    // Creates the missing parent folders with default permissions; only the folder itself gets
    // Permessi::Cartella.
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("non è stato possibile creare la cartella");
    // EEXIST is tolerated in case another process created the folder in the meantime.
    if (::mkdir(Codificato(cartella).constData(), Permessi::Cartella) != 0 && errno != EEXIST)
        return QStringLiteral("non è stato possibile crearla (%1)").arg(DescrizioneErrore(errno));
    return QString();
}

// Empty list and a reason in *errore (when given) on the first name a copy cannot hold; on success
// *errore is cleared.
QList<FileDati> ElencaFileDati(const QString& cartellaDati, QString* errore)
{
    QList<FileDati> elenco;
    const QString base = QDir::cleanPath(cartellaDati);
    const auto aggiungi = [&](const QString& percorso) {
        if (const QString motivo = MotivoPercorsoNonAmmesso(percorso); !motivo.isEmpty()) {
            if (errore)
                *errore = QStringLiteral("il file %1 della cartella dei dati ha un nome che una copia non può "
                                         "contenere (%2): rinominarlo e riprovare")
                              .arg(Virgolette(percorso), motivo);
            return false;
        }
        elenco.append(FileDati{percorso, TipoFile(percorso)});
        return true;
    };

    const QDir dir(base);
    // Only top-level files with a known type or the register extension are listed; hidden files
    // are included.
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden)) {
        const bool registro = nome.endsWith(NomiFile::EstensioneRegistro, Qt::CaseInsensitive);
        if (TipoFile(nome) == TipoFileDati::Nessuno && !registro)
            continue;
        if (!aggiungi(nome))
            return {};
    }
    for (const QString& sotto : {NomiFile::CartellaFoto, NomiFile::CartellaAllegati}) {
        const QString cartella = base + u'/' + sotto;
        if (!QFileInfo(cartella).isDir())
            continue;
        const QDir radice(cartella);
        // Every file under the photo and attachment folders, at any depth, is taken whatever its
        // type.
        QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (!aggiungi(sotto + u'/' + radice.relativeFilePath(it.filePath())))
                return {};
        }
    }
    // Sorting by path makes the archive and the manifest list files in the same order on every
    // run.
    std::sort(elenco.begin(), elenco.end(),
              [](const FileDati& a, const FileDati& b) { return a.percorso < b.percorso; });
    if (errore)
        errore->clear();
    return elenco;
}

// Steps in order: list, prepare one source per file, open a temporary archive, let zip_close do
// all the reading and writing, read the result back, then rename it to its final name.
EsitoCopia Crea(const QString& cartellaDati, const QString& destinazione, const OpzioniCopia& opzioni)
{
    EsitoCopia esito;
    const QString base = QDir::cleanPath(cartellaDati);
    const QString cartella = QDir::cleanPath(destinazione);
    if (!QFileInfo(cartella).isDir()) {
        esito.errore = QStringLiteral("la cartella %1 non esiste (una chiavetta USB o un disco esterno non collegati?)")
                           .arg(QDir::toNativeSeparators(cartella));
        return esito;
    }
    const QList<FileDati> elenco = ElencaFileDati(base, &esito.errore);
    if (!esito.errore.isEmpty())
        return esito;

    StatoCopia stato;
    stato.avanzamento = opzioni.avanzamento;
    std::vector<std::unique_ptr<Lettura>> letture;
    for (const FileDati& f : elenco) {
        auto l = std::make_unique<Lettura>();
        l->percorso = f.percorso;
        l->assoluto = base + u'/' + f.percorso;
        l->record = DimensioneRecord(f.tipo);
        const QFileInfo info(l->assoluto);
        // The size and time come from the listing, before any lock is taken; the real values are
        // set when the file is read.
        l->previsto = info.size();
        l->modificato = time_t(info.lastModified().toSecsSinceEpoch());
        l->stato = &stato;
        stato.totale += l->previsto;
        letture.push_back(std::move(l));
    }
    // Written, then read back.
    stato.totale *= 2;

    // Hidden name in the destination itself, so the final rename stays within one file system.
    FileTemporaneo temporaneo(cartella + QStringLiteral("/.") + NomeCopia(opzioni.momento, opzioni.automatica));
    if (temporaneo.percorso().isEmpty()) {
        esito.errore = QStringLiteral("non è possibile scrivere nella cartella %1 (%2)")
                           .arg(QDir::toNativeSeparators(cartella), DescrizioneErrore(temporaneo.errno_()));
        return esito;
    }

    SorgenteManifesto sorgenteManifesto;
    sorgenteManifesto.letture = &letture;
    sorgenteManifesto.manifesto.versione = opzioni.versione;
    sorgenteManifesto.manifesto.data = opzioni.momento;
    sorgenteManifesto.manifesto.automatica = opzioni.automatica;

    int codice = 0;
    // ZIP_TRUNCATE writes a new archive over the empty file mkostemp created.
    zip_t* zip = zip_open(Codificato(temporaneo.percorso()).constData(), ZIP_TRUNCATE, &codice);
    if (!zip) {
        esito.errore =
            QStringLiteral("non è possibile scrivere nella cartella %1").arg(QDir::toNativeSeparators(cartella));
        return esito;
    }
    // libzip takes ownership of the source only when zip_file_add succeeds, so here the source is
    // freed only on failure.
    const auto aggiungi = [zip](const QString& nome, zip_source_t* sorgente, bool comprimi) {
        if (!sorgente)
            return false;
        const zip_int64_t indice = zip_file_add(zip, nome.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            zip_source_free(sorgente);
            return false;
        }
        // Entries are marked as Unix regular files readable and writable by the owner only (mode
        // 0600).
        return zip_set_file_compression(zip, zip_uint64_t(indice), comprimi ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0 &&
               zip_file_set_external_attributes(zip, zip_uint64_t(indice), 0, ZIP_OPSYS_UNIX, 0100600u << 16) == 0;
    };
    bool pronto = true;
    for (const auto& l : letture)
        pronto = pronto &&
                 aggiungi(l->percorso, zip_source_function(zip, SorgenteFile, l.get()), !GiaCompresso(l->percorso));
    // The manifest is added last, after every file, so that libzip reaches it only when every
    // Lettura has finished.
    pronto = pronto && aggiungi(ManifestoCopia::NomeFile,
                                zip_source_function(zip, SorgenteManifesto::Comando, &sorgenteManifesto), true);
    if (!pronto) {
        // Discarding also frees the sources already added to the archive.
        zip_discard(zip);
        esito.errore = QStringLiteral("errore interno nella preparazione dell'archivio");
        return esito;
    }
    // zip_close reads every source and writes the archive. Failures recorded by the sources give
    // the more precise reason.
    if (zip_close(zip) != 0) {
        const zip_error_t* e = zip_get_error(zip);
        const int numero = zip_error_system_type(e) == ZIP_ET_SYS ? zip_error_code_system(e) : 0;
        zip_discard(zip);
        // Cancellation comes first, then the first file read failure, and only then libzip's own
        // error.
        if (stato.annullata)
            esito.annullata = true;
        else if (!stato.motivo.isEmpty())
            esito.errore = stato.motivo;
        else
            esito.errore = QStringLiteral("non è stato possibile scrivere la copia nella cartella %1 (%2)")
                               .arg(QDir::toNativeSeparators(cartella),
                                    numero ? DescrizioneErrore(numero) : QStringLiteral("errore dell'archivio zip"));
        return esito;
    }

    // Read back: every entry equal to what was read from the data folder.
    const qint64 scritti = stato.fatti;
    const EsitoVerifica verifica = Esamina(
        temporaneo.percorso(),
        [&stato, scritti](qint64 fatti, qint64) {
            stato.fatti = scritti;
            return stato.Avanza(fatti);
        },
        nullptr);
    if (verifica.annullata || stato.annullata) {
        esito.annullata = true;
        return esito;
    }
    // Beyond every entry's hash, the parsed manifest must render to exactly the text that was
    // written.
    if (!verifica.riuscita() || verifica.manifesto.Testo() != sorgenteManifesto.testo) {
        esito.errore = QStringLiteral("la copia scritta non corrisponde ai dati letti (%1)")
                           .arg(verifica.errore.isEmpty() ? QStringLiteral("manifesto diverso") : verifica.errore);
        return esito;
    }

    const QString errore = Consegna(temporaneo, cartella, opzioni, &esito.percorso);
    if (!errore.isEmpty()) {
        esito.errore = QStringLiteral("non è stato possibile completare la copia nella cartella %1 (%2)")
                           .arg(QDir::toNativeSeparators(cartella), errore);
        return esito;
    }
    // Size of the delivered archive, taken from its final name.
    esito.dimensioneArchivio = QFileInfo(esito.percorso).size();
    esito.manifesto = sorgenteManifesto.manifesto;
    return esito;
}

EsitoVerifica Verifica(const QString& archivio, const Avanzamento& avanzamento)
{
    return Esamina(archivio, avanzamento, nullptr);
}

EsitoRipristino Ripristina(const QString& archivio, const QString& cartellaDati, const QDateTime& momento,
                           const Avanzamento& avanzamento)
{
    EsitoRipristino esito;
    const QString base = QDir::cleanPath(cartellaDati);
    // A work folder name that is free at this moment; mkdir in Prepara fails if it is taken after
    // all.
    QString lavoro;
    for (int numero = 1; lavoro.isEmpty() && numero < 1000; ++numero) {
        const QString candidata =
            base + u'/' + kPrefissoLavoro + momento.toString(kFormatoNome) + QStringLiteral("_%1").arg(numero);
        if (!QFileInfo::exists(candidata))
            lavoro = candidata;
    }
    // Removes the work folder and anything extracted into it.
    const auto pulisci = [&lavoro] { QDir(lavoro).removeRecursively(); };

    {
        EstrattoreInCartella estrattore(base, lavoro);
        const EsitoVerifica estratta = Esamina(archivio, avanzamento, &estrattore);
        if (!estratta.riuscita()) {
            // Copies the shared result fields, error text or cancellation, from the examination.
            static_cast<Esito&>(esito) = estratta;
            pulisci();
            return esito;
        }
        // The extractor goes out of scope here, so its last descriptor is closed before any move.
        esito.manifesto = estratta.manifesto;
    }

    // Write locks on the record files in place, so that no save from another workstation interleaves with the
    // exchange; they are dropped when the descriptors close.
    const QStringList correnti = VociDati(base);
    std::vector<int> bloccati;
    const auto sblocca = [&bloccati] {
        for (int fd : bloccati)
            ::close(fd);
        bloccati.clear();
    };
    for (const QString& nome : correnti) {
        // Only record files are locked; a file that cannot be opened is left unlocked.
        if (DimensioneRecord(TipoFile(nome)) == 0)
            continue;
        const int fd = ::open(Codificato(base + u'/' + nome).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            bloccati.push_back(fd);
            // The locks stay with the open files after they are moved, so they are held until
            // sblocca.
            Blocca(fd, F_WRLCK);
        }
    }

    esito.cartellaPrecedente = NuovaCartella(base, PrefissoPrimaDelRipristino, momento, &esito.errore);
    if (esito.cartellaPrecedente.isEmpty()) {
        sblocca();
        pulisci();
        return esito;
    }
    std::vector<std::pair<QByteArray, QByteArray>> fatti;
    // Records each move made, so that a failure can undo the moves in reverse order.
    const auto sposta = [&fatti](const QString& da, const QString& a) {
        if (!RinominaSenzaSostituire(da, a))
            return false;
        fatti.emplace_back(Codificato(da), Codificato(a));
        return true;
    };
    QString fallito;
    // The current data moves out first, then the restored entries move in; after the first failure
    // every further move is skipped.
    for (const QString& nome : correnti)
        if (fallito.isEmpty() && !sposta(base + u'/' + nome, esito.cartellaPrecedente + u'/' + nome))
            fallito = nome;
    const QStringList nuovi =
        QDir(lavoro).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& nome : nuovi)
        if (fallito.isEmpty() && !sposta(lavoro + u'/' + nome, base + u'/' + nome))
            fallito = nome;
    if (!fallito.isEmpty()) {
        // errno is saved before the undo and cleanup calls can change it.
        const int numero = errno;
        // Everything back where it was, in reverse order.
        for (auto it = fatti.rbegin(); it != fatti.rend(); ++it)
            std::rename(it->second.constData(), it->first.constData());
        sblocca();
        pulisci();
        ::rmdir(Codificato(esito.cartellaPrecedente).constData());
        esito.errore = QStringLiteral("non è stato possibile spostare %1 (%2); i dati sono stati rimessi al loro posto")
                           .arg(Virgolette(fallito), DescrizioneErrore(numero));
        esito.cartellaPrecedente.clear();
        return esito;
    }
    // Both folders are synced so that the exchange of names survives a crash.
    SincronizzaCartella(esito.cartellaPrecedente);
    SincronizzaCartella(base);
    sblocca();
    // After the moves the work folder is empty, so this only removes the folder itself.
    pulisci();
    return esito;
}

// Copies newest first; a copy whose manifest cannot be read is still listed, with no manifest.
QList<CopiaTrovata> Elenco(const QString& destinazione)
{
    QList<CopiaTrovata> copie;
    for (const auto& [nome, percorso] : CopieNellaCartella(destinazione)) {
        CopiaTrovata c;
        c.percorso = percorso;
        c.dimensione = QFileInfo(percorso).size();
        c.automatica = nome.automatica;
        c.manifesto = ManifestoDelFile(percorso);
        copie.append(c);
    }
    return copie;
}

// True when there is no readable copy, when listing fails, or when any file differs in presence,
// size or millisecond modification time from the newest copy whose manifest can be read.
bool CambiatiDopoUltimaCopia(const QString& cartellaDati, const QString& destinazione)
{
    std::optional<ManifestoCopia> ultimo;
    // The copies are scanned newest first; unreadable copies are skipped until one yields a
    // manifest.
    for (const auto& copia : CopieNellaCartella(destinazione)) {
        ultimo = ManifestoDelFile(copia.second);
        if (ultimo)
            break;
    }
    if (!ultimo)
        return true;
    QString errore;
    const QList<FileDati> elenco = ElencaFileDati(cartellaDati, &errore);
    // A different count catches files added or removed; the loop below catches renamed ones.
    if (!errore.isEmpty() || elenco.size() != ultimo->file.size())
        return true;
    QHash<QString, const VoceManifesto*> voci;
    for (const VoceManifesto& v : ultimo->file)
        voci.insert(v.percorso, &v);
    const QString base = QDir::cleanPath(cartellaDati);
    for (const FileDati& f : elenco) {
        const VoceManifesto* v = voci.value(f.percorso);
        struct stat st = {};
        // Record files were copied only up to whole records, so a trailing fragment makes the
        // sizes differ and the data count as changed.
        if (!v || ::stat(Codificato(base + u'/' + f.percorso).constData(), &st) != 0 || st.st_size != v->dimensione ||
            ModificatoUtc(st) != v->modificato)
            return true;
    }
    return false;
}

// Keeps the newest `mantieni` automatic copies and removes the older ones; manual copies are never
// counted or removed. Example: with mantieni 3 and five automatic copies, the two oldest are
// removed.
QStringList Rotazione(const QString& destinazione, int mantieni)
{
    QStringList eliminate;
    int tenute = 0;
    for (const auto& [nome, percorso] : CopieNellaCartella(destinazione)) {
        if (!nome.automatica)
            continue;
        if (++tenute <= mantieni)
            continue;
        // A copy that cannot be removed is not reported; only the removed paths are returned.
        if (QFile::remove(percorso))
            eliminate.append(percorso);
    }
    return eliminate;
}

} // namespace CopiaSicurezza
