#pragma once
// The import of members from a spreadsheet (CSV, .xlsx, .ods or the program's own Soci.xls): the file's first rows
// in a preview, a combo box above each column for the card field it fills, the outcome of each row in a last
// column, then every card appended to Soci.pro at once, or none.

#include "ImportazioneSoci.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class ModelloAnteprima;

class TfrmImportaArchivio : public QDialog
{
    Q_OBJECT
public:
    // Rows the preview shows at most; the checks and the import cover the whole file.
    static constexpr int RigheAnteprima = 1000;
    static const QString ErroreScrittura;

    explicit TfrmImportaArchivio(QWidget* parent = nullptr);

    // Reads the file into the preview; false, after saying why, when it cannot be read or holds no data rows.
    bool CaricaFile(const QString& percorso);
    QComboBox* ComboColonna(int colonna) const;

    QPushButton* btnScegliFile;
    QLabel* lblFile;
    QCheckBox* chkSaltaDuplicati;
    QWidget* panColonne;
    QTableView* grdAnteprima;
    QLabel* lblRiepilogo;
    QPushButton* cmdImporta;
    QPushButton* btnSalvaRapporto;
    QPushButton* cmdGuida;
    QPushButton* cmdEsci;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void btnScegliFileClick();
    void cmdImportaClick();
    void btnSalvaRapportoClick();
    OpzioniImportazione Opzioni() const;
    // The outcome column of the preview and the counts, after any change of the choices.
    void Aggiorna();
    void PosizionaCombo();
    void LeggiIndice();

    TabellaImportata m_tabella;
    IndiceArchivio m_indice;
    std::vector<QComboBox*> m_combo;
    ModelloAnteprima* m_anteprima = nullptr;
};
