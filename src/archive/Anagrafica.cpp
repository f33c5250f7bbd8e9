/*
 * Runs the member-card editor. It puts a fixed 995 x 692 panel in the middle of a maximised
 * window, holding 19 edit boxes and six hidden labels. Boxes and labels map in order onto
 * TSchedaSocio::Campi(): boxes first, then the attachment names and descriptions. lblPosizione
 * holds the 1-based number of the card shown and is empty for a card not yet stored. m_recordLetto
 * keeps the bytes last read or written, so RiscriviScheda can tell whether another save changed
 * the card. Naviga, btnSalvaClick and btnAnonimizzaClick each open TArchivioSoci, act on it and
 * close it, and report an ErroreArchivio as denied access. The photo is stored by position after
 * its card is saved.
 */
#include "Anagrafica.h"

#include "AllegaCartella.h"
#include "AnteprimaAna.h"
#include "ExpAnagrafica.h"
#include "FotoSocio.h"
#include "ImportaArchivio.h"
#include "Quota.h"
#include "Scadute.h"
#include "Sospesi.h"
#include "StampaAna.h"
#include "Statistiche.h"
#include "Tessere.h"
#include "TrovaAnagrafica.h"
#include "WebCam.h"
#include "Zoom.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Convenzioni.h"
#include "app/Dialoghi.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "app/Messaggi.h"
#include "app/Modale.h"
#include "app/Navigazione.h"
#include "app/OpenURL.h"
#include "app/PulsantiImmagine.h"
#include "checks/AperturaControlli.h"
#include "checks/Calendario.h"
#include "storage/Anonimizzazione.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"
#include "storage/Percorsi.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

// Shown in the information line when the editor is built and each time the program shows it.
const QString TestoRiposo = QStringLiteral("Pronto per archiviare una nuova scheda...");
const QString NessunaScheda = QStringLiteral("L'archivio non contiene nessuna scheda.");

// The panel size is fixed; the grid in the constructor centres it in the maximised window.
constexpr int kLarghezzaPannello = 995;
constexpr int kAltezzaPannello = 692;

// The 19 edit boxes in record (and tab) order: caption, typing limit, alignment, box geometry on the panel.
// The caption sits right above its box.
struct DescrizioneCampo
{
    const char* etichetta;
    int limite;
    Qt::Alignment allineamento;
    QRect riquadro;
};

// Entry i must describe the same field as TSchedaSocio::Campi()[i] and the pointer at controlli[i]
// in CreaCampi. Tab order and record order both follow this table.
const DescrizioneCampo kCampi[19] = {
    {"Cognome e nome:", 50, Qt::AlignLeft, {402, 82, 434, 28}},
    {"Tessera n.", 50, Qt::AlignLeft, {402, 134, 250, 28}},
    {"Quota: €", 12, Qt::AlignRight, {668, 134, 168, 28}},
    {"Luogo di nascita:", 50, Qt::AlignLeft, {402, 186, 280, 28}},
    {"Data di nascita:", 10, Qt::AlignHCenter, {698, 186, 138, 28}},
    {"Codice fiscale:", 16, Qt::AlignLeft, {402, 238, 232, 28}},
    {"Data iscrizione:", 10, Qt::AlignLeft, {698, 238, 138, 28}},
    {"Indirizzo di residenza e numero civico:", 120, Qt::AlignLeft, {402, 290, 434, 28}},
    {"Città:", 50, Qt::AlignLeft, {402, 342, 258, 28}},
    {"Prov.", 2, Qt::AlignLeft, {676, 342, 50, 28}},
    {"CAP:", 10, Qt::AlignLeft, {742, 342, 94, 28}},
    {"Qualifiche:", 120, Qt::AlignLeft, {12, 446, 824, 28}},
    {"Incarico ricoperto in Associazione:", 250, Qt::AlignLeft, {12, 498, 824, 28}},
    {"IBAN:", 27, Qt::AlignLeft, {402, 394, 406, 28}},
    {"Note:", 250, Qt::AlignLeft, {12, 550, 824, 28}},
    {"Scadenza iscrizione:", 10, Qt::AlignHCenter, {24, 614, 130, 28}},
    {"Giorni preavviso:", 3, Qt::AlignHCenter, {202, 614, 70, 28}},
    {"Recapito telefonico:", 50, Qt::AlignLeft, {348, 614, 198, 28}},
    {"E-mail:", 50, Qt::AlignLeft, {564, 614, 232, 28}},
};

// A print window for the card on screen: a fresh modal instance holding a copy of the photo shown.
template <typename T> void ApriStampaScheda(TfrmAnagrafica* editore)
{
    ApriModale<T>(editore, [editore](T* finestra) { finestra->imgLogo->ImpostaFoto(editore->Foto()); });
    // Gives the activation back to the editor after the print window.
    editore->activateWindow();
}

// Scoped by object name, so the style reaches only this frame and not any QLabel (itself a QFrame)
// placed on it.
QFrame* Rettangolo(QWidget* parent, const char* nome, const QRect& riquadro, const QString& stile)
{
    auto* rettangolo = new QFrame(parent);
    rettangolo->setObjectName(QLatin1String(nome));
    rettangolo->setGeometry(riquadro);
    rettangolo->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(rettangolo->objectName(), stile));
    return rettangolo;
}

} // namespace

