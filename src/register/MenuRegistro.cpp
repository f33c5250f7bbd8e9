/*
 * Builds the register menu as a maximised window with a centred card holding two large choice
 * buttons plus help and exit image buttons. The choice is kept as text in the hidden lblMemory.
 * Each button that leaves the menu sets that text and then calls close(), and closeEvent reads it
 * to pick the next window. A show requested by the program resets the text to "avvio", so closing
 * in any other way leads back to the start window.
 */
#include "MenuRegistro.h"

#include "ApriRegistro.h"
#include "AspettoRegistro.h"
#include "CreaRegistro.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
// Size of the central card; the title, band and bottom buttons are placed from these two values.
constexpr int kLarghezza = 760;
constexpr int kAltezza = 440;

// Makes a 500×62 choice button at height y, with x 130 so that it is centred on the 760-wide card:
// (760 − 500) / 2 = 130.
QPushButton* Scelta(QWidget* parent, const char* nome, const QString& testo, int y)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFont(QFont(QStringLiteral("Verdana"), 14));
    b->setGeometry(130, y, 500, 62);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: #00008B; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, "
        "stop:1 #DCE7F1); border: 1px solid #6792B7; border-radius: 10px; }"
        "QPushButton:hover { border: 2px solid #427AA8; }"
        "QPushButton:pressed { background: #C8D6E3; }"
        "QPushButton:focus { border: 2px solid #427AA8; }"));
    return b;
}
} // namespace

TfrmMenuRegistro::TfrmMenuRegistro(QWidget* parent) : QWidget(parent)
{
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmMenuRegistro"));
    setWindowTitle(QStringLiteral(" Quirvane - Creazione / Compilazione Libro Soci"));
    SfondoGradiente(this, AspettoRegistro::BluRegistro);
    setWindowState(Qt::WindowMaximized);

    panMenu = AspettoRegistro::PannelloCentrale(this, QStringLiteral("panMenu"), kLarghezza, kAltezza);
    shpSfondo = AspettoRegistro::SfondoPannello(panMenu, QStringLiteral("shpSfondo"));

    icoTitolo = new ImmagineCliccabile(panMenu, QStringLiteral("icoTitolo"), QStringLiteral("titoloRegistro"), false);
    // Centres the title image across the card, 22 pixels from the top.
    icoTitolo->move((kLarghezza - icoTitolo->width()) / 2, 22);

    // White lettering needs a dark ground: a blue band across the card.
    auto* fascia = new QFrame(panMenu);
    fascia->setObjectName(QStringLiteral("shpFascia"));
    fascia->setGeometry(30, 120, kLarghezza - 60, 46);
    fascia->setStyleSheet(QStringLiteral("QFrame#shpFascia { background: #427AA8; border-radius: 8px; }"));
    lblIstruzioni = new QLabel(
        QStringLiteral("Premere il pulsante per creare un nuovo Libro Soci o per compilarne uno esistente."), panMenu);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setFont(QFont(QStringLiteral("Verdana"), 12));
    lblIstruzioni->setStyleSheet(QStringLiteral("color: white;"));
    lblIstruzioni->setAlignment(Qt::AlignCenter);
    lblIstruzioni->setWordWrap(true);
    // The text takes the band's rectangle less 10 pixels on each side, so word wrapping keeps it
    // inside the blue band.
    lblIstruzioni->setGeometry(fascia->geometry().adjusted(10, 0, -10, 0));

    // The buttons are 82 pixels apart: 62 of height plus a 20-pixel gap.
    btnCrea = Scelta(panMenu, "btnCrea", QStringLiteral("Crea nuovo Libro Soci"), 196);
    btnCompila = Scelta(panMenu, "btnCompila", QStringLiteral("Compila Libro Soci esistente"), 278);

    imgGuida = AspettoRegistro::PulsanteImmagine(panMenu, QStringLiteral("imgGuida"), QStringLiteral("Guida"),
                                                 QStringLiteral("imgGuida"), 150);
    // Bottom-left corner, 24 pixels above the card's lower edge; the exit image mirrors it at the
    // bottom-right.
    imgGuida->move(30, kAltezza - imgGuida->height() - 24);
    imgEsci = AspettoRegistro::PulsanteImmagine(panMenu, QStringLiteral("imgEsci"), QStringLiteral("Esci"),
                                                QStringLiteral("imgEsci"), 150);
    imgEsci->move(kLarghezza - imgEsci->width() - 30, kAltezza - imgEsci->height() - 24);

    // Starts at "avvio", so closing the window with its own close box also leads to the start
    // window.
    lblMemory = CreaMemoria(this);
    lblMemory->setText(QStringLiteral("avvio"));

    connect(btnCrea, &QPushButton::clicked, this, [this] {
        lblMemory->setText(QStringLiteral("crea"));
        close();
    });
    connect(btnCompila, &QPushButton::clicked, this, [this] {
        lblMemory->setText(QStringLiteral("compila"));
        close();
    });
    connect(imgGuida, &ImmagineCliccabile::clic, this,
            [this] { TfrmGuida::Mostra(this, ArgomentoGuida::MenuRegistro); });
    // Exit leaves lblMemory as it is, normally "avvio", so closeEvent returns to the start window.
    connect(imgEsci, &ImmagineCliccabile::clic, this, [this] { close(); });
}

void TfrmMenuRegistro::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Show events that come from the window system, such as restoring from minimised, keep the
    // current choice; only a show requested by the program resets it and raises the window.
    if (evento->spontaneous())
        return;
    lblMemory->setText(QStringLiteral("avvio"));
    activateWindow();
}

void TfrmMenuRegistro::closeEvent(QCloseEvent* evento)
{
    // Closing is never refused: the menu always hands over to another window.
    evento->accept();
    // Any text other than "crea" or "compila" falls back to the start window chosen just below.
    const QString scelta = Trim(lblMemory->text());
    QWidget* prossima = Finestre::Avvio();
    if (scelta == u"crea")
        prossima = Finestre::CreaRegistro();
    else if (scelta == u"compila")
        prossima = Finestre::ApriRegistro();
    Finestre::Passa(this, prossima);
}
