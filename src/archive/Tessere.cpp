/*
 * Lets the user choose which membership cards to print (the one open in the card editor, every
 * card in the archive, or those expiring in a typed year) and opens a preview of the printed
 * sheets. Each show that the application triggers reloads name, number and expiry of every record
 * into m_voci and copies the editor's current card into m_corrente. Any change to the choice or
 * the start position runs AggiornaConteggio, which counts through QuanteScelte and enables
 * Anteprima only when at least one card is chosen. Anteprima builds the sorted list with Scelte
 * and checks the association header. It then feeds PreparaTessere one card at a time under a
 * cancellable progress dialog before showing the preview.
 */
#include "Tessere.h"

#include "Anagrafica.h"
#include "ElencoSoci.h"
#include "FotoSocio.h"
#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/Messaggi.h"
#include "reports/ReportOutput.h"
#include "reports/TessereSoci.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/Frontespizio.h"
#include "storage/Orologio.h"
#include "storage/Percorsi.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

// Shared by the count label, through TestoConteggio, and by the message Anteprima shows when the
// choice is empty.
const QString TfrmTessere::NessunaTessera = QStringLiteral("Nessuna tessera da stampare.");
const QString TfrmTessere::SenzaDenominazione =
    QStringLiteral("Attenzione: la denominazione dell'associazione non è indicata nel frontespizio del Libro Soci.\n\n"
                   "Le tessere saranno stampate senza il nome dell'associazione.");

namespace {

// Dialog size. The background frame is 16 narrower (8 margin per side); the separator and count
// label are 48 narrower (24 per side).
constexpr int kLarghezza = 470;
constexpr int kAltezza = 372;

// Builds a checkable control of type T (QRadioButton or QCheckBox here) with the shared choice
// style, a fixed rectangle and a hand cursor; T must be constructible from (QString, QWidget*).
template <typename T> T* Scelta(QWidget* genitore, const char* nome, const QString& testo, const QRect& riquadro)
{
    auto* scelta = new T(testo, genitore);
    scelta->setObjectName(QLatin1String(nome));
    scelta->setStyleSheet(StileScelte());
    scelta->setGeometry(riquadro);
    scelta->setCursor(Qt::PointingHandCursor);
    return scelta;
}

} // namespace

