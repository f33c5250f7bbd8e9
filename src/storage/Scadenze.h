#pragma once
// The expiry rules of the two expiry lists, and the counts the start window shows: one place for the rules, so
// that the lists and the counts can never disagree.

#include "storage/SchedaSocio.h"

#include <QDate>
#include <functional>
#include <optional>

enum class RegolaScadenza
{
    Scaduta,    // today is after the expiry date
    InScadenza, // today is on or after the expiry date less the card's notice days
};

// The two rules on values already read from a card.
bool IscrizioneScaduta(const QDate& scadenza, const QDate& oggi);
bool IscrizioneInScadenza(const QDate& scadenza, int giorniPreavviso, const QDate& oggi);

// Whether the card is listed on `oggi`; an anonymised card never is. Nothing when the card's expiry date (or, for
// InScadenza, its notice days) cannot be read: another program may have written the file, and such a card is left out
// of the list.
std::optional<bool> DaElencare(const TSchedaSocio& scheda, RegolaScadenza regola, const QDate& oggi);
// The same from the 2666 bytes of a record of Soci.pro, decoding only the fields the rule reads.
std::optional<bool> DaElencare(const char* record, RegolaScadenza regola, const QDate& oggi);

struct ConteggioScadenze
{
    int scadute = 0;    // listed as expired
    int inScadenza = 0; // listed as expiring or expired, but not as expired
};

// The counts of the two lists on `oggi`, in one sequential pass over an open archive. `continua`, when given,
// is asked after each block of cards; false stops the count, which then holds what was counted so far.
// Throws ErroreArchivio.
ConteggioScadenze ContaScadenze(TArchivioSoci& archivio, const QDate& oggi, const std::function<bool()>& continua = {});
