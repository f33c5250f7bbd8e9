/*
 * A search dialog that shows one of two panels in one window: panAvvio with ten filter boxes and
 * Cerca, and the shared PannelloElenco result list, which stays hidden until a search succeeds.
 * The static table from Tabella ties each box to its label, highlight frame, display number and
 * the TSchedaSocio field it tests. Building, layout, Convenzioni registration and filter assembly
 * all loop over that table. Cerca collects the box texts into a FiltroSoci, scans the archive
 * under a wait cursor, fills the panel and swaps the panels. Double-clicking a row loads that card
 * into the editor when lblMemory reads "anagrafica", and closes the dialog in every case.
 */
#include "TrovaAnagrafica.h"

#include "ElencoSoci.h"
#include "PannelloElenco.h"
#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/Messaggi.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/SchedaSocio.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

const QString TfrmTrovaAnagrafica::TitoloStampa = QStringLiteral("Riepilogo soci in archivio");

// Example: 1 gives "Il presente riepilogo contiene 1 schede."
QString TfrmTrovaAnagrafica::TestoTrovate(int schede)
{
    // The plural stands also for a single card.
    return QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(schede);
}

namespace {

const QColor CianoScuro(0x00, 0x8B, 0x8B); // dark cyan

// One filter box: its place in the grid of two columns and five rows, its label and highlight rectangle
// (both numbered alike), and the card field it searches.
struct Filtro
{
    // Pointers to members, so one static table serves any instance of the dialog, applied with
    // this->*.
    QLineEdit* TfrmTrovaAnagrafica::*box;
    const char* nome;
    QLabel* TfrmTrovaAnagrafica::*etichetta;
    QFrame* TfrmTrovaAnagrafica::*eff;
    // Suffix of the lblCampoNN and effCampoNN names, not the row position: the third row,
    // txtLuogo, uses 09.
    int numero;
    const char* testo;
    QString TSchedaSocio::*campo;
};

// In tab and Enter order: row by row, left then right.
const std::array<Filtro, 10>& Tabella()
{
    using T = TfrmTrovaAnagrafica;
    using S = TSchedaSocio;
    // A function-local static, built once on the first call and shared by the constructor,
    // CreaFiltri and Cerca.
    static const std::array<Filtro, 10> tabella = {{
        {&T::txtDipendente, "txtDipendente", &T::lblCampo01, &T::effCampo01, 1, "Cognome e nome:", &S::Dipendente},
        {&T::txtCittadinanza, "txtCittadinanza", &T::lblCampo02, &T::effCampo02, 2, "Tessera n.", &S::Cittadinanza},
        {&T::txtLuogo, "txtLuogo", &T::lblCampo09, &T::effCampo09, 9, "Luogo di nascita:", &S::Luogo},
        {&T::txtDataNasc, "txtDataNasc", &T::lblCampo10, &T::effCampo10, 10,
         "Data di nascita (gg/mm/aaaa):", &S::DataNasc},
        {&T::txtCodFisc, "txtCodFisc", &T::lblCampo05, &T::effCampo05, 5, "Codice fiscale:", &S::CodFisc},
        {&T::txtPartitaIva, "txtPartitaIva", &T::lblCampo06, &T::effCampo06, 6,
         "Data iscrizione (gg/mm/aaaa):", &S::PartitaIva},
        {&T::txtCitta, "txtCitta", &T::lblCampo07, &T::effCampo07, 7, "Citt\u00E0 di residenza:", &S::Citta},
        {&T::txtQualifiche, "txtQualifiche", &T::lblCampo08, &T::effCampo08, 8, "Qualifiche:", &S::Qualifiche},
        {&T::txtFamiliari, "txtFamiliari", &T::lblCampo03, &T::effCampo03, 3, "Incarico ricoperto:", &S::Familiari},
        {&T::txtNote, "txtNote", &T::lblCampo04, &T::effCampo04, 4, "Note:", &S::Note},
    }};
    return tabella;
}

QLabel* Etichetta(QWidget* parent, const QString& nome, const QString& testo, const QRect& geometria, int punti,
                  bool grassetto = false)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(nome);
    l->setFont(QFont(QStringLiteral("Verdana"), punti, grassetto ? QFont::Bold : QFont::Normal));
    l->setGeometry(geometria);
    return l;
}

