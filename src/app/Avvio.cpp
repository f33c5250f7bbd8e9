/*
 * The start window: a maximised window with a fixed-size panel centred in it, holding absolutely
 * placed pictures. Clicks on the pictures open the other windows or dialogs. Each time the program
 * shows this window, a background job counts expired and expiring memberships, and lblScadenze
 * shows the count, which opens the list of suspended members when clicked. Leaving goes through
 * Esci, both from the exit picture and from closing the window: the automatic backup runs once,
 * then the event loop ends.
 */
#include "Avvio.h"

#include "Aspetto.h"
#include "Backup.h"
#include "CartellaDati.h"
#include "CasaEditrice.h"
#include "Finestre.h"
#include "Guida.h"
#include "Info.h"
#include "LavoroSottofondo.h"
#include "Modale.h"
#include "OpenURL.h"
#include "Splash.h"
#include "archive/Anagrafica.h"
#include "archive/Sospesi.h"
#include "register/MenuRegistro.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"
#include "storage/Scadenze.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLocale>
#include <QShowEvent>

namespace {
// The panel's fixed size; every picture is placed in these panel coordinates.
constexpr int kLarghezzaPannello = 995;
constexpr int kAltezzaPannello = 692;
// Corner icons are 48 pixels square with a 12-pixel margin: the third top icon sits at x = 12 + 2
// × (48 + 12) = 132.
constexpr int kMargineIcone = 12;
constexpr int kIcona = 48;
} // namespace

const QString TfrmAvvio::TestoControlloScadenze = QStringLiteral("Controllo delle scadenze…");
const QString TfrmAvvio::TestoNessunaScadenza = QStringLiteral("Nessuna iscrizione scaduta o in scadenza");
const QString TfrmAvvio::TestoScadenzeIllegibili =
    QStringLiteral("Impossibile controllare le scadenze: l'archivio non è leggibile");

