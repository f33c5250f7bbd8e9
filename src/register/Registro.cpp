/*
 * Edits one register file page by page. Each page has five header fields and four member rows of
 * thirteen fields each, built in code on a fixed-size panel centred in a scroll area. The
 * constructor maps every field of the record's field table to a control by object name. Loading
 * decodes a record into m_pagina and copies it into those controls, and saving reads the controls
 * back into a page. That page is written at the position in lblPosizione or appended. lblPosizione
 * holds the 1-based page number, and empty text means a page not yet in the archive. m_recordLetto
 * keeps the raw record as read, so that a save can tell whether the file changed since. Each
 * archive action opens the file named in lblFile and closes it again.
 */
#include "Registro.h"

#include "AnteprimaRegistro.h"
#include "AspettoRegistro.h"
#include "ImportaSoci.h"
#include "StampaRegistro.h"
#include "TrovaRegistro.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "app/Messaggi.h"
#include "app/Modale.h"
#include "app/Navigazione.h"
#include "archive/AllegaCartella.h"
#include "checks/AperturaControlli.h"
#include "checks/Calendario.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString TestoVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Shown after the missing-register notice when a save cannot reach the file.
const QString TestoNonSalvata = QStringLiteral("La scheda non è stata salvata: i dati inseriti restano sullo schermo.");
// Shown after the missing-register notice when navigation cannot reach the file.
const QString TestoSchermoInvariato = QStringLiteral("La scheda sullo schermo resta invariata.");

// Panel height is 124 + 4 × 92 = 492. Each row is 88 high, which leaves a 4-pixel gap before the
// next row starts.
constexpr int kLarghezza = 1240;
constexpr int kAltezzaTestata = 116;
constexpr int kInizioRighe = 124;
constexpr int kPassoRiga = 92;
constexpr int kAltezzaRiga = 88;
constexpr int kAltezzaCampo = 22;

// Rows alternate colours: A and C use brown, B and D use dark green.
const QColor Marrone{0xA5, 0x2A, 0x2A};
const QColor VerdeScuro{0x00, 0x64, 0x00};

// The thirteen fields of a member row, in record order, with their place on the row's two lines.
struct Colonna
{
    const char* campo;
    int linea; // 0 or 1
    const char* didascalia;
    int x;
    int larghezza;
    Qt::Alignment allineamento;
};
// Must equal the number of entries in kColonneRiga. The IndiceColonna values below index that
// table and m_righe in the same order.
constexpr int kColonne = 13;
const Colonna kColonneRiga[kColonne] = {
    {"Ordine", 0, "N. Ord.", 36, 56, Qt::AlignCenter},
    {"Socio", 0, "Cognome e nome:", 98, 232, Qt::AlignLeft},
    {"LuogoNasc", 0, "Luogo di nascita:", 362, 178, Qt::AlignLeft},
    {"DataNasc", 0, "Data nascita:", 546, 92, Qt::AlignCenter},
    {"CodFisc", 0, "Codice Fiscale:", 644, 158, Qt::AlignLeft},
    {"Indirizzo", 0, "Indirizzo di residenza:", 808, 292, Qt::AlignLeft},
    {"Telefono", 0, "Telefono:", 1106, 126, Qt::AlignLeft},
    {"Tessera", 1, "Tessera n.", 36, 150, Qt::AlignLeft},
    {"DataAmm", 1, "Data ammissione:", 192, 112, Qt::AlignCenter},
    {"Quota", 1, "Quota sociale:", 310, 110, Qt::AlignRight},
    {"DataUsc", 1, "Data uscita:", 426, 112, Qt::AlignCenter},
    {"Motivo", 1, "Motivo uscita:", 544, 300, Qt::AlignLeft},
    {"Annotazioni", 1, "Annotazioni:", 850, 382, Qt::AlignLeft},
};
// Column indices into kColonneRiga and the second index of m_righe. Reordering this enum without
// the table would mismatch fields.
enum IndiceColonna
{
    Ordine,
    Socio,
    LuogoNasc,
    DataNasc,
    CodFisc,
    Indirizzo,
    Telefono,
    Tessera,
    DataAmm,
    Quota,
    DataUsc,
    Motivo,
    Annotazioni
};

// Looks up the record field's capacity by name, e.g. "Numero" or "Socio_B". An unknown name
// returns 32767, QLineEdit's own default maximum, so such a field stays effectively unlimited.
int Capacita(const QString& nomeCampo)
{
    for (const TPaginaRegistro::Campo& c : TPaginaRegistro::Campi())
        if (c.nome == nomeCampo)
            return c.capacita;
    return 32767;
}

// Maps row 0..3 to its letter. riga indexes LettereRighe unchecked, and every caller here passes
// 0..3.
QChar Lettera(int riga)
{
    return QLatin1Char(TPaginaRegistro::LettereRighe[riga]);
}

// Makes a bold 8-point caption in the row's colour at the given rectangle.
QLabel* Didascalia(QWidget* parent, const QString& testo, const QColor& colore, const QRect& dove)
{
    auto* l = new QLabel(testo, parent);
    l->setFont(QFont(QStringLiteral("Verdana"), 8, QFont::Bold));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(colore.name()));
    l->setGeometry(dove);
    return l;
}

