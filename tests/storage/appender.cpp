// Appends records as fast as it can, as another workstation would; used by the concurrency tests.
// Arguments: soci|registro|contatore <program folder> <register path> <process number> <count>
// "contatore" instead adds one, <count> times, to the number kept as the name of card 1, each time reading the
// card and overwriting it only if nobody changed it meanwhile (read again and retried otherwise).

#include "storage/PaginaRegistro.h"
#include "storage/Percorsi.h"
#include "storage/SchedaSocio.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6)
        return 2;
    ImpostaCartellaProgramma(a[2]);
    const int n = a[5].toInt();
    try {
        for (int i = 0; i < n; ++i) {
            const QString testo = QStringLiteral("P%1-%2").arg(a[4]).arg(i);
            if (a[1] == QStringLiteral("contatore")) {
                TArchivioSoci archivio;
                archivio.ApriOCrea();
                for (;;) {
                    const QByteArray letto = archivio.LeggiRecord(0);
                    TSchedaSocio s = TSchedaSocio::Decodifica(letto.constData());
                    s.Dipendente = QString::number(s.Dipendente.toInt() + 1);
                    if (archivio.ScriviSchedaSeInvariata(0, letto, s))
                        break;
                }
                archivio.Chiudi();
            } else if (a[1] == QStringLiteral("soci")) {
                TSchedaSocio s;
                s.Dipendente = testo;
                TArchivioSoci archivio;
                archivio.ApriOCrea();
                archivio.AccodaScheda(s);
                archivio.Chiudi();
            } else {
                TPaginaRegistro p;
                p.Numero = testo;
                TArchivioRegistro registro;
                registro.ApriOCrea(a[3]);
                registro.AccodaPagina(p);
                registro.Chiudi();
            }
        }
    } catch (const ErroreArchivio& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
