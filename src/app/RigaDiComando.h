#pragma once
// The command line: -c/--cartella DIR, -h/--help, -v/--version, with Italian texts.

#include <QString>
#include <QStringList>

namespace RigaDiComando {

struct Opzioni
{
    QString cartella;
    bool aiuto = false;
    bool versione = false;
    // An unknown option or a missing value, in Italian; empty when the line is valid.
    QString errore;
};

// Reads the arguments (the first is the program's name).
Opzioni Leggi(const QStringList& argomenti);

// What --help prints.
QString TestoAiuto();
// What --version prints: "Quirvane 1.0".
QString TestoVersione();

// True when the arguments ask for help or the version, which the program answers on the terminal without a
// display.
bool SoloTesto(int argc, char** argv);

} // namespace RigaDiComando
