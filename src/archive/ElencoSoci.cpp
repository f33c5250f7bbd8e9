/*
 * Builds the fixed-width list lines of records and shows them in a list view. Lines come either
 * ready made (VoceElenco) or as RigheCompatte, which keeps only the bytes of the fields a
 * TracciatoRiga names and builds each line on demand. Its sort turns the padded fields into byte
 * ranks that reproduce PrecedeInElenco's order. ModelloElenco holds one of the two forms, chosen
 * by m_daRecord, and ElencoSoci widens its delegate after each fill. The functions at the end
 * search the list and reload the card behind a chosen line, matching that card again by its text.
 */
#include "ElencoSoci.h"

#include "Anagrafica.h"
#include "app/Messaggi.h"
#include "storage/Codifica.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cstring>

namespace {

// Folds only ASCII A to Z. Accented letters and every other code stay as they are, so the list
// order ignores case for a to z only.
inline char16_t MinuscolaAZ(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// The place of each byte's character, folded like MinuscoleAZ, in list order: comparing these compares the
// characters as PrecedeInElenco does.
struct Ranghi
{
    // r[b] is the rank of byte b's folded character among the distinct folded characters sorted by
    // code, so bytes 'A' and 'a' get the same rank.
    quint8 r[256];
    Ranghi()
    {
        std::array<char16_t, 256> caratteri;
        for (size_t b = 0; b < 256; ++b)
            caratteri[b] = MinuscolaAZ(cp1252::Caratteri[b]);
        // Duplicates are removed so that equal characters share one rank and ranks stay below 256,
        // fitting a quint8. lower_bound then gives each byte its character's place among the
        // distinct ones.
        std::array<char16_t, 256> distinti = caratteri;
        std::sort(distinti.begin(), distinti.end());
        const auto fine = std::unique(distinti.begin(), distinti.end());
        for (size_t b = 0; b < 256; ++b)
            r[b] = quint8(std::lower_bound(distinti.begin(), fine, caratteri[b]) - distinti.begin());
    }
};

const Ranghi& Rango()
{
    // A function-local static is initialised once even with concurrent callers, which matters
    // because Ordina's comparisons run on two threads.
    static const Ranghi ranghi;
    return ranghi;
}

// Two values of a column in list order: a column with a width goes on with blanks, one without ends there (the line
// that is the beginning of the other comes first).
int ConfrontaCampo(VistaTesto a, VistaTesto b, int larghezza)
{
    const quint8* rango = Rango().r;
    const auto* pa = reinterpret_cast<const unsigned char*>(a.dati);
    const auto* pb = reinterpret_cast<const unsigned char*>(b.dati);
    // Ranks follow character codes, so comparing ranks byte by byte gives PrecedeInElenco's order
    // for single-byte text.
    const int comuni = std::min(a.lunghezza, b.lunghezza);
    for (int i = 0; i < comuni; ++i)
        if (rango[pa[i]] != rango[pb[i]])
            return int(rango[pa[i]]) - int(rango[pb[i]]);
    if (a.lunghezza == b.lunghezza)
        return 0;
    // With no width the shorter value, a prefix of the other here, comes first: "ab" before "abc".
    if (larghezza < 0)
        return a.lunghezza - b.lunghezza;
    // With a width the shorter value is read as padded with blanks. "ab" against "ab " gives 0,
    // and "ab" against "ab c" compares ' ' with ' ' and then ' ' with 'c', so "ab" comes first.
    for (int i = comuni; i < std::max(a.lunghezza, b.lunghezza); ++i) {
        const quint8 x = i < a.lunghezza ? rango[pa[i]] : rango[' '];
        const quint8 y = i < b.lunghezza ? rango[pb[i]] : rango[' '];
        if (x != y)
            return int(x) - int(y);
    }
    return 0;
}

} // namespace

// Every line as wide as the list's line width, whatever its own text: the view asks one line for its size.
class DelegatoElenco : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Width comes from the shared larghezza, height from the base class, so every line reports the
    // width of the longest line.
    QSize sizeHint(const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override
    {
        return QSize(larghezza, QStyledItemDelegate::sizeHint(opzioni, indice).height());
    }
    // Set by ElencoSoci::AggiornaLarghezza; it starts at the 1600 floor.
    int larghezza = ElencoSoci::LarghezzaRighe;
};

QString RigaSocio(const TSchedaSocio& scheda)
{
    // Built in place: one allocation per line, however many lines a scan makes.
    const auto colonna = [](QString& riga, const QString& testo, qsizetype larghezza) {
        // Trims code points up to 32 (blanks and controls) at both ends, cuts to the width and
        // pads from 30 blanks. Every width passed here is at most 30, so the blanks always
        // suffice.
        static const QString spazi(30, u' ');
        const QStringView t(testo);
        qsizetype inizio = 0, fine = t.size();
        while (inizio < fine && t.at(inizio).unicode() <= 32)
            ++inizio;
        while (fine > inizio && t.at(fine - 1).unicode() <= 32)
            --fine;
        const qsizetype n = std::min(fine - inizio, larghezza);
        riga.append(t.mid(inizio, n));
        riga.append(QStringView(spazi).left(larghezza - n));
    };
    QString riga;
    // 100 is exactly the fixed part: widths 30+16+10+15 = 71 plus 29 label characters. The note is
    // added on top.
    riga.reserve(100 + scheda.Note.size());
    colonna(riga, scheda.Dipendente, 30);
    riga.append(QLatin1String("  C.F. "));
    colonna(riga, scheda.CodFisc, 16);
    riga.append(QLatin1String("  Scad. "));
    colonna(riga, scheda.DataSca, 10);
    riga.append(QLatin1String("  Tel. "));
    colonna(riga, scheda.Recapito, 15);
    riga.append(QLatin1String(" Note: "));
    // The note goes last and is never cut, so the length of this line varies with it.
    riga.append(Trim(scheda.Note));
    return riga;
}

// The same layout as RigaSocio(scheda), given as offsets and capacities of record fields, so lines
// can be built from raw records without decoding a whole card. It is built once.
const TracciatoRiga& TracciatoSocio()
{
    static const TracciatoRiga tracciato = [] {
        using S = TSchedaSocio;
        // CampoDi gives the field's offset and capacity in the record, looked up by member
        // pointer.
        const auto colonna = [](QStringView prima, QString S::*campo, int larghezza) {
            const S::Campo& c = S::CampoDi(campo);
            return ColonnaRiga{prima, c.offset, c.capacita, larghezza};
        };
        return TracciatoRiga{colonna(u"", &S::Dipendente, 30), colonna(u"  C.F. ", &S::CodFisc, 16),
                             colonna(u"  Scad. ", &S::DataSca, 10), colonna(u"  Tel. ", &S::Recapito, 15),
                             colonna(u" Note: ", &S::Note, -1)};
    }();
    return tracciato;
}

QString RigaSocio(const char* record)
{
    return ComponiRiga(TracciatoSocio(), record);
}

QString ComponiRiga(const TracciatoRiga& tracciato, const char* record)
{
    CampiRecord campi(CampiRiga(tracciato));
    campi.Aggiungi(record, 0);
    return RigheCompatte(&tracciato, std::move(campi)).Riga(0);
}

std::vector<CampiRecord::Campo> CampiRiga(const TracciatoRiga& tracciato)
{
    // One field per piece, in layout order: Riga and Ordina both take column k of the CampiRecord
    // as piece k of the layout.
    std::vector<CampiRecord::Campo> campi;
    for (const ColonnaRiga& c : tracciato)
        campi.push_back({c.offset, c.capacita, c.larghezza});
    return campi;
}

// ---------------------------------------------------------------------------------------------------------------

QString RigheCompatte::Riga(int riga) const
{
    // When the list is sorted, Posizione maps the displayed row to the stored record through
    // m_ordine.
    const int posizione = Posizione(riga);
    QString testo;
    testo.reserve(LunghezzaMassima());
    // Each piece's padding is cut from this one run of blanks, so padding costs no allocation. A
    // 12-byte value in a 30-wide piece gets 18 blanks.
    static const QString spazi(256, u' ');
    for (size_t k = 0; k < m_tracciato->size(); ++k) {
        const ColonnaRiga& c = (*m_tracciato)[k];
        testo.append(c.prima);
        const VistaTesto valore = m_campi.Valore(posizione, int(k));
        AccodaCp1252(testo, valore);
        if (c.larghezza > valore.lunghezza)
            testo.append(QStringView(spazi).left(c.larghezza - valore.lunghezza));
    }
    return testo;
}

int RigheCompatte::LunghezzaMassima() const
{
    // A default RigheCompatte has no layout, and an empty list has no lines; both give 0.
    if (!m_tracciato || Conteggio() == 0)
        return 0;
    int lunghezza = 0;
    for (const ColonnaRiga& c : *m_tracciato)
        lunghezza += int(c.prima.size()) + std::max(c.larghezza, 0);
    return lunghezza + m_campi.LunghezzaMassima(m_campi.Colonne() - 1);
}

void RigheCompatte::Ordina()
{
    const int n = Conteggio();
    // Cleared first, so a list of 0 or 1 line keeps read order: Posizione then returns the row
    // itself.
    m_ordine.clear();
    if (n < 2)
        return;
    // Sort keys built once: the padded columns before the last as the places of their characters in list order, one
    // key after the other, compared as plain bytes; the first eight of them also as a number beside each line, where
    // most comparisons end. Only the last column (the note) is compared from the line itself.
    const quint8* rango = Rango().r;
    const int colonne = m_campi.Colonne();
    // The key is as long as the widths of every column but the last. The member layout gives
    // 30+16+10+15 = 71 bytes per line.
    int lunghezzaChiave = 0;
    for (int k = 0; k + 1 < colonne; ++k)
        lunghezzaChiave += std::max((*m_tracciato)[size_t(k)].larghezza, 0);
    // Pre-filled with the blank's rank, so a field shorter than its width is padded exactly as
    // ConfrontaCampo pads it.
    std::vector<quint8> chiavi(size_t(n) * size_t(lunghezzaChiave), rango[' ']);
    struct Voce
    {
        // The first eight key bytes, first byte highest, so comparing the numbers compares those
        // bytes in order.
        quint64 inizio;
        // The line's stored place. It is also the final tiebreak, which keeps equal lines in read
        // order.
        quint32 posizione;
    };
    std::vector<Voce> ordine(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        quint8* chiave = chiavi.data() + size_t(i) * size_t(lunghezzaChiave);
        const auto* byte = reinterpret_cast<const unsigned char*>(m_campi.Byte(i));
        const quint8* lunghezze = m_campi.Lunghezze(i);
        quint8* d = chiave;
        // The stored field bytes lie one after another, with lengths from Lunghezze. Each field is
        // copied as ranks into its slot, which is as wide as its column.
        for (int k = 0; k + 1 < colonne; ++k) {
            for (int j = 0; j < lunghezze[k]; ++j)
                d[j] = rango[byte[j]];
            byte += lunghezze[k];
            d += std::max((*m_tracciato)[size_t(k)].larghezza, 0);
        }
        quint64 inizio = 0;
        // A key shorter than 8 bytes is padded with zeros. Every line has the same key length, so
        // this padding never decides an order.
        for (int j = 0; j < 8; ++j)
            inizio = (inizio << 8) | (j < lunghezzaChiave ? chiave[j] : 0);
        ordine[size_t(i)] = {inizio, quint32(i)};
    }
    const int ultima = colonne - 1;
    const auto precede = [&](const Voce& a, const Voce& b) {
        if (a.inizio != b.inizio)
            return a.inizio < b.inizio;
        // A tie on the first eight bytes goes on to the rest of the key. memcmp compares unsigned
        // bytes, which is rank order.
        if (lunghezzaChiave > 8) {
            const int c = std::memcmp(chiavi.data() + size_t(a.posizione) * size_t(lunghezzaChiave) + 8,
                                      chiavi.data() + size_t(b.posizione) * size_t(lunghezzaChiave) + 8,
                                      size_t(lunghezzaChiave - 8));
            if (c != 0)
                return c < 0;
        }
        const VistaTesto va = m_campi.Valore(int(a.posizione), ultima);
        const VistaTesto vb = m_campi.Valore(int(b.posizione), ultima);
        const int c = ConfrontaCampo(va, vb, (*m_tracciato)[size_t(ultima)].larghezza);
        // Falling back on the stored place makes the order total and stable, which is what lets
        // the two halves be merged.
        return c != 0 ? c < 0 : a.posizione < b.posizione;
    };
    // Two halves sorted at once, then merged: the order is total, so the result does not depend on the split.
    const auto meta = ordine.begin() + n / 2;
    if (n >= 20000 && QThreadPool::globalInstance()->maxThreadCount() > 1) {
        // Captures by reference; this is valid because waitForFinished runs before the merge and
        // before anything captured goes out of scope.
        QFuture<void> prima = QtConcurrent::run([&] { std::sort(ordine.begin(), meta, precede); });
        std::sort(meta, ordine.end(), precede);
        prima.waitForFinished();
        std::inplace_merge(ordine.begin(), meta, ordine.end(), precede);
    } else {
        std::sort(ordine.begin(), ordine.end(), precede);
    }
    // Only the places are kept; the keys and prefixes are freed when Ordina returns.
    m_ordine.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        m_ordine[size_t(i)] = ordine[size_t(i)].posizione;
}

bool PrecedeInElenco(const QString& a, const QString& b)
{
    // Compares UTF-16 units after folding A to Z. "Rossi" comes before "rossi a" as a prefix, and
    // "ROSSI" against "rossi" precedes neither way.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = MinuscolaAZ(a.at(i).unicode());
        const char16_t y = MinuscolaAZ(b.at(i).unicode());
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// ---------------------------------------------------------------------------------------------------------------

ModelloElenco::ModelloElenco(QObject* parent) : QAbstractListModel(parent) {}

void ModelloElenco::Imposta(std::vector<VoceElenco> voci, bool ordina)
{
    if (ordina) {
        // Folded once per line, then compared as plain text: the same order as PrecedeInElenco, many times
        // faster on lines that share long beginnings (same name, same tax-code prefix).
        std::vector<std::pair<QString, size_t>> chiavi;
        chiavi.reserve(voci.size());
        for (size_t i = 0; i < voci.size(); ++i)
            chiavi.emplace_back(MinuscoleAZ(voci[i].riga), i);
        // stable_sort keeps equal keys in input order. QStringView's < compares UTF-16 units,
        // giving the same result as PrecedeInElenco on folded text.
        std::stable_sort(chiavi.begin(), chiavi.end(),
                         [](const auto& a, const auto& b) { return QStringView(a.first) < QStringView(b.first); });
        std::vector<VoceElenco> ordinate;
        ordinate.reserve(voci.size());
        for (const auto& chiave : chiavi)
            ordinate.push_back(std::move(voci[chiave.second]));
        voci = std::move(ordinate);
    }
    // Stored for LunghezzaMassima, which ElencoSoci uses to set the line width.
    int massima = 0;
    for (const VoceElenco& v : voci)
        massima = std::max(massima, int(v.riga.size()));
    beginResetModel();
    m_voci = std::move(voci);
    // Emptying m_compatte and clearing m_daRecord makes Riga, IndiceRecord and rowCount read only
    // m_voci.
    m_compatte = RigheCompatte();
    m_daRecord = false;
    m_lunghezzaMassima = massima;
    endResetModel();
}

void ModelloElenco::Imposta(RigheCompatte righe, bool ordina)
{
    // Sorted before the reset, so the view never sees a partly ordered list.
    if (ordina)
        righe.Ordina();
    beginResetModel();
    m_voci.clear();
    m_compatte = std::move(righe);
    m_daRecord = true;
    // Computed from the layout and the stored field lengths, without building every line.
    m_lunghezzaMassima = m_compatte.LunghezzaMassima();
    endResetModel();
}

QString ModelloElenco::Riga(int riga) const
{
    // No range check: data() checks the row first, and any other caller must pass 0 to
    // rowCount()-1.
    return m_daRecord ? m_compatte.Riga(riga) : m_voci[size_t(riga)].riga;
}

int ModelloElenco::IndiceRecord(int riga) const
{
    return m_daRecord ? m_compatte.Indice(riga) : m_voci[size_t(riga)].indice;
}

void ModelloElenco::Svuota()
{
    Imposta(std::vector<VoceElenco>{}, false);
}

int ModelloElenco::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_daRecord ? m_compatte.Conteggio() : int(m_voci.size());
}

QVariant ModelloElenco::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() < 0 || indice.row() >= rowCount())
        return {};
    switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return Riga(indice.row()); // made here, for the lines on screen only
    case RuoloIndice:
        return IndiceRecord(indice.row());
    default:
        return {};
    }
}