// Restores the cursor however the scan ends.
struct CursoreAttesa
{
    // The destructor also runs during stack unwinding, so when ErroreArchivio escapes the scan the
    // normal cursor is back before the catch shows its message.
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmTrovaAnagrafica::TfrmTrovaAnagrafica(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmTrovaAnagrafica"));
    setWindowTitle(QStringLiteral(" Trova soci in archivio"));
    FinestraDialogo(this, 862, 560);
    SfondoGradiente(this, Qt::black, Qt::white);
    ImpostaFormati();

    // Must run before the Convenzioni set-up and the connects below, which use the boxes and
    // buttons it creates.
    CreaFiltri();

    panContainer = new PannelloElenco(this, QStringLiteral("logoRisultati"), TitoloStampa);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->hide();
    // The panel's widgets are exposed as members of this dialog, next to the filter panel's
    // widgets.
    imgLogo = panContainer->imgLogo;
    lblRigo01 = panContainer->lblRigo01;
    lblRigo02 = panContainer->lblRigo02;
    imgLente = panContainer->imgLente;
    txtTrova = panContainer->txtTrova;
    btnTrova = panContainer->btnTrova;
    lstRecords = panContainer->lstRecords;
    lblRigo03 = panContainer->lblRigo03;
    btnStampa = panContainer->btnStampa;
    btnChiudi = panContainer->btnChiudi;
    // A child of panContainer, so it shows and hides with the result panel.
    lblTrovate =
        Etichetta(panContainer, QStringLiteral("lblTrovate"), TestoTrovate(0), QRect(20, 504, 560, 22), 9, true);
    lblTrovate->setStyleSheet(QStringLiteral("color: %1;").arg(CianoScuro.name()));

    m_convenzioni = new Convenzioni(this);
    // Each filter box is registered with its own highlight frame from the table.
    for (const Filtro& f : Tabella())
        m_convenzioni->campo(this->*f.box).rettangolo(this->*f.eff);
    // Listing txtDipendente again at the end closes the chain from txtNote back onto the first
    // box.
    m_convenzioni->catena({txtDipendente, txtCittadinanza, txtLuogo, txtDataNasc, txtCodFisc, txtPartitaIva, txtCitta,
                           txtQualifiche, txtFamiliari, txtNote, txtDipendente});
    m_convenzioni->catena({txtTrova, btnTrova});

    // The notice is on screen from the moment the button goes down, before the scan holds the window.
    connect(btnCerca, &QPushButton::pressed, this, [this] {
        lblAttendere->show();
        lblAttendere->repaint();
    });
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaAnagrafica::Cerca);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstRecords, &ElencoSoci::doppioClic, this, &TfrmTrovaAnagrafica::lstRecordsDblClick);

    // Centred on the primary screen's available area rather than on the parent.
    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TfrmTrovaAnagrafica::CreaFiltri()
{
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 862, 560);

    Image1 = new ImmagineCliccabile(panAvvio, QStringLiteral("Image1"), QStringLiteral("logoTrovaSoci"), false);
    Image1->move(16, 12);

    shpSpiega = RettangoloElenco(panAvvio, QStringLiteral("shpSpiega"), QStringLiteral("rgba(255, 255, 255, 235)"),
                                 QRect(16, 100, 830, 76));
    imgSpiega = new ImmagineCliccabile(panAvvio, QStringLiteral("imgSpiega"), QStringLiteral("icoTrova"), false);
    imgSpiega->move(28, 122);
    lblRigo04 = Etichetta(panAvvio, QStringLiteral("lblRigo04"),
                          QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle "
                                         "schede da trovare e premere il pulsante Cerca."),
                          QRect(72, 106, 766, 20), 8);
    lblRigo05 = Etichetta(panAvvio, QStringLiteral("lblRigo05"),
                          QStringLiteral("Lasciare in bianco tutti gli altri campi."), QRect(72, 128, 766, 20), 8);
    lblRigo06 = Etichetta(panAvvio, QStringLiteral("lblRigo06"),
                          QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."),
                          QRect(72, 150, 766, 20), 8);

    shpSfondoCampi = RettangoloElenco(panAvvio, QStringLiteral("shpSfondoCampi"), QStringLiteral("#C9D9E8"),
                                      QRect(16, 186, 830, 310));
    shpCampi =
        RettangoloElenco(panAvvio, QStringLiteral("shpCampi"), QStringLiteral("#F4F8FB"), QRect(24, 194, 814, 294));

    const QFont carattere(QStringLiteral("Verdana"), 12, QFont::Bold);
    for (size_t i = 0; i < Tabella().size(); ++i) {
        const Filtro& f = Tabella()[i];
        // Even rows of the table go in the left column, odd ones in the right. Example: i 5
        // (txtPartitaIva) is in the right column, row 2, so its label is at y 316 and its box at
        // 336.
        const int x = i % 2 == 0 ? 48 : 446;
        const int y = 204 + int(i / 2) * 56;
        // Zero-padded to two digits: numero 6 gives "06".
        const QString numero = QStringLiteral("%1").arg(f.numero, 2, 10, QLatin1Char('0'));
        this->*f.etichetta = Etichetta(panAvvio, QStringLiteral("lblCampo") + numero, QString::fromUtf8(f.testo),
                                       QRect(x, y, 368, 18), 9, true);
        auto* eff = new QFrame(panAvvio);
        eff->setObjectName(QStringLiteral("effCampo") + numero);
        // Starts hidden; the constructor hands it to Convenzioni together with its box.
        eff->hide();
        this->*f.eff = eff;
        auto* box = new QLineEdit(panAvvio);
        box->setObjectName(QString::fromLatin1(f.nome));
        box->setFont(carattere);
        box->setGeometry(x, y + 20, 368, 28);
        this->*f.box = box;
        // m_filtri follows table order, which the loop below turns into the tab order.
        m_filtri[i] = box;
    }
    for (size_t i = 1; i < m_filtri.size(); ++i)
        setTabOrder(m_filtri[i - 1], m_filtri[i]);

    icoTrova02 = new ImmagineCliccabile(panAvvio, QStringLiteral("icoTrova02"), QStringLiteral("icoTrova"), false);
    icoTrova02->move(20, 512);
    lblAttendere =
        Etichetta(panAvvio, QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."),
                  QRect(60, 516, 420, 24), 10, true);
    lblAttendere->setStyleSheet(QStringLiteral("color: %1;").arg(CianoScuro.name()));
    lblAttendere->hide();
    icoTrova03 = new ImmagineCliccabile(panAvvio, QStringLiteral("icoTrova03"), QStringLiteral("icoTrova"), false);
    icoTrova03->move(804, 122);

    btnCerca = PulsanteElenco(panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), QRect(596, 510, 118, 34));
    btnCerca->setIcon(QIcon(Immagine(QStringLiteral("icoTrova"))));
    btnAnnulla =
        PulsanteElenco(panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), QRect(728, 510, 118, 34));
    // The tab order continues from the last box onto the two buttons.
    setTabOrder(txtNote, btnCerca);
    setTabOrder(btnCerca, btnAnnulla);

    // Hidden; Cerca writes the number of filled filters into it.
    lblConta = new QLabel(QStringLiteral("0"), panAvvio);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    lblConta->hide();
    // Read by lstRecordsDblClick to decide whether a chosen card goes to the editor.
    lblMemory = CreaMemoria(panAvvio);
}

