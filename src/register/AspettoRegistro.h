#pragma once
// Look shared by the register windows: the centred panel, drawn picture buttons and toolbar pictures.

#include <QColor>
#include <QString>

class ImmagineCliccabile;
class QFrame;
class QWidget;

namespace AspettoRegistro {

inline const QColor BluRegistro{0x42, 0x7A, 0xA8};

// A panel of fixed size kept in the middle of the window whatever its size.
QWidget* PannelloCentrale(QWidget* finestra, const QString& nome, int larghezza, int altezza);

// A white card with a thin blue rim filling the panel, under every other control of it.
QFrame* SfondoPannello(QWidget* pannello, const QString& nome);

// A picture button: a rounded blue face with an optional icon and white lettering.
ImmagineCliccabile* PulsanteImmagine(QWidget* parent, const QString& nome, const QString& testo, const QString& icona,
                                     int larghezza, int altezza = 46);

// A toolbar picture: the icon with its caption underneath.
ImmagineCliccabile* PulsanteBarra(QWidget* parent, const QString& nome, const QString& icona, const QString& testo);

} // namespace AspettoRegistro