TfrmAnagrafica::TfrmAnagrafica(QWidget* parent) : QWidget(parent)
{
    // Construction order matters: panInfo must exist before Convenzioni takes it, m_convenzioni
    // before CreaCampi uses it, and every control before DescriviControlli names it.
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmAnagrafica"));
    setWindowTitle(QStringLiteral(" Quirvane - Archivio Anagrafico"));
    SfondoGradiente(this, Colori::BluAcciaio);
    setWindowState(Qt::WindowMaximized);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setFixedSize(kLarghezzaPannello, kAltezzaPannello);
    // Rows 0 and 2 and columns 0 and 2 stretch, so the fixed panel in cell (1, 1) stays centred.
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(panContainer, 1, 1);
    griglia->setRowStretch(0, 1);
    griglia->setRowStretch(2, 1);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(2, 1);

    // Created first, so every later sibling is stacked above this background.
    shpSfondo = Rettangolo(panContainer, "shpSfondo", {0, 0, kLarghezzaPannello, kAltezzaPannello},
                           QStringLiteral("background: #C8D6E3; border: 1px solid #4A6F91;"));
    imgIntestazione = new ImmagineCliccabile(panContainer, QStringLiteral("imgIntestazione"),
                                             QStringLiteral("imgIntestazione"), false);
    imgIntestazione->move(12, 8);

    CreaInformazioni();
    m_convenzioni = new Convenzioni(this, panInfo);
    CreaFoto();
    CreaCampi();
    CreaNavigazione();
    CreaPulsanti();
    DescriviControlli();
}

void TfrmAnagrafica::CreaCampi()
{
    // The white band at the bottom of the card, one white rectangle per group.
    Rettangolo(panContainer, "shpFascia", {12, 588, 824, 64},
               QStringLiteral("background: #FFFFFF; border: 1px solid #9DB4CB;"));
    const QString gruppo = QStringLiteral("background: #FFFFFF; border: 1px solid #C8D6E3; border-radius: 3px;");
    Rettangolo(panContainer, "shpScadenza", {18, 592, 172, 56}, gruppo);
    Rettangolo(panContainer, "shpPreavviso", {196, 592, 140, 56}, gruppo);
    Rettangolo(panContainer, "shpRecapito", {342, 592, 210, 56}, gruppo);
    Rettangolo(panContainer, "shpEmail", {558, 592, 272, 56}, gruppo);

    // Addresses of the member pointers, in record order, so the loop can set each named member.
    QLineEdit** controlli[19] = {&txtDipendente, &txtCittadinanza, &txtStipendio, &txtLuogo, &txtDataNasc,
                                 &txtCodFisc,    &txtPartitaIva,   &txtIndirizzo, &txtCitta, &txtProv,
                                 &txtCap,        &txtQualifiche,   &txtFamiliari, &txtIban,  &txtNote,
                                 &txtDataSca,    &txtPreavviso,    &txtRecapito,  &txtEmail};
    const QFont carattereCampo(QStringLiteral("Verdana"), 12, QFont::Bold);
    const QFont carattereEtichetta(QStringLiteral("Verdana"), 9, QFont::Bold);
    // The table's first 19 entries name the boxes, and entries 19 to 24 name the attachment labels
    // made below.
    const auto& tabella = TSchedaSocio::Campi();
    for (int i = 0; i < 19; ++i) {
        const QString nome = QString::fromLatin1(tabella[i].nome);
        const DescrizioneCampo& d = kCampi[i];
        auto* etichetta = new QLabel(QString::fromUtf8(d.etichetta), panContainer);
        etichetta->setObjectName(QStringLiteral("lbl") + nome);
        etichetta->setFont(carattereEtichetta);
        etichetta->setStyleSheet(QStringLiteral("color: #1F3F6E;"));
        // The caption sits one pixel right of its box and 19 pixels above it: the box at y = 82
        // gets its caption at y = 63.
        etichetta->move(d.riquadro.x() + 1, d.riquadro.y() - 19);
        etichetta->adjustSize();

        auto* edit = new QLineEdit(panContainer);
        edit->setObjectName(QStringLiteral("txt") + nome);
        edit->setFont(carattereCampo);
        edit->setMaxLength(d.limite);
        edit->setAlignment(d.allineamento | Qt::AlignVCenter);
        edit->setGeometry(d.riquadro);
        // The limit binds typing only: a longer text set by the program lifts it until the text fits again.
        connect(edit, &QLineEdit::textChanged, edit, [edit, limite = d.limite](const QString& testo) {
            // Example: after ImpostaTesto raises the fee box to 15 characters for a long formatted
            // amount, the limit drops back to 12 once the user shortens the text to 12 or fewer.
            if (testo.size() <= limite && edit->maxLength() != limite)
                edit->setMaxLength(limite);
        });
        *controlli[i] = edit;
        // m_campi keeps the table order that SchedaCorrente and MostraScheda index by.
        m_campi[size_t(i)] = edit;
        m_convenzioni->campo(edit).rettangolo();
    }
    // Tab follows record order rather than screen order: IBAN comes after "Incarico", although it
    // sits above "Qualifiche".
    for (int i = 0; i + 1 < 19; ++i)
        setTabOrder(m_campi[size_t(i)], m_campi[size_t(i + 1)]);

    QLabel** etichette[6] = {&lblFile01, &lblFile02, &lblFile03, &lblDesc01, &lblDesc02, &lblDesc03};
    // Hidden labels carry the attachment slots: the three file names first, then the three
    // descriptions, matching table entries 19 to 24.
    for (int i = 0; i < 6; ++i) {
        auto* etichetta = new QLabel(panContainer);
        etichetta->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(tabella[size_t(19 + i)].nome));
        etichetta->hide();
        *etichette[i] = etichetta;
        m_allegati[size_t(i)] = etichetta;
    }

    m_convenzioni->catena({txtDipendente, txtCittadinanza, txtStipendio, txtLuogo, txtDataNasc, txtCodFisc,
                           txtPartitaIva, txtIndirizzo, txtCitta, txtProv, txtCap, txtQualifiche, txtFamiliari, txtIban,
                           txtNote, txtDataSca});
    m_convenzioni->catena({txtPreavviso, txtRecapito, txtEmail, txtDipendente});
    m_convenzioni->campo(txtCodFisc).filtro(FiltroTasti::LettereCifre).riscrittura(Riscrittura::MaiuscoloSenzaSpazi);
    m_convenzioni->campo(txtStipendio).filtro(FiltroTasti::Importo);
    m_convenzioni->campo(txtPreavviso).filtro(FiltroTasti::Cifre);
    m_convenzioni->campo(txtProv).riscrittura(Riscrittura::MaiuscoloSenzaSpazi);
    m_convenzioni->campo(txtIban).riscrittura(Riscrittura::MaiuscoloSenzaSpazi).compatto();
    m_convenzioni->campo(txtEmail).riscrittura(Riscrittura::SenzaSpazi);
    m_convenzioni->campo(txtDataSca).calendario(QStringLiteral("datasca"));
    m_convenzioni->impostaCalendario([this](const QString& chiave) { TfrmCalendario::Apri(this, chiave); });
    // The filter below formats the fee when the focus leaves the box.
    txtStipendio->installEventFilter(this);

    const QSize icona(22, 22);
    btnCodFisc = IconaCliccabile(panContainer, QStringLiteral("btnCodFisc"), QStringLiteral("icoControlla"), icona);
    // Each icon sits just right of its box: txtCodFisc ends at x = 402 + 232 = 634, and its check
    // icon starts at 640.
    btnCodFisc->move(640, 241);
    btnIban = IconaCliccabile(panContainer, QStringLiteral("btnIban"), QStringLiteral("icoControlla"), icona);
    btnIban->move(814, 397);
    delDataSca = IconaCliccabile(panContainer, QStringLiteral("delDataSca"), QStringLiteral("icoGomma"), icona);
    delDataSca->move(161, 617);
    btnEmail = IconaCliccabile(panContainer, QStringLiteral("btnEmail"), QStringLiteral("imgEmail"), icona);
    btnEmail->move(802, 617);
    connect(btnCodFisc, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::btnCodFiscClick);
    connect(btnIban, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::btnIbanClick);
    connect(btnEmail, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::btnEmailClick);
    // The eraser empties the expiry date; SchedaValida then refuses to save until a date is given.
    connect(delDataSca, &ImmagineCliccabile::clic, txtDataSca, &QLineEdit::clear);

    // Only a place to park the focus while Save reads the fields: behind the panel, never reached by Tab.
    btnFocus = new QPushButton(panContainer);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setGeometry(0, 0, 1, 1);
    btnFocus->setFocusPolicy(Qt::NoFocus);
    // Lowered beneath its siblings, so the panel hides it.
    btnFocus->lower();
}

