#pragma once
// What the list windows share (expiry lists, member import, page search): the list body with its "Trova",
// "Stampa" and "Chiudi", the hidden caller key lblMemory, the list filled every time the window is shown and
// emptied when it closes, and a double click that hands the chosen line's record to the window and closes it.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class Convenzioni;
class ElencoSoci;
class ImmagineCliccabile;
class PannelloElenco;

class FinestraElenco : public QDialog
{
    Q_OBJECT
public:
    // Fills the list (done by itself every time the window is shown). A failure ends the listing quietly with
    // the lines found so far.
    virtual void Elenca() = 0;

    PannelloElenco* panElenco;
    ImmagineCliccabile* imgLogo;
    QLabel* lblRigo01;
    QLabel* lblRigo02;
    ImmagineCliccabile* imgLente;
    QLineEdit* txtTrova;
    QPushButton* btnTrova;
    ElencoSoci* lstRecords;
    QLabel* lblRigo03;
    QPushButton* btnStampa;
    QPushButton* btnChiudi;
    QLabel* lblMemory;

protected:
    FinestraElenco(QWidget* parent, const char* classe, const QString& titolo, const QString& banner,
                   const QString& titoloStampa);
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

    // The double-clicked line: the index of the record it was built from and its text. The window closes
    // afterwards, whatever happened.
    virtual void Scegli(int indiceRecord, const QString& riga) = 0;

private:
    void lstRecordsDblClick(int riga);

    Convenzioni* m_convenzioni;
};
