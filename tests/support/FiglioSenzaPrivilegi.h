#pragma once
// Runs a scenario of this very test program in a child process with the rights of nobody (uid and gid 65534).
// Tests run as root, and root ignores permission bits: a folder the program may not write proves something only
// in a process without those rights. The child runs the scenario instead of the tests and hands back a report,
// a list of texts, through its standard output.
//
// In main(), before the tests:   if (FiglioSenzaPrivilegi::InFiglio()) return EseguiScenario(...Scenario(), ...);
// In a test:                     const auto esito = FiglioSenzaPrivilegi::Esegui("nome", cartella);

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FiglioSenzaPrivilegi {

inline constexpr unsigned Nessuno = 65534;

// Empty when children can be run as nobody here, otherwise why not (for QSKIP).
QString MotivoIndisponibile();

struct Esito
{
    bool finito = false; // started and ended within the time allowed
    int codice = -1;     // the child's exit code
    QStringList rapporto;
    QByteArray errori; // its standard error, for the failure message of a test
};

// Starts this program as nobody with the scenario and its argument, waits for it and collects its report.
Esito Esegui(const QString& scenario, const QString& argomento = QString());

// In the child: true when this process was started by Esegui; the scenario and its argument.
bool InFiglio();
QString Scenario();
QString Argomento();

// In the child: appends one text to the report.
void Riporta(const QString& voce);

// Gives a file or folder to nobody (chown), so that a child can write it or change its permissions.
bool CediANessuno(const QString& percorso);

} // namespace FiglioSenzaPrivilegi