void TfrmAnagrafica::CreaNavigazione()
{
    shpNavigazione = Rettangolo(panContainer, "shpNavigazione", {733, 8, 250, 48},
                                QStringLiteral("background: #FFFFFF; border: 1px solid #9DB4CB; border-radius: 4px;"));
    const QSize freccia(37, 39);
    const QSize disegno(32, 32);
    cmdPrimo = IconaCliccabile(panContainer, QStringLiteral("cmdPrimo"), QStringLiteral("icoPrimo"), freccia, disegno);
    cmdPrimo->move(739, 12);
    cmdIndietro =
        IconaCliccabile(panContainer, QStringLiteral("cmdIndietro"), QStringLiteral("icoIndietro"), freccia, disegno);
    cmdIndietro->move(779, 12);
    lblPosizione = new QLabel(panContainer);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    lblPosizione->setStyleSheet(QStringLiteral("color: #00008B;"));
    lblPosizione->setAlignment(Qt::AlignCenter);
    // lblPosizione sits between the back and forward arrows. Its text is the editor's record
    // position, not just a display.
    lblPosizione->setGeometry(819, 12, 78, 39);
    cmdAvanti =
        IconaCliccabile(panContainer, QStringLiteral("cmdAvanti"), QStringLiteral("icoAvanti"), freccia, disegno);
    cmdAvanti->move(900, 12);
    cmdUltimo =
        IconaCliccabile(panContainer, QStringLiteral("cmdUltimo"), QStringLiteral("icoUltimo"), freccia, disegno);
    cmdUltimo->move(940, 12);
    connect(cmdPrimo, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::cmdPrimoClick);
    connect(cmdIndietro, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::cmdIndietroClick);
    connect(cmdAvanti, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::cmdAvantiClick);
    connect(cmdUltimo, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::cmdUltimoClick);
}

