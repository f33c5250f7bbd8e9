#pragma once
// The import of members from a spreadsheet, without the window: the rows of the file kept compact in memory,
// the card field each column fills (guessed from its heading), the checks of each row against the card's rules and
// the archive's cards, the append of every card in one locked batch, and the report of the rows with their notices.

#include "storage/SchedaSocio.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A card field a column can fill. The name is filled whole, or from a surname and a name column.
struct DestinazioneColonna
{
    enum class Parte
    {
        Intero,
        Cognome,
        Nome,
    };
    QString voce;                 // in the column's combo box
    QString TSchedaSocio::*campo; // null for "(non importare)"
    Parte parte;
};

// "(non importare)" first, then the card's fields in the editor's order.
const std::vector<DestinazioneColonna>& Destinazioni();
// The destination a heading names (Italian or English, any case, accents and punctuation aside); 0 when none.
int IndovinaDestinazione(const QString& intestazione);
// One guess per heading, each destination given to the first column that names it only.
std::vector<int> IndovinaColonne(const QStringList& intestazioni);

// Dates as people write them: dd/mm/yyyy, d/m/yyyy, dd-mm-yyyy, dd.mm.yyyy, yyyy-mm-dd (with a time or not) and a
// spreadsheet's day number; nothing for any other text.
std::optional<QDate> DataImportata(const QString& testo);

// The rows of the file, each stored as one UTF-8 block: a file of 200,000 rows takes tens of megabytes, not
// hundreds. The first row that holds anything is the headings; rows that hold nothing are left out.
class TabellaImportata
{
public:
    static constexpr int ColonneMassime = 256;

    // Reads the file; an empty text, or why it cannot be read.
    QString Leggi(const QString& percorso);
    QString LeggiDati(const QByteArray& contenuto);

    const QStringList& Intestazioni() const { return m_intestazioni; }
    int Colonne() const { return int(m_intestazioni.size()); }
    int Righe() const { return int(m_righe.size()); }
    // Exactly Colonne() cells.
    QStringList Riga(int indice) const;

private:
    bool Aggiungi(const QStringList& celle);

    QStringList m_intestazioni;
    std::vector<QByteArray> m_righe;
};

// What the archive holds that makes a row a duplicate: codici fiscali, and names with their dates of birth.
class IndiceArchivio
{
public:
    // Reads Soci.pro (an absent file is an empty archive); throws ErroreArchivio.
    static IndiceArchivio Leggi();
    // The position (from 1) of an archived card with the same codice fiscale, or else the same name and date of
    // birth; 0 when there is none.
    int Trova(const TSchedaSocio& scheda) const;

private:
    QHash<QString, int> m_codici;
    QHash<QString, int> m_nomi;
};

struct RigaControllata
{
    enum class Esito
    {
        Importata,
        SenzaNome,
        Duplicata, // and skipped
    };
    Esito esito = Esito::Importata;
    TSchedaSocio scheda;
    QStringList avvisi;
    int duplicataDi = 0; // position of the archived card, when there is one

    // What the preview's last column and the report say of the row.
    QString Descrizione() const;
};

struct OpzioniImportazione
{
    std::vector<int> mappa; // per column of the file, an index of Destinazioni()
    bool saltaDuplicati = true;
};

// The card the row makes, with the editor's defaults for a new card, and every notice: a date or fee that is not
// one, a text longer than its field (cut only with a notice), a codice fiscale that fails its check, characters
// Windows-1252 lacks, a card already archived.
RigaControllata ControllaRiga(const QStringList& celle, const OpzioniImportazione& opzioni,
                              const IndiceArchivio& indice);

struct Conteggio
{
    int importate = 0;
    int conAvvisi = 0; // among the imported
    int duplicate = 0; // skipped
    int senzaNome = 0; // skipped
};
Conteggio ContaRighe(const TabellaImportata& tabella, const OpzioniImportazione& opzioni, const IndiceArchivio& indice);

// Appends the card of every row to import in one locked batch on Soci.pro, flushed once. `avanzamento` hears how
// many rows are done; its false gives the import up. Returns the cards added, or -1 when given up; throws
// ErroreArchivio on a failure. Either way, unless every card is added, Soci.pro is as it was.
int ImportaSchede(const TabellaImportata& tabella, const OpzioniImportazione& opzioni, const IndiceArchivio& indice,
                  const std::function<bool(int righe)>& avanzamento = {});

// The file's rows with their headings and a last column "Esito", as a CSV in the form of Soci.csv; false, with
// no file left, on a failure.
bool ScriviRapporto(const QString& percorso, const TabellaImportata& tabella, const OpzioniImportazione& opzioni,
                    const IndiceArchivio& indice);