void TfrmTrovaAnagrafica::showEvent(QShowEvent* evento)
{
    panContainer->Azzera();
    txtDipendente->setFocus();
    QDialog::showEvent(evento);
}

void TfrmTrovaAnagrafica::hideEvent(QHideEvent* evento)
{
    // Emptied on hide so a later show never lists rows from an earlier search.
    panContainer->Svuota();
    lblAttendere->hide();
    QDialog::hideEvent(evento);
}

void TfrmTrovaAnagrafica::Cerca()
{
    FiltroSoci filtro;
    // All ten boxes are handed over, empty or not; Condizioni then gives the count stored in
    // lblConta.
    for (const Filtro& f : Tabella())
        filtro.Aggiungi(f.campo, (this->*f.box)->text());
    lblConta->setText(QString::number(filtro.Condizioni()));
    lblAttendere->show();
    // Shown here as well as on button press, for when Cerca is called directly.
    lblAttendere->repaint();

    // Rows from the previous search are dropped before the scan.
    panContainer->Svuota();
    RigheCompatte righe;
    TArchivioSoci archivio;
    try {
        // Inside the try so the cursor is restored before the catch runs.
        CursoreAttesa attesa;
        archivio.ApriOCrea();
        // Only the fields a card is tested on, and then the five of its line, are read; the line is made when shown.
        bool errore = false;
        // Read errors set errore instead of throwing.
        righe = ElencaRecord(
            archivio, TracciatoSocio(), [&filtro](const char* record) { return filtro.Accetta(record); }, errore);
        // The archive is closed before a read error is turned into an exception, so a single catch
        // handles both open and read failures.
        archivio.Chiudi();
        if (errore)
            throw ErroreArchivio(QStringLiteral("lettura"));
        panContainer->Riempi(std::move(righe), true);
    } catch (const ErroreArchivio&) {
        // On failure the filter panel stays in front with its texts intact.
        lblAttendere->hide();
        Messaggi::Semplice(this, Messaggi::AccessoNegato);
        return;
    }

    // The count comes from the filled list, not from the scan.
    lblTrovate->setText(TestoTrovate(lstRecords->Conteggio()));
    // Swaps the panels and readies the quick-find box for typing.
    panContainer->show();
    panAvvio->hide();
    lblAttendere->hide();
    txtTrova->clear();
    txtTrova->setFocus();
}

void TfrmTrovaAnagrafica::lstRecordsDblClick(int riga)
{
    // A negative row means no line was hit; only the "anagrafica" marker sends the card to the
    // editor.
    if (riga >= 0 && Trim(lblMemory->text()) == QLatin1String("anagrafica")) {
        if (TfrmAnagrafica* editore = Finestre::Anagrafica())
            CaricaSchedaScelta(editore, lstRecords->Modello()->IndiceRecord(riga), lstRecords->Modello()->Riga(riga));
    }
    // Loaded or not, the window has done its job.
    accept();
}
