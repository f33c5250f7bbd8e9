/*
 * Lays out one register page on a landscape sheet with no margins. It places heading texts and a
 * framed band, then four member blocks at the tops in AltoBloccoLibroSoci, then two signature
 * places. Blocco builds each block from the cell tables kLinea1 and kLinea2. The same tables give
 * CampiRigaLibroSoci its field order, so the printed cells and the filled fields stay in step.
 * Every object of a block ends in its row's suffix, "_A" to "_D", which is how the value cells of
 * one row are reached.
 */
#include "reports/PaginaLibroSoci.h"

#include "reports/Costruttore.h"
#include "reports/DisegniStampa.h"

#include <iterator>

using namespace reports;

namespace {

const QColor Marrone(0xA5, 0x2A, 0x2A);       // brown
const QColor BluFiordaliso(0x64, 0x95, 0xED); // cornflower blue
const QColor Beige(0xF5, 0xF5, 0xDC);
const QColor GialloChiaro(0xFF, 0xFF, 0xE0); // light yellow

// One cell of a member row's line: caption and value share left and width; a rule may follow the cell.
struct Cella
{
    const char* campo;
    const char* didascalia;
    double sinistra;
    double larghezza;
    Qt::Alignment allineamento;
    double regolaDopo; // x of the rule after the cell, 0: none
    // The text the value cell shows until it is filled, such as "00/00/0000".
    const char* segnaposto;
};

// The order here is the order of the first six entries of CampiRigaLibroSoci. A rule stands just
// after each cell and the next cell starts 2 mm after the rule: Socio ends at 73, its rule is at
// 75 and LuogoNasc starts at 77. The last cell has no rule.
const Cella kLinea1[] = {
    {"Ordine", "N. ORD.", 11.4, 13.8, Qt::AlignHCenter, 26.0, "0000"},
    {"Socio", "COGNOME E NOME", 28.0, 45.0, Qt::AlignLeft, 75.0, "Cognome e nome"},
    {"LuogoNasc", "LUOGO DI NASCITA", 77.0, 52.0, Qt::AlignLeft, 131.0, "Luogo di nascita"},
    {"DataNasc", "DATA DI NASCITA", 133.0, 30.0, Qt::AlignHCenter, 165.0, "00/00/0000"},
    {"CodFisc", "CODICE FISCALE", 167.0, 40.0, Qt::AlignHCenter, 209.0, "Codice fiscale"},
    {"Indirizzo", "INDIRIZZO DI RESIDENZA", 211.0, 73.0, Qt::AlignLeft, 0, "Indirizzo di residenza"},
};

// The seven cells of the second line, which follow the first line's six in CampiRigaLibroSoci; the
// fee value is right-aligned.
const Cella kLinea2[] = {
    {"Telefono", "TELEFONO", 11.4, 30.0, Qt::AlignHCenter, 42.0, "Telefono"},
    {"Tessera", "TESSERA N.", 44.0, 35.0, Qt::AlignHCenter, 81.0, "Tessera"},
    {"DataAmm", "DATA AMMISSIONE", 83.0, 30.0, Qt::AlignHCenter, 115.0, "00/00/0000"},
    {"Quota", "QUOTA SOCIALE", 117.0, 30.0, Qt::AlignRight, 149.0, "0,00"},
    {"DataUsc", "DATA USCITA", 151.0, 30.0, Qt::AlignHCenter, 183.0, "00/00/0000"},
    {"Motivo", "MOTIVO USCITA", 185.0, 40.0, Qt::AlignLeft, 227.0, "Motivo uscita"},
    {"Annotazioni", "ANNOTAZIONI", 229.0, 55.0, Qt::AlignLeft, 0, "Annotazioni"},
};

// Where a line's elements stand below the block top, in millimetres.
struct Linea
{
    const Cella* celle;
    // Filled with std::size of the table, so the count follows the table when cells are added.
    int numero;
    double fascia; // heading band
    double titoli; // captions
    double regole; // cell rules
    double valori; // value band
    double testi;  // values
    double sotto;  // rule under the line
};

// Adds member row `riga`, which must be 0 to 3 because it indexes AltoBloccoLibroSoci and "ABCD".
void Blocco(Costruttore& c, int riga)
{
    const double alto = AltoBloccoLibroSoci[riga];
    // For example, riga 2 gives "_C".
    const QString r = QStringLiteral("_") + QLatin1Char("ABCD"[riga]);
    // The heading bands alternate: rows A and C are brown, rows B and D are blue.
    const QColor colore = riga % 2 == 0 ? Marrone : BluFiordaliso;
    const Linea linee[] = {
        {kLinea1, int(std::size(kLinea1)), 0.0, 0.6, 0.2, 6.2, 7.6, 13.2},
        {kLinea2, int(std::size(kLinea2)), 14.6, 15.2, 14.8, 20.8, 22.2, 27.6},
    };
    for (int l = 0; l < 2; ++l) {
        const Linea& linea = linee[l];
        const QString n = QString::number(l + 1);
        // The bands are named by line number and row, such as "bkgTitoli1_A" and "bkgValori2_D".
        c.riquadro(QStringLiteral("bkgTitoli") + n + r, 11.0, alto + linea.fascia, 274.8, 4.8, colore, false);
        c.riquadro(QStringLiteral("bkgValori") + n + r, 11.0, alto + linea.valori, 274.8, 5.8, Beige, false);
        for (int i = 0; i < linea.numero; ++i) {
            const Cella& cella = linea.celle[i];
            // For example "Socio_B", which gives the objects "lblSocio_B", "txtSocio_B" and
            // "shpFineSocio_B".
            const QString campo = QLatin1String(cella.campo) + r;
            c.testo(QStringLiteral("lbl") + campo, cella.sinistra, alto + linea.titoli, cella.larghezza, 3.8, 7,
                    Qt::white, Qt::AlignHCenter, QLatin1String(cella.didascalia))
                .bold = true;
            c.testo(QStringLiteral("txt") + campo, cella.sinistra, alto + linea.testi, cella.larghezza, 3.4, 7,
                    Qt::black, cella.allineamento, QString::fromUtf8(cella.segnaposto));
            if (cella.regolaDopo > 0)
                c.linea(QStringLiteral("shpFine") + campo, cella.regolaDopo, alto + linea.regole, 0, 12.0);
        }
        // The rule under each line spans the band from x 11 to 286.
        c.linea(QStringLiteral("shpSotto") + n + r, 11.0, alto + linea.sotto, 275.0, 0);
    }
}

} // namespace