TfrmTessere::TfrmTessere(QWidget* parent) : QDialog(parent)
{
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmTessere"));
    setWindowTitle(QStringLiteral(" Stampa tessere sociali"));
    FinestraDialogo(this, kLarghezza, kAltezza);
    SfondoGradiente(this, Colori::BluAcciaio);

    shpSfondo = new QFrame(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(8, 8, kLarghezza - 16, 300);
    shpSfondo->setStyleSheet(
        QStringLiteral("QFrame#shpSfondo { background: white; border: 1px solid #9DB4CB; border-radius: 6px; }"));

    // The three radio buttons share the dialog as parent, so Qt's auto-exclusive grouping makes
    // them one choice without a QButtonGroup.
    optCorrente =
        Scelta<QRadioButton>(this, "optCorrente", QStringLiteral("Tessera del socio visualizzato"), {24, 20, 420, 26});
    optTutte = Scelta<QRadioButton>(this, "optTutte", QStringLiteral("Tessere di tutti i soci in archivio"),
                                    {24, 52, 420, 26});
    optAnno = Scelta<QRadioButton>(this, "optAnno", QStringLiteral("Tessere dei soci con scadenza nell'anno:"),
                                   {24, 84, 330, 26});
    txtAnno = new QLineEdit(this);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    // With the digit filter set below, the box holds at most four digits; counting and selection
    // treat the year as valid only at exactly four characters.
    txtAnno->setMaxLength(4);
    txtAnno->setAlignment(Qt::AlignHCenter);
    txtAnno->setGeometry(358, 83, 64, 28);

    auto* separa = new QFrame(this);
    separa->setObjectName(QStringLiteral("shpSepara"));
    separa->setGeometry(24, 124, kLarghezza - 48, 2);
    separa->setStyleSheet(QStringLiteral("QFrame#shpSepara { border: none; background: qlineargradient(x1:0, y1:0, "
                                         "x2:1, y2:0, stop:0 #4682B4, stop:1 #FFFFFF); }"));

    chkFoto = Scelta<QCheckBox>(this, "chkFoto", QStringLiteral("Stampa la foto del socio"), {24, 138, 420, 26});
    chkFoto->setChecked(true);
    lblPrimaPosizione = new QLabel(QStringLiteral("Inizia dalla posizione:"), this);
    lblPrimaPosizione->setObjectName(QStringLiteral("lblPrimaPosizione"));
    lblPrimaPosizione->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    lblPrimaPosizione->setStyleSheet(QStringLiteral("color: #1F3F6E;"));
    lblPrimaPosizione->setGeometry(24, 174, 200, 28);
    spnPrimaPosizione = new QSpinBox(this);
    spnPrimaPosizione->setObjectName(QStringLiteral("spnPrimaPosizione"));
    // The slot on the sheet where the first card goes, 1-based; it feeds both FogliTessere for the
    // count and PreparaTessere for the layout.
    spnPrimaPosizione->setRange(1, TesserePerFoglio);
    spnPrimaPosizione->setValue(1);
    spnPrimaPosizione->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    spnPrimaPosizione->setGeometry(228, 174, 64, 28);
    spnPrimaPosizione->setToolTip(
        QStringLiteral("Su un foglio già in parte usato: la prima tessera libera, contando per righe da sinistra."));

    lblConteggio = new QLabel(this);
    lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    lblConteggio->setStyleSheet(QStringLiteral("color: #00008B; font-family: Arial; font-size: 10pt;"));
    lblConteggio->setGeometry(24, 222, kLarghezza - 48, 60);
    lblConteggio->setWordWrap(true);

    btnAnteprima = PulsanteDialogo(this, "btnAnteprima", QStringLiteral("Anteprima"), QStringLiteral("icoAnteprima"),
                                   {174, 322, 160, 38});
    btnChiudi = PulsanteDialogo(this, "btnChiudi", QStringLiteral("Chiudi"), QString(), {342, 322, 112, 38});
    // Enter anywhere in the dialog triggers Anteprima; Chiudi is kept from becoming the default
    // when it takes focus.
    btnAnteprima->setDefault(true);
    btnChiudi->setAutoDefault(false);

    auto* convenzioni = new Convenzioni(this);
    // In the year box only digits are accepted, and Enter clicks Anteprima.
    convenzioni->campo(txtAnno).filtro(FiltroTasti::Cifre).invio([this] { btnAnteprima->click(); });

    setTabOrder(optCorrente, optTutte);
    setTabOrder(optTutte, optAnno);
    setTabOrder(optAnno, txtAnno);
    setTabOrder(txtAnno, chkFoto);
    setTabOrder(chkFoto, spnPrimaPosizione);
    setTabOrder(spnPrimaPosizione, btnAnteprima);
    setTabOrder(btnAnteprima, btnChiudi);

    // toggled fires for the button turning off and the one turning on, so a switch recounts twice;
    // AggiornaConteggio only reads the current state.
    for (QRadioButton* scelta : {optCorrente, optTutte, optAnno})
        connect(scelta, &QRadioButton::toggled, this, &TfrmTessere::AggiornaConteggio);
    connect(spnPrimaPosizione, &QSpinBox::valueChanged, this, &TfrmTessere::AggiornaConteggio);
    // Typing selects optAnno, but clearing the year leaves the current choice as it is. Checking
    // optAnno here already triggers a recount through toggled before the explicit one.
    connect(txtAnno, &QLineEdit::textChanged, this, [this] {
        // Typing a year means that choice.
        if (!txtAnno->text().isEmpty() && !optAnno->isChecked())
            optAnno->setChecked(true);
        AggiornaConteggio();
    });
    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmTessere::btnAnteprimaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);

    // Centred on the parent's top-level window, using the dialog's own size fixed by
    // FinestraDialogo.
    if (parent) {
        const QRect sopra = parent->window()->geometry();
        move(sopra.center() - rect().center());
    }
}

