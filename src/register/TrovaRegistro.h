#pragma once
// The page search of the page editor: one line per page of the open register (pages without a register number
// left out), built from the page's first member row, in file order; a double click loads that page into the
// editor as the stored page it is. Opened as a fresh modal instance (ApriModale) by the editor's "Trova", with
// "registro" in lblMemory.

#include "archive/ElencoSoci.h"
#include "archive/FinestraElenco.h"

struct TPaginaRegistro;
class TArchivioRegistro;

// The list line of a page, from row A: "N. Ord. " order number (6), "  Socio: " name (30), "  C.F. " tax code
// (16), "  Tessera: " card number (20), "  Tel. " phone (15), " Quota: € " fee; each field trimmed, all but the
// fee padded with blanks and cut to its width.
QString RigaPagina(const TPaginaRegistro& pagina);

// The same from the bytes of a page's record.
QString RigaPagina(const char* record);

// Whether a page gets a line: its register number is not empty.
bool PaginaElencata(const TPaginaRegistro& pagina);
bool PaginaElencata(const char* record);

// The page behind a chosen line: page `indice` (0-based) of the open register when it still gives `riga`;
// when the file changed since the list was filled, the last listed page of the file that gives `riga`; -1 when
// none does. Throws ErroreArchivio.
int RitrovaPagina(TArchivioRegistro& archivio, int indice, const QString& riga);

class TfrmTrovaRegistro : public FinestraElenco
{
    Q_OBJECT
public:
    static const QString TitoloStampa;
    // The key the page editor puts in lblMemory; pages are loaded only for it.
    static const QString ChiaveRegistro;

    explicit TfrmTrovaRegistro(QWidget* parent = nullptr);

    void Elenca() override;

protected:
    void Scegli(int indiceRecord, const QString& riga) override;
};
