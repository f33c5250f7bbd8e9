// Puts the password store with the first-access password into the program folder.
// A store already there is left alone: it may hold a password the user has since changed.

#include "storage/ArchivioPassword.h"
#include "storage/WholeFile.h"

#include <QFileInfo>
#include <cstdio>

namespace {
const QString PasswordPrimoAccesso = QStringLiteral("pergolatimbrox");
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: crea_password <file dell'archivio password>\n");
        return 2;
    }
    const QString percorso = QString::fromLocal8Bit(argv[1]);
    const QFileInfo esistente(percorso);
    if (esistente.exists() || esistente.isSymLink())
        return 0;

    if (!writeWholeFile(percorso, ContenutoArchivioPassword(PasswordPrimoAccesso))) {
        std::fprintf(stderr, "crea_password: impossibile scrivere %s\n", argv[1]);
        return 1;
    }
    return 0;
}
