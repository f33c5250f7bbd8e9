/*
 * Builds the member grid's model from a fixed table of 19 columns, each after the first tied to a
 * text field of the card, and from a store of the cards' field bytes that cells are decoded from
 * when asked. Imposta fills the store and resets the view. Testo and Byte read cells, and both
 * first look in a hash of grid edits keyed by row and column, so an edited cell is served as text
 * and not as stored bytes. setData records edits only in that hash.
 */
#include "GrigliaSoci.h"

#include "storage/Codifica.h"

// The order of this table fixes every column index used by Colonna, Byte and setData. CampiGriglia
// takes its field order from it, so grid column n reads field n-1 of the store, and moving a row
// here moves both together.
const std::array<ColonnaGriglia, 19>& ModelloGrigliaSoci::Colonne()
{
    using S = TSchedaSocio;
    static const std::array<ColonnaGriglia, 19> colonne = {{
        {"colNum", QStringLiteral("N."), 60, true, nullptr, 0},
        {"colDipendente", QStringLiteral("Cognome e nome"), 250, true, &S::Dipendente, 250},
        {"colCittadinanza", QStringLiteral("Tessera n."), 180, true, &S::Cittadinanza, 200},
        {"colStipendio", QStringLiteral("Quota associativa"), 150, false, &S::Stipendio, 200},
        {"colLuogo", QStringLiteral("Luogo di nascita"), 250, true, &S::Luogo, 250},
        {"colDataNasc", QStringLiteral("Data di nascita"), 180, false, &S::DataNasc, 200},
        {"colCodFisc", QStringLiteral("Codice fiscale"), 180, false, &S::CodFisc, 200},
        {"colPartitaIva", QStringLiteral("Data iscrizione"), 150, true, &S::PartitaIva, 180},
        {"colIndirizzo", QStringLiteral("Indirizzo di residenza"), 250, true, &S::Indirizzo, 250},
        {"colCitta", QStringLiteral("Citt\u00E0"), 250, true, &S::Citta, 250},
        {"colProv", QStringLiteral("Prov."), 100, true, &S::Prov, 150},
        {"colCap", QStringLiteral("CAP"), 120, false, &S::Cap, 150},
        {"colQualifiche", QStringLiteral("Qualifiche"), 300, true, &S::Qualifiche, 300},
        {"colFamiliari", QStringLiteral("Incarico ricoperto"), 250, true, &S::Familiari, 250},
        {"colIban", QStringLiteral("IBAN"), 200, false, &S::Iban, 250},
        {"colNote", QStringLiteral("Note"), 350, true, &S::Note, 400},
        {"colDataSca", QStringLiteral("Scadenza iscrizione"), 150, false, &S::DataSca, 200},
        {"colRecapito", QStringLiteral("Recapito telefonico"), 180, true, &S::Recapito, 200},
        {"colEmail", QStringLiteral("E-mail"), 250, false, &S::Email, 250},
    }};
    return colonne;
}

int ModelloGrigliaSoci::Colonna(const QString& nome)
{
    const auto& colonne = Colonne();
    for (int i = 0; i < int(colonne.size()); ++i)
        if (nome == QLatin1String(colonne[size_t(i)].nome))
            return i;
    return -1;
}

namespace {
// Packs a cell into one hash key: the row shifted left by 8 bits, the column in the low byte,
// which holds any of the 19 columns; row 3, column 5 gives 3 × 256 + 5 = 773.
quint64 Chiave(int riga, int colonna)
{
    return (quint64(quint32(riga)) << 8) | quint64(colonna);
}
} // namespace

const std::vector<CampiRecord::Campo>& ModelloGrigliaSoci::CampiGriglia()
{
    // Built once, on the first call, from the column table. The position column has no field and
    // is skipped, so entry i belongs to grid column i + 1.
    static const std::vector<CampiRecord::Campo> campi = [] {
        std::vector<CampiRecord::Campo> v;
        for (const ColonnaGriglia& c : Colonne())
            if (c.campo) {
                const TSchedaSocio::Campo& campo = TSchedaSocio::CampoDi(c.campo);
                v.push_back({campo.offset, campo.capacita, -1});
            }
        return v;
    }();
    return campi;
}

