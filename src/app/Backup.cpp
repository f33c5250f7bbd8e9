/*
 * The backup dialog and the automatic copy made at exit. The user's choices (destination folder,
 * automatic copy, how many to keep) live in one QSettings group; LeggiScelte fills in defaults and
 * clamps values, and every change in the dialog is saved straight away. The list shows the copies
 * found in the destination, each item holding its file path. Creating, checking and restoring run
 * through CopiaSicurezza with an Avanzamento progress dialog whose cancel button stops the work.
 * CopiaAllUscita is static and needs no dialog: it reads the saved choices and copies only when
 * the data has changed since the last copy.
 */
#include "Backup.h"

#include "Aspetto.h"
#include "Dialoghi.h"
#include "ImpostazioniUtente.h"
#include "Messaggi.h"
#include "Modale.h"
#include "SceltaCartella.h"
#include "storage/CopiaSicurezza.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"
#include "storage/Percorsi.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

namespace {

constexpr int kLarghezza = 640;
// The progress bar's resolution: byte counts are scaled to 0…1000.
constexpr int kPassi = 1000;

const QString kGruppo = QStringLiteral("CopiaSicurezza");
const QString kChiaveDestinazione = QStringLiteral("Destinazione");
const QString kChiaveAutomatica = QStringLiteral("Automatica");
const QString kChiaveMantieni = QStringLiteral("Mantieni");

QString CartellaPredefinita()
{
    // The default folder, relative to the user's home directory.
    return QDir::cleanPath(QDir::homePath() + u'/' + CopiaSicurezza::CartellaPredefinita);
}

QString Megabyte(qint64 byte)
{
    const double mb = double(byte) / (1024.0 * 1024.0);
    // One decimal place; any non-empty size under 0.1 MB reads 0.1, so a small copy never shows as
    // 0: 20 000 bytes → 0.019 → "0.1", 0 bytes → "0.0".
    return NumeroInTesto(byte > 0 ? qMax(mb, 0.1) : 0.0, 1);
}

QString DataEOra(const QDateTime& momento)
{
    return DataInTesto(momento.date()) + QStringLiteral(" alle ") + momento.toString(QStringLiteral("HH:mm"));
}

QString Conteggi(int schede, int registri)
{
    // Italian singular and plural: (1, 3) gives "1 scheda, 3 registri".
    return QStringLiteral("%1 %2, %3 %4")
        .arg(schede)
        .arg(schede == 1 ? QStringLiteral("scheda") : QStringLiteral("schede"))
        .arg(registri)
        .arg(registri == 1 ? QStringLiteral("registro") : QStringLiteral("registri"));
}

// The destination ready for a copy: the default folder is created (the owner's only), any other must exist.
QString PreparaDestinazione(const QString& destinazione)
{
    // Only the default folder is prepared; for any other path this returns an empty reason.
    if (QDir::cleanPath(destinazione) == CartellaPredefinita()) {
        const QString motivo = CopiaSicurezza::PreparaCartellaPredefinita(destinazione);
        if (!motivo.isEmpty())
            return QStringLiteral("la cartella %1: %2").arg(QDir::toNativeSeparators(destinazione), motivo);
    }
    return QString();
}

// A progress dialog over `finestra` for work measured in bytes; it appears only when the work takes a while, and
// its cancel button stops the work.
class Avanzamento
{
public:
    Avanzamento(QWidget* finestra, const QString& testo)
        : m_dialogo(testo, QStringLiteral("Annulla"), 0, kPassi, finestra)
    {
        m_dialogo.setObjectName(QStringLiteral("dlgAvanzamento"));
        m_dialogo.setWindowTitle(Messaggi::TitoloPredefinito);
        // Window-modal, so setValue processes events, and the cancel button can be pressed while
        // the work is running.
        m_dialogo.setWindowModality(Qt::WindowModal);
        // Shown only if the work is expected to last more than 400 ms.
        m_dialogo.setMinimumDuration(400);
        // Reaching the maximum neither resets nor hides the dialog; it goes away when this object
        // is destroyed, which is why callers wrap it in a block.
        m_dialogo.setAutoReset(false);
        m_dialogo.setAutoClose(false);
        m_dialogo.setValue(0);
    }
    CopiaSicurezza::Avanzamento Funzione()
    {
        return [this](qint64 fatti, qint64 totale) {
            // Example: 250 of 1000 bytes gives step 250; a zero total gives 0.
            const int passo = totale > 0 ? int(double(fatti) / double(totale) * kPassi) : 0;
            // Updated only when the step changes, which avoids a repaint and event pass for every
            // reported byte count.
            if (passo != m_dialogo.value())
                m_dialogo.setValue(qBound(0, passo, kPassi));
            // False once cancel is pressed, and the work stops.
            return !m_dialogo.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialogo;
};

} // namespace

TfrmBackup::TfrmBackup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmBackup"));
    setWindowTitle(QStringLiteral(" Copia di sicurezza dei dati"));
    FinestraDialogo(this, kLarghezza, 512);
    SfondoGradiente(this, Colori::AzzurroPallido);

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("logoBackup"), false);
    imgLogo->move(0, 0);

