/*
 * Writes the grid as semicolon-separated CSV through the streamed whole-file writer: first a
 * heading line of quoted column titles, then one line per grid row. LeggiCella reads each exported
 * cell and AccodaCella formats it by type. Text goes through AccodaTestoCsv, which quotes it, puts
 * an apostrophe before formula-like text, and encodes UTF-16 to UTF-8 straight into the line
 * buffer.
 */
#include "FoglioCsv.h"

#include "CelleSoci.h"
#include "GrigliaSoci.h"
#include "storage/Formati.h"
#include "storage/WholeFile.h"

#include <cstring>

namespace {

// Only the first character counts: " =1" stays as it is, while "-5" or "=1" gets the apostrophe.
bool ComeFormula(const QString& testo)
{
    if (testo.isEmpty())
        return false;
    const QChar c = testo.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

void AccodaCella(QByteArray& riga, const CellaEsportata& cella)
{
    switch (cella.tipo) {
    case TipoCella::Data:
        riga += DataInTesto(cella.data).toLatin1();
        break;
    case TipoCella::Importo:
        // Digits, an optional sign and the decimal comma only: a number to every spreadsheet, never a formula.
        riga += NumeroInTesto(cella.importo, 2).toLatin1();
        break;
    case TipoCella::Testo:
        // An empty text leaves nothing, not even quotes, between its separators.
        if (!cella.testo.isEmpty())
            AccodaTestoCsv(riga, cella.testo);
        break;
    }
}

} // namespace

QByteArray CampoTestoCsv(const QString& testo)
{
    QByteArray campo;
    AccodaTestoCsv(campo, testo);
    return campo;
}

void AccodaTestoCsv(QByteArray& riga, const QString& testo)
{
    riga += '"';
    if (ComeFormula(testo))
        riga += '\'';
    // UTF-8 written in place, quotes doubled: no string of its own for each cell.
    const qsizetype inizio = riga.size();
    // Six bytes per UTF-16 unit is more than the encodings below write for any unit. The surplus
    // is cut away once the loop ends.
    riga.resize(inizio + testo.size() * 6);
    char* d = riga.data() + inizio;
    const char16_t* c = reinterpret_cast<const char16_t*>(testo.constData());
    const char16_t* fine = c + testo.size();
    for (; c < fine; ++c) {
        const char32_t u = *c;
        // For example, a quote goes out doubled as two bytes, and é (U+00E9) goes out as C3 A9
        // through the two-byte branch.
        if (u < 0x80) {
            if (u == '"')
                *d++ = '"';
            *d++ = char(u);
        } else if (u < 0x800) {
            *d++ = char(0xC0 | (u >> 6));
            *d++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && c + 1 < fine && QChar::isLowSurrogate(c[1])) {
            // A pair such as D83D DE00 becomes U+1F600 and is written as four bytes. The skipped
            // low half is why c is advanced here.
            const char32_t v = QChar::surrogateToUcs4(char16_t(u), c[1]);
            ++c;
            *d++ = char(0xF0 | (v >> 18));
            *d++ = char(0x80 | ((v >> 12) & 0x3F));
            *d++ = char(0x80 | ((v >> 6) & 0x3F));
            *d++ = char(0x80 | (v & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            // A lone surrogate (typed into the grid), written as QString::toUtf8 writes it.
            const QByteArray solo = QStringView(c, 1).toUtf8();
            std::memcpy(d, solo.constData(), size_t(solo.size()));
            d += solo.size();
        } else {
            *d++ = char(0xE0 | (u >> 12));
            *d++ = char(0x80 | ((u >> 6) & 0x3F));
            *d++ = char(0x80 | (u & 0x3F));
        }
    }
    riga.resize(d - riga.constData());
    riga += '"';
}

bool ScriviFoglioCsv(const QString& percorso, const ModelloGrigliaSoci& griglia, const Avanzamento& avanzamento)
{
    return writeWholeFileStreamed(percorso, [&griglia, &avanzamento](ChunkSink& csv) {
        const std::vector<ColonnaEsportata>& colonne = ColonneEsportate();
        // The byte order mark starts the heading line, so it appears once, before the first title.
        QByteArray riga = "\xEF\xBB\xBF";
        for (size_t k = 0; k < colonne.size(); ++k) {
            if (k > 0)
                riga += ';';
            riga += CampoTestoCsv(colonne[k].intestazione);
        }
        riga += "\r\n";
        csv.append(riga);

        const int righe = griglia.rowCount();
        CellaEsportata cella;
        // After a failed write no more rows are built. The streamed writer carries the failure to
        // its result.
        for (int r = 0; r < righe && !csv.failed(); ++r) {
            riga.resize(0);
            for (size_t k = 0; k < colonne.size(); ++k) {
                if (k > 0)
                    riga += ';';
                LeggiCella(griglia, r, colonne[k], cella);
                AccodaCella(riga, cella);
            }
            riga += "\r\n";
            csv.append(riga);
            // A report goes out only after each full block of 500 rows, with the share of rows
            // done. With 1200 rows that gives 0.42 and 0.83, and the last 200 rows send no report.
            // A stop abandons the stream, so no file is written.
            if (avanzamento && (r + 1) % RighePerAvanzamento == 0 && !avanzamento(double(r + 1) / righe)) {
                csv.abandon();
                return;
            }
        }
    });
}
