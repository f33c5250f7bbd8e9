/*
 * Lets the user name a new register and has TArchivioRegistro::CreaFileRegistro make its file.
 * btnApplicaClick trims the name, refuses an empty or unsuitable one, and reports an already used
 * name or a thrown ErroreArchivio without closing. Only a successful creation closes the window.
 * Every close, successful or not, hands over to the start window through closeEvent. Each
 * programmatic show clears the field.
 */
#include "CreaRegistro.h"

#include "AspettoRegistro.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "app/Messaggi.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/PaginaRegistro.h"
#include "storage/Percorsi.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {
// Panel size; the name field spans kLarghezza - 60 = 760 pixels with 30-pixel margins.
constexpr int kLarghezza = 820;
constexpr int kAltezza = 372;
} // namespace

TfrmCreaRegistro::TfrmCreaRegistro(QWidget* parent) : QWidget(parent)
{
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmCreaRegistro"));
    setWindowTitle(QStringLiteral(" Quirvane - Creazione Libro Soci"));
    SfondoGradiente(this, AspettoRegistro::BluRegistro);
    setWindowState(Qt::WindowMaximized);

    panCrea = AspettoRegistro::PannelloCentrale(this, QStringLiteral("panCrea"), kLarghezza, kAltezza);
    shpSfondo = AspettoRegistro::SfondoPannello(panCrea, QStringLiteral("shpSfondo"));

    icoIstruzioni = new ImmagineCliccabile(panCrea, QStringLiteral("icoIstruzioni"),
                                           QStringLiteral("istruzioniCreaRegistro"), false);
    icoIstruzioni->move(30, 24);

    txtFile = new QLineEdit(panCrea);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setFont(QFont(QStringLiteral("Verdana"), 16, QFont::Bold));
    // Caps what can be typed at 250 characters; a name the file system still rejects as too long
    // ends in the ErroreArchivio branch below.
    txtFile->setMaxLength(250);
    txtFile->setGeometry(30, 214, kLarghezza - 60, 42);

    btnApplica = AspettoRegistro::PulsanteImmagine(panCrea, QStringLiteral("btnApplica"),
                                                   QStringLiteral("Applica e chiudi"), QStringLiteral("icoSalva"), 230);
    btnApplica->move(30, 300);
    btnAnnulla = AspettoRegistro::PulsanteImmagine(panCrea, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                                   QStringLiteral("imgEsci"), 170);
    btnAnnulla->move(276, 300);
    imgGuida = new ImmagineCliccabile(panCrea, QStringLiteral("imgGuida"), QStringLiteral("imgGuida"));
    imgGuida->move(kLarghezza - imgGuida->width() - 30, 300);
    imgGuida->setToolTip(QStringLiteral("Guida"));

    // Hidden holder for the full path built when Applica is pressed.
    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->hide();

    m_convenzioni = new Convenzioni(this);
    m_convenzioni->campo(txtFile).filtro(FiltroTasti::NomeRegistro).sfondo(ColoriCampo::AliceBlue);

    connect(btnApplica, &ImmagineCliccabile::clic, this, &TfrmCreaRegistro::btnApplicaClick);
    connect(btnAnnulla, &ImmagineCliccabile::clic, this, [this] { close(); });
    connect(imgGuida, &ImmagineCliccabile::clic, this,
            [this] { TfrmGuida::Mostra(this, ArgomentoGuida::CreaRegistro); });
}

void TfrmCreaRegistro::btnApplicaClick()
{
    // Trimmed, so "  Soci  " becomes "Soci" and a name made only of spaces counts as empty.
    const QString nome = Trim(txtFile->text());
    if (nome.isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: per creare il nuovo archivio è necessario indicare il nome "
                                              "del nuovo Libro Soci."));
        txtFile->setFocus();
        return;
    }
    // Set before validation, so a refused name's path is stored too; e.g. "Soci" gives
    // CartellaProgramma() + "Soci" + NomiFile::EstensioneRegistro.
    lblFile->setText(CartellaProgramma() + nome + NomiFile::EstensioneRegistro);
    // A name that would leave the program folder, or that the folder cannot hold, is refused before
    // anything is written; the keys already keep most such characters out of the field.
    if (!NomeFileSemplice(nome)) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: il nome indicato non può essere utilizzato per un Libro "
                                              "Soci.\r\n\r\nIl nome non può contenere le barre / e \\ né caratteri "
                                              "di controllo e non può essere formato soltanto da \".\" o \"..\"."));
        txtFile->setFocus();
        return;
    }
    // Only ErroreArchivio is caught here; any other exception leaves this handler.
    try {
        // An existing file is left as it is and the window stays open with the name still in the
        // field.
        if (TArchivioRegistro::CreaFileRegistro(nome) == TArchivioRegistro::Creazione::GiaEsistente) {
            Messaggi::Avviso(this, QStringLiteral("Attenzione: il nome del Libro Soci indicato è già stato utilizzato "
                                                  "in precedenza.\r\n\r\nInserire un nome diverso oppure, se si "
                                                  "desidera visualizzare un Libro Soci già creato, premere il "
                                                  "pulsante Compila Libro Soci esistente."));
            return;
        }
    } catch (const ErroreArchivio& errore) {
        Messaggi::Errore(this, QStringLiteral("Attenzione: non è stato possibile creare il file di archivio del nuovo "
                                              "Libro Soci.\r\n\r\nAccertarsi di possedere i privilegi di scrittura "
                                              "nella cartella di installazione del programma e che il nome non sia "
                                              "troppo lungo.\r\n\r\n") +
                                   errore.dettaglio());
        txtFile->setFocus();
        return;
    }
    // Reached only after the file was made; the window then closes and closeEvent returns to the
    // start window.
    Messaggi::Informazione(this, QStringLiteral("Il file di archivio relativo al nuovo Libro Soci è stato creato con "
                                                "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco dei "
                                                "Libri Soci esistenti."));
    close();
}

// Spontaneous shows keep what was typed; any other show starts from a blank field with the
// keyboard focus in it.
void TfrmCreaRegistro::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    txtFile->clear();
    activateWindow();
    txtFile->setFocus();
}

// Never refused: Annulla, the window frame and a successful creation all land on the start window.
void TfrmCreaRegistro::closeEvent(QCloseEvent* evento)
{
    evento->accept();
    Finestre::Passa(this, Finestre::Avvio());
}
