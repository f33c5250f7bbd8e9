#pragma once
// The member archive as a grid: one row per card in file order, the columns of the export window.
// Cells of the editable columns may be changed in the grid; the changes live only here, never in Soci.pro.

#include "storage/SchedaSocio.h"

#include <QAbstractTableModel>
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

    // Replaces every row by the cards, numbered from 1 in the given order.
    void Imposta(std::vector<TSchedaSocio> schede);
    // The cards behind the rows, grid edits included.
    const std::vector<TSchedaSocio>& Schede() const { return m_schede; }
    QString Testo(int riga, int colonna) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    std::vector<TSchedaSocio> m_schede;
    bool m_numerata = false; // false while the rows are the initial empty ones
};
