// Manual check of the export window: prova_esporta <folder> [cards]
// Writes the given number of generated cards to <folder>/Soci.pro (when given), then opens the window there.

#include "app/Applicazione.h"
#include "archive/ExpAnagrafica.h"
#include "storage/Percorsi.h"
#include "storage/SchedaSocio.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {
// Builds card n from fixed lists and arithmetic on n, so the same n always gives the same card.
// For example, n = 7 gives the name cognomi[7] + nomi[(7 / 3) % 14] = "Costa Niccolò" and the
// birth date "08/08/1957".
TSchedaSocio Generata(int n)
{
    static const QStringList cognomi = {"Rossi",  "Bianchi", "Luc\u00E0", "Esposito", "Ferrari",
                                        "Romano", "Gallo",   "Costa",     "Fontana",  "Conti",
                                        "Ricci",  "Bruno",   "De Luca",   "Marino",   "Greco"};
    static const QStringList nomi = {"Mario",  "Anna",  "Niccol\u00F2", "Giulia",   "Luca",  "Francesca", "Andrea",
                                     "Chiara", "Marco", "Sara",         "Giuseppe", "Elena", "Paolo",     "Martina"};
    static const QStringList citta = {
        "Forl\u00EC", "Citt\u00E0 di Castello", "Roma", "Milano", "Cant\u00F9", "Napoli", "Bologna", "Torino", "Bari",
        "Perugia"};
    // Has ten entries, as citta has, so Citta and Prov both take index n % 10 and stay paired. For
    // example, index 1 pairs "Città di Castello" with "PG".
    static const QStringList province = {"FC", "PG", "RM", "MI", "CO", "NA", "BO", "TO", "BA", "PG"};
    TSchedaSocio s;
    s.Dipendente = cognomi[n % cognomi.size()] + u' ' + nomi[(n / 3) % nomi.size()];
    // Cards 5, 102, 199 and so on get a name with quotes, an ampersand and angle brackets in place
    // of the generated one.
    if (n % 97 == 5)
        s.Dipendente = QStringLiteral("Circolo \"Amici & Vicini\" <APS>");
    s.Cittadinanza = QString::number(1000 + n);
    // Parsed as (n % 4) * 5, so the fee cycles through 20, 25, 30 and 35. For example, n = 3 gives
    // "35,00".
    s.Stipendio = QStringLiteral("%1,00").arg(20 + n % 4 * 5);
    s.Luogo = citta[(n * 7) % citta.size()];
    // The day runs 1..28 and the month 1..12, both padded to two digits, and the year runs
    // 1950..2004, so every generated date exists.
    s.DataNasc = QStringLiteral("%1/%2/%3")
                     .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                     .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                     .arg(1950 + n % 55);
    s.CodFisc = QStringLiteral("RSSMRA%1A01H501Z").arg(50 + n % 50);
    s.PartitaIva = QStringLiteral("15/01/2024");
    s.Indirizzo = QStringLiteral("Via Garibaldi, %1").arg(1 + n % 120);
    s.Citta = citta[n % citta.size()];
    s.Prov = province[n % province.size()];
    // Postal codes run from 10100 to 10999.
    s.Cap = QStringLiteral("%1").arg(10100 + n % 900);
    s.Qualifiche = n % 5 == 0 ? QStringLiteral("Istruttore di nuoto") : QString();
    s.Familiari = n % 11 == 0 ? QStringLiteral("Consigliere") : QString();
    s.Iban = QStringLiteral("IT60X0542811101000000%1").arg(100000 + n);
    s.Note = n % 4 == 0 ? QStringLiteral("Quota versata in contanti: \u20AC %1,00").arg(20 + n % 4 * 5) : QString();
    s.DataSca = QStringLiteral("31/12/2025");
    s.Preavviso = QStringLiteral("30");
    s.Recapito = QStringLiteral("333 %1").arg(1000000 + n * 37);
    s.Email = QStringLiteral("socio%1@example.it").arg(n);
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    const QStringList argomenti = app.arguments();
    // A folder is required. Without one the program prints the usage line and exits with code 2.
    if (argomenti.size() < 2) {
        std::fprintf(stderr, "uso: prova_esporta <cartella> [schede]\n");
        return 2;
    }
    // Set before the archive is touched, so the cards go into <folder>/Soci.pro as the usage line
    // says.
    ImpostaCartellaProgramma(argomenti[1]);
    if (argomenti.size() > 2) {
        // Deletes any existing archive, so it holds only the cards generated here.
        QFile::remove(TArchivioSoci::Percorso());
        TArchivioSoci archivio;
        archivio.ApriOCrea();
        // A count that is not a number converts to 0: no card is appended and the archive is left
        // empty. Cards are numbered from 1.
        const int numero = argomenti[2].toInt();
        for (int n = 1; n <= numero; ++n)
            archivio.AccodaScheda(Generata(n));
        archivio.Chiudi();
    }
    // exec blocks until the window is closed. The exit code is 0 whatever happens in it.
    TfrmExpAnagrafica finestra;
    finestra.exec();
    return 0;
}
