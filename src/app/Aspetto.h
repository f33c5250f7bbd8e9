#pragma once
// Shared look of the windows: gradient backgrounds, dialog frames, pictures and clickable pictures.

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <functional>

class QPushButton;
class QRect;
class QWidget;

namespace Colori {
inline const QColor BluAvvio{0x67, 0x92, 0xB7};
inline const QColor BluAcciaio{0x46, 0x82, 0xB4}; // steel blue
inline const QColor BluScuro{0x00, 0x00, 0x8B};   // dark blue, links
inline const QColor Arancio{0xFF, 0xA5, 0x00};    // a link while pressed
inline const QColor Cremisi{0xDC, 0x14, 0x3C};    // crimson
inline const QColor AzzurroPallido{0xAF, 0xEE, 0xEE};
} // namespace Colori

// A vertical gradient from `alto` at the top to `basso` at the bottom behind the window's children.
void SfondoGradiente(QWidget* finestra, const QColor& alto, const QColor& basso = Qt::white);

// A fixed-size dialog: single border, title without close, minimise or maximise box.
void FinestraDialogo(QWidget* finestra, int larghezza, int altezza);

// Calls `azione` after every key release in `campo` (buttons that follow the typed text).
void AlRilascioTasto(QWidget* campo, std::function<void()> azione);

// The look of the radio buttons and check boxes on the white panels of the print windows: bold dark-blue label,
// indicator drawn by us (the platform's one is hard to see on the light panel).
QString StileScelte();

// A push button of the print windows: bold Arial 10, hand cursor, an optional 22-pixel icon of the program's set.
QPushButton* PulsanteDialogo(QWidget* genitore, const char* nome, const QString& testo, const QString& icona,
                             const QRect& riquadro);

// A picture of the program's own set (":/immagini/<nome>.svg").
QPixmap Immagine(const QString& nome);

// A picture; when clickable it shows the hand cursor and reports presses, releases and clicks.
class ImmagineCliccabile : public QLabel
{
    Q_OBJECT
public:
    ImmagineCliccabile(QWidget* parent, const QString& nomeOggetto, const QString& immagine, bool cliccabile = true);

signals:
    void premuta();
    void rilasciata();
    void clic();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    bool m_cliccabile;
};

// An underlined link text: dark blue, orange while the mouse button is held on it or on its picture.
class Collegamento : public QLabel
{
    Q_OBJECT
public:
    Collegamento(QWidget* parent, const QString& nomeOggetto, const QString& testo);
    // The picture beside the link presses the link as well.
    void associaImmagine(ImmagineCliccabile* immagine);
    void colora(const QColor& colore);

signals:
    void clic();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
};
