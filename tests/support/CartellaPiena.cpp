/*
 * Sets up and tears down a program folder on a tmpfs. The constructor creates a folder inside a
 * temporary directory, mounts a tmpfs of the requested size on it with the mount command, and
 * points the program there. The destructor undoes both steps. Reading, writing and listing all go
 * through file(), so they act inside the mount. riempi() and libera() create and remove a ballast
 * file, which the listing hides.
 */
#include "CartellaPiena.h"

#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Name of the ballast file that riempi() creates. elenco() drops it, so that tests see only what
// the program left behind.
const QString kZavorra = QStringLiteral(".zavorra");

// Runs a command and waits up to 30 seconds. Returns true only for a normal exit with code 0. When
// errore is given, it receives the command's standard error followed by QProcess's own error text,
// which names start failures such as a missing program.
bool esegui(const QString& programma, const QStringList& argomenti, QString* errore = nullptr)
{
    QProcess p;
    p.start(programma, argomenti);
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (errore)
        *errore = QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + p.errorString();
    return ok;
}
} // namespace

CartellaPiena::CartellaPiena(int kilobyte)
{
    // The mount point is a subfolder of m_base. That way fuori() can name files beside it on the
    // ordinary disk, and m_base removes the whole tree after the unmount.
    m_punto = m_base.path() + QStringLiteral("/Programma");
    // On failure m_motivo is set and m_montata stays false. The destructor then unmounts nothing.
    if (!m_base.isValid() || !QDir().mkpath(m_punto)) {
        m_motivo = QStringLiteral("no temporary folder");
        return;
    }
    QString errore;
    m_montata = esegui(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=%1k,mode=0755").arg(kilobyte), QStringLiteral("tmpfs"), m_punto},
                       &errore);
    if (!m_montata) {
        m_motivo = QStringLiteral("cannot mount a tmpfs (needs root or CAP_SYS_ADMIN): ") + errore;
        return;
    }
    // The program folder is changed only after a successful mount. Each early return above leaves
    // it as it was.
    ImpostaCartellaProgramma(m_punto);
}

CartellaPiena::~CartellaPiena()
{
    // The destructor body runs before m_base is destroyed. So the unmount happens first, and the
    // temporary folder is removed only after it.
    ImpostaCartellaProgramma(QString());
    if (m_montata && !esegui(QStringLiteral("umount"), {m_punto}))
        esegui(QStringLiteral("umount"), {QStringLiteral("-l"), m_punto}); // busy: detach it all the same
}

QByteArray CartellaPiena::leggi(const QString& nome) const
{
    QFile f(file(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool CartellaPiena::scrivi(const QString& nome, const QByteArray& contenuto) const
{
    QFile f(file(nome));
    // Returns true only when every byte was written and flushed. On a full tmpfs the write comes
    // up short or the flush fails, and this returns false.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenuto) == contenuto.size() && f.flush();
}

QStringList CartellaPiena::elenco(const QString& cartella) const
{
    // Lists entries sorted by name, hidden and system ones included, so a leftover dot-file shows
    // up. An empty cartella lists the mount point itself, because file(QString()) is percorso().
    QStringList nomi =
        QDir(file(cartella))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    nomi.removeAll(kZavorra);
    return nomi;
}

bool CartellaPiena::riempi()
{
    // With O_APPEND, a ballast file left by an earlier riempi() grows rather than being
    // overwritten from the start.
    const int fd =
        ::open(QFile::encodeName(file(kZavorra)).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Whole blocks until the file system has none left; a shorter write then cannot find room either.
    const QByteArray blocco(4096, 'z');
    int esito = 0;
    // Keeps writing while each call takes some bytes. A short final write still counts, and the
    // loop stops at the first 0 or -1.
    while ((esito = int(::write(fd, blocco.constData(), size_t(blocco.size())))) > 0) {
    }
    // Reports full only when the loop stopped on ENOSPC and a single extra byte is also refused
    // with ENOSPC. Any other error, or a zero return, gives false.
    const bool pieno = esito < 0 && errno == ENOSPC && ::write(fd, "z", 1) < 0 && errno == ENOSPC;
    ::close(fd);
    return pieno;
}

void CartellaPiena::libera()
{
    // Removing the ballast gives its blocks back to the tmpfs, so later writes by the program can
    // succeed again.
    QFile::remove(file(kZavorra));
}
