#include "RiepilogoScadenze.h"

#include "ElencoSoci.h"
#include "PannelloElenco.h"
#include "app/Aspetto.h"
#include "app/Finestre.h"
#include "archive/Anagrafica.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"

#include <QApplication>
#include <QPushButton>

RiepilogoScadenze::RiepilogoScadenze(QWidget* parent, RegolaScadenza regola, const char* classe, const QString& titolo,
                                     const QString& banner, const QString& titoloStampa)
    : FinestraElenco(parent, classe, titolo, banner, titoloStampa), m_regola(regola)
{
    btnPromemoria = PulsanteElenco(panElenco, QStringLiteral("btnPromemoria"), QStringLiteral("Invia promemoria"),
                                   QRect(392, 514, 190, 32));
    btnPromemoria->setIcon(QIcon(Immagine(QStringLiteral("imgEmail"))));
    btnPromemoria->setToolTip(QStringLiteral("Scrive un promemoria del rinnovo ai soci in elenco."));
    setTabOrder(lstRecords, btnPromemoria);
    setTabOrder(btnPromemoria, btnStampa);
    connect(btnPromemoria, &QPushButton::clicked, this,
            [this] { InviaPromemoria(this, m_destinatari, panElenco->Report()); });
}

void RiepilogoScadenze::Elenca()
{
    panElenco->Svuota();
    // One date for the whole listing: a listing that runs across midnight may use either day.
    const QDate oggi = Oggi();
    std::vector<VoceElenco> voci;
    m_destinatari.clear();
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        archivio.LeggiTuttiRecord([&](int indice, const char* record) {
            // The rule reads two fields; the line is built only for the cards listed.
            if (DaElencare(record, m_regola, oggi).value_or(false)) {
                voci.push_back({RigaSocio(record), indice});
                m_destinatari.push_back({TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Dipendente),
                                         TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Email),
                                         TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Recapito)});
            }
            return true;
        });
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        // The listing ends here; the lines found so far are shown.
    }
    panElenco->Riempi(std::move(voci), true);
}

void RiepilogoScadenze::Scegli(int indiceRecord, const QString& riga)
{
    if (TfrmAnagrafica* editore = Finestre::Anagrafica())
        CaricaSchedaScelta(editore, indiceRecord, riga);
}