// Example: (12, 2) gives "Saranno stampate 12 tessere su 2 fogli."; (1, 1) gives "Sarà stampata 1
// tessera su 1 foglio."; zero or fewer cards give NessunaTessera whatever fogli is.
QString TfrmTessere::TestoConteggio(int tessere, int fogli)
{
    if (tessere <= 0)
        return NessunaTessera;
    const QString quante = tessere == 1 ? QStringLiteral("Sarà stampata 1 tessera")
                                        : QStringLiteral("Saranno stampate %1 tessere").arg(tessere);
    const QString dove = fogli == 1 ? QStringLiteral(" su 1 foglio.") : QStringLiteral(" su %1 fogli.").arg(fogli);
    return quante + dove;
}

// The parent if it is the card editor, otherwise the editor Finestre::Anagrafica returns; this can
// be null, and showEvent checks for that.
TfrmAnagrafica* TfrmTessere::Editore() const
{
    if (auto* editore = qobject_cast<TfrmAnagrafica*>(parentWidget()))
        return editore;
    return Finestre::Anagrafica();
}

void TfrmTessere::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous shows come from the window system, for example restoring from minimised;
    // skipping them keeps the user's choices instead of resetting them.
    if (evento->spontaneous())
        return;
    LeggiArchivio();

    // The card on screen, as it stands there (unsaved edits included), when it is a stored one.
    m_corrente = Voce();
    const TfrmAnagrafica* editore = Editore();
    // lblPosizione holds the 1-based record number, so "7" gives indice 6. When it is empty (a new
    // card) or not a number (toInt gives 0, so indice is -1), there is no current card and
    // optCorrente is disabled.
    if (editore && !Trim(editore->lblPosizione->text()).isEmpty()) {
        const TSchedaSocio scheda = editore->SchedaCorrente();
        m_corrente.indice = Trim(editore->lblPosizione->text()).toInt() - 1;
        m_corrente.nome = scheda.Dipendente;
        m_corrente.numero = scheda.Cittadinanza;
        m_corrente.scadenza = scheda.DataSca;
    }
    const bool corrente = m_corrente.indice >= 0;
    optCorrente->setEnabled(corrente);
    {
        // Blocks textChanged so prefilling the current year does not force optAnno on through the
        // lambda above.
        const QSignalBlocker blocco(txtAnno);
        txtAnno->setText(QString::number(Oggi().year()));
    }
    (corrente ? optCorrente : optTutte)->setChecked(true);
    AggiornaConteggio();
    activateWindow();
    (corrente ? optCorrente : optTutte)->setFocus();
}

void TfrmTessere::LeggiArchivio()
{
    // Cleared first so a failed read leaves only what was read before the error, never a previous
    // show's list.
    m_voci.clear();
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        m_voci.reserve(size_t(archivio.NumeroSchede()));
        archivio.LeggiTuttiRecord([this](int indice, const char* record) {
            Voce v;
            v.indice = indice;
            v.nome = TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Dipendente);
            v.numero = TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Cittadinanza);
            v.scadenza = TSchedaSocio::LeggiCampo(record, &TSchedaSocio::DataSca);
            // anno stays 0 when the expiry text is not a parseable date.
            if (const std::optional<QDate> data = TestoInData(Trim(v.scadenza)))
                v.anno = data->year();
            m_voci.push_back(std::move(v));
            return true;
        });
        archivio.Chiudi();
    } catch (const ErroreArchivio&) {
        // Any ErroreArchivio, from opening or reading, ends in the access warning; records already
        // pushed stay in m_voci.
        Messaggi::Avviso(this, Messaggi::AccessoNegato);
    }
}

// Counts without copying or sorting, for the label on every change; it must pick the same cards as
// Scelte. Example: "2024" counts voci with anno 2024, while "202" gives 0.
int TfrmTessere::QuanteScelte() const
{
    if (optCorrente->isChecked())
        return m_corrente.indice >= 0 ? 1 : 0;
    if (optTutte->isChecked())
        return int(m_voci.size());
    const QString anno = txtAnno->text();
    if (anno.size() != 4)
        return 0;
    const int cercato = anno.toInt();
    return int(std::count_if(m_voci.begin(), m_voci.end(), [cercato](const Voce& v) { return v.anno == cercato; }));
}

