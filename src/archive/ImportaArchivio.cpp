/*
 * Imports members from a spreadsheet in a dialog. m_tabella reads the chosen file, and a combo box
 * above each preview column maps that column to a card field, starting from a guess made from the
 * headers. Each change of mapping or of the duplicate option reruns Aggiorna, which checks the
 * preview rows against the archive index and counts outcomes over the whole file. Importing
 * rereads the index, asks for confirmation and runs ImportaSchede under a cancellable progress
 * dialog. A report can be saved with the same options. LeggiIndice throws ErroreArchivio, and
 * every caller catches it.
 */
#include "ImportaArchivio.h"

#include "app/Aspetto.h"
#include "app/Dialoghi.h"
#include "app/Guida.h"
#include "app/Messaggi.h"
#include "storage/RecordFile.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

// Shown when ImportaSchede throws ErroreArchivio during the import.
const QString TfrmImportaArchivio::ErroreScrittura =
    QStringLiteral("Attenzione: il sistema non permette di scrivere nell'archivio. L'importazione è stata interrotta e "
                   "nessuna scheda è stata aggiunta: l'archivio è rimasto esattamente com'era prima "
                   "dell'importazione.\n\r\n\rAccertarsi che il disco non sia pieno e di possedere i privilegi di "
                   "scrittura nella cartella dei dati.");

namespace {
// Starting width of each file column in the preview.
constexpr int LarghezzaColonna = 160;
// Starting width of the outcome column, wider because it holds sentences.
constexpr int LarghezzaEsito = 420;
} // namespace

// The first rows of the file and the outcome of each in a last column.
class ModelloAnteprima : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Every row gets a default outcome, so data() can index m_esiti by row before ImpostaEsiti
    // supplies the real ones.
    void Imposta(const QStringList& intestazioni, std::vector<QStringList> righe)
    {
        beginResetModel();
        m_intestazioni = intestazioni;
        m_righe = std::move(righe);
        m_esiti.assign(m_righe.size(), RigaControllata());
        endResetModel();
    }
    const std::vector<QStringList>& Righe() const { return m_righe; }
    // One outcome is expected per row, because data() indexes m_esiti by row. Only the last column
    // is signalled as changed, since only outcomes change here.
    void ImpostaEsiti(std::vector<RigaControllata> esiti)
    {
        m_esiti = std::move(esiti);
        if (!m_righe.empty())
            emit dataChanged(index(0, columnCount() - 1), index(rowCount() - 1, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_righe.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // One column more than the file, for the outcome. With no headers the model has no
        // columns, so the preview stays empty before a file is loaded.
        return parent.isValid() || m_intestazioni.isEmpty() ? 0 : int(m_intestazioni.size()) + 1;
    }
    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        if (!indice.isValid() || indice.row() >= rowCount())
            return {};
        // The outcome column is the one after the file's columns. For the others, value() gives an
        // empty string when a row is shorter than the headers.
        const bool esito = indice.column() == int(m_intestazioni.size());
        const RigaControllata& r = m_esiti[size_t(indice.row())];
        if (ruolo == Qt::DisplayRole || ruolo == Qt::ToolTipRole)
            return esito ? r.Descrizione() : m_righe[size_t(indice.row())].value(indice.column());
        if (ruolo == Qt::ForegroundRole && esito) {
            // Dark red for a row that will not be imported, dark green for a clean import, brown
            // for an import with warnings.
            if (r.esito != RigaControllata::Esito::Importata)
                return QColor(0xB0, 0x00, 0x00);
            return r.avvisi.isEmpty() ? QColor(0x00, 0x64, 0x00) : QColor(0xA0, 0x52, 0x00);
        }
        return {};
    }
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole)
            return {};
        if (orientamento == Qt::Vertical)
            return sezione + 1;
        return sezione == int(m_intestazioni.size()) ? QStringLiteral("Esito") : m_intestazioni.value(sezione);
    }

private:
    QStringList m_intestazioni;
    std::vector<QStringList> m_righe;
    std::vector<RigaControllata> m_esiti;
};

