#include "ElencoSoci.h"

#include "Anagrafica.h"
#include "app/Messaggi.h"
#include "storage/Codifica.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

inline char16_t MinuscolaAZ(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

// Every line as wide as the list's line width, whatever its own text: the view asks one line for its size.
class DelegatoElenco : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override
    {
        return QSize(larghezza, QStyledItemDelegate::sizeHint(opzioni, indice).height());
    }
    int larghezza = ElencoSoci::LarghezzaRighe;
};

QString MinuscoleAZ(const QString& testo)
{
    qsizetype i = 0;
    while (i < testo.size() && !(testo.at(i).unicode() >= u'A' && testo.at(i).unicode() <= u'Z'))
        ++i;
    if (i == testo.size())
        return testo; // shared, no copy
    QString risultato = testo;
    QChar* c = risultato.data();
    for (; i < risultato.size(); ++i)
        c[i] = QChar(MinuscolaAZ(c[i].unicode()));
    return risultato;
}

// Without building a folded copy of the text.
bool ContieneAZ(const QString& riga, const QString& cercato)
{
    const qsizetype n = cercato.size();
    if (n == 0 || riga.size() < n)
        return false;
    const char16_t* r = reinterpret_cast<const char16_t*>(riga.constData());
    const char16_t* c = reinterpret_cast<const char16_t*>(cercato.constData());
    for (qsizetype i = 0; i + n <= riga.size(); ++i) {
        qsizetype k = 0;
        while (k < n && MinuscolaAZ(r[i + k]) == c[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

QString RigaSocio(const TSchedaSocio& scheda)
{
    // Built in place: one allocation per line, however many lines a scan makes.
    const auto colonna = [](QString& riga, const QString& testo, qsizetype larghezza) {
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
    riga.reserve(100 + scheda.Note.size());
    colonna(riga, scheda.Dipendente, 30);
    riga.append(QLatin1String("  C.F. "));
    colonna(riga, scheda.CodFisc, 16);
    riga.append(QLatin1String("  Scad. "));
    colonna(riga, scheda.DataSca, 10);
    riga.append(QLatin1String("  Tel. "));
    colonna(riga, scheda.Recapito, 15);
    riga.append(QLatin1String(" Note: "));
    riga.append(Trim(scheda.Note));
    return riga;
}

QString RigaSocio(const char* record)
{
    TSchedaSocio scheda;
    for (QString TSchedaSocio::*campo : {&TSchedaSocio::Dipendente, &TSchedaSocio::CodFisc, &TSchedaSocio::DataSca,
                                         &TSchedaSocio::Recapito, &TSchedaSocio::Note})
        scheda.*campo = TSchedaSocio::LeggiCampo(record, campo);
    return RigaSocio(scheda);
}

bool PrecedeInElenco(const QString& a, const QString& b)
{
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
        std::stable_sort(chiavi.begin(), chiavi.end(),
                         [](const auto& a, const auto& b) { return QStringView(a.first) < QStringView(b.first); });
        std::vector<VoceElenco> ordinate;
        ordinate.reserve(voci.size());
        for (const auto& chiave : chiavi)
            ordinate.push_back(std::move(voci[chiave.second]));
        voci = std::move(ordinate);
    }
    int massima = 0;
    for (const VoceElenco& v : voci)
        massima = std::max(massima, int(v.riga.size()));
    beginResetModel();
    m_voci = std::move(voci);
    m_lunghezzaMassima = massima;
    endResetModel();
}

void ModelloElenco::Svuota()
{
    Imposta({}, false);
}

int ModelloElenco::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_voci.size());
}

QVariant ModelloElenco::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() < 0 || indice.row() >= rowCount())
        return {};
    const VoceElenco& voce = m_voci[size_t(indice.row())];
    switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return voce.riga;
    case RuoloIndice:
        return voce.indice;
    default:
        return {};
    }
}

QStringList ModelloElenco::Righe() const
{
    QStringList righe;
    righe.reserve(qsizetype(m_voci.size()));
    for (const VoceElenco& v : m_voci)
        righe.append(v.riga);
    return righe;
}

// ---------------------------------------------------------------------------------------------------------------

ElencoSoci::ElencoSoci(QWidget* parent)
    : QListView(parent), m_modello(new ModelloElenco(this)), m_delegato(new DelegatoElenco(this))
{
    setObjectName(QStringLiteral("lstRecords"));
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
    AggiornaLarghezza();
}

void ElencoSoci::Riempi(std::vector<VoceElenco> voci, bool ordina)
{
    m_modello->Imposta(std::move(voci), ordina);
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
    m_delegato->larghezza =
        std::max(LarghezzaRighe, metrica.horizontalAdvance(QLatin1Char('M')) * m_modello->LunghezzaMassima() + 8);
    doItemsLayout();
}

int ElencoSoci::RigaSelezionata() const
{
    const QModelIndexList scelte = selectionModel()->selectedIndexes();
    return scelte.isEmpty() ? -1 : scelte.first().row();
}

void ElencoSoci::SelezionaRiga(int riga)
{
    if (riga < 0 || riga >= Conteggio()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex i = m_modello->index(riga);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

void ElencoSoci::mouseDoubleClickEvent(QMouseEvent* evento)
{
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
    return false;
}

int RitrovaScheda(TArchivioSoci& archivio, int indice, const QString& riga)
{
    const QString cercata = Trim(riga);
    if (indice >= 0 && indice < archivio.NumeroSchede() && Trim(RigaSocio(archivio.LeggiScheda(indice))) == cercata)
        return indice;
    int trovata = -1;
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
        archivio.Chiudi();
        editor->MostraScheda(record, trovata + 1);
        return true;
    } catch (const ErroreArchivio&) {
        return false;
    }
}
