/*
 * Builds the data-folder dialog and runs the change of folder. Aggiorna fills the labels from
 * CartellaProgramma and SceltaCartella and shows any block reason. While a block reason exists, it
 * disables the change button and shrinks the window to fit. btnCambiaClick asks for a folder,
 * resolves and validates it, and may confirm an existing archive. It copies the first-access
 * password archive where none exists, then applies and remembers the choice and refreshes. Any
 * failure before Applica leaves the current folder in use.
 */
#include "CartellaDati.h"

#include "Aspetto.h"
#include "Dialoghi.h"
#include "Messaggi.h"
#include "Modale.h"
#include "OpenURL.h"
#include "SceltaCartella.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {
// Width shared by the window, the value labels and the block note; the right-aligned Chiudi button
// is placed from it.
constexpr int kLarghezza = 560;

QLabel* Didascalia(QWidget* parent, const QString& testo, int y)
{
    auto* l = new QLabel(testo, parent);
    l->setGeometry(20, y, 110, 24);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #2B3A4E;"));
    return l;
}

QLabel* Valore(QWidget* parent, const QString& nome, int y, int altezza)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nome);
    // Values begin right after the 110 px caption at x=20 and end 20 px before the edge: 130 + 410
    // = 540 of 560.
    l->setGeometry(130, y, kLarghezza - 150, altezza);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Plain text, so a folder name is shown literally and never read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

