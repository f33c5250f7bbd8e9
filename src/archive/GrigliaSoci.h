#pragma once
// The member archive as a grid: one row per card in file order, the columns of the export window. The cards are
// kept as the bytes of their fields and each cell is made when the view or a writer asks for it. Cells of the
// editable columns may be changed in the grid; the changes live only here, never in Soci.pro.

#include "storage/CampiRecord.h"
#include "storage/SchedaSocio.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

struct ColonnaGriglia
{
    const char* nome; // "colNum", "colDipendente", ...
    QString intestazione;
    int larghezza; // in the grid
    bool solaLettura;
    QString TSchedaSocio::*campo; // null for the position column
    int larghezzaFoglio;          // in the exported sheet; 0 for a column that is not exported
};

class ModelloGrigliaSoci : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Rows shown before the archive is loaded.
    static constexpr int RigheIniziali = 10;
    static constexpr int AltezzaRiga = 21;

    static const std::array<ColonnaGriglia, 19>& Colonne();
    // Index of the column with that name, or -1.
    static int Colonna(const QString& nome);

    explicit ModelloGrigliaSoci(QObject* parent = nullptr);

    // The fields of the grid's columns after the first, for reading the archive (LeggiCampi).
    static const std::vector<CampiRecord::Campo>& CampiGriglia();

    // Replaces every row by the cards, numbered from 1 in the given order.
    void Imposta(const std::vector<TSchedaSocio>& schede);
    // The same from the fields of the cards as read (CampiGriglia).
    void Imposta(CampiRecord schede);
    // The text of a cell, grid edits included.
    QString Testo(int riga, int colonna) const;
    // The cell as the card's bytes in Windows-1252, trimmed, when it holds them (not the number column, not an
    // edited cell): the export writers take these without a string for each cell.
    bool Byte(int riga, int colonna, VistaTesto& vista) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    CampiRecord m_schede;
    int m_righe = RigheIniziali;
    QHash<quint64, QString> m_modifiche; // by row and column
    bool m_numerata = false;             // false while the rows are the initial empty ones
};
