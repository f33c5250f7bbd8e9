/*
 * Lists the pages of the register open in the editor and hands a chosen page back to it. Each page
 * with a non-blank Numero gives one line built from row A. Elenca builds the lines straight from
 * record bytes through TracciatoPagina, while RitrovaPagina rebuilds them from decoded pages, so
 * both forms must give the same trimmed text.
 */
#include "TrovaRegistro.h"

#include "Registro.h"
#include "app/Finestre.h"
#include "app/Messaggi.h"
#include "archive/ElencoSoci.h"
#include "archive/PannelloElenco.h"
#include "storage/Codifica.h"
#include "storage/PaginaRegistro.h"

#include <QLabel>

const QString TfrmTrovaRegistro::TitoloStampa = QStringLiteral("Riepilogo pagine Libro Soci");
const QString TfrmTrovaRegistro::ChiaveRegistro = QStringLiteral("registro");

namespace {

// Trims, then pads with spaces or cuts to exactly larghezza characters: "abc" at 6 gives "abc   ",
// "abcdefgh" at 6 gives "abcdef".
QString Colonna(const QString& testo, int larghezza)
{
    return Trim(testo).leftJustified(larghezza, QLatin1Char(' '), true);
}

// The register open in the editor; empty when there is no editor.
QString PercorsoRegistro()
{
    const TfrmRegistro* editor = Finestre::Registro();
    return editor ? Trim(editor->lblFile->text()) : QString();
}

} // namespace

// Only row A enters the line. Every field but the last, Quota, is padded to a fixed width; the
// widths must match TracciatoPagina's.
QString RigaPagina(const TPaginaRegistro& pagina)
{
    const TRigaRegistro& a = pagina.Righe[0];
    QString riga;
    riga += QLatin1String("N. Ord. ");
    riga += Colonna(a.Ordine, 6);
    riga += QLatin1String("  Socio: ");
    riga += Colonna(a.Socio, 30);
    riga += QLatin1String("  C.F. ");
    riga += Colonna(a.CodFisc, 16);
    riga += QLatin1String("  Tessera: ");
    riga += Colonna(a.Tessera, 20);
    riga += QLatin1String("  Tel. ");
    riga += Colonna(a.Telefono, 15);
    riga += QStringLiteral(" Quota: € ");
    riga += Trim(a.Quota);
    return riga;
}

namespace {

const TracciatoRiga& TracciatoPagina()
{
    // Built once, on the first call. Each column takes the offset and capacity of the row-A field
    // ("Socio" becomes "Socio_A") with RigaPagina's label and width. Quota gets -1 where
    // RigaPagina leaves it unpadded.
    static const TracciatoRiga tracciato = [] {
        const auto colonna = [](QStringView prima, const char* nome, int larghezza) {
            const TPaginaRegistro::Campo& c =
                TPaginaRegistro::CampoDi(QLatin1String(nome) + QLatin1Char('_') + QLatin1Char('A'));
            return ColonnaRiga{prima, c.offset, c.capacita, larghezza};
        };
        return TracciatoRiga{colonna(u"N. Ord. ", "Ordine", 6),   colonna(u"  Socio: ", "Socio", 30),
                             colonna(u"  C.F. ", "CodFisc", 16),  colonna(u"  Tessera: ", "Tessera", 20),
                             colonna(u"  Tel. ", "Telefono", 15), colonna(u" Quota: \u20AC ", "Quota", -1)};
    }();
    return tracciato;
}

} // namespace

QString RigaPagina(const char* record)
{
    return ComponiRiga(TracciatoPagina(), record);
}

bool PaginaElencata(const TPaginaRegistro& pagina)
{
    return !Trim(pagina.Numero).isEmpty();
}

// Same test on the raw bytes: Numero is read at its offset without decoding the page, and the
// field is looked up only once.
bool PaginaElencata(const char* record)
{
    static const TPaginaRegistro::Campo& numero = TPaginaRegistro::CampoDi(QStringLiteral("Numero"));
    return !VistaShortText(record + numero.offset, numero.capacita).vuota();
}

// Returns the index of the listed page whose line equals riga, or -1. The page at indice is tried
// first; all pages are read only when it no longer matches or lies past the end, so a page that
// moved since the listing is still found.
int RitrovaPagina(TArchivioRegistro& archivio, int indice, const QString& riga)
{
    const QString cercata = Trim(riga);
    auto uguale = [&cercata](const TPaginaRegistro& p) { return PaginaElencata(p) && Trim(RigaPagina(p)) == cercata; };
    if (indice >= 0 && indice < archivio.NumeroPagine()) {
        TPaginaRegistro pagina;
        archivio.LeggiPagina(indice, pagina);
        if (uguale(pagina))
            return indice;
    }
    int trovata = -1;
    archivio.LeggiTutte([&](int i, const TPaginaRegistro& pagina) {
        // Each match overwrites trovata, so of pages with the same line the one read last is kept.
        if (uguale(pagina))
            trovata = i;
        return true;
    });
    return trovata;
}

TfrmTrovaRegistro::TfrmTrovaRegistro(QWidget* parent)
    : FinestraElenco(parent, "TfrmTrovaRegistro", QStringLiteral(" Trova pagine Libro Soci"),
                     QStringLiteral("logoTrovaRegistro"), TitoloStampa)
{
}

void TfrmTrovaRegistro::Elenca()
{
    RigheCompatte righe;
    TArchivioRegistro archivio;
    try {
        archivio.Apri(PercorsoRegistro());
        bool errore = false;
        righe = ElencaRecord(
            archivio, TracciatoPagina(), [](const char* record) { return PaginaElencata(record); }, errore);
        // A failed read ends the listing: the lines found up to it are shown.
        archivio.Chiudi();
    } catch (const ArchivioMancante&) {
        // Not created again: the list stays empty and the user learns why.
        Messaggi::Errore(this, TfrmRegistro::TestoRegistroMancante(PercorsoRegistro(),
                                                                   QStringLiteral("L'elenco delle pagine è vuoto.")));
    } catch (const ErroreArchivio&) {
        // The listing ends here; the lines found so far are shown.
    }
    // File order: page 1 first.
    panElenco->Riempi(std::move(righe), false);
}

// Acts only when the editor exists and lblMemory holds ChiaveRegistro. Otherwise, or when no page
// matches, nothing is loaded and no message is shown.
void TfrmTrovaRegistro::Scegli(int indiceRecord, const QString& riga)
{
    TfrmRegistro* editor = Finestre::Registro();
    if (!editor || Trim(lblMemory->text()) != ChiaveRegistro)
        return;
    try {
        TArchivioRegistro archivio;
        archivio.Apri(PercorsoRegistro());
        const int trovata = RitrovaPagina(archivio, indiceRecord, riga);
        if (trovata < 0)
            return;
        // The file is closed before the editor gets the record, and the editor counts pages from
        // 1, hence trovata + 1.
        const QByteArray record = archivio.LeggiRecord(trovata);
        archivio.Chiudi();
        editor->CaricaPagina(record, trovata + 1);
    } catch (const ArchivioMancante&) {
        Messaggi::Errore(this, TfrmRegistro::TestoRegistroMancante(PercorsoRegistro(),
                                                                   QStringLiteral("Nessuna pagina è stata caricata.")));
    } catch (const ErroreArchivio&) {
        // Nothing was loaded; the window closes all the same.
    }
}
