#include "ExpAnagrafica.h"

#include "GrigliaSoci.h"
#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Guida.h"
#include "app/ImpostazioniUtente.h"
#include "app/Messaggi.h"
#include "app/OpenURL.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/SchedaSocio.h"
#include "storage/WholeFile.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>

const QString TfrmExpAnagrafica::TestoRiposo = QStringLiteral("Esportazione archivio in Microsoft Excel.");
const QString TfrmExpAnagrafica::DomandaEsportazione =
    QStringLiteral("L'esportazione dei dati in Excel pu\u00F2 richiedere diversi minuti a seconda del numero di schede "
                   "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString TfrmExpAnagrafica::DomandaApertura =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString TfrmExpAnagrafica::ErroreEsportazione =
    QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel "
                   "non sia gi\u00E0 aperto.");
const QString TfrmExpAnagrafica::ChiaveFormato = QStringLiteral("FormatoEsportazione");

namespace {
const QColor GrigioChiaro(0xEE, 0xED, 0xED);
const QColor BluArdesia(0x6A, 0x5A, 0xCD); // slate blue

QFrame* Rettangolo(QWidget* parent, const QString& nome, const QColor& colore, const QRect& geometria)
{
    auto* r = new QFrame(parent);
    r->setObjectName(nome);
    r->setGeometry(geometria);
    r->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: none; }").arg(nome, colore.name()));
    return r;
}

// The progress bar counts in thousandths of the work.
constexpr int PassiAvanzamento = 1000;
} // namespace

QString TfrmExpAnagrafica::DomandaAperturaDi(FormatoEsportazione formato)
{
    if (formato == FormatoEsportazione::Xls)
        return DomandaApertura;
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file ") +
           NomeFileEsportazione(formato) + u'?';
}