// panColonne has no layout: its combo boxes are placed by hand by PosizionaCombo over the
// preview's columns. The final Aggiorna disables the import and report buttons, because no file is
// loaded yet.
TfrmImportaArchivio::TfrmImportaArchivio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmImportaArchivio"));
    setWindowTitle(QStringLiteral(" Importa soci da un foglio di calcolo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    resize(1000, 640);
    SfondoGradiente(this, QColor(0xC8, 0xD6, 0xE3));

    btnScegliFile = new QPushButton(QStringLiteral("Scegli file…"), this);
    btnScegliFile->setObjectName(QStringLiteral("btnScegliFile"));
    lblFile = new QLabel(QStringLiteral("Nessun file scelto: sono accettati CSV (.csv, .txt), Excel (.xlsx), "
                                        "OpenDocument (.ods) e il Soci.xls del programma."),
                         this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chkSaltaDuplicati = new QCheckBox(QStringLiteral("Salta i soci già presenti in archivio"), this);
    chkSaltaDuplicati->setObjectName(QStringLiteral("chkSaltaDuplicati"));
    chkSaltaDuplicati->setChecked(true);

    auto* istruzioni = new QLabel(QStringLiteral("Sopra ogni colonna del file scegliere il campo della scheda che la "
                                                 "colonna riempie, oppure \"(non importare)\"."),
                                  this);
    panColonne = new QWidget(this);
    panColonne->setObjectName(QStringLiteral("panColonne"));
    // Tall enough for combo boxes 24 pixels high placed at y = 2.
    panColonne->setFixedHeight(28);
    m_anteprima = new ModelloAnteprima(this);
    grdAnteprima = new QTableView(this);
    grdAnteprima->setObjectName(QStringLiteral("grdAnteprima"));
    grdAnteprima->setModel(m_anteprima);
    grdAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnteprima->setAlternatingRowColors(true);
    grdAnteprima->setWordWrap(false);
    grdAnteprima->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdAnteprima->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdAnteprima->verticalHeader()->setDefaultSectionSize(21);
    grdAnteprima->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdAnteprima->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #F3F6FA; }"));

    lblRiepilogo = new QLabel(this);
    lblRiepilogo->setObjectName(QStringLiteral("lblRiepilogo"));
    lblRiepilogo->setWordWrap(true);

    const auto pulsante = [this](const char* nome, const QString& testo) {
        auto* p = new QPushButton(testo, this);
        p->setObjectName(QLatin1String(nome));
        p->setMinimumHeight(30);
        return p;
    };
    cmdImporta = pulsante("cmdImporta", QStringLiteral("Importa"));
    cmdImporta->setIcon(QIcon(Immagine(QStringLiteral("icoImporta"))));
    btnSalvaRapporto = pulsante("btnSalvaRapporto", QStringLiteral("Salva rapporto…"));
    cmdGuida = pulsante("cmdGuida", QStringLiteral("Guida"));
    cmdEsci = pulsante("cmdEsci", QStringLiteral("Chiudi"));

    auto* alto = new QHBoxLayout;
    alto->addWidget(btnScegliFile);
    alto->addWidget(lblFile, 1);
    auto* basso = new QHBoxLayout;
    basso->addWidget(cmdImporta);
    basso->addWidget(btnSalvaRapporto);
    basso->addStretch(1);
    basso->addWidget(cmdGuida);
    basso->addWidget(cmdEsci);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(alto);
    colonna->addWidget(chkSaltaDuplicati);
    colonna->addWidget(istruzioni);
    colonna->setSpacing(6);
    colonna->addWidget(panColonne);
    colonna->addWidget(grdAnteprima, 1);
    colonna->addWidget(lblRiepilogo);
    colonna->addLayout(basso);

    connect(btnScegliFile, &QPushButton::clicked, this, &TfrmImportaArchivio::btnScegliFileClick);
    connect(cmdImporta, &QPushButton::clicked, this, &TfrmImportaArchivio::cmdImportaClick);
    connect(btnSalvaRapporto, &QPushButton::clicked, this, &TfrmImportaArchivio::btnSalvaRapportoClick);
    connect(cmdGuida, &QPushButton::clicked, this,
            [this] { TfrmGuida::Mostra(this, ArgomentoGuida::ImportaArchivio); });
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
    // Duplicate outcomes depend on this box, so toggling it reruns the checks.
    connect(chkSaltaDuplicati, &QCheckBox::toggled, this, &TfrmImportaArchivio::Aggiorna);
    // The combo boxes follow their columns.
    connect(grdAnteprima->horizontalHeader(), &QHeaderView::sectionResized, this, &TfrmImportaArchivio::PosizionaCombo);
    connect(grdAnteprima->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TfrmImportaArchivio::PosizionaCombo);
    Aggiorna();
}

// Takes a 1-based file column and gives null outside 1 to the number of combo boxes.
QComboBox* TfrmImportaArchivio::ComboColonna(int colonna) const
{
    return colonna >= 1 && colonna <= int(m_combo.size()) ? m_combo[size_t(colonna - 1)] : nullptr;
}

void TfrmImportaArchivio::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    // A resize moves and resizes the preview's viewport, so the combo boxes are placed again.
    PosizionaCombo();
}

void TfrmImportaArchivio::PosizionaCombo()
{
    const QHeaderView* intestazione = grdAnteprima->horizontalHeader();
    // The viewport's left edge in panColonne's coordinates; the table and the strip are both
    // placed in the dialog. Example: table at 9, viewport at 1 within it, strip at 9 gives 1. The
    // second column, 160 wide and unscrolled, then starts at 161, and its combo goes to x = 162
    // with width 158.
    const int sinistra = grdAnteprima->x() + grdAnteprima->viewport()->x() - panColonne->x();
    const int destra = sinistra + grdAnteprima->viewport()->width();
    for (size_t i = 0; i < m_combo.size(); ++i) {
        const int x = sinistra + intestazione->sectionViewportPosition(int(i));
        const int larghezza = intestazione->sectionSize(int(i)) - 2;
        m_combo[i]->setGeometry(x + 1, 2, larghezza, 24);
        // A combo box scrolled out of the preview's sight is out of the user's sight too.
        m_combo[i]->setVisible(x + larghezza > sinistra && x < destra);
    }
    // Half a column at either edge shows half its combo box, as the column shows.
    panColonne->setMask(QRegion(sinistra, 0, std::max(0, destra - sinistra), panColonne->height()));
}

void TfrmImportaArchivio::LeggiIndice()
{
    // When Leggi throws, the assignment is not reached and the previous index stays.
    m_indice = IndiceArchivio::Leggi();
}

void TfrmImportaArchivio::btnScegliFileClick()
{
    const QString percorso = Dialoghi::ApriFile(
        this, QStringLiteral("Scegliere il foglio di calcolo da importare."), QString(),
        QStringLiteral("Fogli di calcolo (*.csv *.txt *.xlsx *.ods *.xls);;CSV (*.csv *.txt);;Excel (*.xlsx *.xls);;"
                       "OpenDocument (*.ods);;Tutti i file (*)"));
    // An empty path means the dialog was cancelled.
    if (!percorso.isEmpty())
        CaricaFile(percorso);
}

bool TfrmImportaArchivio::CaricaFile(const QString& percorso)
{
    const QString nome = QFileInfo(percorso).fileName();
    QString errore;
    {
        // The wait cursor covers the file read and the index read, and it is restored on both exit
        // paths, including the early return when the archive is not readable.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        errore = m_tabella.Leggi(percorso);
        if (errore.isEmpty()) {
            try {
                LeggiIndice();
            } catch (const ErroreArchivio&) {
                QApplication::restoreOverrideCursor();
                Messaggi::Errore(this, Messaggi::AccessoNegato);
                return false;
            }
        }
        QApplication::restoreOverrideCursor();
    }
    // A file with only a header row is refused like an unreadable one.
    if (errore.isEmpty() && m_tabella.Righe() == 0)
        errore = QStringLiteral("Il file non contiene righe di dati: la prima riga deve contenere le intestazioni "
                                "delle colonne e le righe seguenti i dati dei soci.");
    if (!errore.isEmpty()) {
        Messaggi::Avviso(this,
                         QStringLiteral("Attenzione: il file %1 non può essere importato.\r\n\r\n").arg(nome) + errore);
        return false;
    }
    lblFile->setText(nome);
    lblFile->setToolTip(percorso);

    // The combo boxes are rebuilt, one per file column. Their items follow Destinazioni in order,
    // so a combo box's current index is the index of its destination, and the guess is applied as
    // such an index for each column.
    qDeleteAll(m_combo);
    m_combo.clear();
    const std::vector<int> ipotesi = IndovinaColonne(m_tabella.Intestazioni());
    for (int c = 0; c < m_tabella.Colonne(); ++c) {
        auto* combo = new QComboBox(panColonne);
        combo->setObjectName(QStringLiteral("cmbColonna_%1").arg(c + 1));
        for (const DestinazioneColonna& d : Destinazioni())
            combo->addItem(d.voce);
        combo->setCurrentIndex(ipotesi[size_t(c)]);
        combo->setMaxVisibleItems(int(Destinazioni().size()));
        // The strip is already visible, and a child added afterwards stays hidden until it is
        // shown.
        combo->show();
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmImportaArchivio::Aggiorna);
        m_combo.push_back(combo);
    }
    std::vector<QStringList> righe;
    // The preview holds at most RigheAnteprima rows; ContaRighe still checks the whole file.
    const int quante = std::min(RigheAnteprima, m_tabella.Righe());
    righe.reserve(size_t(quante));
    for (int r = 0; r < quante; ++r)
        righe.push_back(m_tabella.Riga(r));
    m_anteprima->Imposta(m_tabella.Intestazioni(), std::move(righe));
    for (int c = 0; c < m_tabella.Colonne(); ++c)
        grdAnteprima->setColumnWidth(c, LarghezzaColonna);
    // The outcome column sits just after the file's columns.
    grdAnteprima->setColumnWidth(m_tabella.Colonne(), LarghezzaEsito);
    // Outcomes are computed first, then the combo boxes are aligned to the column widths just set.
    Aggiorna();
    PosizionaCombo();
    return true;
}

