#pragma once
// The splash window: the publisher's banner and web address.

#include <QDialog>

class QLabel;
class QPushButton;
class Collegamento;
class ImmagineCliccabile;

class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    // Opens a fresh instance, modal and centred over `chiamante`, destroyed when it closes.
    static void Mostra(QWidget* chiamante);

    QLabel* imgLogo;
    ImmagineCliccabile* imgWeb;
    Collegamento* lnkWeb;
    QPushButton* btnChiudi;
};