TfrmExpAnagrafica::TfrmExpAnagrafica(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmExpAnagrafica"));
    setWindowTitle(QStringLiteral(" Esporta archivio soci in Microsoft Excel"));
    FinestraDialogo(this, 862, 560);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QDialog#TfrmExpAnagrafica { background: %1; }").arg(GrigioChiaro.name()));
    ImpostaFormati();

    shpSfondo = Rettangolo(this, QStringLiteral("shpSfondo"), Qt::white, QRect(10, 10, 842, 96));
    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("logoEsporta"), false);
    imgLogo->move(18, 18);
    icoHand = new ImmagineCliccabile(this, QStringLiteral("icoHand"), QStringLiteral("icoMano"), false);
    icoHand->move(556, 22);
    cmdEsporta = new ImmagineCliccabile(this, QStringLiteral("cmdEsporta"), QStringLiteral("imgFoglio"));
    cmdEsporta->move(626, 14);
    cmbFormato = new QComboBox(this);
    cmbFormato->setObjectName(QStringLiteral("cmbFormato"));
    for (const DescrizioneFormato& d : FormatiEsportazione())
        cmbFormato->addItem(d.voce, d.estensione);
    // Under the export picture, which moved up to make room.
    cmbFormato->setGeometry(556, 80, 170, 22);
    cmdGuida = new ImmagineCliccabile(this, QStringLiteral("cmdGuida"), QStringLiteral("imgGuida"));
    cmdGuida->move(718, 22);
    cmdEsci = new ImmagineCliccabile(this, QStringLiteral("cmdEsci"), QStringLiteral("imgPorta"));
    cmdEsci->move(786, 22);

    m_griglia = new ModelloGrigliaSoci(this);
    grdRecords = new QTableView(this);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(10, 116, 842, 396);
    grdRecords->setModel(m_griglia);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    grdRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdRecords->setWordWrap(false);
    // The number column stands in for row headers. Fixed row heights: a view of many thousands of rows
    // then never measures its rows.
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setMinimumSectionSize(ModelloGrigliaSoci::AltezzaRiga);
    grdRecords->verticalHeader()->setDefaultSectionSize(ModelloGrigliaSoci::AltezzaRiga);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #F3F6FA; }"));
    const auto& colonne = ModelloGrigliaSoci::Colonne();
    for (int i = 0; i < int(colonne.size()); ++i)
        grdRecords->setColumnWidth(i, colonne[size_t(i)].larghezza);

    shpInfo = Rettangolo(this, QStringLiteral("shpInfo"), BluArdesia, QRect(0, 522, 862, 38));
    panInfo = new QLabel(TestoRiposo, shpInfo);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    panInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panInfo->setGeometry(12, 0, 838, 38);

    m_convenzioni = new Convenzioni(this, panInfo);
    m_convenzioni->info(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    m_convenzioni->info(cmbFormato, QStringLiteral("Sceglie il formato del file da esportare."));
    m_convenzioni->info(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    m_convenzioni->info(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    // The grid hears the mouse on its viewport and its header, not on itself.
    m_convenzioni->sfondoInfo({this, shpSfondo, imgLogo, icoHand, grdRecords, grdRecords->viewport(),
                               grdRecords->horizontalHeader(), grdRecords->horizontalHeader()->viewport(), shpInfo,
                               panInfo});

    connect(cmdEsporta, &ImmagineCliccabile::clic, this, &TfrmExpAnagrafica::Esporta);
    connect(cmbFormato, &QComboBox::currentIndexChanged, this, &TfrmExpAnagrafica::RicordaFormato);
    connect(cmdGuida, &ImmagineCliccabile::clic, this,
            [this] { TfrmGuida::Mostra(this, ArgomentoGuida::ExpAnagrafica); });
    connect(cmdEsci, &ImmagineCliccabile::clic, this, &QDialog::reject);

    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TfrmExpAnagrafica::showEvent(QShowEvent* evento)
{
    // The instance made with the window set is never shown, so it never touches the archive or the user's
    // settings.
    if (!m_caricata) {
        RipristinaFormato();
        Carica();
    }
    QDialog::showEvent(evento);
}

void TfrmExpAnagrafica::Carica()
{
    m_caricata = true;
    CampiRecord schede(ModelloGrigliaSoci::CampiGriglia());
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        // The fields of the grid's columns only, as bytes: each cell is made when it is shown or written.
        // Anonymised cards are no members.
        bool errore = false;
        schede = LeggiCampi(
            archivio, ModelloGrigliaSoci::CampiGriglia(),
            [](const char* record) { return !SchedaAnonimizzata(record); }, errore);
        // A failed read ends the loading quietly: the grid shows what was read.
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        // Loading ends quietly: the grid shows what was read.
    }
    m_griglia->Imposta(std::move(schede));
}

FormatoEsportazione TfrmExpAnagrafica::Formato() const
{
    const int i = cmbFormato->currentIndex();
    return i >= 0 && i < int(FormatiEsportazione().size()) ? FormatiEsportazione()[size_t(i)].formato
                                                           : FormatoEsportazione::Xls;
}

void TfrmExpAnagrafica::RipristinaFormato()
{
    const int i = cmbFormato->findData(ImpostazioniUtente().value(ChiaveFormato).toString());
    // Restoring is not a choice of the user: nothing is written back.
    const QSignalBlocker blocco(cmbFormato);
    cmbFormato->setCurrentIndex(i >= 0 ? i : 0);
}

void TfrmExpAnagrafica::RicordaFormato()
{
    // A preference: when it cannot be written the export works all the same.
    ImpostazioniUtente().setValue(ChiaveFormato, cmbFormato->currentData().toString());
}

void TfrmExpAnagrafica::Esporta()
{
    if (!Messaggi::Domanda(this, DomandaEsportazione))
        return;
    // A cell still being edited is exported with the text it shows (a click on a picture leaves it open).
    if (QWidget* editor = grdRecords->indexWidget(grdRecords->currentIndex()))
        QMetaObject::invokeMethod(grdRecords, "commitData", Q_ARG(QWidget*, editor));
    const FormatoEsportazione formato = Formato();
    const QString percorso = PercorsoDati(NomeFileEsportazione(formato));
    // A spreadsheet that has the file open keeps a lock on it: replacing the file under it would be lost
    // or overwritten when it saves.
    if (lockedByAnotherProcess(percorso)) {
        Messaggi::Semplice(this, ErroreEsportazione);
        return;
    }
    EsitoEsportazione esito;
    {
        // Modal, so that each report lets the window repaint and the cancel button be pressed; it appears at the
        // first report, which a small archive never reaches.
        QProgressDialog avanzamento(QStringLiteral("Esportazione in corso\u2026"), QStringLiteral("Annulla"), 0,
                                    PassiAvanzamento, this);
        avanzamento.setObjectName(QStringLiteral("dlgAvanzamento"));
        avanzamento.setWindowTitle(Messaggi::TitoloPredefinito);
        avanzamento.setWindowModality(Qt::WindowModal);
        avanzamento.setMinimumDuration(0);
        avanzamento.setAutoReset(false);
        avanzamento.setAutoClose(false);
        avanzamento.setValue(0);
        esito = EsportaSoci(formato, percorso, *m_griglia, [&avanzamento](double fatto) {
            avanzamento.setValue(qBound(1, int(fatto * PassiAvanzamento), PassiAvanzamento));
            return !avanzamento.wasCanceled();
        });
    }
    // A cancel was the user's own doing: nothing more to say.
    if (esito == EsitoEsportazione::Annullata)
        return;
    if (esito == EsitoEsportazione::Fallita) {
        Messaggi::Semplice(this, ErroreEsportazione);
        return;
    }
    if (Messaggi::Domanda(this, DomandaAperturaDi(formato)))
        TMisc::Open(QLatin1Char('"') + percorso + QLatin1Char('"'));
}
