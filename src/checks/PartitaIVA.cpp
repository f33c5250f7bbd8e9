/*
 * Checks a partita IVA typed into the field that the FinestraControllo base builds from the name
 * and length passed above. The constructor lets only digits be typed. The check button first
 * requires exactly 11 characters and only then asks PartitaIvaValida for a verdict, which Esito
 * shows with one of two texts.
 */
#include "PartitaIVA.h"

#include "ControlliIdentificativi.h"
#include "app/Aspetto.h"
#include "app/Convenzioni.h"

#include <QLineEdit>

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent)
    : FinestraControllo(parent, {"TfrmPartitaIva", QStringLiteral(" Controllo partita IVA"), Colori::BluAcciaio,
                                 QStringLiteral("logoPartitaIva"),
                                 QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di "
                                                "controllo."),
                                 "txtPartitaIva", 11})
{
    txtPartitaIva = Campo();
    m_convenzioni->campo(txtPartitaIva).filtro(FiltroTasti::Cifre);
}

void TfrmPartitaIva::btnControllaClick()
{
    // The size test counts characters: a 10-digit entry gets the length notice and no check runs.
    const QString numero = txtPartitaIva->text().toUpper();
    if (numero.size() != 11) {
        AvvisoLunghezza(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
        return;
    }
    // Both texts are built before Esito picks one, so UfficioIvaDiPartitaIva runs even for a wrong
    // number.
    Esito(PartitaIvaValida(numero),
          QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio "
                         "IVA del Comune di ") +
              UfficioIvaDiPartitaIva(numero) + QStringLiteral("."),
          QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile "
                         "fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."));
}
