#pragma once
// The register list: opens a register in the page editor, deletes one, or opens the frontispiece.

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class ImmagineCliccabile;

class TfrmApriRegistro : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmApriRegistro(QWidget* parent = nullptr);

    QWidget* panApri;
    QFrame* shpSfondo;
    QLabel* icoIstruzioni;
    QListWidget* lstFiles;
    QLabel* lblCreati;
    ImmagineCliccabile* btnApri;
    ImmagineCliccabile* btnAnnulla;
    ImmagineCliccabile* btnElimina;
    ImmagineCliccabile* btnFrontespizio;
    ImmagineCliccabile* imgGuida;
    // The path of the register being opened or deleted.
    QLabel* lblFile;
    // Where the window goes when it closes: "avvio" or "registro".
    QLabel* lblMemory;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void btnApriClick();
    void btnEliminaClick();
    // Refills the list from the folder; returns the number of registers found.
    int RiempiElenco();
    void MostraConteggio(int quanti);
};