std::vector<TfrmTessere::Voce> TfrmTessere::Scelte() const
{
    // The current card comes from the editor snapshot in m_corrente, unsaved edits included, not
    // from the archive copy in m_voci.
    if (optCorrente->isChecked())
        return m_corrente.indice >= 0 ? std::vector<Voce>{m_corrente} : std::vector<Voce>{};
    std::vector<const Voce*> scelte;
    const bool tutte = optTutte->isChecked();
    // -1 stands for an incomplete year; when "tutte" is checked the year is ignored.
    const int cercato = txtAnno->text().size() == 4 ? txtAnno->text().toInt() : -1;
    for (const Voce& v : m_voci)
        if (tutte || v.anno == cercato)
            scelte.push_back(&v);
    // By name as the member lists sort: folded once, then compared as plain text; equal names in file order.
    std::vector<std::pair<QString, const Voce*>> chiavi;
    chiavi.reserve(scelte.size());
    for (const Voce* v : scelte)
        chiavi.emplace_back(MinuscoleAZ(Trim(v->nome)), v);
    std::stable_sort(chiavi.begin(), chiavi.end(),
                     [](const auto& a, const auto& b) { return QStringView(a.first) < QStringView(b.first); });
    // Copies the chosen voci in sorted order, so the result does not point into m_voci.
    std::vector<Voce> ordinate;
    ordinate.reserve(chiavi.size());
    for (const auto& chiave : chiavi)
        ordinate.push_back(*chiave.second);
    return ordinate;
}

void TfrmTessere::AggiornaConteggio()
{
    const int quante = QuanteScelte();
    // FogliTessere turns the card count and the start slot into the number of sheets needed.
    lblConteggio->setText(TestoConteggio(quante, FogliTessere(quante, spnPrimaPosizione->value())));
    btnAnteprima->setEnabled(quante > 0);
}

void TfrmTessere::btnAnteprimaClick()
{
    const std::vector<Voce> scelte = Scelte();
    if (scelte.empty()) {
        Messaggi::Semplice(this, NessunaTessera);
        return;
    }
    const IntestazioneAssociazione intestazione = LeggiIntestazioneAssociazione();
    // When the name is missing the user is warned; any answer but Ok stops before anything is
    // prepared.
    if (intestazione.denominazione.isEmpty() && Messaggi::Avviso(this, SenzaDenominazione) != Messaggi::Risposta::Ok)
        return;

    const bool conFoto = chkFoto->isChecked();
    const int quante = int(scelte.size());
    std::optional<reports::PreparedReport> pagine;
    {
        QProgressDialog avanzamento(QStringLiteral("Preparazione delle tessere in corso\u2026"),
                                    QStringLiteral("Annulla"), 0, quante, this);
        avanzamento.setObjectName(QStringLiteral("dlgAvanzamento"));
        avanzamento.setWindowTitle(Messaggi::TitoloPredefinito);
        avanzamento.setWindowModality(Qt::WindowModal);
        // A sheet or two is ready before the dialog would show.
        avanzamento.setMinimumDuration(500);
        // Without these settings, reaching the maximum would reset and hide the dialog; this way
        // it lasts until the scope ends.
        avanzamento.setAutoReset(false);
        avanzamento.setAutoClose(false);
        pagine = PreparaTessere(
            intestazione, quante, spnPrimaPosizione->value(), conFoto,
            [&](int i) {
                // i is the 0-based position in print order, the same order as scelte.
                const Voce& v = scelte[size_t(i)];
                Tessera t{v.nome, v.numero, v.scadenza, QImage()};
                if (conFoto) {
                    // Read straight at card size: a sheet never holds a full-size photo for long.
                    const QString percorso = PercorsoFotoSocio(QString::number(v.indice + 1));
                    if (QFile::exists(percorso))
                        t.foto = LeggiFoto(percorso, LatoFotoTessera);
                }
                return t;
            },
            [&avanzamento](int fatte) {
                // Returns true while the user has not pressed Annulla.
                avanzamento.setValue(fatte);
                return !avanzamento.wasCanceled();
            });
    }
    // An empty result ends without a preview.
    if (!pagine)
        return;
    reports::showPreview(*pagine, this);
}
