/*
 * Lists the cards whose membership has expired and, on request, anonymises those expired more than
 * a number of years, which is kept in the user settings. The anonymisation makes two passes over
 * the archive. The first copies the index and bytes of each qualifying card. The second runs after
 * confirmation: it overwrites each card with one anonymous card only if the stored bytes still
 * match, hands the old card's attachment names to CancellaFileAnonimizzati, and can be stopped
 * between cards. A summary, a warning about files left behind and a fresh listing follow.
 */
#include "Scadute.h"

#include "PannelloElenco.h"
#include "app/Aspetto.h"
#include "app/ImpostazioniUtente.h"
#include "app/Messaggi.h"
#include "storage/Anonimizzazione.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

#include <utility>
#include <vector>

const QString TfrmScadute::TitoloStampa = QStringLiteral("Riepilogo soci con iscrizione scaduta");
const QString TfrmScadute::ChiaveAnni = QStringLiteral("AnniAnonimizzazione");

namespace {
// Singular for one year, so the messages read "più di 1 anno" or "più di 10 anni".
QString Anni(int anni)
{
    return anni == 1 ? QStringLiteral("1 anno") : QStringLiteral("%1 anni").arg(anni);
}
} // namespace

void AvvisaFileRimasti(QWidget* parent, const QStringList& file)
{
    // Silent when every file was deleted; otherwise the paths are listed one per line with the
    // platform's separators.
    if (!file.isEmpty())
        Messaggi::Avviso(parent, QStringLiteral("Attenzione: non è stato possibile cancellare i file seguenti, che "
                                                "vanno cancellati a mano:\r\n\r\n") +
                                     QDir::toNativeSeparators(file.join(QStringLiteral("\r\n"))));
}

bool ScadutaDaPiuDi(const char* record, int anni, const QDate& oggi)
{
    // Anonymised cards are ruled out first, so a card already anonymised is never counted or
    // rewritten again.
    if (SchedaAnonimizzata(record))
        return false;
    const std::optional<QDate> scadenza = TestoInData(TSchedaSocio::LeggiCampo(record, &TSchedaSocio::DataSca));
    // The comparison is strict: with anni 10, a card that expired on day D qualifies from the day
    // after D plus ten years, not on that day itself.
    return scadenza && oggi > scadenza->addYears(anni);
}

TfrmScadute::TfrmScadute(QWidget* parent)
    : RiepilogoScadenze(parent, RegolaScadenza::Scaduta, "TfrmScadute",
                        QStringLiteral(" Riepilogo soci con iscrizione scaduta"), QStringLiteral("logoScadute"),
                        TitoloStampa)
{
    // The button and the spin box sit at fixed positions in the list panel and copy the print
    // button's font, style and cursor.
    btnAnonimizzaScadute = new QPushButton(QStringLiteral("Anonimizza scaduti da più di\u2026"), panElenco);
    btnAnonimizzaScadute->setObjectName(QStringLiteral("btnAnonimizzaScadute"));
    btnAnonimizzaScadute->setFont(btnStampa->font());
    btnAnonimizzaScadute->setStyleSheet(btnStampa->styleSheet());
    btnAnonimizzaScadute->setCursor(btnStampa->cursor());
    btnAnonimizzaScadute->setIcon(QIcon(Immagine(QStringLiteral("icoAnonimizza"))));
    btnAnonimizzaScadute->setGeometry(16, 514, 270, 32);
    btnAnonimizzaScadute->setToolTip(
        QStringLiteral("Cancella definitivamente i dati personali, le foto e gli allegati dei soci scaduti da più "
                       "degli anni indicati."));

    spnAnni = new QSpinBox(panElenco);
    spnAnni->setObjectName(QStringLiteral("spnAnni"));
    spnAnni->setFont(btnStampa->font());
    // A stored value outside 1 to 99 is clamped by the spin box when it is restored.
    spnAnni->setRange(1, 99);
    spnAnni->setSuffix(QStringLiteral(" anni"));
    spnAnni->setGeometry(292, 514, 90, 32);
    // Keeps the suffix in agreement with the number. It is also called once after the restore,
    // since the suffix set above is always the plural.
    const auto suffisso = [this](int anni) {
        spnAnni->setSuffix(anni == 1 ? QStringLiteral(" anno") : QStringLiteral(" anni"));
    };
    // Restoring is not a choice of the user: nothing is written back.
    spnAnni->setValue(ImpostazioniUtente().value(ChiaveAnni, AnniPredefiniti).toInt());
    suffisso(spnAnni->value());
    // Connected only after the restore, so restoring does not fire it; every later change is
    // written at once.
    connect(spnAnni, &QSpinBox::valueChanged, this, [suffisso](int anni) {
        suffisso(anni);
        // A preference: when it cannot be written the window works all the same.
        ImpostazioniUtente().setValue(ChiaveAnni, anni);
    });
    connect(btnAnonimizzaScadute, &QPushButton::clicked, this, &TfrmScadute::btnAnonimizzaScaduteClick);
}

