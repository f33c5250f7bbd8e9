/*
 * Renders the program's SVG pictures into pixmaps of a requested size, and builds on them the
 * picture buttons and clickable icons of the working windows.
 */
#include "PulsantiImmagine.h"

#include "Aspetto.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap ImmagineScalata(const QString& nome, QSize dimensione)
{
    QPixmap pixmap(dimensione);
    pixmap.fill(Qt::transparent);
    // The whole drawing is stretched onto the pixmap, so a non-square size distorts it; a missing
    // resource leaves the pixmap transparent.
    QSvgRenderer disegno(QStringLiteral(":/immagini/") + nome + QStringLiteral(".svg"));
    QPainter pittore(&pixmap);
    disegno.render(&pittore);
    return pixmap;
}

PulsanteImmagine::PulsanteImmagine(QWidget* parent, const QString& nomeOggetto, const QString& icona,
                                   const QString& testo, QSize dimensione)
    : QToolButton(parent)
{
    setObjectName(nomeOggetto);
    setText(testo);
    // The icon is a square 8 pixels smaller than the button's height: a button 36 high gets a 28
    // by 28 icon.
    const int lato = dimensione.height() - 8;
    setIcon(QIcon(ImmagineScalata(icona, QSize(lato, lato))));
    setIconSize(QSize(lato, lato));
    setToolButtonStyle(testo.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    setFixedSize(dimensione);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
    setStyleSheet(QStringLiteral(
        "QToolButton { color: #1F3F6E; border: 1px solid #4E7CA6; border-radius: 4px; padding-left: 3px;"
        " text-align: left; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #C9DAEA); }"
        "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #E3EDF6);"
        " border-color: #2A5279; }"
        "QToolButton:pressed { background: #A9C3DC; }"));
}

ImmagineCliccabile* IconaCliccabile(QWidget* parent, const QString& nomeOggetto, const QString& icona, QSize dimensione,
                                    QSize disegno)
{
    auto* immagine = new ImmagineCliccabile(parent, nomeOggetto, icona);
    // An invalid disegno (the default) draws at the full control size; a 24 by 24 disegno on a 40
    // by 24 control draws undistorted, and AlignCenter centres it.
    immagine->setPixmap(ImmagineScalata(icona, disegno.isValid() ? disegno : dimensione));
    immagine->setAlignment(Qt::AlignCenter);
    immagine->setFixedSize(dimensione);
    return immagine;
}