    auto* lblDestinazione = new QLabel(QStringLiteral("Cartella delle copie (per esempio una chiavetta USB):"), this);
    lblDestinazione->setGeometry(20, 84, 480, 22);
    lblDestinazione->setStyleSheet(QStringLiteral("font-weight: bold; color: #2B3A4E;"));
    txtDestinazione = new QLineEdit(this);
    txtDestinazione->setObjectName(QStringLiteral("txtDestinazione"));
    txtDestinazione->setGeometry(20, 108, 480, 30);
    btnSfoglia = new QPushButton(QStringLiteral("Sfoglia…"), this);
    btnSfoglia->setObjectName(QStringLiteral("btnSfoglia"));
    btnSfoglia->setGeometry(510, 108, 110, 30);

    auto* lblCopie = new QLabel(QStringLiteral("Copie presenti nella cartella, dalla più recente:"), this);
    lblCopie->setGeometry(20, 150, 480, 22);
    lblCopie->setStyleSheet(QStringLiteral("font-weight: bold; color: #2B3A4E;"));
    lstCopie = new QListWidget(this);
    lstCopie->setObjectName(QStringLiteral("lstCopie"));
    lstCopie->setGeometry(20, 174, 600, 190);

    chkAutomatico = new QCheckBox(QStringLiteral("Crea una copia automatica all'uscita dal programma"), this);
    chkAutomatico->setObjectName(QStringLiteral("chkAutomatico"));
    chkAutomatico->setGeometry(20, 376, 600, 24);
    auto* lblMantieni = new QLabel(QStringLiteral("Copie automatiche da conservare:"), this);
    lblMantieni->setGeometry(44, 406, 240, 26);
    spnMantieni = new QSpinBox(this);
    spnMantieni->setObjectName(QStringLiteral("spnMantieni"));
    spnMantieni->setGeometry(290, 406, 70, 26);
    // Same range as the clamp in LeggiScelte.
    spnMantieni->setRange(1, 100);
    lblMantieni->setBuddy(spnMantieni);

    btnBackup = new QPushButton(QStringLiteral("Crea copia di sicurezza"), this);
    btnBackup->setObjectName(QStringLiteral("btnBackup"));
    btnBackup->setGeometry(20, 456, 220, 36);
    btnBackup->setDefault(true);
    btnRipristina = new QPushButton(QStringLiteral("Ripristina da una copia…"), this);
    btnRipristina->setObjectName(QStringLiteral("btnRipristina"));
    btnRipristina->setGeometry(250, 456, 220, 36);
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(kLarghezza - 130, 456, 110, 36);
    for (QPushButton* b : {btnSfoglia, btnBackup, btnRipristina, btnChiudi})
        b->setCursor(Qt::PointingHandCursor);

    // Loaded before the signals are connected, so filling the fields does not trigger a save.
    const Scelte scelte = LeggiScelte();
    txtDestinazione->setText(QDir::toNativeSeparators(scelte.destinazione));
    chkAutomatico->setChecked(scelte.automatica);
    spnMantieni->setValue(scelte.mantieni);
    spnMantieni->setEnabled(scelte.automatica);

    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmBackup::btnSfogliaClick);
    connect(btnBackup, &QPushButton::clicked, this, &TfrmBackup::btnBackupClick);
    connect(btnRipristina, &QPushButton::clicked, this, &TfrmBackup::btnRipristinaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    // Saves the choice and refreshes the list once the field is left or Enter is pressed, not
    // after each key.
    connect(txtDestinazione, &QLineEdit::editingFinished, this, [this] {
        Salva();
        AggiornaElenco();
    });
    connect(chkAutomatico, &QCheckBox::toggled, this, [this](bool attivo) {
        spnMantieni->setEnabled(attivo);
        Salva();
    });
    connect(spnMantieni, &QSpinBox::valueChanged, this, [this] { Salva(); });

    AggiornaElenco();
}

void TfrmBackup::Mostra(QWidget* chiamante)
{
    ApriModale<TfrmBackup>(chiamante, [chiamante](TfrmBackup* finestra) { CentraSopra(finestra, chiamante); });
}

TfrmBackup::Scelte TfrmBackup::SceltePredefinite()
{
    // Defaults: the default folder, automatic copy on, 10 copies kept.
    return Scelte{CartellaPredefinita(), true, 10};
}

