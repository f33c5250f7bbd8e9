#pragma once
// The register menu: create a new register or fill in an existing one.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class ImmagineCliccabile;

class TfrmMenuRegistro : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenuRegistro(QWidget* parent = nullptr);

    QWidget* panMenu;
    QFrame* shpSfondo;
    QLabel* icoTitolo;
    QLabel* lblIstruzioni;
    QPushButton* btnCrea;
    QPushButton* btnCompila;
    ImmagineCliccabile* imgGuida;
    ImmagineCliccabile* imgEsci;
    // Where the window goes when it closes: "avvio", "crea" or "compila".
    QLabel* lblMemory;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
};