QString TfrmAvvio::TestoScadenze(int scadute, int inScadenza)
{
    // Zero in both counts gives the "none" text; otherwise the numbers take the Italian grouping,
    // so 1234 prints as "1.234".
    if (scadute == 0 && inScadenza == 0)
        return TestoNessunaScadenza;
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return QStringLiteral("Iscrizioni scadute: %1 · in scadenza: %2")
        .arg(italiano.toString(scadute), italiano.toString(inScadenza));
}

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent)
{
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Quirvane"));
    SfondoGradiente(this, Colori::BluAvvio);
    setWindowState(Qt::WindowMaximized);

    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setFixedSize(kLarghezzaPannello, kAltezzaPannello);
    // The panel sits in the middle cell, and stretching rows and columns 0 and 2 keeps it centred
    // at any window size.
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(panAvvio, 1, 1);
    griglia->setRowStretch(0, 1);
    griglia->setRowStretch(2, 1);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(2, 1);

    // Created before the pictures: Qt stacks siblings in creation order, so this white frame stays
    // beneath all of them.
    shpSfondo = new QFrame(panAvvio);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(0, 0, kLarghezzaPannello, kAltezzaPannello);
    shpSfondo->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background: white; border: 1px solid #4A6F91; }"));

    // Not clickable: a plain picture with no hand cursor and no signals acted on.
    icoNome = new ImmagineCliccabile(panAvvio, QStringLiteral("icoNome"), QStringLiteral("icoNome"), false);
    icoNome->move(197, 10);
    imgSottotitolo =
        new ImmagineCliccabile(panAvvio, QStringLiteral("imgSottotitolo"), QStringLiteral("imgSottotitolo"), false);
    imgSottotitolo->move(47, 96);

    imgAnagrafica = new ImmagineCliccabile(panAvvio, QStringLiteral("imgAnagrafica"), QStringLiteral("imgAnagrafica"));
    imgAnagrafica->move(64, 140);
    btnAnagrafica = new ImmagineCliccabile(panAvvio, QStringLiteral("btnAnagrafica"), QStringLiteral("btnAnagrafica"));
    btnAnagrafica->move(27, 516);
    imgRegistro = new ImmagineCliccabile(panAvvio, QStringLiteral("imgRegistro"), QStringLiteral("imgRegistro"));
    imgRegistro->move(563, 140);
    btnRegistro = new ImmagineCliccabile(panAvvio, QStringLiteral("btnRegistro"), QStringLiteral("btnRegistro"));
    btnRegistro->move(526, 516);
    imgSito = new ImmagineCliccabile(panAvvio, QStringLiteral("imgSito"), QStringLiteral("imgSito"));
    imgSito->move(17, 608);

    imgInfo = new ImmagineCliccabile(panAvvio, QStringLiteral("imgInfo"), QStringLiteral("imgInfo"));
    imgInfo->move(kMargineIcone, kMargineIcone);
    imgCartella = new ImmagineCliccabile(panAvvio, QStringLiteral("imgCartella"), QStringLiteral("imgCartella"));
    imgCartella->move(kMargineIcone + kIcona + kMargineIcone, kMargineIcone);
    imgBackup = new ImmagineCliccabile(panAvvio, QStringLiteral("imgBackup"), QStringLiteral("imgBackup"));
    imgBackup->move(kMargineIcone + 2 * (kIcona + kMargineIcone), kMargineIcone);
    imgGuida = new ImmagineCliccabile(panAvvio, QStringLiteral("imgGuida"), QStringLiteral("imgGuida"));
    // Right-aligned: 995 − 12 − 48 = 935.
    imgGuida->move(kLarghezzaPannello - kMargineIcone - kIcona, kMargineIcone);
    imgCopyright = new ImmagineCliccabile(panAvvio, QStringLiteral("imgCopyright"), QStringLiteral("imgCopyright"));
    imgCopyright->move(kMargineIcone, kAltezzaPannello - kMargineIcone - kIcona);
    imgEsci = new ImmagineCliccabile(panAvvio, QStringLiteral("imgEsci"), QStringLiteral("imgEsci"));
    imgEsci->move(kLarghezzaPannello - kMargineIcone - kIcona, kAltezzaPannello - kMargineIcone - kIcona);

    imgAnagrafica->setToolTip(QStringLiteral("Archivio anagrafico dei soci"));
    btnAnagrafica->setToolTip(imgAnagrafica->toolTip());
    imgRegistro->setToolTip(QStringLiteral("Creazione e compilazione del Libro Soci"));
    btnRegistro->setToolTip(imgRegistro->toolTip());
    imgInfo->setToolTip(QStringLiteral("Informazioni su Quirvane"));
    imgCartella->setToolTip(QStringLiteral("Cartella dei dati"));
    imgBackup->setToolTip(QStringLiteral("Copia di sicurezza"));
    imgGuida->setToolTip(QStringLiteral("Guida all'utilizzo del software"));
    imgCopyright->setToolTip(CasaEditrice::Nome);
    imgSito->setToolTip(CasaEditrice::SitoBreve);
    imgEsci->setToolTip(QStringLiteral("Esci dal programma"));

    lblScadenze = new Collegamento(panAvvio, QStringLiteral("lblScadenze"), TestoControlloScadenze);
    lblScadenze->setAlignment(Qt::AlignCenter);
    // The link fills the bottom band between the icon zones: x = 132, y = 692 − 12 − 34 = 646,
    // width = 995 − 2 × 132 = 731, height 34.
    lblScadenze->setGeometry(kMargineIcone + 2 * (kIcona + kMargineIcone), kAltezzaPannello - kMargineIcone - 34,
                             kLarghezzaPannello - 2 * (kMargineIcone + 2 * (kIcona + kMargineIcone)), 34);
    lblScadenze->setToolTip(QStringLiteral("Visualizza il riepilogo dei soci con iscrizioni in scadenza o scadute."));
    // Child of this window, so the background job's object lives as long as the window.
    m_conteggio = new LavoroSottofondo(this);

    // The picture and the button beneath it open the same window.
    connect(imgAnagrafica, &ImmagineCliccabile::clic, this, &TfrmAvvio::ApriAnagrafica);
    connect(btnAnagrafica, &ImmagineCliccabile::clic, this, &TfrmAvvio::ApriAnagrafica);
    connect(imgRegistro, &ImmagineCliccabile::clic, this, &TfrmAvvio::ApriRegistro);
    connect(btnRegistro, &ImmagineCliccabile::clic, this, &TfrmAvvio::ApriRegistro);
    connect(imgInfo, &ImmagineCliccabile::clic, this, [this] { TfrmInfo::Mostra(this); });
    connect(imgCartella, &ImmagineCliccabile::clic, this, [this] { TfrmCartellaDati::Mostra(this); });
    connect(imgBackup, &ImmagineCliccabile::clic, this, [this] { TfrmBackup::Mostra(this); });
    connect(imgGuida, &ImmagineCliccabile::clic, this, [this] { TfrmGuida::Mostra(this, ArgomentoGuida::Avvio); });
    connect(imgCopyright, &ImmagineCliccabile::clic, this, [this] { TfrmSplash::Mostra(this); });
    connect(imgSito, &ImmagineCliccabile::clic, this,
            [] { TMisc::Open(QLatin1Char('"') + CasaEditrice::Sito + QLatin1Char('"')); });
    connect(imgEsci, &ImmagineCliccabile::clic, this, &TfrmAvvio::Esci);
    connect(lblScadenze, &Collegamento::clic, this, &TfrmAvvio::ApriScadenze);
}

