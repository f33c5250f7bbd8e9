// Timing of the whole-archive work against a plain sequential read of the same file:
//     bench_elenchi [cards] [imported rows]   (50 000 and then 200 000 cards, about 133 and 533 MB, and 10 000
//                                              imported rows, when not given)
// For each size it builds the archive and a register of as many pages in a temporary program folder, then times,
// best of three runs each: the plain read in 1 MB blocks, the member search with no filter and with two filters,
// each expiry list, the member import list, the register page search (against the plain read of the register),
// the start window's expiry counts, the statistics window's figures, the card editor's moves and the export (grid
// loading and the streamed file, in each format). Each time is printed with its ratio to the plain read and per
// 10 000 cards; then the resident memory while the member search shows every card, and the memory taken while
// writing each export file. Last, the import of a CSV of the given rows (read, checked against the archive and
// appended in one batch) against appending the same cards one by one, as the card editor does.

#include "app/Applicazione.h"
#include "app/Aspetto.h"
#include "app/Finestre.h"
#include "archive/Anagrafica.h"
#include "archive/ElencoSoci.h"
#include "archive/EsportaSoci.h"
#include "archive/ExpAnagrafica.h"
#include "archive/FoglioSoci.h"
#include "archive/GrigliaSoci.h"
#include "archive/ImportazioneSoci.h"
#include "archive/Scadute.h"
#include "archive/Sospesi.h"
#include "archive/TrovaAnagrafica.h"
#include "register/ImportaSoci.h"
#include "register/Registro.h"
#include "register/TrovaRegistro.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"
#include "storage/PaginaRegistro.h"
#include "storage/Percorsi.h"
#include "storage/Scadenze.h"
#include "storage/SchedaSocio.h"
#include "storage/StatisticheSoci.h"
#include "storage/WholeFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

TSchedaSocio Generata(int n)
{
    static const char* const cognomi[] = {"Rossi",  "Bianchi", "Esposito", "Ferrari", "Romano", "Gallo",
                                          "Costa",  "Fontana", "Conti",    "Ricci",   "Bruno",  "De Luca",
                                          "Marino", "Greco",   "Rossini",  "Lombardi"};
    static const char* const nomi[] = {"Mario", "Anna", "Giulia", "Luca",     "Francesca", "Andrea", "Chiara",
                                       "Marco", "Sara", "Paolo",  "Giuseppe", "Elena",     "Martina"};
    static const char* const citta[] = {"Roma",    "Milano", "Napoli", "Torino", "Bologna",
                                        "Perugia", "Bari",   "Genova", "Verona", "Citt\xC3\xA0 di Castello"};
    const QDate base(2024, 6, 15);
    TSchedaSocio s;
    s.Dipendente = QString::fromUtf8(cognomi[n % 16]) + u' ' + QString::fromUtf8(nomi[(n / 16) % 13]);
    s.Cittadinanza = QString::number(100000 + n);
    s.Stipendio = QStringLiteral("25,00");
    s.Luogo = QString::fromUtf8(citta[(n * 7) % 10]);
    s.DataNasc = DataInTesto(QDate(1950, 1, 1).addDays(n % 20000));
    s.CodFisc = QStringLiteral("RSSMRA%1A01H501Z").arg(50 + n % 50);
    s.PartitaIva = DataInTesto(QDate(2015, 1, 1).addDays(n % 3000));
    s.Indirizzo = QStringLiteral("Via Garibaldi, %1").arg(1 + n % 120);
    s.Citta = QString::fromUtf8(citta[n % 10]);
    s.Prov = QStringLiteral("RM");
    s.Cap = QStringLiteral("%1").arg(10100 + n % 900);
    s.Qualifiche = n % 5 == 0 ? QStringLiteral("Istruttore di nuoto") : QString();
    s.Familiari = n % 11 == 0 ? QStringLiteral("Consigliere") : QString();
    s.Iban = QStringLiteral("IT60X0542811101000000%1").arg(100000 + n % 900000);
    s.Note = n % 4 == 0 ? QStringLiteral("Quota versata in contanti il %1").arg(DataInTesto(base)) : QString();
    // Expiry dates two years either side of the day the lists are drawn.
    s.DataSca = DataInTesto(base.addDays(n % 1461 - 730));
    s.Preavviso = QString::number((n % 4) * 15);
    s.Recapito = QStringLiteral("333 %1").arg(1000000 + n * 37 % 9000000);
    s.Email = QStringLiteral("socio%1@example.it").arg(n);
    return s;
}

void CreaArchivio(int schede)
{
    QFile file(TArchivioSoci::Percorso());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    QByteArray blocco;
    for (int n = 0; n < schede; ++n) {
        blocco += Generata(n).Codifica();
        if (blocco.size() >= (4 << 20) || n == schede - 1) {
            file.write(blocco);
            blocco.clear();
        }
    }
}

