#pragma once
// How the editors open the identifier checks: a fresh window, modal over the caller, destroyed afterwards.
// The windows only report; nothing is written back.

#include <QString>

class QWidget;

// A non-empty text of digits 0-9 only (after trimming) is an association's partita IVA and opens the
// partita IVA check; any other text, the empty one included, opens the codice fiscale check.
void ControllaCodiceFiscale(QWidget* chiamante, const QString& testo);

// Opens the IBAN check on the trimmed text.
void ControllaIban(QWidget* chiamante, const QString& testo);