void TfrmAnagrafica::CreaPulsanti()
{
    bkgPulsanti = Rettangolo(panContainer, "bkgPulsanti", {849, 62, 134, 448},
                             QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6493BF, "
                                            "stop:1 #FFFFFF); border: 1px solid #4A6F91; border-radius: 4px;"));
    struct Pulsante
    {
        PulsanteImmagine** controllo;
        const char* nome;
        const char* icona;
        const char* testo;
    };
    const Pulsante pulsanti[] = {
        {&btnNuovo, "btnNuovo", "icoNuovo", "Nuovo"},
        {&btnDuplica, "btnDuplica", "icoDuplica", "Duplica"},
        {&btnSalva, "btnSalva", "icoSalva", "Salva"},
        {&btnTrova, "btnTrova", "icoTrova", "Trova"},
        {&btnAllegati, "btnAllegati", "icoAllega", "Allegati"},
        {&btnAnteprima, "btnAnteprima", "icoAnteprima", "Anteprima"},
        {&btnStampa, "btnStampa", "icoStampa", "Stampa"},
        {&btnTessere, "btnTessere", "icoTessera", "Tessere"},
        {&btnScadenze, "btnScadenze", "icoCalendario", "Scadenze"},
        {&btnScaduti, "btnScaduti", "icoScaduti", "Scaduti"},
        {&btnStatistiche, "btnStatistiche", "icoStatistiche", "Statistiche"},
        {&btnEsporta, "btnEsporta", "icoEsporta", "Esporta"},
        {&btnImportaArchivio, "btnImportaArchivio", "icoImporta", "Importa"},
        {&btnAnonimizza, "btnAnonimizza", "icoAnonimizza", "Anonimizza"},
        {&btnGuida, "btnGuida", "imgGuida", "Guida"},
        {&btnEsci, "btnEsci", "imgEsci", "Esci"},
    };
    // The column keeps its frame; the buttons share its height, never smaller than 24 pixels.
    const QRect colonna = bkgPulsanti->geometry().adjusted(0, 6, 0, -6);
    const int quanti = int(std::size(pulsanti));
    // Worked example: the column is 448 - 12 = 436 high, and 16 buttons give a step of min(36, 436
    // / 16 = 27) = 27. The height is max(24, min(28, 24)) = 24. The first y is 68 + (436 - 432) /
    // 2 = 70, plus (27 - 24) / 2 = 1, which gives 71.
    const int passo = std::min(36, colonna.height() / quanti);
    const int altezza = std::max(24, std::min(28, passo - 3));
    int y = colonna.top() + std::max(0, (colonna.height() - passo * quanti) / 2) + (passo - altezza) / 2;
    for (const Pulsante& p : pulsanti) {
        *p.controllo = new PulsanteImmagine(panContainer, QLatin1String(p.nome), QLatin1String(p.icona),
                                            QLatin1String(p.testo), QSize(110, altezza));
        (*p.controllo)->move(861, y);
        y += passo;
    }
    imgDecoro = new ImmagineCliccabile(panContainer, QStringLiteral("imgDecoro"), QStringLiteral("imgDecoro"), false);
    // Placed 8 pixels below the column, which ends at 62 + 448 = 510.
    imgDecoro->move(849, 518);

    connect(btnNuovo, &QToolButton::clicked, this, &TfrmAnagrafica::btnNuovoClick);
    connect(btnDuplica, &QToolButton::clicked, this, &TfrmAnagrafica::btnDuplicaClick);
    connect(btnSalva, &QToolButton::clicked, this, &TfrmAnagrafica::btnSalvaClick);
    connect(btnAnteprima, &QToolButton::clicked, this, [this] { ApriStampaScheda<TfrmAnteprimaAna>(this); });
    connect(btnStampa, &QToolButton::clicked, this, [this] { ApriStampaScheda<TfrmStampaAna>(this); });
    connect(btnTessere, &QToolButton::clicked, this, [this] {
        ApriModale<TfrmTessere>(this);
        activateWindow();
    });
    connect(btnTrova, &QToolButton::clicked, this, [this] {
        ApriModale<TfrmTrovaAnagrafica>(
            this, [](TfrmTrovaAnagrafica* trova) { trova->lblMemory->setText(QStringLiteral("anagrafica")); });
        activateWindow();
    });
    connect(btnScadenze, &QToolButton::clicked, this, [this] {
        ApriModale<TfrmSospesi>(this);
        activateWindow();
    });
    connect(btnScaduti, &QToolButton::clicked, this, [this] {
        ApriModale<TfrmScadute>(this);
        activateWindow();
    });
    connect(btnStatistiche, &QToolButton::clicked, this, [this] {
        ApriModale<TfrmStatistiche>(this);
        activateWindow();
    });
    connect(btnEsporta, &QToolButton::clicked, this, [this] {
        ApriModale<TfrmExpAnagrafica>(this);
        activateWindow();
    });
    connect(btnImportaArchivio, &QToolButton::clicked, this, [this] {
        ApriModale<TfrmImportaArchivio>(this);
        activateWindow();
    });
    connect(btnAllegati, &QToolButton::clicked, this, &TfrmAnagrafica::btnAllegatiClick);
    connect(btnAnonimizza, &QToolButton::clicked, this, &TfrmAnagrafica::btnAnonimizzaClick);
    connect(btnGuida, &QToolButton::clicked, this, [this] { TfrmGuida::Mostra(this, ArgomentoGuida::Anagrafica); });
    // Closing goes through closeEvent, which hides the editor instead of destroying it.
    connect(btnEsci, &QToolButton::clicked, this, &QWidget::close);
}

