/*
 * Helpers that give the windows a shared look and small behaviours. Style-sheet rules are keyed to
 * each widget's object name, so a window's gradient does not reach its children.
 * ImmagineCliccabile turns a picture into a button that emits premuta, rilasciata and clic.
 * Collegamento is a link label that turns orange while pressed. associaImmagine lets a picture
 * drive a link's colour and click, so the pair behaves as one control. PulsanteDialogo and
 * StileScelte style the push buttons and choice boxes of the dialogs.
 */
#include "Aspetto.h"

#include <QFont>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

void SfondoGradiente(QWidget* finestra, const QColor& alto, const QColor& basso)
{
    // The rule below selects the widget by its object name, so it paints only this widget and not
    // its children; an unnamed widget takes its class name, giving for example
    // "QWidget#TfrmBackup".
    if (finestra->objectName().isEmpty())
        finestra->setObjectName(QString::fromLatin1(finestra->metaObject()->className()));
    // Without this attribute a plain QWidget does not paint a style-sheet background.
    finestra->setAttribute(Qt::WA_StyledBackground, true);
    // Appended rather than replaced, so earlier rules on the window survive; calling this twice
    // adds a second rule, and the later one takes effect.
    finestra->setStyleSheet(
        finestra->styleSheet() +
        QStringLiteral("QWidget#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }")
            .arg(finestra->objectName(), alto.name(), basso.name()));
}

void FinestraDialogo(QWidget* finestra, int larghezza, int altezza)
{
    // setWindowFlags replaces all flags; CustomizeWindowHint with only WindowTitleHint leaves the
    // title bar without close, minimise or maximise buttons.
    finestra->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    finestra->setFixedSize(larghezza, altezza);
}

namespace {
// Parented to the watched field, so Qt deletes it together with that field.
class RilascioTasto : public QObject
{
public:
    RilascioTasto(QObject* parent, std::function<void()> azione) : QObject(parent), m_azione(std::move(azione)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease)
            m_azione();
        // Returning false lets the field handle the key as usual; by the time the key is released,
        // the press has already changed the text, so the action sees the new text.
        return false;
    }

private:
    std::function<void()> m_azione;
};
} // namespace

void AlRilascioTasto(QWidget* campo, std::function<void()> azione)
{
    // Each call installs one more filter, so two calls on the same field run both actions.
    campo->installEventFilter(new RilascioTasto(campo, std::move(azione)));
}

QString StileScelte()
{
    return QStringLiteral(
        "QRadioButton, QCheckBox { color: #1F3F6E; background: transparent; spacing: 8px; font-family: Arial; "
        "font-size: 10pt; font-weight: bold; }"
        "QRadioButton::indicator, QCheckBox::indicator { width: 12px; height: 12px; border: 2px solid #4682B4; "
        "background: white; }"
        "QRadioButton::indicator { border-radius: 8px; }"
        "QCheckBox::indicator { border-radius: 3px; }"
        "QRadioButton::indicator:hover, QCheckBox::indicator:hover { border-color: #00008B; }"
        "QRadioButton::indicator:disabled, QCheckBox::indicator:disabled { border-color: #B0C4D8; }"
        "QRadioButton:disabled, QCheckBox:disabled { color: #8DA2B8; }"
        "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, "
        "stop:0 #00008B, stop:0.5 #00008B, stop:0.62 white, stop:1 white); }"
        "QCheckBox::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.7, fx:0.5, fy:0.5, "
        "stop:0 #00008B, stop:0.45 #00008B, stop:0.55 white, stop:1 white); }");
}

QPixmap Immagine(const QString& nome)
{
    // A name with no matching resource yields a null pixmap.
    return QPixmap(QStringLiteral(":/immagini/") + nome + QStringLiteral(".svg"));
}

ImmagineCliccabile::ImmagineCliccabile(QWidget* parent, const QString& nomeOggetto, const QString& immagine,
                                       bool cliccabile)
    : QLabel(parent), m_cliccabile(cliccabile)
{
    setObjectName(nomeOggetto);
    const QPixmap pixmap = Immagine(immagine);
    setPixmap(pixmap);
    // The label takes the picture's size, so callers place it with move() alone, without a layout.
    resize(pixmap.size());
    if (cliccabile)
        setCursor(Qt::PointingHandCursor);
}

void ImmagineCliccabile::mousePressEvent(QMouseEvent* evento)
{
    // Only the left button of a clickable picture counts; the base handler still runs, so other
    // buttons behave as on any label.
    if (m_cliccabile && evento->button() == Qt::LeftButton)
        emit premuta();
    QLabel::mousePressEvent(evento);
}

void ImmagineCliccabile::mouseReleaseEvent(QMouseEvent* evento)
{
    if (m_cliccabile && evento->button() == Qt::LeftButton) {
        // Emitted on every left release, even off the picture, so a linked Collegamento always
        // returns to dark blue.
        emit rilasciata();
        // clic requires the release to fall inside the picture: pressing and then dragging away
        // cancels the click.
        if (rect().contains(evento->position().toPoint()))
            emit clic();
    }
    QLabel::mouseReleaseEvent(evento);
}

Collegamento::Collegamento(QWidget* parent, const QString& nomeOggetto, const QString& testo) : QLabel(testo, parent)
{
    setObjectName(nomeOggetto);
    QFont carattere(QStringLiteral("Tahoma"), 14);
    carattere.setUnderline(true);
    setFont(carattere);
    setCursor(Qt::PointingHandCursor);
    colora(Colori::BluScuro);
}

void Collegamento::colora(const QColor& colore)
{
    // Only WindowText changes; the rest of the palette is kept.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colore);
    setPalette(p);
}

void Collegamento::associaImmagine(ImmagineCliccabile* immagine)
{
    // The picture's press and release recolour this link, and its clic becomes the link's clic, so
    // a single handler serves both the text and the picture.
    connect(immagine, &ImmagineCliccabile::premuta, this, [this] { colora(Colori::Arancio); });
    connect(immagine, &ImmagineCliccabile::rilasciata, this, [this] { colora(Colori::BluScuro); });
    connect(immagine, &ImmagineCliccabile::clic, this, &Collegamento::clic);
}

void Collegamento::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        colora(Colori::Arancio);
    QLabel::mousePressEvent(evento);
}

void Collegamento::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton) {
        colora(Colori::BluScuro);
        // As with the picture, a release outside the text cancels the click but still restores the
        // colour.
        if (rect().contains(evento->position().toPoint()))
            emit clic();
    }
    QLabel::mouseReleaseEvent(evento);
}

QPushButton* PulsanteDialogo(QWidget* genitore, const char* nome, const QString& testo, const QString& icona,
                             const QRect& riquadro)
{
    auto* pulsante = new QPushButton(testo, genitore);
    pulsante->setObjectName(QLatin1String(nome));
    // An empty icon name gives a text-only button.
    if (!icona.isEmpty()) {
        pulsante->setIcon(QIcon(Immagine(icona)));
        pulsante->setIconSize(QSize(22, 22));
    }
    pulsante->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    pulsante->setGeometry(riquadro);
    pulsante->setCursor(Qt::PointingHandCursor);
    return pulsante;
}
