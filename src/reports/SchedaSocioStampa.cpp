/*
 * Builds the two member-card templates and fills them. CreaScheda places every object at fixed
 * millimetre positions, with the photo or the notes box chosen by conFoto, and names the eighteen
 * rows through NomeRiga. CompilaSchedaSocio finds the same names, sets captions and values index
 * by index from two arrays kept in the same order, adds the photo and the footer with the moment
 * of printing, and prepares the report. An object the template lacks is skipped.
 */
#include "reports/SchedaSocioStampa.h"

#include "reports/Costruttore.h"
#include "reports/DisegniStampa.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"

#include <QLocale>

using namespace reports;

namespace {

const QColor ArancioScuro(0xFF, 0x8C, 0x00); // dark orange
const QColor VerdeAcqua(0x00, 0x80, 0x80);   // teal

const QString TitoloScheda = QStringLiteral("SCHEDA DATI ANAGRAFICI SOCIO");

// The logo drawing is 82 x 68: it is kept in those proportions and fits the height of its box.
constexpr double LarghezzaLogo = 13.0 * 82.0 / 68.0;

// Two-digit, zero-padded number: ("titCampo", 7) gives "titCampo07" and 18 gives "titCampo18";
// both the templates and the filling rely on these names.
QString NomeRiga(const char* prefisso, int riga)
{
    return QLatin1String(prefisso) + QStringLiteral("%1").arg(riga, 2, 10, QLatin1Char('0'));
}

// Every text of the sheet is made here, so all share font family, vertical centring, no wrapping
// and literal text; only size, colours and alignment vary.
TextObject& Testo(ReportPage& pagina, const QString& nome, const QRectF& mm, double punti, const QColor& colore,
                  const QColor& fondo, Qt::Alignment allineamento, const QString& testo)
{
    TextObject& t = pagina.addText(nome, rectFromMm(mm.x(), mm.y(), mm.width(), mm.height()));
    t.fontFamily = QStringLiteral("Arial");
    t.fontSize = punti;
    t.bold = false;
    t.color = colore;
    t.fill = fondo;
    t.horizontalAlignment = allineamento;
    t.verticalAlignment = Qt::AlignVCenter;
    // One line per box: a long value shrinks, then is cut at the right edge; the layout of the sheet never moves.
    t.wordWrap = false;
    t.minFontSize = PuntiMinimi;
    // Members' texts print as typed, brackets included.
    t.expressions = false;
    t.setText(testo);
    return t;
}

Report CreaScheda(bool conFoto)
{
    Report report = FoglioStampa(QStringLiteral("Scheda informativa"),
                                 PreviewButton::Print | PreviewButton::SavePdf | PreviewButton::Zoom |
                                     PreviewButton::FullScreen | PreviewButton::Thumbnails | PreviewButton::Close,
                                 QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    ReportPage& pagina = report.page();

    PictureObject& logo = pagina.addPicture(QStringLiteral("frxPictureView1"), rectFromMm(3, 3, 17, 13));
    // The logo is drawn at about 15.7 × 13 mm (13 × 82 / 68 wide) inside its 17 × 13 mm box.
    logo.setPicture(DisegnoPerStampa(QStringLiteral("logoCartellaScheda"), LarghezzaLogo, 13));
    Testo(pagina, QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9), 16, Qt::white, ArancioScuro, Qt::AlignHCenter,
          QStringLiteral("Titolo Scheda"));
    pagina.addLine(QStringLiteral("linSepara01"), rectFromMm(23, 16, 165, 0));

    if (conFoto) {
        PictureObject& foto = pagina.addPicture(QStringLiteral("imgFoto"), rectFromMm(4, 21, 183, 79));
        foto.centered = true;
        // The photo is centred in a 183 × 79 mm box with its proportions kept.
        foto.keepAspectRatio = true;
    }

    // With the photo the last row starts at 104 + 17 × 9 = 257 mm and ends at 263, above the rule
    // at 265; without it at 24 + 17 × 10 = 194, ending at 200, above the notes box at 204.
    const double primaRiga = conFoto ? 104 : 24;
    const double passo = conFoto ? 9 : 10;
    for (int riga = 1; riga <= RigheSchedaSocio; ++riga) {
        const double alto = primaRiga + passo * (riga - 1);
        const QString campo = QStringLiteral("Campo %1").arg(riga);
        // "Campo N" is a placeholder in both the caption box (3 to 55 mm) and the value box (60 to
        // 188 mm) until CompilaSchedaSocio sets them.
        Testo(pagina, NomeRiga("titCampo", riga), QRectF(3, alto, 52, 6), 9, Qt::white, VerdeAcqua, Qt::AlignLeft,
              campo);
        Testo(pagina, NomeRiga("txtCampo", riga), QRectF(60, alto, 128, 6), 10, Qt::black, QColor(), Qt::AlignLeft,
              campo);
    }

    if (!conFoto) {
        // The notes box runs from 204 to 261 mm, with its label inside its top-left corner.
        pagina.addShape(QStringLiteral("Shape1"), rectFromMm(3, 204, 185, 57));
        Testo(pagina, QStringLiteral("Memo1"), QRectF(4, 205, 34, 4), 6, Qt::black, QColor(), Qt::AlignLeft,
              QStringLiteral("SPAZIO PER APPUNTI:"));
    }

    pagina.addLine(QStringLiteral("linSepara02"), rectFromMm(3, 265, 185, 0));
    Testo(pagina, QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6), 10, Qt::white, ArancioScuro, Qt::AlignHCenter,
          QStringLiteral("Termine scheda"));
    return report;
}