TPaginaRegistro GenerataPagina(int p)
{
    TPaginaRegistro pagina;
    pagina.Numero = QString::number(p + 1);
    pagina.Denominazione = QStringLiteral("Associazione sportiva dilettantistica Prova");
    for (int k = 0; k < 4; ++k) {
        const int n = p * 4 + k;
        const TSchedaSocio s = Generata(n);
        TRigaRegistro& r = pagina.Righe[k];
        r.Ordine = QString::number(n + 1);
        r.Socio = s.Dipendente;
        r.LuogoNasc = s.Luogo;
        r.DataNasc = s.DataNasc;
        r.CodFisc = s.CodFisc;
        r.Indirizzo = s.Indirizzo;
        r.Telefono = s.Recapito;
        r.Tessera = s.Cittadinanza;
        r.DataAmm = s.PartitaIva;
        r.Quota = s.Stipendio;
    }
    return pagina;
}

// A register of the whole archive: four members a page.
QString CreaRegistro(int pagine)
{
    const QString percorso = CartellaProgramma() + QStringLiteral("Libro Soci prova.lib");
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(percorso));
        std::exit(1);
    }
    QByteArray blocco;
    for (int p = 0; p < pagine; ++p) {
        blocco += GenerataPagina(p).Codifica();
        if (blocco.size() >= (4 << 20) || p == pagine - 1) {
            file.write(blocco);
            blocco.clear();
        }
    }
    return percorso;
}

// The plain read every other figure is compared with: the whole file in 1 MB blocks, nothing decoded.
qint64 LetturaSemplice(const QString& percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::vector<char> blocco(1 << 20);
    qint64 totale = 0;
    unsigned somma = 0;
    for (ssize_t n; (n = ::read(fd, blocco.data(), blocco.size())) > 0;) {
        totale += n;
        somma += unsigned(blocco[0]);
    }
    ::close(fd);
    return totale + (somma & 0); // keeps the loop from being optimised away
}