void TfrmAnagrafica::CreaFoto()
{
    shpFoto = Rettangolo(panContainer, "shpFoto", {12, 62, 378, 286},
                         QStringLiteral("background: #D3E2EE; border: 1px solid #9DB4CB;"));
    imgFoto = new RiquadroFoto(panContainer, QStringLiteral("imgFoto"));
    imgFoto->setGeometry(18, 68, 366, 274);
    imgBianco = new QLabel(panContainer);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    // The placeholder is scaled to the photo frame's 366 x 274 and never shown itself;
    // MostraSegnaposto copies it into imgFoto.
    imgBianco->setPixmap(ImmagineScalata(QStringLiteral("imgBianco"), QSize(366, 274)));
    imgBianco->hide();

    btnCaricaFoto = new PulsanteImmagine(panContainer, QStringLiteral("btnCaricaFoto"), QStringLiteral("icoFoto"),
                                         QStringLiteral("Carica foto"), QSize(157, 40));
    btnCaricaFoto->move(12, 356);
    btnAcquisisciFoto =
        new PulsanteImmagine(panContainer, QStringLiteral("btnAcquisisciFoto"), QStringLiteral("icoWebcam"),
                             QStringLiteral("Acquisisci foto"), QSize(157, 40));
    btnAcquisisciFoto->move(175, 356);
    btnSalvaFoto = new PulsanteImmagine(panContainer, QStringLiteral("btnSalvaFoto"), QStringLiteral("icoSalva"),
                                        QString(), QSize(42, 40));
    btnSalvaFoto->move(348, 356);
    const QSize icona(22, 22);
    btnZoomFoto = IconaCliccabile(panContainer, QStringLiteral("btnZoomFoto"), QStringLiteral("icoZoom"), icona);
    btnZoomFoto->move(15, 323);
    btnCancFoto = IconaCliccabile(panContainer, QStringLiteral("btnCancFoto"), QStringLiteral("icoGomma"), icona);
    btnCancFoto->move(365, 323);

    connect(btnCaricaFoto, &QToolButton::clicked, this, &TfrmAnagrafica::btnCaricaFotoClick);
    connect(btnAcquisisciFoto, &QToolButton::clicked, this, &TfrmAnagrafica::btnAcquisisciFotoClick);
    connect(btnSalvaFoto, &QToolButton::clicked, this, &TfrmAnagrafica::btnSalvaFotoClick);
    connect(btnZoomFoto, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::btnZoomFotoClick);
    // Erasing only shows the placeholder. The stored photo is replaced at the next save, which
    // writes whatever image is shown.
    connect(btnCancFoto, &ImmagineCliccabile::clic, this, &TfrmAnagrafica::MostraSegnaposto);
    // Runs after imgBianco is made, because it reads that label's pixmap.
    MostraSegnaposto();
}

