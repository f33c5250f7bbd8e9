#include "RiepilogoScadenze.h"

#include "ElencoSoci.h"
#include "PannelloElenco.h"
#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/Orologio.h"
#include "storage/Formati.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

std::optional<bool> DaElencare(const TSchedaSocio& scheda, RegolaScadenza regola, const QDate& oggi)
{
    const std::optional<QDate> scadenza = TestoInData(scheda.DataSca);
    if (!scadenza)
        return std::nullopt;
    if (regola == RegolaScadenza::Scaduta)
        return oggi > *scadenza;
    bool numero = false;
    const int preavviso = scheda.Preavviso.toInt(&numero, 10);
    if (!numero)
        return std::nullopt;
    return scadenza->addDays(-preavviso) <= oggi;
}

RiepilogoScadenze::RiepilogoScadenze(QWidget* parent, RegolaScadenza regola, const char* classe, const QString& titolo,
                                     const QString& banner, const QString& titoloStampa)
    : QDialog(parent), m_regola(regola)
{
    setObjectName(QString::fromLatin1(classe));
    setWindowTitle(titolo);
    FinestraDialogo(this, 862, 560);
    SfondoGradiente(this, Qt::black, Qt::white);
    ImpostaFormati();

    panElenco = new PannelloElenco(this, banner, titoloStampa);
    panElenco->setObjectName(QStringLiteral("panElenco"));
    imgLogo = panElenco->imgLogo;
    lblRigo01 = panElenco->lblRigo01;
    lblRigo02 = panElenco->lblRigo02;
    imgLente = panElenco->imgLente;
    txtTrova = panElenco->txtTrova;
    btnTrova = panElenco->btnTrova;
    lstRecords = panElenco->lstRecords;
    lblRigo03 = panElenco->lblRigo03;
    btnStampa = panElenco->btnStampa;
    btnChiudi = panElenco->btnChiudi;

    m_convenzioni = new Convenzioni(this);
    m_convenzioni->catena({txtTrova, btnTrova});
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstRecords, &ElencoSoci::doppioClic, this, &RiepilogoScadenze::lstRecordsDblClick);

    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void RiepilogoScadenze::showEvent(QShowEvent* evento)
{
    panElenco->Azzera();
    Elenca();
    txtTrova->setFocus();
    QDialog::showEvent(evento);
}

void RiepilogoScadenze::hideEvent(QHideEvent* evento)
{
    panElenco->Svuota();
    QDialog::hideEvent(evento);
}

void RiepilogoScadenze::Elenca()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    panElenco->Svuota();
    // One date for the whole listing: a listing that runs across midnight may use either day.
    const QDate oggi = Oggi();
    std::vector<VoceElenco> voci;
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        archivio.LeggiTuttiRecord([&](int indice, const char* record) {
            // The rule reads two fields; the line is built only for the cards listed.
            TSchedaSocio date;
            date.DataSca = TSchedaSocio::LeggiCampo(record, &TSchedaSocio::DataSca);
            if (m_regola == RegolaScadenza::InScadenza)
                date.Preavviso = TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Preavviso);
            if (DaElencare(date, m_regola, oggi).value_or(false))
                voci.push_back({RigaSocio(record), indice});
            return true;
        });
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        // The listing ends here; the lines found so far are shown.
    }
    panElenco->Riempi(std::move(voci), true);
    QApplication::restoreOverrideCursor();
}

void RiepilogoScadenze::lstRecordsDblClick(int riga)
{
    if (riga >= 0) {
        if (TfrmAnagrafica* editore = Finestre::Anagrafica())
            CaricaSchedaScelta(editore, lstRecords->Modello()->IndiceRecord(riga), lstRecords->Modello()->Riga(riga));
    }
    accept();
}
