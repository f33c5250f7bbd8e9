#pragma once
// The list windows (member search, expiry lists, member import, register page search) show one text line per
// record in a fixed-pitch font. Each line travels with the index of the record it was built from, so that a
// double click opens that very record even when two records give the same line.

#include "storage/CampiRecord.h"
#include "storage/RegoleSoci.h"
#include "storage/SchedaSocio.h"

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStringList>
#include <vector>

class QLineEdit;
class DelegatoElenco;
class TfrmAnagrafica;
class TArchivioSoci;

// A line of a list and the 0-based index of its record in the file.
struct VoceElenco
{
    QString riga;
    int indice = -1;
};

// One piece of a list line made from a record: a text that stands the same in every line, then a field of the
// record trimmed and, with a width, cut to it and padded with blanks. Only the last piece goes without a width.
struct ColonnaRiga
{
    QStringView prima;
    int offset;
    int capacita;
    int larghezza; // -1: the field as it is
};
using TracciatoRiga = std::vector<ColonnaRiga>;

// The line of a record: its pieces one after the other.
QString ComponiRiga(const TracciatoRiga& tracciato, const char* record);

// The fields the pieces of a layout show, for LeggiCampi.
std::vector<CampiRecord::Campo> CampiRiga(const TracciatoRiga& tracciato);

// Lines of a list kept as the bytes of their fields (CampiRecord) and made only when asked for.
class RigheCompatte
{
public:
    RigheCompatte() = default;
    RigheCompatte(const TracciatoRiga* tracciato, CampiRecord campi) : m_tracciato(tracciato), m_campi(std::move(campi))
    {
    }

    int Conteggio() const { return m_campi.Conteggio(); }
    QString Riga(int riga) const;
    int Indice(int riga) const { return m_campi.Indice(Posizione(riga)); }
    int LunghezzaMassima() const;
    // List order (as PrecedeInElenco), equal lines in the order they came.
    void Ordina();

private:
    int Posizione(int riga) const { return m_ordine.empty() ? riga : int(m_ordine[size_t(riga)]); }

    const TracciatoRiga* m_tracciato = nullptr;
    CampiRecord m_campi;
    std::vector<quint32> m_ordine; // the records' places in list order; empty: as read
};

// The list line of a member card: name (30), "  C.F. ", tax code (16), "  Scad. ", expiry (10), "  Tel. ",
// phone (15), " Note: ", note; each field trimmed, the first five padded with blanks and cut to their width,
// the note neither padded nor cut.
QString RigaSocio(const TSchedaSocio& scheda);
// The same from the 2666 bytes of a record of Soci.pro, decoding only the five fields it shows.
QString RigaSocio(const char* record);
// The pieces of that line.
const TracciatoRiga& TracciatoSocio();

// The lines of the records of `archivio` (a TArchivioSoci or TArchivioRegistro, open) that `scelta` takes, in file
// order, read on the machine's cores. `errore` tells a failed read; the lines up to it are kept.
template <class Archivio, class Scelta>
RigheCompatte ElencaRecord(Archivio& archivio, const TracciatoRiga& tracciato, const Scelta& scelta, bool& errore)
{
    return RigheCompatte(&tracciato, LeggiCampi(archivio, CampiRiga(tracciato), scelta, errore));
}

// List order: true when line a comes before line b. Letters a to z compare without regard to case, every
// other character by its code; a line that is the beginning of another comes first.
bool PrecedeInElenco(const QString& a, const QString& b);

// Lines of a list, replaced in one go (never line by line, so that tens of thousands of lines cost one reset).
class ModelloElenco : public QAbstractListModel
{
    Q_OBJECT
public:
    // data() of this role gives the record index of a line.
    static constexpr int RuoloIndice = Qt::UserRole + 1;

    explicit ModelloElenco(QObject* parent = nullptr);

    // Replaces every line. With `ordina` the lines are put in list order (equal lines keep the order in which
    // they came, that is file order); otherwise they stay as given.
    void Imposta(std::vector<VoceElenco> voci, bool ordina);
    void Imposta(RigheCompatte righe, bool ordina);
    void Svuota();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;

    QString Riga(int riga) const;
    int IndiceRecord(int riga) const;
    // Every line in display order, unchanged (what the list prints).
    QStringList Righe() const;
    // The number of characters of the longest line.
    int LunghezzaMassima() const { return m_lunghezzaMassima; }

private:
    // Either lines given ready or lines made from records.
    std::vector<VoceElenco> m_voci;
    RigheCompatte m_compatte;
    bool m_daRecord = false;
    int m_lunghezzaMassima = 0;
};

// The list box "lstRecords" of a list window: Courier New 12, black, one selectable line at a time, at least
// 1600 units of line width so that long lines scroll sideways, scroll bars shown.
class ElencoSoci : public QListView
{
    Q_OBJECT
public:
    static constexpr int LarghezzaRighe = 1600;

    explicit ElencoSoci(QWidget* parent = nullptr);

    ModelloElenco* Modello() const { return m_modello; }
    void Riempi(std::vector<VoceElenco> voci, bool ordina);
    void Riempi(RigheCompatte righe, bool ordina);
    void Svuota();
    int Conteggio() const { return m_modello->rowCount(); }
    QStringList Righe() const { return m_modello->Righe(); }

    // The selected line, or -1.
    int RigaSelezionata() const;
    // Selects a line (and makes it current and visible); -1 clears the selection.
    void SelezionaRiga(int riga);

signals:
    // A double click in the list: the selected line (its row in the list), or -1 when none is selected.
    void doppioClic(int riga);

protected:
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    void AggiornaLarghezza();

    ModelloElenco* m_modello;
    DelegatoElenco* m_delegato;
};

// "Trova" of a list window. The text of `txtTrova`, folded like MinuscoleAZ but not trimmed, is looked for
// in the lines: a text other than `ultimoTesto` starts from the first line, the same text continues after
// the selected one and wraps around. An empty list shows the plain message and changes nothing else; with
// no line selected the first is selected before searching; a text found nowhere (an empty text included)
// leaves the selection as it is. `ultimoTesto` becomes the text searched. Returns whether a line was found.
bool TrovaInElenco(ElencoSoci* lstRecords, QLineEdit* txtTrova, QString& ultimoTesto);

inline const QString ListaVuotaTrova = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// The card behind a chosen line of a list of cards: record `indice` of the open archive when it still gives
// `riga`; when the file changed since the list was filled (another workstation shares it), the last card of
// the file that gives `riga`; -1 when none does. Throws ErroreArchivio.
int RitrovaScheda(TArchivioSoci& archivio, int indice, const QString& riga);

// Loads the card of a chosen line into the card editor: its fields, attachments, position and photo
// (MostraScheda). Returns false, leaving the editor as it was, when no card gives the line any more or the
// archive cannot be read.
bool CaricaSchedaScelta(TfrmAnagrafica* editor, int indice, const QString& riga);
