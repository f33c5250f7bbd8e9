/*
 * Pairs each of the 18 exported columns, by position, with the member-card field it holds and the
 * heading it carries. A test that reads an export back can then walk the columns and compare each
 * cell with the matching field of the archived card.
 */
#pragma once
// The 18 columns every export writes, in the file's order: the card field each holds and its heading. Written
// here once for the tests that read an export back and compare it with the archive.

#include "storage/SchedaSocio.h"

#include <QList>
#include <QStringList>

namespace prova {

// Pointers to QString members, read as card.*CampiEsportati[i]. Index i must match
// IntestazioniEsportate[i], so the two lists keep the same length and order.
inline const QList<QString TSchedaSocio::*> CampiEsportati = {
    &TSchedaSocio::Dipendente, &TSchedaSocio::Cittadinanza, &TSchedaSocio::Stipendio,  &TSchedaSocio::Luogo,
    &TSchedaSocio::DataNasc,   &TSchedaSocio::CodFisc,      &TSchedaSocio::PartitaIva, &TSchedaSocio::Indirizzo,
    &TSchedaSocio::Citta,      &TSchedaSocio::Prov,         &TSchedaSocio::Cap,        &TSchedaSocio::Qualifiche,
    &TSchedaSocio::Familiari,  &TSchedaSocio::Iban,         &TSchedaSocio::Note,       &TSchedaSocio::DataSca,
    &TSchedaSocio::Recapito,   &TSchedaSocio::Email};

// Headings in column order, as the file shows them. Column 1 holds Cittadinanza under "Tessera n."
// and column 6 holds PartitaIva under "Data iscrizione", so a heading need not echo its field's
// name.
inline const QStringList IntestazioniEsportate = {"Cognome e nome",
                                                  "Tessera n.",
                                                  "Quota associativa",
                                                  "Luogo di nascita",
                                                  "Data di nascita",
                                                  "Codice fiscale",
                                                  "Data iscrizione",
                                                  "Indirizzo di residenza",
                                                  "Città",
                                                  "Prov.",
                                                  "CAP",
                                                  "Qualifiche",
                                                  "Incarico ricoperto",
                                                  "IBAN",
                                                  "Note",
                                                  "Scadenza iscrizione",
                                                  "Recapito telefonico",
                                                  "E-mail"};

} // namespace prova
