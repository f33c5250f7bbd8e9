#pragma once
// The data folder window: which folder holds the archive and the registers, how it was chosen, what it holds,
// and the choice of another folder. A change moves, copies or deletes nothing: the program simply reads and
// writes the new folder from then on.

#include <QDialog>

class QLabel;
class QPushButton;
class ImmagineCliccabile;

class TfrmCartellaDati : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCartellaDati(QWidget* parent = nullptr);
    // Opens a fresh instance, modal over `chiamante`, destroyed when it closes.
    static void Mostra(QWidget* chiamante);

    // "12 schede in archivio; 2 Libri Soci".
    static QString DescriviContenuto(int schede, int registri);

    ImmagineCliccabile* imgLogo;
    QLabel* lblCartella;
    QLabel* lblOrigine;
    QLabel* lblContenuto;
    QLabel* lblBlocco;
    QPushButton* btnCambia;
    QPushButton* btnApri;
    QPushButton* btnChiudi;

private:
    void Aggiorna();
    void btnCambiaClick();
};
