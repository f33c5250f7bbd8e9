#include "Applicazione.h"
#include "Finestre.h"
#include "Password.h"
#include "RigaDiComando.h"
#include "SceltaCartella.h"

#include <QApplication>
#include <cstdio>

namespace {
int ErroreRiga(const RigaDiComando::Opzioni& opzioni)
{
    std::fprintf(stderr, "quirvane: %s\nPer l'elenco delle opzioni: quirvane --help\n", qPrintable(opzioni.errore));
    return 1;
}

// --help and --version are answered on the terminal, without a display.
int RispostaTestuale(int argc, char* argv[])
{
    QStringList argomenti;
    for (int i = 0; i < argc; ++i)
        argomenti.append(QString::fromLocal8Bit(argv[i]));
    const RigaDiComando::Opzioni opzioni = RigaDiComando::Leggi(argomenti);
    if (!opzioni.errore.isEmpty())
        return ErroreRiga(opzioni);
    const QString testo = opzioni.aiuto ? RigaDiComando::TestoAiuto() : RigaDiComando::TestoVersione();
    std::fputs(testo.toLocal8Bit().constData(), stdout);
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    if (RigaDiComando::SoloTesto(argc, argv))
        return RispostaTestuale(argc, argv);

    // Software rendering: no graphics acceleration is needed or assumed.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication applicazione(argc, argv);
    PreparaApplicazione(applicazione);

    const RigaDiComando::Opzioni opzioni = RigaDiComando::Leggi(QApplication::arguments());
    if (!opzioni.errore.isEmpty())
        return ErroreRiga(opzioni);
    // A data folder that cannot be used has been named to the user; the program ends without a window.
    if (!SceltaCartella::Avvia(opzioni.cartella))
        return 2;

    Finestre::Crea();
    Finestre::Password()->show();
    const int esito = applicazione.exec();
    Finestre::Distruggi();
    return esito;
}