// The system's long time format less its time-zone name: hours, minutes and seconds as the user's settings
// write them.
QString FormatoOraLungo()
{
    // Example: "HH:mm:ss t" loses its unquoted t and, trimmed, gives "HH:mm:ss"; a t between
    // single quotes is kept, quotes included, so toString still prints it literally.
    const QString formato = QLocale::system().timeFormat(QLocale::LongFormat);
    QString risultato;
    bool citazione = false;
    for (QChar c : formato) {
        if (c == u'\'')
            citazione = !citazione;
        if (!citazione && c == u't')
            continue;
        risultato += c;
    }
    return risultato.trimmed();
}

} // namespace

Report CreaSchedaConFoto()
{
    return CreaScheda(true);
}

Report CreaSchedaSenzaFoto()
{
    return CreaScheda(false);
}

const std::array<QString, RigheSchedaSocio>& DidascalieSchedaSocio()
{
    // Built once, on the first call, and shared by every later call.
    static const std::array<QString, RigheSchedaSocio> didascalie = {
        QStringLiteral("Cognome e nome:"),
        QStringLiteral("Tessera n."),
        QStringLiteral("Quota associativa:"),
        QStringLiteral("Luogo di nascita:"),
        QStringLiteral("Data di nascita:"),
        QStringLiteral("Codice fiscale:"),
        QStringLiteral("Data iscrizione:"),
        QStringLiteral("Indirizzo di residenza:"),
        QStringLiteral("Città:"),
        QStringLiteral("Provincia:"),
        QStringLiteral("CAP:"),
        QStringLiteral("Qualifiche:"),
        QStringLiteral("Incarico ricoperto:"),
        QStringLiteral("IBAN:"),
        QStringLiteral("Note:"),
        QStringLiteral("Scadenza iscrizione:"),
        QStringLiteral("Recapito telefonico:"),
        QStringLiteral("E-mail:"),
    };
    return didascalie;
}

// Position i is printed beside caption i of DidascalieSchedaSocio, so the two lists must be
// reordered together.
std::array<QString, RigheSchedaSocio> ValoriSchedaSocio(const TSchedaSocio& s)
{
    // The notice days and the attachments are not printed.
    return {Trim(s.Dipendente), Trim(s.Cittadinanza), QStringLiteral("€ ") + Trim(s.Stipendio),
            Trim(s.Luogo),      Trim(s.DataNasc),     Trim(s.CodFisc),
            Trim(s.PartitaIva), Trim(s.Indirizzo),    Trim(s.Citta),
            Trim(s.Prov),       Trim(s.Cap),          Trim(s.Qualifiche),
            Trim(s.Familiari),  Trim(s.Iban),         Trim(s.Note),
            Trim(s.DataSca),    Trim(s.Recapito),     Trim(s.Email)};
}

QString TestoCalceSchedaSocio(const QDateTime& momento)
{
    return QStringLiteral("Stampa eseguita in data ") + DataInTesto(momento.date()) + QStringLiteral(" alle ore ") +
           QLocale::system().toString(momento.time(), FormatoOraLungo());
}

void CompilaSchedaSocio(Report& report, const TSchedaSocio& scheda, const QImage& foto, const QDateTime& momento)
{
    // Portrait is set again on every filling, whatever the template was left at.
    report.page().setOrientation(QPageLayout::Portrait);
    // The template without photo has no imgFoto, so there the photo is not used.
    if (PictureObject* imgFoto = report.findPicture(QStringLiteral("imgFoto")))
        imgFoto->setPicture(foto);
    if (TextObject* txtTitolo = report.findText(QStringLiteral("txtTitolo")))
        txtTitolo->setText(TitoloScheda);
    const auto& didascalie = DidascalieSchedaSocio();
    const auto valori = ValoriSchedaSocio(scheda);
    // Row riga takes element riga − 1 of both arrays: row 1 gets "Cognome e nome:" and the trimmed
    // first value.
    for (int riga = 1; riga <= RigheSchedaSocio; ++riga) {
        if (TextObject* titolo = report.findText(NomeRiga("titCampo", riga)))
            titolo->setText(didascalie[size_t(riga - 1)]);
        if (TextObject* valore = report.findText(NomeRiga("txtCampo", riga)))
            valore->setText(valori[size_t(riga - 1)]);
    }
    if (TextObject* txtCalce = report.findText(QStringLiteral("txtCalce")))
        txtCalce->setText(TestoCalceSchedaSocio(momento));
    // Prepared last, so the prepared pages carry every text set above.
    report.prepare();
}
