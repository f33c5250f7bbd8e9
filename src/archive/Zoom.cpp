/*
 * Shows one photo in a maximised dialog, centred in a 3x3 grid whose outer rows and columns
 * stretch. Mostra loads the picture and forces the geometry for the modal run. showEvent sizes the
 * container from the screen, and an event filter on both the container and the picture turns a
 * left-button release into reject().
 */
#include "Zoom.h"

#include "FotoSocio.h"
#include "app/Aspetto.h"
#include "app/Modale.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScreen>

TfrmZoom::TfrmZoom(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    SfondoGradiente(this, Colori::BluAcciaio);
    setWindowState(Qt::WindowMaximized);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setCursor(Qt::PointingHandCursor);
    imgFoto = new RiquadroFoto(panContainer, QStringLiteral("imgFoto"));
    imgFoto->setCursor(Qt::PointingHandCursor);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(panContainer, 1, 1);
    griglia->setRowStretch(0, 1);
    griglia->setRowStretch(2, 1);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(2, 1);

    panContainer->installEventFilter(this);
    imgFoto->installEventFilter(this);
}

void TfrmZoom::Mostra(QWidget* chiamante, const QImage& foto)
{
    ApriModale<TfrmZoom>(chiamante, [chiamante, &foto](TfrmZoom* finestra) {
        finestra->imgFoto->ImpostaFoto(foto);
        // Without a window manager the maximised state is not honoured: cover the screen ourselves.
        if (QScreen* schermo = chiamante ? chiamante->screen() : finestra->screen())
            finestra->setGeometry(schermo->availableGeometry());
    });
    // Back to the editor, also where no window manager hands the activation back.
    if (chiamante)
        chiamante->window()->activateWindow();
}

void TfrmZoom::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (QScreen* schermo = screen()) {
        // This uses the full screen size rather than the available area, minus a margin: a
        // 1920x1080 screen gives a 1860x990 container, which the picture fills from its top-left
        // corner.
        const QSize area = schermo->size() - QSize(60, 90);
        panContainer->setFixedSize(area);
        imgFoto->setGeometry(QRect(QPoint(), area));
    }
}

bool TfrmZoom::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The release closes the window, not the press. Returning true keeps the event from both
    // widgets, while other events and other buttons go on to the base filter.
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        reject();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}