void TfrmAnagrafica::CreaInformazioni()
{
    shpInfo = Rettangolo(panContainer, "shpInfo", {12, 660, 971, 26}, QStringLiteral("background: #3030DD;"));
    panInfo = new QLabel(TestoRiposo, shpInfo);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    panInfo->setGeometry(8, 0, 955, 26);
    panInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TfrmAnagrafica::DescriviControlli()
{
    const std::pair<QWidget*, const char*> testi[] = {
        {btnNuovo, "Prepara la schermata per l'inserimento di una nuova scheda."},
        {btnDuplica, "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {btnSalva, "Salva la scheda corrente in archivio."},
        {btnTrova, "Trova una scheda in archivio."},
        {btnAllegati, "Allega file alla scheda corrente."},
        {btnAnteprima, "Visualizza l'anteprima di stampa."},
        {btnStampa, "Stampa la scheda corrente."},
        {btnTessere, "Stampa le tessere sociali, dieci per foglio A4."},
        {btnScadenze, "Visualizza il riepilogo dei soci con iscrizioni in scadenza o scadute."},
        {btnScaduti, "Visualizza il riepilogo dei soci con iscrizione scaduta."},
        {btnStatistiche, "Visualizza le statistiche dell'archivio soci con i grafici."},
        {btnEsporta, "Esporta l'archivio in un foglio di Microsoft Excel."},
        {btnImportaArchivio, "Importa i soci da un foglio di calcolo (CSV, Excel o OpenDocument)."},
        {btnAnonimizza, "Cancella definitivamente i dati personali, la foto e gli allegati della scheda corrente."},
        {btnGuida, "Visualizza la pagina della guida sensibile al contesto."},
        {btnEsci, "Esci da questa schermata di lavoro."},
        {cmdPrimo, "Visualizza la prima scheda in archivio."},
        {cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {btnCodFisc, "Controlla il codice fiscale."},
        {btnIban, "Controlla l'IBAN."},
        {btnEmail, "Invia una e-mail all'indirizzo indicato."},
        {delDataSca, "Cancella la data."},
        {btnCaricaFoto, "Carica una foto esistente."},
        {btnAcquisisciFoto, "Acquisisci la foto da WebCam."},
        {btnSalvaFoto, "Salva la foto su disco."},
        {btnZoomFoto, "Visualizza la foto nelle sue dimensioni reali."},
        {btnCancFoto, "Cancella la foto."},
    };
    // Each hint is handed to Convenzioni, which shows it in panInfo.
    for (const auto& [controllo, testo] : testi)
        m_convenzioni->info(controllo, QString::fromUtf8(testo));
    // txtDataSca describes itself as a calendar field. The rest of the window empties the line.
    m_convenzioni->sfondoInfo({this, panContainer, shpSfondo, imgIntestazione, shpNavigazione, bkgPulsanti, imgDecoro,
                               shpFoto, imgFoto, shpInfo});
    // The band frames are found by the object names given in CreaCampi, because no member keeps
    // them. A renamed frame would come back null.
    for (const char* nome : {"shpFascia", "shpScadenza", "shpPreavviso", "shpRecapito", "shpEmail"})
        m_convenzioni->sfondoInfo({panContainer->findChild<QFrame*>(QLatin1String(nome))});
}

void TfrmAnagrafica::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // keeps the card. Only a show by the program resets the editor to a blank card.
    if (evento->spontaneous())
        return;
    panInfo->setText(TestoRiposo);
    PulisciScheda();
    activateWindow();
}

void TfrmAnagrafica::closeEvent(QCloseEvent* evento)
{
    // Closing only hides the editor; the start window comes back.
    evento->ignore();
    if (Finestre::Avvio())
        Finestre::Passa(this, Finestre::Avvio());
    else
        hide();
}

bool TfrmAnagrafica::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The fee is written out when the focus moves to another control; not when a dialog merely covers the window.
    if (oggetto == txtStipendio && evento->type() == QEvent::FocusOut && focusWidget() != txtStipendio)
        txtStipendioExit();
    return QWidget::eventFilter(oggetto, evento);
}

void TfrmAnagrafica::txtStipendioExit()
{
    const QString formattata = FormattaQuota(txtStipendio->text());
    // The text is set only when formatting changes it, which avoids a needless textChanged.
    if (txtStipendio->text() != formattata)
        ImpostaTesto(txtStipendio, formattata);
}

// Used wherever the program writes a box, so a stored or formatted text longer than the typing
// limit is not cut.
void TfrmAnagrafica::ImpostaTesto(QLineEdit* campo, const QString& testo)
{
    // QLineEdit would cut the text at the typing limit (a fee of twelve digits formatted is 15 characters long).
    if (testo.size() > campo->maxLength())
        campo->setMaxLength(int(testo.size()));
    campo->setText(testo);
}

void TfrmAnagrafica::PulisciScheda()
{
    for (QLineEdit* campo : m_campi)
        campo->clear();
    // A blank card starts with a zero fee and zero notice days.
    txtStipendio->setText(QStringLiteral("0,00"));
    txtPreavviso->setText(QStringLiteral("0"));
    for (QLabel* allegato : m_allegati)
        allegato->clear();
    MostraSegnaposto();
    lblPosizione->clear();
    // With no record read and no position, the next Save appends a new card.
    m_recordLetto.clear();
    AggiornaComandi();
    txtDipendente->setFocus();
}

void TfrmAnagrafica::AggiornaComandi()
{
    // A card already anonymised has nothing left to erase.
    const bool memorizzata = !Trim(lblPosizione->text()).isEmpty();
    // The size test guards SchedaAnonimizzata, which reads a whole record from the buffer. An
    // empty m_recordLetto leaves the button enabled for a stored card.
    btnAnonimizza->setEnabled(memorizzata && !(m_recordLetto.size() == TSchedaSocio::Dimensione &&
                                               SchedaAnonimizzata(m_recordLetto.constData())));
}

void TfrmAnagrafica::btnNuovoClick()
{
    PulisciScheda();
}

TSchedaSocio TfrmAnagrafica::SchedaCorrente() const
{
    TSchedaSocio scheda;
    const auto& tabella = TSchedaSocio::Campi();
    for (size_t i = 0; i < tabella.size(); ++i) {
        // The first m_campi.size() entries read the boxes and the rest read the attachment labels:
        // entry 19 is lblFile01 and entry 24 is lblDesc03.
        const QString testo = i < m_campi.size() ? m_campi[i]->text() : m_allegati[i - m_campi.size()]->text();
        scheda.*tabella[i].valore = Trim(testo);
    }
    return scheda;
}

void TfrmAnagrafica::MostraScheda(const QByteArray& record, int posizione)
{
    // The raw bytes are kept for the unchanged-since-read check in RiscriviScheda.
    m_recordLetto = record;
    const TSchedaSocio scheda = TSchedaSocio::Decodifica(record.constData());
    const auto& tabella = TSchedaSocio::Campi();
    for (size_t i = 0; i < tabella.size(); ++i) {
        const QString testo = Trim(scheda.*tabella[i].valore);
        if (i < m_campi.size())
            ImpostaTesto(m_campi[i], testo);
        else
            m_allegati[i - m_campi.size()]->setText(testo);
    }
    lblPosizione->setText(QString::number(posizione));
    AggiornaComandi();
    // Loaded last, because CaricaFotoSocio finds the photo by the position just set.
    CaricaFotoSocio();
}

void TfrmAnagrafica::MostraRecord(TArchivioSoci& archivio, int indice)
{
    // indice is 0-based, and the card is shown as position indice + 1.
    const QByteArray record = archivio.LeggiRecord(indice);
    archivio.Chiudi();
    MostraScheda(record, indice + 1);
}

void TfrmAnagrafica::ErroreAccesso()
{
    Messaggi::Errore(this, Messaggi::AccessoNegato);
}

void TfrmAnagrafica::Naviga(Freccia freccia)
{
    Meta meta = Meta::Nessuna();
    try {
        TArchivioSoci archivio;
        archivio.ApriOCrea();
        // A new card (no position) counts as position 0.
        meta = Destinazione(freccia, archivio.NumeroSchede(), Trim(lblPosizione->text()).toInt());
        // When Destinazione asks for it, the position is dropped and the commands are updated
        // before any record is shown.
        if (meta.svuotaPosizione) {
            lblPosizione->clear();
            AggiornaComandi();
        }
        if (meta.tipo == Meta::Tipo::Record)
            MostraRecord(archivio, meta.indice);
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        ErroreAccesso();
        return;
    }
    // The empty-archive notice comes after the archive is closed and outside the try.
    if (meta.tipo == Meta::Tipo::Vuoto)
        Messaggi::Informazione(this, NessunaScheda);
}

void TfrmAnagrafica::cmdPrimoClick()
{
    Naviga(Freccia::Primo);
}

void TfrmAnagrafica::cmdUltimoClick()
{
    Naviga(Freccia::Ultimo);
}

void TfrmAnagrafica::cmdAvantiClick()
{
    Naviga(Freccia::Avanti);
}

void TfrmAnagrafica::cmdIndietroClick()
{
    Naviga(Freccia::Indietro);
}

// Checks run in this order: name, fee, expiry present, expiry a real date. The first failure shows
// its message, puts the focus on that box and returns false.
bool TfrmAnagrafica::SchedaValida()
{
    auto rifiuta = [](QLineEdit* campo) {
        campo->setFocus();
        return false;
    };
    if (Trim(txtDipendente->text()).isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare cognome e nome "
                                              "del socio."));
        return rifiuta(txtDipendente);
    }
    // The box starts as "0,00" but can still be emptied by the user.
    if (Trim(txtStipendio->text()).isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare l'importo "
                                              "della quota associativa."));
        return rifiuta(txtStipendio);
    }
    const QString scadenza = Trim(txtDataSca->text());
    if (scadenza.isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data di "
                                              "scadenza dell'iscrizione."));
        return rifiuta(txtDataSca);
    }
    if (!TestoInData(scadenza)) {
        Messaggi::Semplice(this, QStringLiteral("Attenzione: la data di scadenza ") + scadenza +
                                     QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
                                                    "indicare una data valida nel formato gg/mm/aaaa."));
        return rifiuta(txtDataSca);
    }
    return true;
}

