#pragma once
// The member photo enlarged to nearly the whole screen; a click closes it.

#include <QDialog>
#include <QImage>

class RiquadroFoto;

class TfrmZoom : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget* parent = nullptr);

    // Opens a fresh zoom window on the photo, modal over `chiamante`, and destroys it when it closes.
    static void Mostra(QWidget* chiamante, const QImage& foto);

    QWidget* panContainer;
    RiquadroFoto* imgFoto;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
