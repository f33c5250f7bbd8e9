#pragma once
// The list windows (member search, expiry lists, member import, register page search) show one text line per
// record in a fixed-pitch font. Each line travels with the index of the record it was built from, so that a
// double click opens that very record even when two records give the same line.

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

// Lower case for the letters A to Z only: every search of the program folds case this way, so that an
// accented capital (À, È, ...) stays as it is.
QString MinuscoleAZ(const QString& testo);
// Whether `testo`, folded like MinuscoleAZ, contains `cercato` (already folded); an empty `cercato` is
// contained nowhere.
bool ContieneAZ(const QString& testo, const QString& cercato);

// The list line of a member card: name (30), "  C.F. ", tax code (16), "  Scad. ", expiry (10), "  Tel. ",
// phone (15), " Note: ", note; each field trimmed, the first five padded with blanks and cut to their width,
// the note neither padded nor cut.
QString RigaSocio(const TSchedaSocio& scheda);
// The same from the 2666 bytes of a record of Soci.pro, decoding only the five fields it shows.
QString RigaSocio(const char* record);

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
    void Svuota();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;

    const QString& Riga(int riga) const { return m_voci[size_t(riga)].riga; }
    int IndiceRecord(int riga) const { return m_voci[size_t(riga)].indice; }
    // Every line in display order, unchanged (what the list prints).
    QStringList Righe() const;
    // The number of characters of the longest line.
    int LunghezzaMassima() const { return m_lunghezzaMassima; }

private:
    std::vector<VoceElenco> m_voci;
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