void TfrmAnagrafica::btnSalvaClick()
{
    // The field being edited loses the focus first, so that its exit handling (the fee's format) is done
    // before anything is read. A window that is not active hears of no focus change: format it here.
    const bool dallaQuota = focusWidget() == txtStipendio;
    btnFocus->setFocus();
    if (dallaQuota && !isActiveWindow())
        txtStipendioExit();

    // An empty notice field becomes 0 before validation, as on a blank card.
    if (Trim(txtPreavviso->text()).isEmpty())
        txtPreavviso->setText(QStringLiteral("0"));
    if (!SchedaValida())
        return;

    try {
        TArchivioSoci archivio;
        archivio.ApriOCrea();
        const TSchedaSocio scheda = SchedaCorrente();
        const QString posizione = Trim(lblPosizione->text());
        // A position means the card is stored, so it is rewritten at position - 1; no position
        // means the card is appended.
        if (!posizione.isEmpty()) {
            const int indice = posizione.toInt() - 1;
            // Closed before RiscriviScheda, which opens the archive by itself.
            archivio.Chiudi();
            if (!RiscriviScheda(indice, scheda))
                return;
            // The photo is written only after the card is. A declined overwrite returns before
            // this point, so the photo is not saved.
            SalvaFotoSocio();
            Messaggi::Informazione(this, QStringLiteral("Le modifiche apportate alla scheda corrente sono state "
                                                        "salvate in archivio."));
        } else {
            const int nuova = archivio.AccodaScheda(scheda);
            archivio.Chiudi();
            lblPosizione->setText(QString::number(nuova));
            // The appended bytes become the record read, so the next save of this card can check
            // it unchanged.
            m_recordLetto = scheda.Codifica();
            AggiornaComandi();
            SalvaFotoSocio();
            Messaggi::Informazione(this, QStringLiteral("La scheda corrente è stata inserita in archivio."));
        }
    } catch (const ErroreArchivio&) {
        ErroreAccesso();
    }
}

// Three paths. With no full record read, the card is written outright. Otherwise it is written
// only if the stored bytes still equal m_recordLetto, and if they do not, it is written only after
// the user agrees. When sostituito is given, it receives the bytes the write replaced.
// ErroreArchivio is left to the caller.
bool TfrmAnagrafica::RiscriviScheda(int indice, const TSchedaSocio& scheda, QByteArray* sostituito)
{
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    if (m_recordLetto.size() != TSchedaSocio::Dimensione) {
        if (sostituito)
            *sostituito = archivio.LeggiRecord(indice);
        archivio.ScriviScheda(indice, scheda);
    } else if (archivio.ScriviSchedaSeInvariata(indice, m_recordLetto, scheda)) {
        if (sostituito)
            *sostituito = m_recordLetto;
    } else {
        // Another workstation saved this card after it was shown here: its work is not replaced unasked.
        archivio.Chiudi();
        if (!Messaggi::Domanda(this, Messaggi::ModificataAltrove))
            return false;
        archivio.ApriOCrea();
        if (sostituito)
            *sostituito = archivio.LeggiRecord(indice);
        archivio.ScriviScheda(indice, scheda);
    }
    archivio.Chiudi();
    // What was written becomes the new base for the next check.
    m_recordLetto = scheda.Codifica();
    AggiornaComandi();
    return true;
}

