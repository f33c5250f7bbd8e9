/*
 * Builds the body of the list windows at fixed positions on an 862 x 560 surface: a banner, two
 * hint lines, the search line, the list, a hint and the print and close buttons. Small helpers
 * make the labels, buttons and rounded frames in the shared style. Trova and Stampa hand the list
 * to TrovaInElenco and StampaElenco. m_ultimoTesto is kept between searches, and Azzera empties
 * it.
 */
#include "PannelloElenco.h"

#include "app/Aspetto.h"
#include "reports/RiepilogoDati.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A hint line in 9-point Verdana at a fixed place.
QLabel* Riga(QWidget* parent, const QString& nome, const QString& testo, const QRect& geometria)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(nome);
    l->setFont(QFont(QStringLiteral("Verdana"), 9));
    l->setGeometry(geometria);
    return l;
}

} // namespace

QPushButton* PulsanteElenco(QWidget* parent, const QString& nome, const QString& testo, const QRect& geometria)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setGeometry(geometria);
    // With autoDefault off, a button that takes focus in a dialog does not become its default
    // button and take the Enter key.
    b->setAutoDefault(false);
    b->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QFrame* RettangoloElenco(QWidget* parent, const QString& nome, const QString& sfondo, const QRect& geometria)
{
    auto* r = new QFrame(parent);
    r->setObjectName(nome);
    r->setGeometry(geometria);
    // The ID selector limits the style to this frame. A plain QFrame rule would also reach widgets
    // derived from QFrame, such as QLabel.
    r->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid #9FB6CC; border-radius: 8px; }")
                         .arg(nome, sfondo));
    return r;
}

PannelloElenco::PannelloElenco(QWidget* parent, const QString& banner, const QString& titoloStampa)
    : QWidget(parent), m_titoloStampa(titoloStampa), m_frxReport(CreaRiepilogoDati())
{
    setGeometry(0, 0, 862, 560);

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), banner, false);
    imgLogo->move(16, 12);

    // Each frame is created before the widgets placed over it. Later siblings are stacked above
    // earlier ones, so the frames stay behind.
    shpSfondo = RettangoloElenco(this, QStringLiteral("shpSfondo"), QStringLiteral("rgba(255, 255, 255, 235)"),
                                 QRect(16, 102, 830, 96));
    lblRigo01 = Riga(this, QStringLiteral("lblRigo01"),
                     QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da "
                                    "cercare e premere il pulsante Trova."),
                     QRect(28, 108, 808, 20));
    lblRigo02 = Riga(this, QStringLiteral("lblRigo02"),
                     QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare "
                                    "di nuovo clic su Trova."),
                     QRect(28, 128, 808, 20));

    shpLente = RettangoloElenco(this, QStringLiteral("shpLente"), QStringLiteral("#E6F0F8"), QRect(26, 152, 810, 40));
    imgLente = new ImmagineCliccabile(this, QStringLiteral("imgLente"), QStringLiteral("icoTrova"), false);
    imgLente->move(34, 156);
    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    txtTrova->setGeometry(76, 158, 620, 28);
    btnTrova = PulsanteElenco(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"), QRect(708, 157, 118, 30));
    btnTrova->setIcon(QIcon(Immagine(QStringLiteral("icoTrova"))));

    shpLista = RettangoloElenco(this, QStringLiteral("shpLista"), QStringLiteral("#FFFFFF"), QRect(16, 206, 830, 270));
    lstRecords = new ElencoSoci(this);
    lstRecords->setGeometry(22, 212, 818, 258);

    lblRigo03 = Riga(this, QStringLiteral("lblRigo03"),
                     QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."),
                     QRect(20, 482, 600, 20));
    // The third hint is drawn in crimson and bold, so setFont here replaces the plain 9-point font
    // Riga gave it.
    lblRigo03->setStyleSheet(QStringLiteral("color: %1;").arg(Colori::Cremisi.name()));
    lblRigo03->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));

    btnStampa = PulsanteElenco(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(596, 514, 118, 32));
    btnStampa->setIcon(QIcon(Immagine(QStringLiteral("icoStampa"))));
    // Chiudi is not connected here; the owning window decides what it does.
    btnChiudi = PulsanteElenco(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(728, 514, 118, 32));

    // Tab order: the search text first, then its button and the list.
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnChiudi);

    connect(btnTrova, &QPushButton::clicked, this, &PannelloElenco::Trova);
    connect(btnStampa, &QPushButton::clicked, this, &PannelloElenco::Stampa);
}

void PannelloElenco::Azzera()
{
    m_ultimoTesto.clear();
    txtTrova->clear();
}

void PannelloElenco::Trova()
{
    // The last search text is handed on each time, which lets a repeated click on Trova move on to
    // the next matching line.
    TrovaInElenco(lstRecords, txtTrova, m_ultimoTesto);
}

void PannelloElenco::Stampa()
{
    // Prints the rows the list currently holds, under the title given to the constructor, with the
    // enclosing window as parent.
    StampaElenco(m_frxReport, lstRecords->Righe(), m_titoloStampa, window());
}
