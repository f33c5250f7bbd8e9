#pragma once
// The export window of the card editor: the whole member archive in a grid, written on request to Soci.xls
// in the program folder, which a spreadsheet program opens as a worksheet.

#include <QDialog>

class QFrame;
class QLabel;
class QTableView;
class Convenzioni;
class ImmagineCliccabile;
class ModelloGrigliaSoci;

class TfrmExpAnagrafica : public QDialog
{
    Q_OBJECT
public:
    static const QString TestoRiposo;
    static const QString DomandaEsportazione;
    static const QString DomandaApertura;
    static const QString ErroreEsportazione;

    explicit TfrmExpAnagrafica(QWidget* parent = nullptr);

    // Reads every card of Soci.pro into the grid. Runs by itself the first time the window is shown; a
    // failure keeps the cards read so far, without a message.
    void Carica();
    // The confirmation, Soci.xls written whole from the grid as it is now, and the offer to open it.
    void Esporta();

    ModelloGrigliaSoci* Griglia() const { return m_griglia; }

    QFrame* shpSfondo;
    ImmagineCliccabile* imgLogo;
    ImmagineCliccabile* icoHand;
    ImmagineCliccabile* cmdEsporta;
    ImmagineCliccabile* cmdGuida;
    ImmagineCliccabile* cmdEsci;
    QTableView* grdRecords;
    QFrame* shpInfo;
    QLabel* panInfo;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    ModelloGrigliaSoci* m_griglia;
    Convenzioni* m_convenzioni;
    bool m_caricata = false;
};
