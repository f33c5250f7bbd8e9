/*
 * The codice fiscale check window: a 16-character upper-case field whose text is judged by
 * CodFiscValido.
 */
#include "CodFisc.h"

#include "ControlliIdentificativi.h"

#include <QLineEdit>

// The field length of 16 matches the length demanded by the check below.
TfrmCodFisc::TfrmCodFisc(QWidget* parent)
    : FinestraControllo(parent, {"TfrmCodFisc", QStringLiteral(" Controllo codice fiscale"), QColor(0x00, 0x80, 0x00),
                                 QStringLiteral("logoCodFisc"),
                                 QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                                 "txtCodFisc", 16})
{
    txtCodFisc = Campo();
    Maiuscolo();
}

void TfrmCodFisc::btnControllaClick()
{
    // Not trimmed: the field keeps itself trimmed. CodFiscValido upper-cases, which leaves the length as it is.
    const QString codice = txtCodFisc->text();
    // A wrong length gives the length warning and keeps the window open; only a 16-character text
    // reaches the verdict, which closes it.
    if (codice.size() != 16) {
        AvvisoLunghezza(
            QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        return;
    }
    Esito(CodFiscValido(codice), QStringLiteral("Il codice fiscale digitato è VALIDO."),
          QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
}
