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
            [this] { InviaPromemoria(this, Destinatari(), panElenco->Report()); });
}

void RiepilogoScadenze::Elenca()
{
    panElenco->Svuota();
    // One date for the whole listing: a listing that runs across midnight may use either day.
    const QDate oggi = Oggi();
    m_oggi = oggi;
    const RegolaScadenza regola = m_regola;
    RigheCompatte righe;
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        // The rule reads two fields; the line keeps five, and is made only when shown.
        bool errore = false;
        righe = ElencaRecord(
            archivio, TracciatoSocio(),
            [regola, &oggi](const char* record) { return DaElencare(record, regola, oggi).value_or(false); }, errore);
        // A failed read ends the listing: the lines found up to it are shown.
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        // The listing ends here; the lines found so far are shown.
    }
    panElenco->Riempi(std::move(righe), true);
}

std::vector<Destinatario> RiepilogoScadenze::Destinatari() const
{
    // Read when asked for, by the rule and the day of the listing shown: the listing itself keeps no more than
    // its lines.
    const auto campo = [](QString TSchedaSocio::*c) {
        return CampiRecord::Campo{TSchedaSocio::CampoDi(c).offset, TSchedaSocio::CampoDi(c).capacita, -1};
    };
    const std::vector<CampiRecord::Campo> campi = {campo(&TSchedaSocio::Dipendente), campo(&TSchedaSocio::Email),
                                                   campo(&TSchedaSocio::Recapito)};
    const RegolaScadenza regola = m_regola;
    const QDate oggi = m_oggi;
    std::vector<Destinatario> destinatari;
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        bool errore = false;
        const CampiRecord letti = LeggiCampi(
            archivio, campi,
            [regola, &oggi](const char* record) { return DaElencare(record, regola, oggi).value_or(false); }, errore);
        archivio.Chiudi();
        destinatari.resize(size_t(letti.Conteggio()));
        for (int i = 0; i < letti.Conteggio(); ++i) {
            Destinatario& d = destinatari[size_t(i)];
            AccodaCp1252(d.nome, letti.Valore(i, 0));
            AccodaCp1252(d.email, letti.Valore(i, 1));
            AccodaCp1252(d.telefono, letti.Valore(i, 2));
        }
    } catch (const ErroreArchivio&) {
        // The members read so far.
    }
    return destinatari;
}

void RiepilogoScadenze::Scegli(int indiceRecord, const QString& riga)
{
    if (TfrmAnagrafica* editore = Finestre::Anagrafica())
        CaricaSchedaScelta(editore, indiceRecord, riga);
}
