/*
 * Starts this test binary again through setpriv with nobody's user and group ids and no
 * supplementary groups. The scenario and its argument travel in two environment variables. The
 * child recognises itself by the scenario variable and writes each report entry to standard
 * output, ended by a separator. The parent splits that output back into a list. The exit code,
 * timeout flag and standard error also come back in Esito.
 */
#include "FiglioSenzaPrivilegi.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace FiglioSenzaPrivilegi {
namespace {
// InFiglio() checks only whether this variable is present, so even an empty scenario marks a
// process as a child.
const char* const kScenario = "QUIRVANE_SCENARIO_FIGLIO";
const char* const kArgomento = "QUIRVANE_ARGOMENTO_FIGLIO";
// Between the entries of a report: a character no report text holds.
constexpr char kSeparatore = '\x1e';
} // namespace

QString MotivoIndisponibile()
{
    // setpriv can change the uid and gid only when run with effective uid 0.
    if (::geteuid() != 0)
        return QStringLiteral("dropping privileges needs root");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv is not installed");
    return QString();
}

Esito Esegui(const QString& scenario, const QString& argomento)
{
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kScenario), scenario);
    ambiente.insert(QString::fromLatin1(kArgomento), argomento);
    // Nobody may not write root's home, where Qt would keep its caches.
    ambiente.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    figlio.setProcessEnvironment(ambiente);
    const QString id = QString::number(Nessuno);
    figlio.start(QStringLiteral("setpriv"),
                 {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups"),
                  QCoreApplication::applicationFilePath()});
    Esito esito;
    // After a timeout the child is killed and reaped. The crash exit status then makes codice -1,
    // and the report keeps whatever the child had flushed before.
    esito.finito = figlio.waitForFinished(60000);
    if (!esito.finito) {
        figlio.kill();
        figlio.waitForFinished();
    }
    esito.codice = figlio.exitStatus() == QProcess::NormalExit ? figlio.exitCode() : -1;
    const QByteArray uscita = figlio.readAllStandardOutput();
    // Every entry ends with the separator, so splitting leaves one empty piece after the last
    // entry. For example, "a␞b␞" splits into "a", "b", "". With no output at all, the single empty
    // piece is dropped the same way.
    for (const QByteArray& voce : uscita.split(kSeparatore))
        esito.rapporto.append(QString::fromUtf8(voce));
    esito.rapporto.removeLast(); // after the last separator
    esito.errori = figlio.readAllStandardError();
    return esito;
}

bool InFiglio()
{
    return qEnvironmentVariableIsSet(kScenario);
}

QString Scenario()
{
    return qEnvironmentVariable(kScenario);
}

QString Argomento()
{
    return qEnvironmentVariable(kArgomento);
}

void Riporta(const QString& voce)
{
    // Flushes after each entry, so a child that is killed or crashes later still hands back
    // everything it reported so far.
    const QByteArray testo = voce.toUtf8() + kSeparatore;
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    std::fflush(stdout);
}

bool CediANessuno(const QString& percorso)
{
    // chown to another user needs root, so this runs in the parent before Esegui starts the child.
    return ::chown(QFile::encodeName(percorso).constData(), Nessuno, Nessuno) == 0;
}

} // namespace FiglioSenzaPrivilegi