const QStringList& CampiRigaLibroSoci()
{
    // Built once, on the first call, in a function-local static: 13 names, the six of kLinea1
    // followed by the seven of kLinea2.
    static const QStringList campi = [] {
        QStringList l;
        for (const Cella& cella : kLinea1)
            l << QLatin1String(cella.campo);
        for (const Cella& cella : kLinea2)
            l << QLatin1String(cella.campo);
        return l;
    }();
    return campi;
}

Report CreaPaginaLibroSoci()
{
    Report report = FoglioStampa(QStringLiteral("Libro Soci"),
                                 PreviewButton::Print | PreviewButton::SavePdf | PreviewButton::Zoom |
                                     PreviewButton::FullScreen | PreviewButton::Close,
                                 QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    ReportPage& pagina = report.page();

    Costruttore c(pagina);
    const QColor nero(Qt::black);

    // Until they are filled, the register number and page texts show their captions.
    c.testo(QStringLiteral("txtNumero"), 10.0, 10.4, 105.6, 5.4, 10, nero, Qt::AlignLeft,
            QStringLiteral("LIBRO SOCI N."))
        .bold = true;
    c.testo(QStringLiteral("txtPagina"), 260.4, 10.4, 26.6, 5.4, 10, nero, Qt::AlignRight, QStringLiteral("Pag."))
        .bold = true;

    // The frame around the name band: rules at y 18 and 25.5 and at x 10 and 287; the band itself
    // runs from 19 to 24.4 mm.
    c.linea(QStringLiteral("shpCorniceAlto"), 10.0, 18.0, 277.0, 0);
    c.linea(QStringLiteral("shpCorniceBasso"), 10.0, 25.5, 277.0, 0);
    c.linea(QStringLiteral("shpCorniceSinistra"), 10.0, 18.0, 0, 7.2);
    c.linea(QStringLiteral("shpCorniceDestra"), 287.0, 18.0, 0, 7.2);
    c.riquadro(QStringLiteral("bkgDenominazione"), 11.0, 19.0, 274.8, 5.4, BluFiordaliso, false);
    c.testo(QStringLiteral("txtDenominazione"), 12.0, 20.0, 196.4, 3.8, 8, GialloChiaro, Qt::AlignLeft,
            QStringLiteral("DENOMINAZIONE:"))
        .bold = true;
    c.testo(QStringLiteral("txtCodFisc"), 211.0, 20.0, 74.0, 3.8, 8, Qt::white, Qt::AlignRight,
            QStringLiteral("CODICE FISCALE:"))
        .bold = true;

    // The last block starts at 133 mm, so its final rule lies at 160.6, clear of the signatures at
    // 179.
    for (int riga = 0; riga < 4; ++riga)
        Blocco(c, riga);

    struct Firma
    {
        const char* didascalia;
        const char* testoDidascalia;
        const char* linea;
        const char* nome;
        const char* segnaposto;
        double sinistra;
    };
    // Both places are 56 mm wide; the right one, at x 231, ends at 287 mm, flush with the frame.
    const Firma firme[] = {
        {"lblPresidente", "IL PRESIDENTE:", "shpFirmaPresidente", "txtPresidente", "PRESIDENTE", 10.0},
        {"lblSegretario", "IL SEGRETARIO:", "shpFirmaSegretario", "txtSegretario", "SEGRETARIO", 231.0},
    };
    for (const Firma& f : firme) {
        // Each has its caption at 179, its signature line at 194 (15 mm of room to sign) and its
        // name just below, at 195.
        c.testo(QLatin1String(f.didascalia), f.sinistra, 179.0, 56.0, 4.0, 7, nero, Qt::AlignHCenter,
                QLatin1String(f.testoDidascalia))
            .bold = true;
        c.linea(QLatin1String(f.linea), f.sinistra, 194.0, 56.0, 0);
        c.testo(QLatin1String(f.nome), f.sinistra, 195.0, 56.0, 3.4, 7, nero, Qt::AlignHCenter,
                QLatin1String(f.segnaposto));
    }
    return report;
}