void TfrmAvvio::showEvent(QShowEvent* evento)
{
    // Only shows requested by the program cause a recount; spontaneous ones, such as restoring a
    // minimised window, come from the window system and keep the current text.
    QWidget::showEvent(evento);
    // Shown again after another window: the archive may have changed meanwhile.
    if (!evento->spontaneous())
        ContaScadenze();
}

void TfrmAvvio::ContaScadenze()
{
    // The "checking" text stays until the result arrives.
    lblScadenze->setText(TestoControlloScadenze);
    // The worker gets the path and the day now: the data folder and the clock belong to the GUI thread.
    const QString percorso = TArchivioSoci::Percorso();
    const QDate oggi = Oggi();
    // The first lambda runs on the worker with its own archive object; the second receives the
    // result, and an empty optional shows TestoScadenzeIllegibili.
    m_conteggio->Avvia<ConteggioScadenze>(
        [percorso, oggi](LavoroSottofondo::Stato& stato) {
            // The archive is opened here, on the worker, from the path captured above, so the GUI
            // thread's archive is not touched.
            TArchivioSoci archivio;
            try {
                archivio.Apri(percorso);
            } catch (const ArchivioMancante&) {
                return ConteggioScadenze(); // no archive yet: nothing expires
            }
            // The stop test goes to the count, so a stopped job can end the scan early.
            const ConteggioScadenze conteggio = ::ContaScadenze(archivio, oggi, [&] { return !stato.Fermato(); });
            archivio.Chiudi();
            return conteggio;
        },
        [this](std::optional<ConteggioScadenze> conteggio) {
            lblScadenze->setText(conteggio ? TestoScadenze(conteggio->scadute, conteggio->inScadenza)
                                           : TestoScadenzeIllegibili);
        });
}

void TfrmAvvio::ApriScadenze()
{
    // If the archive window cannot be had, nothing opens; otherwise the program switches to it,
    // opens the list modally over it and then brings it back to the front.
    TfrmAnagrafica* editore = Finestre::Anagrafica();
    if (!editore)
        return;
    ApriAnagrafica();
    ApriModale<TfrmSospesi>(editore);
    editore->activateWindow();
}

void TfrmAvvio::ApriAnagrafica()
{
    Finestre::Passa(this, Finestre::Anagrafica());
}

void TfrmAvvio::ApriRegistro()
{
    Finestre::Passa(this, Finestre::MenuRegistro());
}

void TfrmAvvio::Esci()
{
    // Once: the end of the event loop may close this window again.
    if (!m_uscita) {
        m_uscita = true;
        TfrmBackup::CopiaAllUscita(this);
    }
    QApplication::quit();
}

void TfrmAvvio::closeEvent(QCloseEvent* evento)
{
    // Closing the window is treated as leaving, so the automatic backup runs here as well.
    evento->accept();
    Esci();
}