OpzioniImportazione TfrmImportaArchivio::Opzioni() const
{
    OpzioniImportazione opzioni;
    // One destination index per file column, in column order, as ControllaRiga, ContaRighe,
    // ImportaSchede and ScriviRapporto receive them.
    for (QComboBox* combo : m_combo)
        opzioni.mappa.push_back(combo->currentIndex());
    opzioni.saltaDuplicati = chkSaltaDuplicati->isChecked();
    return opzioni;
}

void TfrmImportaArchivio::Aggiorna()
{
    // With no rows loaded, as at construction, the buttons are disabled and the summary is
    // cleared.
    const bool caricato = m_tabella.Righe() > 0;
    cmdImporta->setEnabled(caricato);
    btnSalvaRapporto->setEnabled(caricato);
    if (!caricato) {
        lblRiepilogo->setText(QString());
        return;
    }
    const OpzioniImportazione opzioni = Opzioni();
    std::vector<RigaControllata> esiti;
    esiti.reserve(m_anteprima->Righe().size());
    // Only the preview rows get a per-row outcome; the counts below cover every row.
    for (const QStringList& riga : m_anteprima->Righe())
        esiti.push_back(ControllaRiga(riga, opzioni, m_indice));
    m_anteprima->ImpostaEsiti(std::move(esiti));

    const Conteggio c = ContaRighe(m_tabella, opzioni, m_indice);
    // The Italian locale puts dots between thousands, so 12345 reads "12.345".
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QString testo =
        QStringLiteral("Righe di dati nel file: %1. Da importare: %2 (%3 con avvisi). Già presenti in "
                       "archivio e saltate: %4. Senza cognome e nome, saltate: %5.")
            .arg(italiano.toString(m_tabella.Righe()), italiano.toString(c.importate), italiano.toString(c.conAvvisi),
                 italiano.toString(c.duplicate), italiano.toString(c.senzaNome));
    if (m_tabella.Righe() > RigheAnteprima)
        testo += QStringLiteral(" L'anteprima mostra le prime %1 righe; i controlli e l'importazione riguardano "
                                "tutto il file.")
                     .arg(italiano.toString(RigheAnteprima));
    lblRiepilogo->setText(testo);
}