// Creates an invisible label that holds a value for the window; the constructor's lookup by "lbl"
// name can bind it to a record field.
QLabel* Nascosta(QWidget* parent, const QString& nome)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nome);
    l->hide();
    return l;
}

// Makes the thin vertical line that separates groups of toolbar buttons.
QFrame* Separatore(QWidget* parent)
{
    auto* s = new QFrame(parent);
    s->setFrameShape(QFrame::VLine);
    s->setFixedSize(12, 44);
    s->setStyleSheet(QStringLiteral("color: #B4C3D3;"));
    return s;
}

} // namespace

TfrmRegistro::TfrmRegistro(QWidget* parent) : QWidget(parent)
{
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmRegistro"));
    setWindowTitle(QStringLiteral(" Quirvane - Compilazione Libro Soci"));
    SfondoGradiente(this, QColor(0xC8, 0xD6, 0xE3));
    setWindowState(Qt::WindowMaximized);

    // Stacks toolbar, title band, scroll area and info band. Only the scroll area gets stretch, so
    // the bands keep their fixed heights.
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    CreaBarra();
    colonna->addWidget(panBarra);

    shpTitolo = new QFrame(this);
    shpTitolo->setObjectName(QStringLiteral("shpTitolo"));
    shpTitolo->setFixedHeight(32);
    shpTitolo->setStyleSheet(QStringLiteral("QFrame#shpTitolo { background: #3030DD; }"));
    lblNome = new QLabel(QStringLiteral("Libro Soci"), shpTitolo);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setFont(QFont(QStringLiteral("Verdana"), 12));
    lblNome->setStyleSheet(QStringLiteral("color: #FFFF00;"));
    lblNome->setAlignment(Qt::AlignCenter);
    auto* fascia = new QHBoxLayout(shpTitolo);
    fascia->setContentsMargins(12, 0, 12, 0);
    fascia->addWidget(lblNome);
    colonna->addWidget(shpTitolo);

    // On a screen smaller than the page the page scrolls instead of being cut.
    auto* scorrimento = new QScrollArea(this);
    scorrimento->setObjectName(QStringLiteral("panScorrimento"));
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setFocusPolicy(Qt::NoFocus);
    scorrimento->setWidgetResizable(true);
    scorrimento->viewport()->setObjectName(QStringLiteral("panVista"));
    scorrimento->setStyleSheet(
        QStringLiteral("QScrollArea#panScorrimento, QWidget#panVista, QWidget#panCentro { background: transparent; }"));
    auto* centro = new QWidget(scorrimento);
    centro->setObjectName(QStringLiteral("panCentro"));
    panRegistro = new QWidget(centro);
    panRegistro->setObjectName(QStringLiteral("panRegistro"));
    // Fixed 1240×492; the scroll area shows scroll bars instead of shrinking it.
    panRegistro->setFixedSize(kLarghezza, kInizioRighe + 4 * kPassoRiga);
    // The panel sits in the middle cell of a 3×3 grid. Equal side stretches centre it
    // horizontally. Stretch 1 above and 3 below puts a quarter of the spare height over it, e.g.
    // 200 spare pixels give 50 above and 150 below.
    auto* griglia = new QGridLayout(centro);
    griglia->addWidget(panRegistro, 1, 1);
    griglia->setRowStretch(0, 1);
    griglia->setRowStretch(2, 3);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(2, 1);
    scorrimento->setWidget(centro);
    colonna->addWidget(scorrimento, 1);

    // Both parent their controls to panRegistro, so they follow its creation. They must run before
    // the mapping loop, which finds their fields by name.
    CreaTestata();
    CreaRighe();

    shpInfo = new QFrame(this);
    shpInfo->setObjectName(QStringLiteral("shpInfo"));
    shpInfo->setFixedHeight(28);
    shpInfo->setStyleSheet(QStringLiteral("QFrame#shpInfo { background: #3030DD; }"));
    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), shpInfo);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white;"));
    auto* riga = new QHBoxLayout(shpInfo);
    riga->setContentsMargins(10, 0, 10, 0);
    riga->addWidget(panInfo);
    riga->addStretch(1);
    colonna->addWidget(shpInfo);

    // Created before the mapping loop, which looks for an "lbl" label wherever a record field has
    // no "txt" edit.
    lblFile = Nascosta(this, QStringLiteral("lblFile"));
    lblFile01 = Nascosta(this, QStringLiteral("lblFile01"));
    lblFile02 = Nascosta(this, QStringLiteral("lblFile02"));
    lblFile03 = Nascosta(this, QStringLiteral("lblFile03"));
    lblDesc01 = Nascosta(this, QStringLiteral("lblDesc01"));
    lblDesc02 = Nascosta(this, QStringLiteral("lblDesc02"));
    lblDesc03 = Nascosta(this, QStringLiteral("lblDesc03"));

    // Controls in record order, so that loading and saving walk the record's own field table.
    for (const TPaginaRegistro::Campo& c : TPaginaRegistro::Campi()) {
        // Keeps m_campi and m_etichette parallel to Campi(): at each index exactly one holds a
        // control. The assertion stops debug builds when a field has neither.
        auto* edit = findChild<QLineEdit*>(QStringLiteral("txt") + c.nome);
        m_campi.push_back(edit);
        m_etichette.push_back(edit ? nullptr : findChild<QLabel*>(QStringLiteral("lbl") + c.nome));
        Q_ASSERT(edit || m_etichette.back());
    }

    // Needs every field, button and panInfo already built.
    ImpostaConvenzioni();

    connect(cmdNuovo, &ImmagineCliccabile::clic, this, &TfrmRegistro::cmdNuovoClick);
    connect(cmdDuplica, &ImmagineCliccabile::clic, this, &TfrmRegistro::cmdDuplicaClick);
    connect(cmdSalva, &ImmagineCliccabile::clic, this, &TfrmRegistro::cmdSalvaClick);
    connect(cmdPrimo, &ImmagineCliccabile::clic, this, &TfrmRegistro::cmdPrimoClick);
    connect(cmdIndietro, &ImmagineCliccabile::clic, this, &TfrmRegistro::cmdIndietroClick);
    connect(cmdAvanti, &ImmagineCliccabile::clic, this, &TfrmRegistro::cmdAvantiClick);
    connect(cmdUltimo, &ImmagineCliccabile::clic, this, &TfrmRegistro::cmdUltimoClick);
    connect(cmdFile, &ImmagineCliccabile::clic, this, &TfrmRegistro::cmdFileClick);
    connect(btnCodFisc, &ImmagineCliccabile::clic, this, &TfrmRegistro::btnCodFiscClick);
    connect(cmdTrova, &ImmagineCliccabile::clic, this, [this] {
        // Find opens as a modal window told, through its lblMemory, that it searches the register.
        ApriModale<TfrmTrovaRegistro>(
            this, [](TfrmTrovaRegistro* w) { w->lblMemory->setText(TfrmTrovaRegistro::ChiaveRegistro); });
    });
    connect(cmdAnteprima, &ImmagineCliccabile::clic, this, [this] { ApriModale<TfrmAnteprimaRegistro>(this); });
    connect(cmdStampa, &ImmagineCliccabile::clic, this, [this] { ApriModale<TfrmStampaRegistro>(this); });
    connect(cmdGuida, &ImmagineCliccabile::clic, this, [this] { TfrmGuida::Mostra(this, ArgomentoGuida::Registro); });
    connect(cmdEsci, &ImmagineCliccabile::clic, this, [this] { close(); });
    // k is captured by value, so each import arrow passes its own row index 0..3.
    ImmagineCliccabile* importa[4] = {impSocio_A, impSocio_B, impSocio_C, impSocio_D};
    for (int k = 0; k < 4; ++k)
        connect(importa[k], &ImmagineCliccabile::clic, this, [this, k] { impSocioClick(k); });
}

