#pragma once
// Picture buttons of the working windows: pictures rendered at the size of their control, buttons labelled in
// the picture (icon and text on a flat face), small clickable icons.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QToolButton>

class ImmagineCliccabile;

// A picture of the program's set (":/immagini/<nome>.svg") drawn at `dimensione`.
QPixmap ImmagineScalata(const QString& nome, QSize dimensione);

// A button drawn as a picture: icon and text on a flat face, hand cursor. Like a picture, it never takes the
// keyboard focus, so Tab moves only through the fields.
class PulsanteImmagine : public QToolButton
{
    Q_OBJECT
public:
    PulsanteImmagine(QWidget* parent, const QString& nomeOggetto, const QString& icona, const QString& testo,
                     QSize dimensione);
};

// A small clickable icon (hand cursor) drawn at `dimensione`, the icon centred when the size is not square.
ImmagineCliccabile* IconaCliccabile(QWidget* parent, const QString& nomeOggetto, const QString& icona, QSize dimensione,
                                    QSize disegno = QSize());