void TfrmAnagrafica::btnAnonimizzaClick()
{
    const QString posizione = Trim(lblPosizione->text());
    if (posizione.isEmpty())
        return;
    if (!Messaggi::Domanda(this, QStringLiteral("La scheda di ") + Trim(txtDipendente->text()) +
                                     QStringLiteral(" sarà anonimizzata: tutti i dati personali, la foto e i documenti "
                                                    "allegati saranno cancellati definitivamente.\r\n\r\nIl Libro "
                                                    "Soci non viene modificato. Procedere?")))
        return;
    const int indice = posizione.toInt() - 1;
    // The attachments shown may have been picked after the last save: they go too, unless someone names them.
    QStringList nomi = NomiAllegati(SchedaCorrente());
    QStringList rimasti;
    try {
        const TSchedaSocio anonima = SchedaAnonima(Oggi());
        QByteArray sostituito;
        if (!RiscriviScheda(indice, anonima, &sostituito))
            return;
        // Adds the names of the record just replaced, skipping names already listed.
        for (const QString& nome : NomiAllegati(TSchedaSocio::Decodifica(sostituito.constData())))
            if (!nomi.contains(nome))
                nomi << nome;
        // Counted once the card names nothing: whatever is still named belongs to another card or a page.
        AllegatiInUso usi;
        usi.Conta();
        // Returns the names whose files were not deleted; the count passed in keeps files still
        // named elsewhere.
        rimasti = CancellaFileAnonimizzati(indice + 1, nomi, usi);
        // Showing the anonymised bytes also disables Anonimizza through AggiornaComandi.
        MostraScheda(anonima.Codifica(), indice + 1);
    } catch (const ErroreArchivio&) {
        ErroreAccesso();
        return;
    }
    Messaggi::Informazione(this, QStringLiteral("La scheda è stata anonimizzata."));
    // The files left on disk are reported after the confirmation.
    AvvisaFileRimasti(this, rimasti);
}

void TfrmAnagrafica::btnDuplicaClick()
{
    if (Trim(lblPosizione->text()).isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo "
                                              "che questa è stata inserita in archivio."));
        return;
    }
    // Duplicating keeps the box texts but drops the attachments, the position, the record read and
    // the photo, so the next Save appends a separate card.
    for (QLabel* allegato : m_allegati)
        allegato->clear();
    lblPosizione->clear();
    m_recordLetto.clear();
    AggiornaComandi();
    MostraSegnaposto();
    txtDipendente->setFocus();
    Messaggi::Informazione(this, QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                                "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda "
                                                "in archivio."));
}

void TfrmAnagrafica::btnAllegatiClick()
{
    TfrmAllegaCartella::Apri(this, TfrmAllegaCartella::ChiaveAnagrafica);
}

void TfrmAnagrafica::btnCodFiscClick()
{
    // An all-digit code is a partita IVA: its own check window opens.
    ControllaCodiceFiscale(this, txtCodFisc->text());
}

void TfrmAnagrafica::btnIbanClick()
{
    ControllaIban(this, txtIban->text());
}

void TfrmAnagrafica::btnEmailClick()
{
    // Opens a mailto link to the trimmed address; an empty box gives a bare "mailto:".
    TMisc::Open(QStringLiteral("\"mailto:") + Trim(txtEmail->text()) + QLatin1Char('"'));
}

QImage TfrmAnagrafica::Foto() const
{
    return imgFoto->Foto();
}

void TfrmAnagrafica::ImpostaFoto(const QImage& foto)
{
    // A null image, such as one from a file that could not be read, shows the placeholder instead.
    if (foto.isNull())
        MostraSegnaposto();
    else
        imgFoto->ImpostaFoto(foto);
}

void TfrmAnagrafica::MostraSegnaposto()
{
    imgFoto->ImpostaFoto(imgBianco->pixmap().toImage());
}

void TfrmAnagrafica::CaricaFotoSocio()
{
    const QString posizione = Trim(lblPosizione->text());
    // A card with no position has no stored photo and shows the placeholder.
    ImpostaFoto(posizione.isEmpty() ? QImage() : LeggiFoto(PercorsoFotoSocio(posizione)));
}

void TfrmAnagrafica::SalvaFotoSocio()
{
    const QString posizione = Trim(lblPosizione->text());
    // Writes whatever image is shown, including the placeholder. A card with no position, or a
    // failed write, falls back to the placeholder.
    if (posizione.isEmpty() || !ScriviFotoJpeg(Foto(), PercorsoFotoSocio(posizione)))
        MostraSegnaposto();
}

void TfrmAnagrafica::btnCaricaFotoClick()
{
    const QString file =
        Dialoghi::ApriFile(this, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."), QString(),
                           QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    // A cancelled dialog leaves the photo unchanged.
    if (!file.isEmpty())
        ImpostaFoto(LeggiFoto(file));
}

void TfrmAnagrafica::btnAcquisisciFotoClick()
{
    ApriModale<TfrmWebCam>(
        this, [](TfrmWebCam*) {},
        [this](TfrmWebCam* webcam, int esito) {
            // The photo is replaced only when the webcam window was accepted.
            if (esito == QDialog::Accepted)
                ImpostaFoto(webcam->FotoImportata());
        });
    activateWindow();
}

void TfrmAnagrafica::btnSalvaFotoClick()
{
    const QString file = Dialoghi::SalvaFile(
        this, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."), QString(),
        QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"), QStringLiteral("jpg"));
    // A cancelled dialog does nothing. A failed write shows the placeholder.
    if (!file.isEmpty() && !ScriviFotoJpeg(Foto(), file))
        MostraSegnaposto();
}

void TfrmAnagrafica::btnZoomFotoClick()
{
    // Shows the image currently displayed, which may be the placeholder.
    TfrmZoom::Mostra(this, Foto());
}
