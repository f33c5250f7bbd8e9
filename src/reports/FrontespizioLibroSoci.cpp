/*
 * Lays out the title sheet on a landscape page with no margins, one Costruttore call per object,
 * positioned in millimetres from the sheet's corner. The ten value texts start empty and are
 * reached by their names when the window fills them; every other object carries fixed text or a
 * drawing. The four boxed fields come from one table walked in a loop, and the loop sets each
 * block's top.
 */
#include "reports/FrontespizioLibroSoci.h"

#include "reports/Costruttore.h"
#include "reports/DisegniStampa.h"

using namespace reports;

namespace {

const QColor BluFiordaliso(0x64, 0x95, 0xED); // cornflower blue
const QColor Beige(0xF5, 0xF5, 0xDC);

} // namespace

Report CreaFrontespizioLibroSoci()
{
    Report report = FoglioStampa(QStringLiteral("Frontespizio Libro Soci"),
                                 PreviewButton::Print | PreviewButton::SavePdf | PreviewButton::Zoom |
                                     PreviewButton::FullScreen | PreviewButton::Close,
                                 QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    ReportPage& pagina = report.page();

    Costruttore c(pagina);
    const Qt::Alignment centro = Qt::AlignHCenter;
    const Qt::Alignment sinistra = Qt::AlignLeft;

    // The frame's rules: horizontal at y 10 and 199, vertical at x 10 and 286, with the vertical
    // ones running from 10.2 to 198.8 mm.
    c.linea("shpCorniceAlto", 10.2, 10.0, 275.2, 0);
    c.linea("shpCorniceBasso", 10.2, 199.0, 275.6, 0);
    c.linea("shpCorniceSinistra", 10.0, 10.2, 0, 188.6);
    c.linea("shpCorniceDestra", 286.0, 10.2, 0, 188.6);

    // Boxes are fills only, as the register page's bands: the rules of the sheet are its lines, and an outline
    // on top of them would print doubled.
    c.riquadro("bkgTitolo", 11.0, 11.0, 273.8, 14.0, BluFiordaliso, false);
    // testo returns the TextObject, so settings it takes no parameter for, such as bold, go on the
    // returned reference.
    c.testo("txtComune", 12.0, 12.0, 271.8, 6.0, 12, Qt::white, centro).bold = true;
    c.testo("txtProvincia", 12.0, 18.0, 271.8, 6.0, 12, Qt::white, centro);
    c.linea("shpRigaTitolo", 11.0, 26.0, 274.0, 0);

    // The title drawing is centred in a 160 mm box starting at 67.6, so the box's centre is at
    // 147.6 mm.
    c.immagine("imgLogo", 67.6, 29.0, 160.0, 12.0, QStringLiteral("frontespizioTitolo"), true);

    c.immagine("imgNumero", 20.2, 45.4, 8.0, 7.0, QStringLiteral("frontespizioNumero"), false);
    c.riquadro("bkgNumero", 31.0, 44.4, 71.0, 8.0, Beige, false);
    c.testo("txtNumero", 32.2, 45.4, 68.6, 6.0, 12, Qt::black, centro);
    // The number of members goes into the txtPagine cell, the beige box from 204.8 to 275.8 mm
    // that pairs with the register number box on the left.
    c.immagine("imgTotaleSoci", 156.8, 45.4, 46.0, 6.0, QStringLiteral("frontespizioTotaleSoci"), false);
    c.riquadro("bkgTotaleSoci", 204.8, 44.4, 71.0, 8.0, Beige, false);
    c.testo("txtPagine", 206.0, 45.4, 68.6, 6.0, 12, Qt::black, centro);

    // Four boxed fields, one every 26 mm: caption, beige box, value on a writing line.
    struct Blocco
    {
        const char* didascalia;
        const char* riquadro;
        const char* campo;
        const char* riga;
        const char* testo;
    };
    // The value objects keep the names the window fills (txtCommittente ... txtEstremi) even where
    // these differ from their captions; renaming one leaves that field unfilled.
    const Blocco blocchi[] = {
        {"lblAttivita", "bkgAttivita", "txtCommittente", "shpRigaAttivita", "ATTIVITA' SVOLTE:"},
        {"lblIndirizzo", "bkgIndirizzo", "txtImpresa", "shpRigaIndirizzo", "INDIRIZZO POSTALE:"},
        {"lblCodiceFiscale", "bkgCodiceFiscale", "txtOggetto", "shpRigaCodiceFiscale",
         "CODICE FISCALE / ESTREMI ISCRIZIONE:"},
        {"lblRecapiti", "bkgRecapiti", "txtEstremi", "shpRigaRecapiti", "RECAPITI TELEFONICI E DI POSTA ELETTRONICA:"},
    };
    // Block tops run 60, 86, 112, 138; the last writing line lies at 138 + 16 = 154 mm, above the
    // signature captions at 164.
    double alto = 60.0;
    for (const Blocco& b : blocchi) {
        // Inside a block: a 4 mm caption at the top, the beige box from +5 to +19, the value from
        // +9 to +15, and its writing line at +16, still inside the box.
        c.testo(b.didascalia, 20.0, alto, 146.0, 4.0, 9, Qt::black, sinistra, QLatin1String(b.testo));
        c.riquadro(b.riquadro, 20.0, alto + 5.0, 256.0, 14.0, Beige, false);
        c.testo(b.campo, 24.0, alto + 9.0, 248.0, 6.0, 10, Qt::black, sinistra);
        c.linea(b.riga, 24.0, alto + 16.0, 248.0, 0);
        alto += 26.0;
    }

    // Signature places are 73 mm wide at x 20 and 203, so the right one ends at 276 mm, like the
    // field boxes (20 + 256). Each has its caption at 164, its line at 179 and its name at 180.
    c.testo("lblPresidente", 20.0, 164.0, 73.0, 4.0, 8, Qt::black, centro, QStringLiteral("IL PRESIDENTE:"));
    c.linea("shpFirmaPresidente", 20.0, 179.0, 73.0, 0);
    c.testo("txtDirettore", 20.0, 180.0, 73.0, 5.0, 8, Qt::black, centro);
    c.testo("lblSegretario", 203.0, 164.0, 73.0, 4.0, 8, Qt::black, centro, QStringLiteral("IL SEGRETARIO:"));
    c.linea("shpFirmaSegretario", 203.0, 179.0, 73.0, 0);
    c.testo("txtResponsabile", 203.0, 180.0, 73.0, 5.0, 8, Qt::black, centro);

    // The foot band runs from 189 to 198, inside the bottom frame rule at 199. Each statement fits
    // 3.5 mm and shrinks toward PuntiMinimi instead of wrapping.
    c.linea("shpRigaPiede", 11.0, 187.8, 274.0, 0);
    c.riquadro("bkgPiede", 11.0, 189.0, 273.8, 9.0, BluFiordaliso, false);
    c.testo("lblPiede1", 12.0, 190.0, 272.0, 3.5, 8, Qt::white, centro,
            QStringLiteral("Il presente Libro Soci contiene i dati di ogni associato con indicazione della quota "
                           "d'iscrizione versata e della data di ammissione."));
    c.testo("lblPiede2", 12.0, 193.4, 272.0, 3.5, 8, Qt::white, centro,
            QStringLiteral("Tutte le pagine del Libro Soci sono state stampate e firmate contestualmente alla "
                           "compilazione rispettando la cronologia di inserimento dei dati."));
    // Returned by value, so every call builds a new, separate template.
    return report;
}