TfrmBackup::Scelte TfrmBackup::LeggiScelte()
{
    QSettings impostazioni = ImpostazioniUtente();
    impostazioni.beginGroup(kGruppo);
    const Scelte predefinite = SceltePredefinite();
    Scelte s;
    s.destinazione = impostazioni.value(kChiaveDestinazione, predefinite.destinazione).toString();
    // A blank or whitespace-only stored path falls back to the default folder.
    if (s.destinazione.trimmed().isEmpty())
        s.destinazione = predefinite.destinazione;
    s.automatica = impostazioni.value(kChiaveAutomatica, predefinite.automatica).toBool();
    // A stored count outside 1…100 is clamped: 0 → 1, 500 → 100.
    s.mantieni = qBound(1, impostazioni.value(kChiaveMantieni, predefinite.mantieni).toInt(), 100);
    return s;
}

void TfrmBackup::SalvaScelte(const Scelte& scelte)
{
    QSettings impostazioni = ImpostazioniUtente();
    impostazioni.beginGroup(kGruppo);
    impostazioni.setValue(kChiaveDestinazione, scelte.destinazione);
    impostazioni.setValue(kChiaveAutomatica, scelte.automatica);
    impostazioni.setValue(kChiaveMantieni, scelte.mantieni);
}

QString TfrmBackup::Destinazione() const
{
    const QString testo = txtDestinazione->text().trimmed();
    // Empty text gives a null string; otherwise a cleaned path with '/' separators, as stored and
    // compared.
    return testo.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(testo));
}

void TfrmBackup::Salva()
{
    // An empty field is saved as the default folder, never as blank.
    SalvaScelte(Scelte{Destinazione().isEmpty() ? CartellaPredefinita() : Destinazione(), chkAutomatico->isChecked(),
                       spnMantieni->value()});
}

void TfrmBackup::AggiornaElenco()
{
    lstCopie->clear();
    // No folder named: nothing to list (an empty path would be the working directory).
    if (Destinazione().isEmpty())
        return;
    for (const CopiaSicurezza::CopiaTrovata& copia : CopiaSicurezza::Elenco(Destinazione())) {
        QString testo;
        // A readable manifest gives date, size and counts; otherwise only the file name and a
        // note.
        if (copia.manifesto) {
            testo =
                QStringLiteral("%1  ·  %2 MB  ·  %3")
                    .arg(DataInTesto(copia.manifesto->data.date()) + u' ' +
                             copia.manifesto->data.toString(QStringLiteral("HH:mm:ss")),
                         Megabyte(copia.dimensione), Conteggi(copia.manifesto->Schede(), copia.manifesto->Registri()));
        } else {
            testo = QFileInfo(copia.percorso).fileName() + QStringLiteral("  ·  copia illeggibile");
        }
        if (copia.automatica)
            testo += QStringLiteral("  ·  automatica");
        auto* voce = new QListWidgetItem(testo, lstCopie);
        // The full path is kept in the item; btnRipristinaClick reads it to suggest a file name.
        voce->setData(Qt::UserRole, copia.percorso);
        voce->setToolTip(QDir::toNativeSeparators(copia.percorso));
    }
}

void TfrmBackup::btnSfogliaClick()
{
    const QString scelta =
        Dialoghi::ScegliCartella(this, QStringLiteral("Scegli la cartella delle copie di sicurezza"), Destinazione());
    if (scelta.isEmpty())
        return;
    txtDestinazione->setText(QDir::toNativeSeparators(QDir::cleanPath(scelta)));
    Salva();
    AggiornaElenco();
}

void TfrmBackup::btnBackupClick()
{
    const QString destinazione = Destinazione();
    if (destinazione.isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: indicare la cartella in cui creare la copia di sicurezza."));
        txtDestinazione->setFocus();
        return;
    }
    Salva();
    CopiaSicurezza::EsitoCopia esito;
    // The copy is attempted only if the destination could be prepared; otherwise the preparation's
    // reason becomes the error shown below.
    esito.errore = PreparaDestinazione(destinazione);
    if (esito.errore.isEmpty()) {
        Avanzamento avanzamento(this, QStringLiteral("Copia di sicurezza in corso…"));
        esito = CopiaSicurezza::Crea(CartellaProgramma(), destinazione,
                                     {QStringLiteral(QUIRVANE_VERSIONE), Adesso(), false, avanzamento.Funzione()});
    }
    // Cancelling ends quietly, with no message.
    if (esito.annullata)
        return;
    if (!esito.riuscita()) {
        Messaggi::Errore(this, QStringLiteral("Attenzione: non è stato possibile creare la copia di sicurezza.\r\n\r\n"
                                              "Motivo: %1.\r\n\r\nNella cartella di destinazione non è rimasto nessun "
                                              "file incompleto.")
                                   .arg(esito.errore));
        return;
    }
    AggiornaElenco();
    if (lstCopie->count() > 0)
        lstCopie->setCurrentRow(0);
    Messaggi::Informazione(this,
                           QStringLiteral("Copia di sicurezza completata: %1 file, %2 MB.\r\n\r\n%3")
                               .arg(esito.manifesto.file.size())
                               .arg(Megabyte(esito.dimensioneArchivio), QDir::toNativeSeparators(esito.percorso)));
}