void TfrmImportaArchivio::cmdImportaClick()
{
    const OpzioniImportazione opzioni = Opzioni();
    bool nome = false;
    for (int d : opzioni.mappa)
        nome = nome || (d > 0 && Destinazioni()[size_t(d)].campo == &TSchedaSocio::Dipendente);
    if (!nome) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: per importare i soci è necessario indicare la colonna del "
                                              "cognome e nome, oppure le colonne del cognome e del nome."));
        return;
    }
    // The archive as it is now: another workstation may have added cards since the file was read.
    try {
        // The index is read again and Aggiorna reruns, so the preview, the counts and the question
        // below reflect the archive as it is now.
        LeggiIndice();
    } catch (const ErroreArchivio&) {
        Messaggi::Errore(this, Messaggi::AccessoNegato);
        return;
    }
    Aggiorna();
    const Conteggio c = ContaRighe(m_tabella, opzioni, m_indice);
    // With nothing to import, the user is told so and is not asked to confirm.
    if (c.importate == 0) {
        Messaggi::Informazione(this, QStringLiteral("Nel file non ci sono schede da importare."));
        return;
    }
    if (!Messaggi::Domanda(this, QStringLiteral("Saranno importate %1 schede (%2 con avvisi, %3 già presenti in "
                                                "archivio e saltate).\r\n\r\nSi vuole procedere?")
                                     .arg(c.importate)
                                     .arg(c.conAvvisi)
                                     .arg(c.duplicate)))
        return;

    // Stays -1 only if ImportaSchede throws. A negative result from ImportaSchede is reported as a
    // cancelled import.
    int aggiunte = -1;
    bool fallita = false;
    {
        // The range is the file's row count, and the callback receives the rows done so far. The
        // enclosing block destroys the dialog before any message appears.
        QProgressDialog avanzamento(QStringLiteral("Importazione in corso…"), QStringLiteral("Annulla"), 0,
                                    m_tabella.Righe(), this);
        avanzamento.setObjectName(QStringLiteral("dlgAvanzamento"));
        avanzamento.setWindowTitle(Messaggi::TitoloPredefinito);
        avanzamento.setWindowModality(Qt::WindowModal);
        // Appears only when the import lasts more than half a second. Without auto reset and auto
        // close, reaching the maximum neither resets nor hides it.
        avanzamento.setMinimumDuration(500);
        avanzamento.setAutoReset(false);
        avanzamento.setAutoClose(false);
        avanzamento.setValue(0);
        try {
            aggiunte = ImportaSchede(m_tabella, opzioni, m_indice, [&avanzamento](int righe) {
                avanzamento.setValue(righe);
                // Returning false once Annulla is pressed tells ImportaSchede to stop.
                return !avanzamento.wasCanceled();
            });
        } catch (const ErroreArchivio&) {
            fallita = true;
        }
    }
    if (fallita)
        Messaggi::Errore(this, ErroreScrittura);
    else if (aggiunte < 0)
        Messaggi::Informazione(this, QStringLiteral("Importazione annullata: nessuna scheda è stata aggiunta "
                                                    "all'archivio."));
    else
        Messaggi::Informazione(
            this, QStringLiteral("Importazione completata: %1 schede aggiunte all'archivio.").arg(aggiunte));
    // Whatever the outcome, the index is read again, so newly added cards count as duplicates in
    // later checks. A read failure is ignored and keeps the index as it was.
    try {
        LeggiIndice();
    } catch (const ErroreArchivio&) {
    }
    Aggiorna();
}

void TfrmImportaArchivio::btnSalvaRapportoClick()
{
    const QString percorso = Dialoghi::SalvaFile(
        this, QStringLiteral("Scegliere dove salvare il rapporto dell'importazione."), QString(),
        QStringLiteral("File CSV (*.csv)"), QStringLiteral("Rapporto importazione.csv"), QStringLiteral("csv"));
    if (percorso.isEmpty())
        return;
    // The report covers the whole file with the current mapping, duplicate option and index.
    if (!ScriviRapporto(percorso, m_tabella, Opzioni(), m_indice))
        Messaggi::Semplice(this, QStringLiteral("Attenzione: il sistema non permette di salvare il rapporto.\n\r\n\r"
                                                "Accertarsi che il file non sia già aperto e che la cartella scelta "
                                                "si possa scrivere."));
}
