#pragma once
// What anonymising a card removes besides its record: the member's photo and the attached files that no other card
// and no register page names. The register itself is never touched: the law asks to keep it.

#include "SchedaSocio.h"

#include <QHash>
#include <QString>
#include <QStringList>

// How many fields of Soci.pro and of the registers name each attached file. Read in one pass over each file, so
// that anonymising many cards costs one reading of the archive, not one per card.
class AllegatiInUso
{
public:
    // Reads every card of Soci.pro and every page of every register in the data folder. Throws ErroreArchivio.
    void Conta();
    // The names of a card that names them no longer (it was just anonymised).
    void Togli(const TSchedaSocio& scheda);
    bool InUso(const QString& nome) const;

private:
    void Aggiungi(const QString& nome, int quanti);

    QHash<QString, int> m_usi;
};

// The files of the card at `posizione` (1-based) once it has been anonymised: its photo, and each attachment named
// in `nomi` that `usi` no longer counts. Returns the files that are still there afterwards (empty when all went).
QStringList CancellaFileAnonimizzati(int posizione, const QStringList& nomi, const AllegatiInUso& usi);

// The attachment names of a card, trimmed, without empty ones.
QStringList NomiAllegati(const TSchedaSocio& scheda);