void TfrmBackup::btnRipristinaClick()
{
    const QListWidgetItem* selezionata = lstCopie->currentItem();
    const QString proposta = selezionata ? QFileInfo(selezionata->data(Qt::UserRole).toString()).fileName() : QString();
    const QString archivio =
        Dialoghi::ApriFile(this, QStringLiteral("Scegli la copia di sicurezza da ripristinare"), Destinazione(),
                           QStringLiteral("Copie di sicurezza di Quirvane (*.zip);;Tutti i file (*)"), proposta);
    if (archivio.isEmpty())
        return;

    const auto rifiutata = [this](const QString& motivo) {
        Messaggi::Errore(this, QStringLiteral("Attenzione: la copia scelta non può essere ripristinata: %1.\r\n\r\n"
                                              "I dati attuali non sono stati modificati.")
                                   .arg(motivo));
    };
    CopiaSicurezza::EsitoVerifica verifica;
    {
        Avanzamento avanzamento(this, QStringLiteral("Controllo della copia in corso…"));
        verifica = CopiaSicurezza::Verifica(archivio, avanzamento.Funzione());
    }
    if (verifica.annullata)
        return;
    if (!verifica.riuscita()) {
        rifiutata(verifica.errore);
        return;
    }

    // Taken once, so the folder name in the question matches the one Ripristina uses.
    const QDateTime momento = Adesso();
    const ManifestoCopia& m = verifica.manifesto;
    if (!Messaggi::Domanda(this,
                           QStringLiteral("Ripristinare la copia del %1 (%2)?\r\n\r\nI dati attuali saranno conservati "
                                          "nella cartella %3%4.")
                               .arg(DataEOra(m.data), Conteggi(m.Schede(), m.Registri()),
                                    CopiaSicurezza::PrefissoPrimaDelRipristino,
                                    momento.toString(QStringLiteral("yyyy-MM-dd_HHmmss")))))
        return;

    CopiaSicurezza::EsitoRipristino esito;
    {
        Avanzamento avanzamento(this, QStringLiteral("Ripristino in corso…"));
        esito = CopiaSicurezza::Ripristina(archivio, CartellaProgramma(), momento, avanzamento.Funzione());
    }
    if (esito.annullata)
        return;
    if (!esito.riuscita()) {
        rifiutata(esito.errore);
        return;
    }
    // A copy made before the folder had its password store: the first-access one takes its place.
    SceltaCartella::PreparaArchivioPassword(CartellaProgramma());
    AggiornaElenco();
    Messaggi::Informazione(this, QStringLiteral("Ripristino completato."));
}

// Ends silently when the automatic copy is off, when nothing has changed since the last copy, when
// the user cancels, or after a successful copy; the reason for any other outcome is shown as a
// warning over chiamante.
void TfrmBackup::CopiaAllUscita(QWidget* chiamante)
{
    const Scelte scelte = LeggiScelte();
    if (!scelte.automatica)
        return;
    QString motivo = PreparaDestinazione(scelte.destinazione);
    // Also checked for the default folder, which PreparaDestinazione has just prepared; a missing
    // external drive is the common case for the other folders.
    if (motivo.isEmpty() && !QFileInfo(scelte.destinazione).isDir())
        motivo = QStringLiteral("la cartella %1 non esiste (una chiavetta USB o un disco esterno non collegati?)")
                     .arg(QDir::toNativeSeparators(scelte.destinazione));
    if (motivo.isEmpty()) {
        if (!CopiaSicurezza::CambiatiDopoUltimaCopia(CartellaProgramma(), scelte.destinazione))
            return;
        CopiaSicurezza::EsitoCopia esito;
        {
            Avanzamento avanzamento(chiamante, QStringLiteral("Copia automatica dei dati in corso…"));
            esito = CopiaSicurezza::Crea(CartellaProgramma(), scelte.destinazione,
                                         {QStringLiteral(QUIRVANE_VERSIONE), Adesso(), true, avanzamento.Funzione()});
        }
        if (esito.annullata)
            return;
        if (esito.riuscita()) {
            // After a successful automatic copy, Rotazione receives the number of copies to keep.
            CopiaSicurezza::Rotazione(scelte.destinazione, scelte.mantieni);
            return;
        }
        motivo = esito.errore;
    }
    Messaggi::Avviso(chiamante, QStringLiteral("Attenzione: la copia automatica dei dati non è stata creata.\r\n\r\n"
                                               "Motivo: %1.")
                                    .arg(motivo));
}