// Fills the toolbar left to right in call order, with separators between groups. The stretch
// pushes Guida and Esci to the right end.
void TfrmRegistro::CreaBarra()
{
    panBarra = new QWidget(this);
    panBarra->setObjectName(QStringLiteral("panBarra"));
    panBarra->setAttribute(Qt::WA_StyledBackground, true);
    panBarra->setStyleSheet(QStringLiteral("QWidget#panBarra { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                           "stop:0 #FFFFFF, stop:1 #DCE7F1); border-bottom: 1px solid #8A9BB0; }"));
    panBarra->setFixedHeight(64);
    auto* barra = new QHBoxLayout(panBarra);
    barra->setContentsMargins(12, 6, 12, 4);
    barra->setSpacing(6);
    // Creates a button and appends it to the bar in one step, so the order of the calls below is
    // the order on screen.
    auto pulsante = [this, barra](const char* nome, const char* icona, const char* testo) {
        auto* p = AspettoRegistro::PulsanteBarra(panBarra, QString::fromLatin1(nome), QString::fromLatin1(icona),
                                                 QString::fromUtf8(testo));
        barra->addWidget(p);
        return p;
    };
    cmdNuovo = pulsante("cmdNuovo", "icoNuovo", "Nuovo");
    cmdDuplica = pulsante("cmdDuplica", "icoDuplica", "Duplica");
    cmdSalva = pulsante("cmdSalva", "icoSalva", "Salva");
    barra->addWidget(Separatore(panBarra));
    cmdTrova = pulsante("cmdTrova", "icoTrova", "Trova");
    cmdFile = pulsante("cmdFile", "icoAllega", "Allega file");
    barra->addWidget(Separatore(panBarra));
    cmdAnteprima = pulsante("cmdAnteprima", "icoAnteprima", "Anteprima");
    cmdStampa = pulsante("cmdStampa", "icoStampa", "Stampa");
    barra->addWidget(Separatore(panBarra));
    cmdPrimo = pulsante("cmdPrimo", "icoPrimo", "Prima");
    cmdIndietro = pulsante("cmdIndietro", "icoIndietro", "Indietro");
    // Shows the 1-based number of the displayed page. Empty text means the page is not yet in the
    // archive, which save, duplicate and navigation all rely on.
    lblPosizione = new QLabel(panBarra);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFixedSize(72, 30);
    lblPosizione->setStyleSheet(QStringLiteral("QLabel#lblPosizione { background: white; color: #00008B; "
                                               "border: 1px solid #8A9BB0; border-radius: 4px; }"));
    lblPosizione->setToolTip(QStringLiteral("Numero della pagina"));
    barra->addWidget(lblPosizione);
    cmdAvanti = pulsante("cmdAvanti", "icoAvanti", "Avanti");
    cmdUltimo = pulsante("cmdUltimo", "icoUltimo", "Ultima");
    barra->addStretch(1);
    cmdGuida = pulsante("cmdGuida", "imgGuida", "Guida");
    cmdEsci = pulsante("cmdEsci", "imgEsci", "Esci");
}

void TfrmRegistro::CreaTestata()
{
    auto* testata = new QFrame(panRegistro);
    testata->setObjectName(QStringLiteral("shpTestata"));
    testata->setGeometry(0, 0, kLarghezza, kAltezzaTestata);
    testata->setStyleSheet(QStringLiteral("QFrame#shpTestata { background: rgba(255, 255, 255, 150); "
                                          "border: 1px solid #8A9BB0; border-radius: 8px; }"));
    const QColor blu(0x00, 0x00, 0x8B);
    // Each entry points at the member to fill, so one loop builds every caption and field pair and
    // stores both.
    struct
    {
        QLabel** didascalia;
        const char* nomeDidascalia;
        const char* testo;
        QLineEdit** campo;
        const char* nome;
        QRect dove;
    } const campi[] = {
        {&lblCampo001, "lblCampo001", "Libro Soci n.", &txtNumero, "txtNumero", QRect(16, 26, 130, 28)},
        {&lblCampo002, "lblCampo002", "Denominazione Associazione:", &txtDenominazione, "txtDenominazione",
         QRect(162, 26, 720, 28)},
        {&lblCampo003, "lblCampo003", "Codice Fiscale:", &txtCodFisc, "txtCodFisc", QRect(898, 26, 278, 28)},
        {&lblCampo004, "lblCampo004", "Presidente:", &txtPresidente, "txtPresidente", QRect(16, 80, 596, 28)},
        {&lblCampo005, "lblCampo005", "Segretario:", &txtSegretario, "txtSegretario", QRect(628, 80, 596, 28)},
    };
    for (const auto& c : campi) {
        *c.didascalia = new QLabel(QString::fromUtf8(c.testo), panRegistro);
        (*c.didascalia)->setObjectName(QString::fromLatin1(c.nomeDidascalia));
        (*c.didascalia)->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
        (*c.didascalia)->setStyleSheet(QStringLiteral("color: %1;").arg(blu.name()));
        (*c.didascalia)->setGeometry(c.dove.x(), c.dove.y() - 18, c.dove.width(), 16);
        auto* edit = new QLineEdit(panRegistro);
        edit->setObjectName(QString::fromLatin1(c.nome));
        edit->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        // mid(3) drops "txt", so "txtNumero" takes the capacity of the record field "Numero".
        edit->setMaxLength(Capacita(QString::fromLatin1(c.nome).mid(3)));
        edit->setGeometry(c.dove);
        *c.campo = edit;
    }
    txtNumero->setAlignment(Qt::AlignCenter);

    btnCodFisc =
        new ImmagineCliccabile(panRegistro, QStringLiteral("btnCodFisc"), QStringLiteral("icoControllaCodice"));
    // Placed just right of the tax-code field, which ends at 898 + 278 = 1176.
    btnCodFisc->move(1186, 24);
}

void TfrmRegistro::CreaRighe()
{
    // Each row gets a background, a letter badge, thirteen caption and field pairs from
    // kColonneRiga, and an import arrow.
    for (int k = 0; k < 4; ++k) {
        // Row top is 124 + k × 92, e.g. row C (k = 2) starts at 308.
        const int alto = kInizioRighe + k * kPassoRiga;
        const QColor colore = (k % 2 == 0) ? Marrone : VerdeScuro;

        auto* sfondo = new QFrame(panRegistro);
        sfondo->setObjectName(QStringLiteral("shpRiga_") + Lettera(k));
        sfondo->setGeometry(0, alto, kLarghezza, kAltezzaRiga);
        sfondo->setStyleSheet(QStringLiteral("QFrame#%1 { background: rgba(255, 255, 255, 110); "
                                             "border: 1px solid #B4C3D3; border-radius: 8px; }")
                                  .arg(sfondo->objectName()));
        auto* segno = new QLabel(QString(Lettera(k)), panRegistro);
        segno->setObjectName(QStringLiteral("lblRiga_") + Lettera(k));
        segno->setAlignment(Qt::AlignCenter);
        segno->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        segno->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: white; border-radius: 5px; }").arg(colore.name()));
        segno->setGeometry(6, alto + 6, 22, kAltezzaRiga - 12);

        for (int i = 0; i < kColonne; ++i) {
            const Colonna& c = kColonneRiga[i];
            const int yDidascalia = alto + 4 + c.linea * 41;
            // Captions are 40 pixels wider than their field, so text longer than the field can
            // still show.
            Didascalia(panRegistro, QString::fromUtf8(c.didascalia), colore,
                       QRect(c.x, yDidascalia, c.larghezza + 40, 15))
                ->setObjectName(QStringLiteral("lblColonna%1_%2").arg(QLatin1String(c.campo)).arg(Lettera(k)));
            // Gives names such as "Socio_B"; the constructor finds the edit by "txt" plus the
            // record field name, and Capacita uses the same name.
            const QString nomeCampo = QLatin1String(c.campo) + u'_' + Lettera(k);
            auto* edit = new QLineEdit(panRegistro);
            edit->setObjectName(QStringLiteral("txt") + nomeCampo);
            edit->setFont(QFont(QStringLiteral("Verdana"), 9));
            edit->setMaxLength(Capacita(nomeCampo));
            edit->setAlignment(c.allineamento | Qt::AlignVCenter);
            edit->setGeometry(c.x, yDidascalia + 15, c.larghezza, kAltezzaCampo);
            // The colour goes into the field's own style so that the background recolouring keeps it.
            edit->setStyleSheet(QStringLiteral("color: %1;").arg(colore.name()));
            // Indexed by row and IndiceColonna; CampoRiga and CampoCalendario search this table.
            m_righe[k][i] = edit;
        }
        auto* importa =
            new ImmagineCliccabile(panRegistro, QStringLiteral("impSocio_") + Lettera(k), QStringLiteral("icoImporta"));
        importa->setPixmap(
            Immagine(QStringLiteral("icoImporta")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        importa->resize(24, 24);
        // The arrow goes 2 pixels right of the name field: 98 + 232 + 2 = 332.
        importa->move(kColonneRiga[Socio].x + kColonneRiga[Socio].larghezza + 2, alto + 18);
    }

    // Copies the generated edits into the named members. Each inner list must follow IndiceColonna
    // order.
    QLineEdit** const nominati[4][kColonne] = {
        {&txtOrdine_A, &txtSocio_A, &txtLuogoNasc_A, &txtDataNasc_A, &txtCodFisc_A, &txtIndirizzo_A, &txtTelefono_A,
         &txtTessera_A, &txtDataAmm_A, &txtQuota_A, &txtDataUsc_A, &txtMotivo_A, &txtAnnotazioni_A},
        {&txtOrdine_B, &txtSocio_B, &txtLuogoNasc_B, &txtDataNasc_B, &txtCodFisc_B, &txtIndirizzo_B, &txtTelefono_B,
         &txtTessera_B, &txtDataAmm_B, &txtQuota_B, &txtDataUsc_B, &txtMotivo_B, &txtAnnotazioni_B},
        {&txtOrdine_C, &txtSocio_C, &txtLuogoNasc_C, &txtDataNasc_C, &txtCodFisc_C, &txtIndirizzo_C, &txtTelefono_C,
         &txtTessera_C, &txtDataAmm_C, &txtQuota_C, &txtDataUsc_C, &txtMotivo_C, &txtAnnotazioni_C},
        {&txtOrdine_D, &txtSocio_D, &txtLuogoNasc_D, &txtDataNasc_D, &txtCodFisc_D, &txtIndirizzo_D, &txtTelefono_D,
         &txtTessera_D, &txtDataAmm_D, &txtQuota_D, &txtDataUsc_D, &txtMotivo_D, &txtAnnotazioni_D},
    };
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < kColonne; ++i)
            *nominati[k][i] = m_righe[k][i];
    // The arrows are found again by object name, because the loop above keeps no pointer to them.
    impSocio_A = findChild<ImmagineCliccabile*>(QStringLiteral("impSocio_A"));
    impSocio_B = findChild<ImmagineCliccabile*>(QStringLiteral("impSocio_B"));
    impSocio_C = findChild<ImmagineCliccabile*>(QStringLiteral("impSocio_C"));
    impSocio_D = findChild<ImmagineCliccabile*>(QStringLiteral("impSocio_D"));
}

void TfrmRegistro::ImpostaConvenzioni()
{
    m_convenzioni = new Convenzioni(this, panInfo);
    m_convenzioni->rettangoli({txtNumero, txtDenominazione, txtCodFisc, txtPresidente, txtSegretario});
    // The header chain ends at row A's order field, leading from the header into the first row.
    m_convenzioni->catena({txtNumero, txtDenominazione, txtCodFisc, txtPresidente, txtSegretario, txtOrdine_A});
    // The association's tax code accepts only letters and digits and is rewritten in upper case
    // without spaces.
    m_convenzioni->campo(txtCodFisc).filtro(FiltroTasti::LettereCifre).riscrittura(Riscrittura::MaiuscoloSenzaSpazi);

    // Tab order runs from the secretary field through every row field in column order, row A to
    // row D.
    QWidget* precedente = txtSegretario;
    for (int k = 0; k < 4; ++k) {
        QLineEdit* const* r = m_righe[k];
        // Rows B and D are linen from the start; rows A and C turn white after their first visit.
        for (int i = 0; i < kColonne; ++i)
            m_convenzioni->campo(r[i]).sfondo(k % 2 ? ColoriCampo::Lino : ColoriCampo::Bianco, k % 2 == 1);
        // The last chain of each row leads to the next row's order field; row D's leads back to
        // txtNumero.
        QWidget* seguente = k < 3 ? static_cast<QWidget*>(m_righe[k + 1][Ordine]) : txtNumero;
        m_convenzioni->catena({r[Ordine], r[Socio], r[LuogoNasc], r[DataNasc]});
        m_convenzioni->catena({r[CodFisc], r[Indirizzo], r[Telefono], r[Tessera], r[DataAmm]});
        m_convenzioni->catena({r[Quota], r[DataUsc]});
        m_convenzioni->catena({r[Motivo], r[Annotazioni], seguente});
        m_convenzioni->campo(r[CodFisc])
            .filtro(FiltroTasti::LettereCifre)
            .riscrittura(Riscrittura::MaiuscoloSenzaSpazi);
        m_convenzioni->campo(r[Quota]).filtro(FiltroTasti::Importo);
        for (int i : {DataNasc, DataAmm, DataUsc})
            m_convenzioni->campo(r[i]).calendario(QString::fromLatin1(kColonneRiga[i].campo).toLower() + u'_' +
                                                  Lettera(k).toLower());
        for (int i = 0; i < kColonne; ++i) {
            setTabOrder(precedente, r[i]);
            precedente = r[i];
        }
    }
    // The header's own tab order is set after the rows, starting from txtNumero.
    setTabOrder(txtNumero, txtDenominazione);
    setTabOrder(txtDenominazione, txtCodFisc);
    setTabOrder(txtCodFisc, txtPresidente);
    setTabOrder(txtPresidente, txtSegretario);
    m_convenzioni->impostaCalendario([this](const QString& chiave) { ApriCalendario(chiave); });

    const struct
    {
        QWidget* controllo;
        const char* testo;
    } suggerimenti[] = {
        {cmdNuovo, "Prepara la schermata per l'inserimento di una nuova scheda."},
        {cmdDuplica, "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {cmdSalva, "Salva la scheda corrente in archivio."},
        {cmdTrova, "Trova una scheda in archivio."},
        {cmdFile, "Allega file alla scheda corrente."},
        {cmdAnteprima, "Visualizza l'anteprima di stampa della scheda corrente."},
        {cmdStampa, "Stampa la scheda corrente."},
        {cmdPrimo, "Visualizza la prima scheda in archivio."},
        {cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {cmdGuida, "Visualizza la pagina della guida sensibile al contesto."},
        {cmdEsci, "Esci da questa schermata di lavoro."},
        {btnCodFisc, "Controlla il codice fiscale."},
        {impSocio_A, "Importa i dati dall'archivio anagrafico dei soci."},
        {impSocio_B, "Importa i dati dall'archivio anagrafico dei soci."},
        {impSocio_C, "Importa i dati dall'archivio anagrafico dei soci."},
        {impSocio_D, "Importa i dati dall'archivio anagrafico dei soci."},
    };
    // Each toolbar button, the tax-code check and the four import arrows get their info-line text.
    for (const auto& s : suggerimenti)
        m_convenzioni->info(s.controllo, QString::fromUtf8(s.testo));

    // The background, the bands, the panels and every caption empty the line.
    m_convenzioni->sfondoInfo({this, panBarra, shpTitolo, lblNome, panRegistro, panRegistro->parentWidget()});
    // QLabel derives from QFrame, so captions and row badges qualify here, along with the row
    // backgrounds.
    for (QWidget* w : panRegistro->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QFrame*>(w) && !qobject_cast<QLineEdit*>(w) && !w->objectName().startsWith(u"eff"))
            if (!qobject_cast<ImmagineCliccabile*>(w))
                m_convenzioni->info(w, QString());
}

// The register's path is kept in the hidden lblFile and read back trimmed.
QString TfrmRegistro::Percorso() const
{
    return Trim(lblFile->text());
}

// Only sets the path and the title; the file is read in showEvent.
void TfrmRegistro::Apri(const QString& voce)
{
    lblFile->setText(Trim(TArchivioRegistro::PercorsoRegistro(voce)));
    lblNome->setText(TArchivioRegistro::NomeRegistro(voce));
}

// Clears the four rows but leaves the header, so a new page keeps the association's data. Clearing
// the position and m_recordLetto makes the next save append.
void TfrmRegistro::SvuotaRighe()
{
    for (auto& riga : m_righe)
        for (QLineEdit* edit : riga)
            edit->clear();
    for (QLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    lblPosizione->clear();
    m_recordLetto.clear();
    txtOrdine_A->setFocus();
}

// Copies each field of m_pagina, trimmed, into its edit or label by the parallel index, then shows
// the page number.
void TfrmRegistro::MostraBuffer(int numero)
{
    const auto& campi = TPaginaRegistro::Campi();
    for (size_t i = 0; i < campi.size(); ++i) {
        const QString testo = Trim(m_pagina.Valore(campi[i]));
        if (m_campi[i])
            m_campi[i]->setText(testo);
        else
            m_etichette[i]->setText(testo);
    }
    lblPosizione->setText(QString::number(numero));
}

void TfrmRegistro::LeggiEMostra(TArchivioRegistro& archivio, int indice)
{
    // indice is 0-based; the page number shown is indice + 1.
    CaricaPagina(archivio.LeggiRecord(indice), indice + 1);
}

void TfrmRegistro::CaricaPagina(const QByteArray& record, int numero)
{
    // Keeps the raw bytes as read; cmdSalvaClick compares them with the file before overwriting.
    m_recordLetto = record;
    m_pagina = TPaginaRegistro::Decodifica(record.constData());
    MostraBuffer(numero);
}

// Rebuilds a page from the controls, trimming each value, in record field order.
TPaginaRegistro TfrmRegistro::PaginaVisualizzata() const
{
    TPaginaRegistro pagina;
    const auto& campi = TPaginaRegistro::Campi();
    for (size_t i = 0; i < campi.size(); ++i)
        pagina.Valore(campi[i]) = Trim(m_campi[i] ? m_campi[i]->text() : m_etichette[i]->text());
    return pagina;
}

// Returns null for a row outside 0..3 or a name not in kColonneRiga; the importer skips such
// fields.
QLineEdit* TfrmRegistro::CampoRiga(int riga, const QString& campo) const
{
    if (riga < 0 || riga > 3)
        return nullptr;
    for (int i = 0; i < kColonne; ++i)
        if (campo == QLatin1String(kColonneRiga[i].campo))
            return m_righe[riga][i];
    return nullptr;
}

// Turns "socio_a" ... "socio_d" into 0..3 after trimming, e.g. " socio_c " gives 2; any other text
// gives -1.
int TfrmRegistro::RigaDaChiave(const QString& chiave)
{
    const QString t = Trim(chiave);
    for (int k = 0; k < 4; ++k)
        if (t == QStringLiteral("socio_") + Lettera(k).toLower())
            return k;
    return -1;
}

// Reverses the calendar key, e.g. "dataamm_b" gives row B's admission date field; an unknown key
// gives null.
QLineEdit* TfrmRegistro::CampoCalendario(const QString& chiave) const
{
    const QString t = Trim(chiave);
    for (int k = 0; k < 4; ++k)
        for (int i : {DataNasc, DataAmm, DataUsc})
            if (t == QString::fromLatin1(kColonneRiga[i].campo).toLower() + u'_' + Lettera(k).toLower())
                return m_righe[k][i];
    return nullptr;
}

// On a program-requested show, opens the register and displays its last page. An empty register or
// a failed open clears the rows.
void TfrmRegistro::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    activateWindow();
    try {
        TArchivioRegistro archivio;
        archivio.Apri(Percorso());
        const int pagine = archivio.NumeroPagine();
        if (pagine > 0) {
            // The last page has 0-based index pages − 1 and is shown as number pages.
            LeggiEMostra(archivio, pagine - 1);
            archivio.Chiudi();
            txtOrdine_A->setFocus();
        } else {
            // The header keeps what it showed: the next page of a new register starts from it.
            archivio.Chiudi();
            SvuotaRighe();
        }
    } catch (const ErroreArchivio&) {
        // With no page shown, the position is empty, so a later save tries to append.
        SvuotaRighe();
    }
}

void TfrmRegistro::closeEvent(QCloseEvent* evento)
{
    // Closing is never refused and always returns to the start window.
    evento->accept();
    Finestre::Passa(this, Finestre::Avvio());
}

void TfrmRegistro::cmdNuovoClick()
{
    SvuotaRighe();
}

void TfrmRegistro::cmdDuplicaClick()
{
    // Only a page already in the archive can be duplicated. The fields keep their values, while
    // the cleared position and record make the next save append a copy.
    if (Trim(lblPosizione->text()).isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo "
                                              "che questa è stata inserita in archivio."));
        return;
    }
    for (QLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    lblPosizione->clear();
    m_recordLetto.clear();
    txtOrdine_A->setFocus();
    Messaggi::Informazione(this,
                           QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                                          "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio."));
}

void TfrmRegistro::cmdSalvaClick()
{
    const struct
    {
        QLineEdit* campo;
        const char* testo;
    } obbligatori[] = {
        {txtNumero, "Attenzione: per salvare la scheda è necessario indicare il numero del Libro Soci."},
        {txtDenominazione,
         "Attenzione: per salvare la scheda è necessario indicare la denominazione dell'Associazione."},
        {txtCodFisc, "Attenzione: per salvare la scheda è necessario indicare il codice fiscale dell'Associazione."},
        {txtOrdine_A, "Attenzione: per salvare la scheda è necessario indicare il numero d'ordine nella prima riga."},
        {txtSocio_A, "Attenzione: per salvare la scheda è necessario indicare il nome del socio nella prima riga."},
    };
    // Checks the five required fields in order; the first empty one gets its warning and the
    // focus.
    for (const auto& o : obbligatori)
        if (Trim(o.campo->text()).isEmpty()) {
            Messaggi::Avviso(this, QString::fromUtf8(o.testo));
            o.campo->setFocus();
            return;
        }

    m_pagina = PaginaVisualizzata();
    const QString posizione = Trim(lblPosizione->text());
    QString messaggio;
    try {
        TArchivioRegistro archivio;
        archivio.Apri(Percorso());
        if (!posizione.isEmpty()) {
            // The position is 1-based, e.g. "3" gives index 2.
            const int indice = posizione.toInt() - 1;
            // Without a full-size record as read there is nothing to compare against, so the page
            // is written unconditionally.
            if (m_recordLetto.size() != TPaginaRegistro::Dimensione) {
                archivio.ScriviPagina(indice, m_pagina);
            } else if (!archivio.ScriviPaginaSeInvariata(indice, m_recordLetto, m_pagina)) {
                // Another workstation saved this page after it was shown here: its work is not replaced unasked.
                archivio.Chiudi();
                // The file is closed before the question so it is not held while the user answers.
                // If they decline, nothing is written and the fields stay.
                if (!Messaggi::Domanda(this, Messaggi::ModificataAltrove))
                    return;
                archivio.Apri(Percorso());
                archivio.ScriviPagina(indice, m_pagina);
            }
            archivio.Chiudi();
            // The encoded page becomes the new baseline, so the next save compares against what
            // this window wrote.
            m_recordLetto = m_pagina.Codifica();
            messaggio = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
        } else {
            // The returned number becomes the position, so later saves overwrite this page instead
            // of appending again.
            const int numero = archivio.AccodaPagina(m_pagina);
            archivio.Chiudi();
            m_recordLetto = m_pagina.Codifica();
            lblPosizione->setText(QString::number(numero));
            messaggio = QStringLiteral("La scheda corrente è stata inserita in archivio.");
        }
    } catch (const ArchivioMancante&) {
        Messaggi::Semplice(this, TestoRegistroMancante(Percorso(), TestoNonSalvata));
        return;
    } catch (const ErroreArchivio&) {
        Messaggi::Semplice(this, Messaggi::AccessoNegato);
        return;
    }
    Messaggi::Informazione(this, messaggio);
}

void TfrmRegistro::Naviga(Freccia freccia)
{
    Meta meta = Meta::Nessuna();
    try {
        TArchivioRegistro archivio;
        archivio.Apri(Percorso());
        // A new page (no page number) counts as position 0.
        meta = Destinazione(freccia, archivio.NumeroPagine(), Trim(lblPosizione->text()).toInt());
        if (meta.svuotaPosizione)
            lblPosizione->clear();
        if (meta.tipo == Meta::Tipo::Record)
            LeggiEMostra(archivio, meta.indice);
        archivio.Chiudi();
    } catch (const ArchivioMancante&) {
        Messaggi::Errore(this, TestoRegistroMancante(Percorso(), TestoSchermoInvariato));
        return;
    } catch (const ErroreArchivio&) {
        Messaggi::Errore(this, Messaggi::AccessoNegato);
        return;
    }
    // The empty-archive message comes after the file is closed.
    if (meta.tipo == Meta::Tipo::Vuoto)
        Messaggi::Informazione(this, TestoVuoto);
}

void TfrmRegistro::cmdPrimoClick()
{
    Naviga(Freccia::Primo);
}

void TfrmRegistro::cmdUltimoClick()
{
    Naviga(Freccia::Ultimo);
}

void TfrmRegistro::cmdAvantiClick()
{
    Naviga(Freccia::Avanti);
}

void TfrmRegistro::cmdIndietroClick()
{
    Naviga(Freccia::Indietro);
}

void TfrmRegistro::btnCodFiscClick()
{
    // An all-digit code of an association is a partita IVA: the helper picks the check window.
    ControllaCodiceFiscale(this, txtCodFisc->text());
}

void TfrmRegistro::cmdFileClick()
{
    TfrmAllegaCartella::Apri(this, TfrmAllegaCartella::ChiaveRegistro);
}

void TfrmRegistro::impSocioClick(int riga)
{
    ApriModale<TfrmImportaSoci>(this, [riga](TfrmImportaSoci* w) {
        // The import window decodes this key with RigaDaChiave to find the row to fill.
        w->lblMemory->setText(QStringLiteral("socio_") + Lettera(riga).toLower());
    });
}

void TfrmRegistro::ApriCalendario(const QString& chiave)
{
    TfrmCalendario::Apri(this, chiave);
}

QString TfrmRegistro::TestoRegistroMancante(const QString& percorso, const QString& seguito)
{
    // The register's name comes from the path's file name through NomeRegistro, followed by a
    // blank line and the caller's continuation text.
    return QStringLiteral("Attenzione: il Libro Soci \"%1\" non si trova più nella cartella del programma: potrebbe "
                          "essere stato eliminato o rinominato da un'altra postazione.\r\n\r\n%2")
        .arg(TArchivioRegistro::NomeRegistro(QFileInfo(percorso).fileName()), seguito);
}
