#pragma once
// The export window of the card editor: the whole member archive in a grid, written on request to Soci.xls,
// Soci.xlsx, Soci.ods or Soci.csv in the program folder, which a spreadsheet program opens as a worksheet.

#include "EsportaSoci.h"

#include <QDialog>

class QComboBox;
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
    // The chosen format, remembered for the user under this key.
    static const QString ChiaveFormato;

    // The question after a successful export: DomandaApertura for Soci.xls, the file's name for the others.
    static QString DomandaAperturaDi(FormatoEsportazione formato);

    explicit TfrmExpAnagrafica(QWidget* parent = nullptr);

    // Reads every card of Soci.pro into the grid. Runs by itself the first time the window is shown; a
    // failure keeps the cards read so far, without a message.
    void Carica();
    // The confirmation, the file of the chosen format written whole from the grid as it is now (with a progress
    // window that can cancel it), and the offer to open it.
    void Esporta();
    FormatoEsportazione Formato() const;

    ModelloGrigliaSoci* Griglia() const { return m_griglia; }

    QFrame* shpSfondo;
    ImmagineCliccabile* imgLogo;
    ImmagineCliccabile* icoHand;
    ImmagineCliccabile* cmdEsporta;
    QComboBox* cmbFormato;
    ImmagineCliccabile* cmdGuida;
    ImmagineCliccabile* cmdEsci;
    QTableView* grdRecords;
    QFrame* shpInfo;
    QLabel* panInfo;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void RipristinaFormato();
    void RicordaFormato();

    ModelloGrigliaSoci* m_griglia;
    Convenzioni* m_convenzioni;
    bool m_caricata = false;
};
