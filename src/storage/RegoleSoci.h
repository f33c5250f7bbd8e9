#pragma once
// The rules by which lists, counts and statistics choose member cards, each in one place: the expiry rules (in
// Scadenze.h, included here), the search filters and the folding of case they use. Every rule reads a card either as
// its record bytes (scans of the whole archive, which decode nothing else) or as a decoded card, with the same result.

#include "Codifica.h"
#include "Scadenze.h"
#include "SchedaSocio.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// Lower case for the letters A to Z only: every search of the program folds case this way, so that an
// accented capital (À, È, ...) stays as it is.
QString MinuscoleAZ(const QString& testo);
// Whether `testo`, folded like MinuscoleAZ, contains `cercato` (already folded); an empty `cercato` is
// contained nowhere.
bool ContieneAZ(const QString& testo, const QString& cercato);

// The notice days as the card holds them: a whole number, with its sign if any; nothing otherwise.
std::optional<int> GiorniPreavviso(const QString& testo);
std::optional<int> GiorniPreavviso(VistaTesto testo);

// The member search: each condition a piece of text that must occur in its field of the card, compared with case
// folded like MinuscoleAZ; a card passes when it meets them all (every card, with none). An anonymised card meets
// no condition.
class FiltroSoci
{
public:
    // A text of blanks only is no condition; any other counts as typed (folded, not trimmed). Returns whether
    // the text became a condition.
    bool Aggiungi(QString TSchedaSocio::*campo, const QString& testo);
    int Condizioni() const { return int(m_condizioni.size()); }

    bool Accetta(const char* record) const;
    bool Accetta(const TSchedaSocio& scheda) const;

private:
    struct Condizione
    {
        int offset;
        int capacita;
        QByteArray cercato; // the folded text in Windows-1252
        bool possibile;     // false when the text holds a character no card can hold
    };
    std::vector<Condizione> m_condizioni;
};
