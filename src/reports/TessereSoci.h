#pragma once
// Membership cards: ISO/IEC 7810 ID-1 cards (85.60 x 53.98 mm), ten to an A4 portrait sheet in two columns of
// five, the block centred on the sheet with no gap between cards (as pre-cut card sheets are), thin cut marks in
// the margins along every card edge.
//
// Each card: the association's name and registered office in a blue band, "TESSERA SOCIALE" and the year of
// expiry, the member's photo (when there is one), name, card number and "Valida fino al dd/mm/yyyy", and a QR
// code. Texts keep their boxes: a long value shrinks down to 6 points, then is cut with "…".
//
// The QR code holds three lines of plain text separated by a line feed, each a caption, a colon, a blank and
// the value as printed on the card (nothing after the colon when there is no value):
//     Tessera n.: A-0147
//     Socio: Rossi Mario
//     Valida fino al: 31/12/2025
//
// Object names on a prepared page end with the card's position on the sheet, "01" to "10": bkgIntestazione,
// txtAssociazione, txtSede, txtTitolo, imgFoto, txtNome, txtTessera, txtValidita, imgQr; the cut marks are
// "shpTaglio".

#include "reports/core/PreparedReport.h"
#include "storage/Frontespizio.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

inline constexpr double LarghezzaTessera = 85.60;
inline constexpr double AltezzaTessera = 53.98;
inline constexpr int ColonneTessere = 2;
inline constexpr int TesserePerFoglio = 10;
// The longest side a photo keeps on the prepared pages (about 250 dpi in its box): larger photos are scaled down
// while the sheets are prepared. A caller reading photos from files should read them at this size already.
inline constexpr int LatoFotoTessera = 260;

struct Tessera
{
    QString nome;     // surname and name
    QString numero;   // card number
    QString scadenza; // expiry as stored, "dd/mm/yyyy"
    QImage foto;      // null: none
};

// The card at `posizione` (1 to 10, by rows from the top left), in millimetres from the sheet's top-left corner.
QRectF RiquadroTessera(int posizione);

// The expiry as printed: the date "dd/mm/yyyy" when the text is one, "—" when there is none, otherwise the text
// as stored.
QString ScadenzaTessera(const QString& scadenza);

// The text of the card's QR code (see above).
QString TestoQrTessera(const Tessera& tessera);

// Sheets needed for `quante` cards when the first goes to `primaPosizione` of the first sheet.
int FogliTessere(int quante, int primaPosizione);

// The sheets of `quante` cards, the first one at `primaPosizione` (1 to 10) of the first sheet, the others in
// order after it. `tessera(i)` supplies card i (0-based) when its sheet is prepared, so that the photos are read
// one sheet at a time; with `conFoto` off no photo prints (the caller need not read them). `avanzamento(fatte)` is told
// the number of cards done after each sheet; when it returns false the work stops and nothing comes back.
std::optional<reports::PreparedReport> PreparaTessere(const IntestazioneAssociazione& intestazione, int quante,
                                                      int primaPosizione, bool conFoto,
                                                      const std::function<Tessera(int indice)>& tessera,
                                                      const std::function<bool(int fatte)>& avanzamento = nullptr);
