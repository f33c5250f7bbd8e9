#pragma once
// The information window: the program's banner and the publisher's contact address.

#include <QDialog>

class QLabel;
class QPushButton;
class Collegamento;
class ImmagineCliccabile;

class TfrmInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent = nullptr);
    // Opens a fresh instance, modal over `chiamante`, destroyed when it closes.
    static void Mostra(QWidget* chiamante);
    // What the contact link hands to the shell.
    static QString IndirizzoContatto();

    QLabel* imgLogo;
    ImmagineCliccabile* imgEmail;
    Collegamento* lnkWeb;
    QPushButton* btnChiudi;
};
