/*
 * The IBAN check window: a 27-character upper-case field whose text is judged by IbanValido.
 */
#include "Iban.h"

#include "ControlliIdentificativi.h"
#include "app/Aspetto.h"
#include "storage/Codifica.h"

#include <QLineEdit>

// The field length of 27 matches the length demanded below.
TfrmIban::TfrmIban(QWidget* parent)
    : FinestraControllo(parent,
                        {"TfrmIban", QStringLiteral(" Controllo IBAN"), Colori::BluScuro, QStringLiteral("logoIban"),
                         QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."), "txtIban", 27})
{
    txtIban = Campo();
    Maiuscolo();
}

void TfrmIban::btnControllaClick()
{
    // The length counts inner blanks: only the compact form of an IBAN reaches the check.
    const QString iban = Trim(txtIban->text());
    // Only 27 characters pass, so an IBAN of any other length gets the length warning and never
    // reaches IbanValido.
    if (iban.size() != 27) {
        AvvisoLunghezza(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
        return;
    }
    Esito(IbanValido(iban), QStringLiteral("L'IBAN digitato è VALIDO."),
          QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
}
