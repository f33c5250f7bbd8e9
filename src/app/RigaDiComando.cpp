/*
 * Reads the program's command line into Opzioni: a data folder, help and version, or an error text
 * in Italian. SoloTesto only scans the raw argv before QApplication exists, while Leggi runs the
 * full QCommandLineParser pass on the arguments it is given. TestoAiuto and TestoVersione supply
 * the texts for the two text-only options.
 */
#include "RigaDiComando.h"

#include <QCommandLineParser>

namespace RigaDiComando {
namespace {

// This is the only option that takes a value, which is why a parse failure with no unknown name is
// reported as a missing folder.
const QCommandLineOption OpzioneCartella({QStringLiteral("c"), QStringLiteral("cartella")},
                                         QStringLiteral("Usa i dati della cartella indicata; se non esiste, "
                                                        "viene creata."),
                                         QStringLiteral("cartella"));
const QCommandLineOption OpzioneAiuto({QStringLiteral("h"), QStringLiteral("help")},
                                      QStringLiteral("Mostra questo aiuto ed esce."));
const QCommandLineOption OpzioneVersione({QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Mostra la versione del programma ed esce."));

} // namespace

Opzioni Leggi(const QStringList& argomenti)
{
    QCommandLineParser parser;
    // A single dash takes a whole word: "-cartella" is read as "--cartella", and "-hv" is one
    // unknown option, not -h and -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(OpzioneCartella);
    parser.addOption(OpzioneAiuto);
    parser.addOption(OpzioneVersione);
    Opzioni opzioni;
    if (!parser.parse(argomenti)) {
        const QStringList sconosciute = parser.unknownOptionNames();
        // Only the first unknown option is named; for example, "-x -y" reports x.
        opzioni.errore = sconosciute.isEmpty() ? QStringLiteral("manca la cartella dopo l'opzione -c o --cartella.")
                                               : QStringLiteral("opzione sconosciuta: %1.").arg(sconosciute.first());
        return opzioni;
    }
    // Any bare word, such as a folder given without --cartella, is refused rather than taken as
    // the folder.
    if (!parser.positionalArguments().isEmpty()) {
        opzioni.errore = QStringLiteral("argomento non previsto: %1. Per indicare la cartella dei dati si usa "
                                        "--cartella.")
                             .arg(parser.positionalArguments().first());
        return opzioni;
    }
    // Help and version are both recorded when both are given; choosing between them is left to the
    // caller.
    opzioni.aiuto = parser.isSet(OpzioneAiuto);
    opzioni.versione = parser.isSet(OpzioneVersione);
    if (parser.isSet(OpzioneCartella)) {
        opzioni.cartella = parser.value(OpzioneCartella);
        // A value of blanks only, as in --cartella " ", sets the error, but cartella keeps the
        // value.
        if (opzioni.cartella.trimmed().isEmpty())
            opzioni.errore = QStringLiteral("la cartella indicata con --cartella è vuota.");
    }
    return opzioni;
}

QString TestoAiuto()
{
    return QStringLiteral("Uso: quirvane [opzioni]\n"
                          "\n"
                          "Quirvane: archivio dei soci e Libro Soci per le associazioni senza fine di lucro.\n"
                          "\n"
                          "Opzioni:\n"
                          "  -c, --cartella CARTELLA  Usa i dati della cartella indicata; se non esiste,\n"
                          "                           viene creata.\n"
                          "  -h, --help               Mostra questo aiuto ed esce.\n"
                          "  -v, --version            Mostra la versione del programma ed esce.\n"
                          "\n"
                          "La cartella dei dati (archivio soci, Libri Soci, foto, documenti allegati,\n"
                          "password) è, nell'ordine:\n"
                          "  1. quella indicata con --cartella;\n"
                          "  2. quella indicata dalla variabile d'ambiente QUIRVANE_CARTELLA;\n"
                          "  3. la cartella del programma, se contiene già i dati (uso portatile);\n"
                          "  4. quella scelta nel programma (finestra \"Cartella dei dati\");\n"
                          "  5. ~/Quirvane, creata al primo avvio.\n"
                          "\n"
                          "Per la copia di sicurezza basta copiare l'intera cartella dei dati.\n"
                          "Al primo accesso la password è pergolatimbrox.\n");
}

QString TestoVersione()
{
    // The number comes from the QUIRVANE_VERSIONE macro, which must be a string literal for
    // QStringLiteral.
    return QStringLiteral("Quirvane %1\n").arg(QStringLiteral(QUIRVANE_VERSIONE));
}

bool SoloTesto(int argc, char** argv)
{
    // Only a look for the two options: the full reading waits for QApplication, which takes its own options
    // (-platform, -style, ...) off the line first.
    for (int i = 1; i < argc; ++i) {
        // The loop starts at 1 to skip the program's own name, and only exact matches count:
        // "--help=1", "-hv" or "-help" are not seen here and are left to Leggi.
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help" || a == "-v" || a == "--version")
            return true;
    }
    return false;
}

} // namespace RigaDiComando