void TfrmScadute::btnAnonimizzaScaduteClick()
{
    const int anni = spnAnni->value();
    // The years and the day are taken once, so both passes and the anonymous card use the same
    // values even across midnight.
    const QDate oggi = Oggi();
    // The cards as they were read: each one is rewritten only if it still holds these bytes.
    std::vector<std::pair<int, QByteArray>> scelte;
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        archivio.LeggiTuttiRecord([&](int indice, const char* record) {
            if (ScadutaDaPiuDi(record, anni, oggi))
                scelte.emplace_back(indice, QByteArray(record, TSchedaSocio::Dimensione));
            return true;
        });
        // The archive is closed again before the user is asked, which is why the second pass
        // checks each card's bytes before writing.
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        // A failure in the first pass changes nothing.
        Messaggi::Errore(this, Messaggi::AccessoNegato);
        return;
    }
    const int quante = int(scelte.size());
    if (quante == 0) {
        Messaggi::Informazione(this, QStringLiteral("Nessun socio risulta scaduto da più di %1.").arg(Anni(anni)));
        return;
    }
    const QString domanda =
        quante == 1 ? QStringLiteral("La scheda di 1 socio scaduto da più di %1 sarà anonimizzata").arg(Anni(anni))
                    : QStringLiteral("Le schede di %1 soci scaduti da più di %2 saranno anonimizzate")
                          .arg(quante)
                          .arg(Anni(anni));
    if (!Messaggi::Domanda(this, domanda + QStringLiteral(": tutti i dati personali, le foto e i documenti allegati "
                                                          "saranno cancellati definitivamente.\r\n\r\nIl Libro Soci "
                                                          "non viene modificato. Procedere?")))
        return;

    int fatte = 0;
    bool interrotta = false;
    QStringList rimasti;
    try {
        AllegatiInUso usi;
        usi.Conta();
        // A single anonymous card, built from today, is written over every chosen card.
        const TSchedaSocio anonima = SchedaAnonima(oggi);
        QProgressDialog avanzamento(QStringLiteral("Anonimizzazione delle schede in corso\u2026"),
                                    QStringLiteral("Annulla"), 0, quante, this);
        avanzamento.setObjectName(QStringLiteral("dlgAvanzamento"));
        avanzamento.setWindowTitle(Messaggi::TitoloPredefinito);
        // Window-modal and shown at once. Auto-close and auto-reset are off, so reaching the
        // maximum at the end neither hides nor resets the dialog.
        avanzamento.setWindowModality(Qt::WindowModal);
        avanzamento.setMinimumDuration(0);
        avanzamento.setAutoClose(false);
        avanzamento.setAutoReset(false);
        archivio.ApriOCrea();
        for (int i = 0; i < quante; ++i) {
            // Between two cards only: a card is either done whole or not touched. The dialog lets events through
            // only once it is up, so they are let through here for the first cards too.
            avanzamento.setValue(i);
            QCoreApplication::processEvents();
            if (avanzamento.wasCanceled()) {
                interrotta = true;
                break;
            }
            const int indice = scelte[size_t(i)].first;
            QByteArray sostituito = scelte[size_t(i)].second;
            // Writes only if the stored card still equals the copy taken in the first pass.
            bool scritta = archivio.ScriviSchedaSeInvariata(indice, sostituito, anonima);
            if (!scritta) {
                // Changed by another workstation since it was counted: done only if it still qualifies.
                sostituito = archivio.LeggiRecord(indice);
                // Tried once more with the fresh bytes if they still qualify; otherwise the card
                // is skipped and not counted.
                scritta = ScadutaDaPiuDi(sostituito.constData(), anni, oggi) &&
                          archivio.ScriviSchedaSeInvariata(indice, sostituito, anonima);
            }
            if (!scritta)
                continue;
            ++fatte;
            // The old card is decoded from the bytes actually replaced, so its attachment names
            // are those of the card that was overwritten. Its uses are removed from the count
            // before the count is passed with the names; files that could not be deleted are
            // gathered for the final warning.
            const TSchedaSocio vecchia = TSchedaSocio::Decodifica(sostituito.constData());
            usi.Togli(vecchia);
            rimasti += CancellaFileAnonimizzati(indice + 1, NomiAllegati(vecchia), usi);
        }
        archivio.Chiudi();
        avanzamento.setValue(quante);
    } catch (const ErroreArchivio&) {
        archivio.Chiudi();
        Messaggi::Errore(this, Messaggi::AccessoNegato);
        interrotta = true;
    }

    const QString esito = fatte == 1 ? QStringLiteral("È stata anonimizzata 1 scheda")
                                     : QStringLiteral("Sono state anonimizzate %1 schede").arg(fatte);
    // When the run was cancelled or failed, the summary adds "su N" with the number of cards
    // chosen in the first pass.
    Messaggi::Informazione(this, interrotta
                                     ? esito + QStringLiteral(" su %1: l'operazione è stata interrotta.").arg(quante)
                                     : esito + u'.');
    AvvisaFileRimasti(this, rimasti);
    // The archive is read again, so the list shows the cards as they are now.
    Elenca();
}
