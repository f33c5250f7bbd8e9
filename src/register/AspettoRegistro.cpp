/*
 * Builds the shared look of the register windows. PannelloCentrale and SfondoPannello give a
 * centred white card. The two button builders paint their whole face once into a transparent
 * QPixmap with QPainter and wrap it in an ImmagineCliccabile, so each button is a static picture
 * sized to that pixmap. Icons come from SVG files under the ":/immagini/" resource prefix.
 */
#include "AspettoRegistro.h"

#include "app/Aspetto.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

namespace AspettoRegistro {
namespace {

// An icon name with no valid SVG draws nothing; the button keeps its text, and PulsanteImmagine
// still reserves the icon's space.
void DisegnaIcona(QPainter& p, const QString& icona, const QRectF& dove)
{
    QSvgRenderer svg(QStringLiteral(":/immagini/") + icona + QStringLiteral(".svg"));
    if (svg.isValid())
        svg.render(&p, dove);
}

} // namespace

QWidget* PannelloCentrale(QWidget* finestra, const QString& nome, int larghezza, int altezza)
{
    auto* pannello = new QWidget(finestra);
    pannello->setObjectName(nome);
    pannello->setFixedSize(larghezza, altezza);
    // Stretch 1 on rows and columns 0 and 2 around cell (1,1) splits the spare room evenly, so the
    // fixed-size panel stays in the middle.
    auto* griglia = new QGridLayout(finestra);
    griglia->addWidget(pannello, 1, 1);
    griglia->setRowStretch(0, 1);
    griglia->setRowStretch(2, 1);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(2, 1);
    return pannello;
}

QFrame* SfondoPannello(QWidget* pannello, const QString& nome)
{
    auto* sfondo = new QFrame(pannello);
    sfondo->setObjectName(nome);
    // Fills the panel's rect at creation time; this fits because PannelloCentrale fixes the
    // panel's size.
    sfondo->setGeometry(pannello->rect());
    // The selector names this frame's object name, so child QFrames of the panel do not pick up
    // the rounded white look.
    sfondo->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #2F5F8A; "
                                         "border-radius: 14px; }")
                              .arg(nome));
    // lower puts the card beneath every sibling already in the panel; controls created later are
    // stacked above it anyway.
    sfondo->lower();
    return sfondo;
}

ImmagineCliccabile* PulsanteImmagine(QWidget* parent, const QString& nome, const QString& testo, const QString& icona,
                                     int larghezza, int altezza)
{
    // For the default 46-pixel height and width 200, the shadow is (1,3,198,42) and the face
    // (1,1,198,42), so the dark shadow shows as a 2-pixel lip under the face.
    QPixmap pixmap(larghezza, altezza);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF ombra(1, 3, larghezza - 2, altezza - 4);
        const QRectF faccia(1, 1, larghezza - 2, altezza - 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2A, 0x52, 0x79));
        p.drawRoundedRect(ombra, 10, 10);
        QLinearGradient sfumatura(0, faccia.top(), 0, faccia.bottom());
        sfumatura.setColorAt(0, QColor(0x80, 0xA8, 0xCB));
        sfumatura.setColorAt(1, QColor(0x4E, 0x7C, 0xA6));
        p.setBrush(sfumatura);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.drawRoundedRect(faccia.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

        qreal sinistra = 14;
        if (!icona.isEmpty()) {
            // Icon square side is face height minus 12: 42 - 12 = 30, placed 6 pixels below the
            // face top; the text then starts at 14 + 30 + 8 = 52.
            const qreal lato = faccia.height() - 12;
            DisegnaIcona(p, icona, QRectF(sinistra, faccia.top() + 6, lato, lato));
            sinistra += lato + 8;
        }
        QFont carattere(QStringLiteral("Verdana"), 11, QFont::Bold);
        p.setFont(carattere);
        // The text box ends 10 pixels short of the face's right edge, e.g. 199 - 52 - 10 = 137
        // wide for the 200-pixel example.
        const QRectF spazioTesto(sinistra, faccia.top(), faccia.right() - sinistra - 10, faccia.height());
        p.setPen(QColor(0x1F, 0x3F, 0x6E, 120));
        // A translucent dark copy one pixel lower, then white on top, gives the lettering a drop
        // shadow.
        p.drawText(spazioTesto.translated(0, 1), Qt::AlignCenter, testo);
        p.setPen(Qt::white);
        p.drawText(spazioTesto, Qt::AlignCenter, testo);
    }
    auto* pulsante = new ImmagineCliccabile(parent, nome, QString());
    pulsante->setPixmap(pixmap);
    pulsante->resize(pixmap.size());
    return pulsante;
}

ImmagineCliccabile* PulsanteBarra(QWidget* parent, const QString& nome, const QString& icona, const QString& testo)
{
    const QFont carattere(QStringLiteral("Verdana"), 8);
    // At least 48 wide, or the caption's width plus 10 when that is larger; the 52-pixel height
    // holds the 32-pixel icon from y 2 and the caption from y 35.
    const int larghezza = std::max(48, QFontMetrics(carattere).horizontalAdvance(testo) + 10);
    const int altezza = 52;
    QPixmap pixmap(larghezza, altezza);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        DisegnaIcona(p, icona, QRectF((larghezza - 32) / 2.0, 2, 32, 32));
        p.setFont(carattere);
        p.setPen(QColor(0x1F, 0x3F, 0x6E));
        p.drawText(QRectF(0, 35, larghezza, altezza - 35), Qt::AlignHCenter | Qt::AlignTop, testo);
    }
    auto* pulsante = new ImmagineCliccabile(parent, nome, QString());
    pulsante->setPixmap(pixmap);
    // Unlike PulsanteImmagine, the size is fixed, so a toolbar layout cannot stretch the picture.
    pulsante->setFixedSize(pixmap.size());
    return pulsante;
}

} // namespace AspettoRegistro