// Resident memory now and its peak since the last reset, in MB (Linux).
double MemoriaMb(const char* voce)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& riga : status.readAll().split('\n'))
        if (riga.startsWith(voce))
            return riga.mid(int(qstrlen(voce))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void AzzeraPiccoMemoria()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Best of three runs, in milliseconds; `prepara` runs before each one, untimed (a fresh window, as the user
// gets one each time).
double Misura(const std::function<void()>& prova, const std::function<void()>& prepara = {})
{
    double migliore = 1e300;
    for (int i = 0; i < 3; ++i) {
        if (prepara)
            prepara();
        QElapsedTimer t;
        t.start();
        prova();
        migliore = std::min(migliore, t.nsecsElapsed() / 1e6);
    }
    return migliore;
}

} // namespace

namespace {

struct Riga
{
    const char* nome;
    double ms;
    int righe;
    double base; // the plain read this row is compared with
};

int Prova(int schede, int importate)
{
    QTemporaryDir cartella;
    if (!cartella.isValid())
        return 1;
    ImpostaCartellaProgramma(cartella.path() + QLatin1Char('/'));
    QElapsedTimer t;
    t.start();
    CreaArchivio(schede);
    const qint64 byte = QFile(TArchivioSoci::Percorso()).size();
    const int pagine = std::max(1, schede / 4);
    const QString registro = CreaRegistro(pagine);
    const qint64 byteRegistro = QFile(registro).size();
    std::printf("archive: %d cards, %.1f MB; register: %d pages, %.1f MB; written in %lld ms\n\n", schede, byte / 1e6,
                pagine, byteRegistro / 1e6, t.elapsed());

    const QString archivio = TArchivioSoci::Percorso();
    LetturaSemplice(archivio); // into the page cache: every figure below reads from memory alike
    LetturaSemplice(registro);
    const double base = Misura([&] { LetturaSemplice(archivio); });
    const double baseRegistro = Misura([&] { LetturaSemplice(registro); });

    std::vector<Riga> righe;
    righe.push_back({"plain read, 1 MB blocks", base, 0, base});

    const double memoriaIniziale = MemoriaMb("VmRSS:");
    std::unique_ptr<TfrmTrovaAnagrafica> trova;
    const auto nuovaTrova = [&](const QString& nome, const QString& citta) {
        trova = std::make_unique<TfrmTrovaAnagrafica>();
        trova->lblMemory->setText(QStringLiteral("anagrafica"));
        trova->txtDipendente->setText(nome);
        trova->txtCitta->setText(citta);
    };
    righe.push_back(
        {"Cerca, name and town",
         Misura([&] { trova->Cerca(); }, [&] { nuovaTrova(QStringLiteral("rossi"), QStringLiteral("roma")); }),
         trova->lstRecords->Conteggio(), base});
    righe.push_back({"Cerca, no filter", Misura([&] { trova->Cerca(); }, [&] { nuovaTrova({}, {}); }),
                     trova->lstRecords->Conteggio(), base});
    // The whole archive listed and on screen, scrolled to its end and back.
    trova->show();
    QApplication::processEvents();
    trova->lstRecords->SelezionaRiga(trova->lstRecords->Conteggio() - 1);
    QApplication::processEvents();
    trova->lstRecords->SelezionaRiga(0);
    QApplication::processEvents();
    const double memoriaElenco = MemoriaMb("VmRSS:");
    const int righeElenco = trova->lstRecords->Conteggio();
    trova.reset();

    ImpostaOrologio(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    std::unique_ptr<FinestraElenco> lista;
    righe.push_back({"expired list", Misura([&] { lista->Elenca(); }, [&] { lista = std::make_unique<TfrmScadute>(); }),
                     lista->lstRecords->Conteggio(), base});
    righe.push_back({"expiring or expired list",
                     Misura([&] { lista->Elenca(); }, [&] { lista = std::make_unique<TfrmSospesi>(); }),
                     lista->lstRecords->Conteggio(), base});
    righe.push_back({"member import list (register)",
                     Misura([&] { lista->Elenca(); }, [&] { lista = std::make_unique<TfrmImportaSoci>(); }),
                     lista->lstRecords->Conteggio(), base});
    Finestre::Crea();
    Finestre::Registro()->lblFile->setText(registro);
    righe.push_back({"register page search",
                     Misura([&] { lista->Elenca(); }, [&] { lista = std::make_unique<TfrmTrovaRegistro>(); }),
                     lista->lstRecords->Conteggio(), baseRegistro});
    lista.reset();

    // What the start window and the statistics window read on their own thread, timed here on the main one.
    int contate = 0;
    righe.push_back({"expiry counts (start window)", Misura([&] {
                         TArchivioSoci a;
                         a.ApriOCrea();
                         const ConteggioScadenze c = ContaScadenze(a, Oggi());
                         a.Chiudi();
                         contate = c.scadute + c.inScadenza;
                     }),
                     contate, base});
    int lette = 0;
    righe.push_back({"statistics, every chart", Misura([&] {
                         TArchivioSoci a;
                         a.ApriOCrea();
                         lette = CalcolaStatistiche(a, Oggi()).schede;
                         a.Chiudi();
                     }),
                     lette, base});

    // The card editor's moves: each reads the one card it shows.
    TfrmAnagrafica* editore = Finestre::Anagrafica();
    const auto muovi = [&](ImmagineCliccabile* freccia) {
        return Misura([&] {
                   for (int i = 0; i < 10; ++i)
                       emit freccia->clic();
               }) /
               10;
    };
    righe.push_back({"card editor: last card", muovi(editore->cmdUltimo), 1, base});
    righe.push_back({"card editor: previous card", muovi(editore->cmdIndietro), 1, base});
    righe.push_back({"card editor: first card", muovi(editore->cmdPrimo), 1, base});
    righe.push_back({"card editor: next card", muovi(editore->cmdAvanti), 1, base});
    Finestre::Distruggi();

    std::unique_ptr<TfrmExpAnagrafica> esporta;
    righe.push_back({"export: grid loaded",
                     Misura([&] { esporta->Carica(); }, [&] { esporta = std::make_unique<TfrmExpAnagrafica>(); }),
                     esporta->Griglia()->rowCount(), base});
    const QString foglio = PercorsoDati(NomiFile::Esportazione);
    const double prima = MemoriaMb("VmRSS:");
    AzzeraPiccoMemoria();
    bool scritto = true;
    righe.push_back({"export: Soci.xls written",
                     Misura([&] { scritto = ScriviFoglioSoci(foglio, *esporta->Griglia()) && scritto; }),
                     esporta->Griglia()->rowCount(), base});
    const double picco = MemoriaMb("VmHWM:");
    const qint64 dimensioneFoglio = QFile(foglio).size();
    // The other formats of the window, each with its file size and the memory peak while writing it.
    struct Altro
    {
        FormatoEsportazione formato;
        const char* nome;
        qint64 byte;
        double picco;
    };
    std::vector<Altro> altri = {{FormatoEsportazione::Xlsx, "export: Soci.xlsx written", 0, 0},
                                {FormatoEsportazione::Ods, "export: Soci.ods written", 0, 0},
                                {FormatoEsportazione::Csv, "export: Soci.csv written", 0, 0}};
    for (Altro& a : altri) {
        const QString file = PercorsoDati(NomeFileEsportazione(a.formato));
        AzzeraPiccoMemoria();
        righe.push_back(
            {a.nome, Misura([&] {
                 scritto = EsportaSoci(a.formato, file, *esporta->Griglia()) == EsitoEsportazione::Riuscita && scritto;
             }),
             esporta->Griglia()->rowCount(), base});
        a.picco = MemoriaMb("VmHWM:");
        a.byte = QFile(file).size();
    }
    esporta.reset();

    // What the disk alone costs for the export: as many bytes in 1 MB pieces, committed the same way.
    std::vector<Riga> parti;
    const QByteArray pezzo(1 << 20, 'x');
    parti.push_back({"Soci.xls size, bytes only", Misura([&] {
                         writeWholeFileStreamed(foglio + QStringLiteral(".prova"), [&](ChunkSink& sink) {
                             for (qint64 fatto = 0; fatto < dimensioneFoglio; fatto += pezzo.size())
                                 sink.append(pezzo.constData(),
                                             std::min<qint64>(pezzo.size(), dimensioneFoglio - fatto));
                         });
                     }),
                     0, base});

    // The import: the first cards written as Soci.csv, then imported into an empty archive, against the same cards
    // appended one at a time with the editor's own append (each locked and flushed on its own).
    double msImport = 0, msLettura = 0, msAccoda = 0;
    bool importOk = true;
    {
        std::vector<TSchedaSocio> carte;
        for (int n = 0; n < importate; ++n)
            carte.push_back(Generata(n));
        ModelloGrigliaSoci griglia;
        griglia.Imposta(carte);
        const QString csv = PercorsoDati(QStringLiteral("importa.csv"));
        importOk = EsportaSoci(FormatoEsportazione::Csv, csv, griglia) == EsitoEsportazione::Riuscita;
        QFile::remove(TArchivioSoci::Percorso());
        TabellaImportata tabella;
        OpzioniImportazione opzioni;
        msLettura = Misura([&] { importOk = tabella.Leggi(csv).isEmpty() && importOk; });
        opzioni.mappa = IndovinaColonne(tabella.Intestazioni());
        msImport = Misura(
            [&] {
                // Reading the archive for duplicates is part of the import.
                const IndiceArchivio indice = IndiceArchivio::Leggi();
                importOk = tabella.Leggi(csv).isEmpty() && importOk;
                importOk = ImportaSchede(tabella, opzioni, indice) == importate && importOk;
            },
            [] { QFile::remove(TArchivioSoci::Percorso()); });
        msAccoda = Misura(
            [&] {
                TArchivioSoci a;
                a.ApriOCrea();
                for (const TSchedaSocio& s : carte)
                    a.AccodaScheda(s);
                a.Chiudi();
            },
            [] { QFile::remove(TArchivioSoci::Percorso()); });
    }

    const auto stampa = [schede](const std::vector<Riga>& tabella) {
        for (const Riga& r : tabella)
            std::printf("%-34s %9.1f %8.1f %10.1f %8d\n", r.nome, r.ms, r.ms / r.base, r.ms * 10000.0 / schede,
                        r.righe);
    };
    std::printf("%-34s %9s %8s %10s %8s\n", "", "ms", "x read", "ms/10000", "lines");
    stampa(righe);
    std::printf("\nparts:\n");
    stampa(parti);
    std::printf("\nplain read throughput: %.0f MB/s (file in the page cache); register read %.1f ms (its base)\n",
                byte / 1e3 / base, baseRegistro);
    std::printf("resident memory: %.0f MB before the search, %.0f MB with its %d lines shown (limit: archive %.0f MB + "
                "50 MB = %.0f MB)\n",
                memoriaIniziale, memoriaElenco, righeElenco, byte / 1048576.0, byte / 1048576.0 + 50);
    std::printf("Soci.xls: %.1f MB%s; resident memory %.0f MB before writing it, peak %.0f MB while writing\n",
                dimensioneFoglio / 1e6, scritto ? "" : " (WRITE FAILED)", prima, picco);
    for (const Altro& a : altri)
        std::printf("%s: %.1f MB, peak %.0f MB while writing\n", qPrintable(NomeFileEsportazione(a.formato)),
                    a.byte / 1e6, a.picco);
    std::printf("\nimport of %d rows from Soci.csv (read, checked, one batch): %.1f ms, of which reading %.1f ms%s\n"
                "the same cards appended one by one (editor's append): %.1f ms; import / appends = %.2f\n\n",
                importate, msImport, msLettura, importOk ? "" : " (IMPORT FAILED)", msAccoda, msImport / msAccoda);
    return scritto && importOk ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    std::vector<int> misure = {50000, 200000};
    if (argc > 1)
        misure = {std::max(1, std::atoi(argv[1]))};
    const int importate = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    int esito = 0;
    for (int schede : misure)
        esito |= Prova(schede, importate);
    return esito;
}