QStringList ModelloElenco::Righe() const
{
    // On a list built from records, this builds every line in turn.
    QStringList righe;
    const int n = rowCount();
    righe.reserve(n);
    for (int i = 0; i < n; ++i)
        righe.append(Riga(i));
    return righe;
}

// ---------------------------------------------------------------------------------------------------------------

ElencoSoci::ElencoSoci(QWidget* parent)
    : QListView(parent), m_modello(new ModelloElenco(this)), m_delegato(new DelegatoElenco(this))
{
    setObjectName(QStringLiteral("lstRecords"));
    // Fixed pitch, so padded columns line up. AggiornaLarghezza also measures every character as
    // one 'M'.
    QFont carattere(QStringLiteral("Courier New"), 12);
    carattere.setStyleHint(QFont::TypeWriter);
    setFont(carattere);
    QPalette colori = palette();
    colori.setColor(QPalette::Text, Qt::black);
    colori.setColor(QPalette::Base, Qt::white);
    setPalette(colori);
    setModel(m_modello);
    setItemDelegate(m_delegato);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line has the same height: the view then never measures tens of thousands of lines one by one.
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLayoutMode(QListView::SinglePass);
    // With the model still empty this sets the 1600 floor.
    AggiornaLarghezza();
}

void ElencoSoci::Riempi(std::vector<VoceElenco> voci, bool ordina)
{
    m_modello->Imposta(std::move(voci), ordina);
    // Called after the model has the new lines, because the width comes from their longest line.
    AggiornaLarghezza();
}