TfrmCartellaDati::TfrmCartellaDati(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmCartellaDati"));
    setWindowTitle(QStringLiteral(" Cartella dei dati"));
    FinestraDialogo(this, kLarghezza, 344);
    SfondoGradiente(this, Colori::AzzurroPallido);

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("logoCartellaDati"), false);
    imgLogo->move(0, 0);

    Didascalia(this, QStringLiteral("Cartella:"), 88);
    lblCartella = Valore(this, QStringLiteral("lblCartella"), 88, 44);
    lblCartella->setStyleSheet(QStringLiteral("font-weight: bold; color: #00008B;"));
    Didascalia(this, QStringLiteral("Scelta:"), 138);
    lblOrigine = Valore(this, QStringLiteral("lblOrigine"), 138, 24);
    Didascalia(this, QStringLiteral("Contenuto:"), 166);
    lblContenuto = Valore(this, QStringLiteral("lblContenuto"), 166, 24);

    // Red note giving the block reason; Aggiorna shows it only when the reason is not empty.
    lblBlocco = new QLabel(this);
    lblBlocco->setObjectName(QStringLiteral("lblBlocco"));
    lblBlocco->setGeometry(20, 198, kLarghezza - 40, 72);
    lblBlocco->setWordWrap(true);
    lblBlocco->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblBlocco->setStyleSheet(QStringLiteral("color: #A8302A; font-style: italic;"));

    // The buttons start at y=290; Aggiorna moves them to their final row.
    btnCambia = new QPushButton(QStringLiteral("Cambia cartella…"), this);
    btnCambia->setObjectName(QStringLiteral("btnCambia"));
    btnCambia->setGeometry(20, 290, 170, 34);
    btnApri = new QPushButton(QStringLiteral("Apri cartella"), this);
    btnApri->setObjectName(QStringLiteral("btnApri"));
    btnApri->setGeometry(200, 290, 150, 34);
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(kLarghezza - 130, 290, 110, 34);
    for (QPushButton* b : {btnCambia, btnApri, btnChiudi})
        b->setCursor(Qt::PointingHandCursor);

    connect(btnCambia, &QPushButton::clicked, this, &TfrmCartellaDati::btnCambiaClick);
    connect(btnApri, &QPushButton::clicked, this,
            [] { TMisc::Open(QLatin1Char('"') + QDir::cleanPath(CartellaProgramma()) + QLatin1Char('"')); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // Called last, once every label and button it touches exists.
    Aggiorna();
}

QString TfrmCartellaDati::DescriviContenuto(int schede, int registri)
{
    QString archivio;
    // A negative count means no archive, zero an empty one. For example, (12, 2) gives "12 schede
    // in archivio; 2 Libri Soci".
    if (schede < 0)
        archivio = QStringLiteral("nessun archivio soci");
    else if (schede == 0)
        archivio = QStringLiteral("archivio soci vuoto");
    else if (schede == 1)
        archivio = QStringLiteral("1 scheda in archivio");
    else
        archivio = QStringLiteral("%1 schede in archivio").arg(schede);
    QString libri;
    if (registri == 0)
        libri = QStringLiteral("nessun Libro Soci");
    else if (registri == 1)
        libri = QStringLiteral("1 Libro Soci");
    else
        libri = QStringLiteral("%1 Libri Soci").arg(registri);
    return archivio + QStringLiteral("; ") + libri;
}

void TfrmCartellaDati::Aggiorna()
{
    // Cleaned so the display and the comparison in btnCambiaClick use the same form of the path.
    const QString cartella = QDir::cleanPath(CartellaProgramma());
    lblCartella->setText(QDir::toNativeSeparators(cartella));
    lblOrigine->setText(SceltaCartella::DescrizioneOrigine(SceltaCartella::OrigineAttuale()));
    lblContenuto->setText(
        DescriviContenuto(SceltaCartella::NumeroSchede(cartella), SceltaCartella::NumeroRegistri(cartella)));
    const QString blocco = SceltaCartella::MotivoBlocco();
    lblBlocco->setText(blocco);
    lblBlocco->setVisible(!blocco.isEmpty());
    btnCambia->setEnabled(blocco.isEmpty());
    // The buttons sit under the last line shown; the window is no taller than its content.
    const int yPulsanti = blocco.isEmpty() ? 212 : 290;
    for (QPushButton* b : {btnCambia, btnApri, btnChiudi})
        b->move(b->x(), yPulsanti);
    setFixedSize(kLarghezza, yPulsanti + 54);
}

void TfrmCartellaDati::btnCambiaClick()
{
    // Checked again at the click, not only through the disabled button.
    if (!SceltaCartella::MotivoBlocco().isEmpty())
        return;
    const QString attuale = QDir::cleanPath(CartellaProgramma());
    const QString scelta = Dialoghi::ScegliCartella(this, QStringLiteral("Scegli la cartella dei dati"), attuale);
    // An empty answer ends the click with nothing changed.
    if (scelta.isEmpty())
        return;
    // A relative answer is resolved against the current folder: "/home/u/dati" with "../altro"
    // gives "/home/u/altro". Cleaning makes "dati/" and "dati" compare equal.
    const QString cartella = QDir::cleanPath(QDir(attuale).absoluteFilePath(scelta));
    if (cartella == attuale)
        return;

    const SceltaCartella::Esito esito = SceltaCartella::PreparaScelta(cartella);
    if (!esito.valida()) {
        Messaggi::Errore(this, QStringLiteral("Attenzione: la cartella scelta non può contenere i dati del "
                                              "programma.\r\n\r\n%1\r\n\r\nMotivo: %2.")
                                   .arg(QDir::toNativeSeparators(cartella), esito.errore));
        return;
    }

    // Any count of zero or more means an archive exists, even an empty one; answering no leaves
    // the folder unchanged.
    if (const int schede = SceltaCartella::NumeroSchede(cartella); schede >= 0) {
        if (!Messaggi::Domanda(this, QStringLiteral("La cartella scelta contiene già un archivio soci con %1 schede."
                                                    "\r\n\r\nSi vuole usare questo archivio?")
                                         .arg(schede)))
            return;
    }

    // Tested before anything is applied, so a failed copy aborts with the old folder still in use.
    const bool senzaPassword = !QFileInfo::exists(cartella + u'/' + NomiFile::Password);
    if (senzaPassword && !SceltaCartella::PreparaArchivioPassword(cartella)) {
        Messaggi::Errore(this, QStringLiteral("Attenzione: non è stato possibile copiare nella cartella scelta "
                                              "l'archivio della password di primo accesso.\r\n\r\n%1\r\n\r\n"
                                              "La cartella dei dati non è stata cambiata.")
                                   .arg(QDir::toNativeSeparators(cartella)));
        return;
    }
    // Applied before it is remembered: the new folder serves this run even if saving the choice
    // fails, which then only produces a warning.
    SceltaCartella::Applica(esito);
    const bool ricordata = SceltaCartella::RicordaScelta(cartella);
    // Refreshed before the notices, so the window already shows the new folder behind them.
    Aggiorna();
    if (!ricordata)
        Messaggi::Avviso(this, QStringLiteral("Attenzione: la nuova cartella dei dati è in uso, ma non è stato "
                                              "possibile ricordarla per i prossimi avvii del programma."));
    if (senzaPassword)
        Messaggi::Informazione(this, QStringLiteral("La cartella scelta non conteneva l'archivio della password: "
                                                    "da ora vale la password di primo accesso, pergolatimbrox.\r\n\r\n"
                                                    "Si consiglia di cambiarla al prossimo accesso."));
}

void TfrmCartellaDati::Mostra(QWidget* chiamante)
{
    // Modal over the caller and centred on it.
    ApriModale<TfrmCartellaDati>(chiamante,
                                 [chiamante](TfrmCartellaDati* finestra) { CentraSopra(finestra, chiamante); });
}