ModelloGrigliaSoci::ModelloGrigliaSoci(QObject* parent) : QAbstractTableModel(parent), m_schede(CampiGriglia()) {}

void ModelloGrigliaSoci::Imposta(const std::vector<TSchedaSocio>& schede)
{
    // Each card is encoded and only the grid's fields are kept, in vector order, so row i of the
    // grid is schede[i].
    CampiRecord campi(CampiGriglia());
    for (size_t i = 0; i < schede.size(); ++i)
        campi.Aggiungi(schede[i].Codifica().constData(), int(i));
    Imposta(std::move(campi));
}

void ModelloGrigliaSoci::Imposta(CampiRecord schede)
{
    // Edits are cleared because they are keyed by row and would otherwise land on the new cards.
    // m_numerata turns on the row numbers and the stored values, which stay blank while only the
    // initial rows exist.
    beginResetModel();
    m_schede = std::move(schede);
    m_righe = m_schede.Conteggio();
    m_modifiche.clear();
    m_numerata = true;
    endResetModel();
}

bool ModelloGrigliaSoci::Byte(int riga, int colonna, VistaTesto& vista) const
{
    // False for the number column, for a cell out of range, before any load, and for an edited
    // cell; the caller then falls back to Testo. The isEmpty test spares a hash lookup when
    // nothing was edited.
    if (!m_numerata || riga < 0 || riga >= m_righe || colonna < 1 || colonna >= int(Colonne().size()) ||
        (!m_modifiche.isEmpty() && m_modifiche.contains(Chiave(riga, colonna))))
        return false;
    // One less than the grid column, because the store has no number column.
    vista = m_schede.Valore(riga, colonna - 1);
    return true;
}

QString ModelloGrigliaSoci::Testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= m_righe || colonna < 0 || colonna >= int(Colonne().size()))
        return QString();
    // The position column shows the 1-based row, and stays blank for the initial empty rows.
    if (colonna == 0)
        return m_numerata ? QString::number(riga + 1) : QString();
    if (!m_modifiche.isEmpty()) {
        const auto modifica = m_modifiche.constFind(Chiave(riga, colonna));
        if (modifica != m_modifiche.constEnd())
            return *modifica;
    }
    QString testo;
    // The stored bytes are decoded as Windows-1252 into the string.
    if (m_numerata)
        AccodaCp1252(testo, m_schede.Valore(riga, colonna - 1));
    return testo;
}

int ModelloGrigliaSoci::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_righe;
}

int ModelloGrigliaSoci::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Colonne().size());
}

QVariant ModelloGrigliaSoci::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index))
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Testo(index.row(), index.column());
    return QVariant();
}

QVariant ModelloGrigliaSoci::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= int(Colonne().size()))
        return QVariant();
    return Colonne()[size_t(section)].intestazione;
}

Qt::ItemFlags ModelloGrigliaSoci::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!Colonne()[size_t(index.column())].solaLettura)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModelloGrigliaSoci::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !checkIndex(index))
        return false;
    const ColonnaGriglia& c = Colonne()[size_t(index.column())];
    // Columns without a card field, such as the number column, take no edits.
    if (c.solaLettura || !c.campo)
        return false;
    const QString nuovo = value.toString();
    // An unchanged value records nothing and emits nothing, yet still reports success. The
    // comparison uses Testo, so it sees earlier edits: typing back a cell's card value after an
    // edit stores it as a new edit, and Byte keeps serving that cell as text.
    if (Testo(index.row(), index.column()) != nuovo) {
        m_modifiche.insert(Chiave(index.row(), index.column()), nuovo);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    return true;
}