void ElencoSoci::Riempi(RigheCompatte righe, bool ordina)
{
    m_modello->Imposta(std::move(righe), ordina);
    AggiornaLarghezza();
}

void ElencoSoci::Svuota()
{
    m_modello->Svuota();
    AggiornaLarghezza();
}

void ElencoSoci::AggiornaLarghezza()
{
    // 1600 units as a floor; a longer note still scrolls into view rather than being cut off.
    const QFontMetrics metrica(font());
    // With an 'M' 10 units wide, a 200-character longest line gives 2008. With 100 characters the
    // result is 1008, so the 1600 floor holds.
    m_delegato->larghezza =
        std::max(LarghezzaRighe, metrica.horizontalAdvance(QLatin1Char('M')) * m_modello->LunghezzaMassima() + 8);
    // Makes the view ask the delegate for sizes again, so the new width takes effect.
    doItemsLayout();
}

int ElencoSoci::RigaSelezionata() const
{
    const QModelIndexList scelte = selectionModel()->selectedIndexes();
    // With single selection there is at most one index.
    return scelte.isEmpty() ? -1 : scelte.first().row();
}

void ElencoSoci::SelezionaRiga(int riga)
{
    if (riga < 0 || riga >= Conteggio()) {
        // Out of range, -1 included, clears the selection only.
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex i = m_modello->index(riga);
    // ClearAndSelect makes the line both current and the only one selected, so keyboard moves go
    // on from it.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

void ElencoSoci::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // The base class runs first. The row sent is the selection, not the row under the pointer, and
    // it is -1 when nothing is selected.
    QListView::mouseDoubleClickEvent(evento);
    if (evento->button() != Qt::LeftButton)
        return;
    emit doppioClic(RigaSelezionata());
}

// ---------------------------------------------------------------------------------------------------------------

bool TrovaInElenco(ElencoSoci* lstRecords, QLineEdit* txtTrova, QString& ultimoTesto)
{
    const int n = lstRecords->Conteggio();
    if (n == 0) {
        Messaggi::Semplice(lstRecords->window(), ListaVuotaTrova);
        return false;
    }
    if (lstRecords->RigaSelezionata() < 0)
        lstRecords->SelezionaRiga(0);
    const QString testo = MinuscoleAZ(txtTrova->text());
    // A new text searches from the top, first line included; the same text goes on after the selected line
    // and comes back to it last.
    const int inizio = testo == ultimoTesto ? lstRecords->RigaSelezionata() + 1 : 0;
    ultimoTesto = testo;
    const ModelloElenco* modello = lstRecords->Modello();
    for (int k = 0; k < n; ++k) {
        const int riga = (inizio + k) % n;
        if (ContieneAZ(modello->Riga(riga), testo)) {
            lstRecords->SelezionaRiga(riga);
            return true;
        }
    }
    // Not found: the selection is unchanged, but ultimoTesto already holds the new text.
    return false;
}

int RitrovaScheda(TArchivioSoci& archivio, int indice, const QString& riga)
{
    // Both sides are trimmed, so the trailing blank of a line ending in " Note: " with an empty
    // note does not block a match.
    const QString cercata = Trim(riga);
    // The quick path: the remembered index still gives the same line.
    if (indice >= 0 && indice < archivio.NumeroSchede() && Trim(RigaSocio(archivio.LeggiScheda(indice))) == cercata)
        return indice;
    int trovata = -1;
    // Otherwise every card is scanned. trovata is overwritten on each match, so the last match
    // wins, and returning true goes on to the end.
    archivio.LeggiTutte([&](int i, const TSchedaSocio& scheda) {
        if (Trim(RigaSocio(scheda)) == cercata)
            trovata = i;
        return true;
    });
    return trovata;
}

bool CaricaSchedaScelta(TfrmAnagrafica* editor, int indice, const QString& riga)
{
    TArchivioSoci archivio;
    try {
        archivio.ApriOCrea();
        const int trovata = RitrovaScheda(archivio, indice, riga);
        if (trovata < 0) {
            archivio.Chiudi();
            return false;
        }
        const QByteArray record = archivio.LeggiRecord(trovata);
        // Closed before MostraScheda, so the file is not held open while the editor shows the
        // card.
        archivio.Chiudi();
        // Passes the 1-based position of the card.
        editor->MostraScheda(record, trovata + 1);
        return true;
    } catch (const ErroreArchivio&) {
        return false;
    }
}
