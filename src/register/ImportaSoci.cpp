#include "ImportaSoci.h"

#include "Registro.h"
#include "app/Finestre.h"
#include "archive/ElencoSoci.h"
#include "archive/PannelloElenco.h"
#include "storage/Codifica.h"
#include "storage/SchedaSocio.h"

#include <QLabel>
#include <QLineEdit>

const QString TfrmImportaSoci::TitoloStampa = QStringLiteral("Riepilogo soci in archivio anagrafico");

TfrmImportaSoci::TfrmImportaSoci(QWidget* parent)
    : FinestraElenco(parent, "TfrmImportaSoci", QStringLiteral(" Importazione dati socio da archivio anagrafico"),
                     QStringLiteral("logoImportaSoci"), TitoloStampa)
{
}

void TfrmImportaSoci::Elenca()
{
    RigheCompatte righe;
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        // Cards with a name only; an anonymised card has nobody to copy into the register.
        static const TSchedaSocio::Campo& nome = TSchedaSocio::CampoDi(&TSchedaSocio::Dipendente);
        bool errore = false;
        righe = ElencaRecord(
            archivio, TracciatoSocio(),
            [](const char* record) {
                return !VistaShortText(record + nome.offset, nome.capacita).vuota() && !SchedaAnonimizzata(record);
            },
            errore);
        // A failed read ends the listing: the lines found up to it are shown.
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        // The listing ends here; the lines found so far are shown.
    }
    panElenco->Riempi(std::move(righe), true);
}

void TfrmImportaSoci::CopiaInRiga(TfrmRegistro& editor, int riga, const TSchedaSocio& scheda)
{
    // The blanks between the parts stay also when a part is empty; saving trims the field.
    const QString indirizzo =
        Trim(scheda.Indirizzo) + u' ' + Trim(scheda.Cap) + u' ' + Trim(scheda.Citta) + u' ' + Trim(scheda.Prov);
    const struct
    {
        const char* campo;
        QString testo;
    } copie[] = {
        {"Socio", Trim(scheda.Dipendente)},
        {"LuogoNasc", Trim(scheda.Luogo)},
        {"DataNasc", Trim(scheda.DataNasc)},
        {"CodFisc", Trim(scheda.CodFisc)},
        {"Indirizzo", indirizzo},
        {"Telefono", Trim(scheda.Recapito)},
        {"Tessera", Trim(scheda.Cittadinanza)},
        {"DataAmm", Trim(scheda.PartitaIva)},
        {"Quota", Trim(scheda.Stipendio)},
    };
    for (const auto& c : copie)
        if (QLineEdit* campo = editor.CampoRiga(riga, QLatin1String(c.campo))) {
            campo->setText(c.testo);
            campo->setCursorPosition(0);
        }
}

void TfrmImportaSoci::Scegli(int indiceRecord, const QString& riga)
{
    TfrmRegistro* editor = Finestre::Registro();
    const int rigaEditor = TfrmRegistro::RigaDaChiave(lblMemory->text());
    if (!editor || rigaEditor < 0)
        return;
    try {
        TArchivioSoci archivio;
        archivio.ApriOCrea();
        // The card the line was built from; another one only when the file changed since the list was filled.
        const int trovata = RitrovaScheda(archivio, indiceRecord, riga);
        if (trovata < 0)
            return;
        const TSchedaSocio scheda = archivio.LeggiScheda(trovata);
        archivio.Chiudi();
        CopiaInRiga(*editor, rigaEditor, scheda);
    } catch (const ErroreArchivio&) {
        // Nothing was copied; the window closes as after an import.
    }
}
