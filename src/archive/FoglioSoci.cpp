#include "FoglioSoci.h"

#include "EsportaSoci.h"
#include "GrigliaSoci.h"
#include "storage/Codifica.h"
#include "storage/WholeFile.h"

namespace {

const char kIntestazione[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>Riepilogo Soci</x:Name>"
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>"
    "<tr>";
const char kCellaTitolo[] = "<td style=\"text-align: left; font-weight: bold;\" width=";
// Every data cell is marked as text for both readers of this HTML: Excel reads the number format of the cell's
// style (mso-number-format "@"), LibreOffice Calc its own attribute sdnum (language 1040, format "@"). Without the
// marks a phone number "0612345" or a CAP "00184" lost its leading zeros and "35,00" became 35.
const char kCella[] = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
const char kFineCella[] = "</td>";
const char kRiga[] = "<tr>";
const char kFineRiga[] = "</tr>";
const char kChiusura[] = "</table></body></html>";

// The Windows-1252 bytes of a text appended to `uscita`: ASCII as it is, without a copy; from the first other
// character on, through the codec.
void AccodaCp1252(QByteArray& uscita, const QString& testo)
{
    const QChar* c = testo.constData();
    const qsizetype n = testo.size();
    const qsizetype inizio = uscita.size();
    uscita.resize(inizio + n);
    char* d = uscita.data() + inizio;
    qsizetype i = 0;
    for (; i < n && c[i].unicode() < 0x80; ++i)
        d[i] = char(c[i].unicode());
    if (i < n) {
        uscita.resize(inizio + i);
        uscita.append(cp1252::encode(testo.mid(i)));
    }
}

// The card's own bytes, already trimmed Windows-1252, marked up as TestoCella does.
void AccodaCella(QByteArray& uscita, VistaTesto byte)
{
    const char* c = byte.dati;
    const char* fine = c + byte.lunghezza;
    while (c < fine) {
        // The plain run in one piece.
        const char* inizio = c;
        while (c < fine && *c != '&' && *c != '<' && *c != '>' && static_cast<unsigned char>(*c) >= 0x20)
            ++c;
        uscita.append(inizio, c - inizio);
        if (c == fine)
            break;
        if (*c == '&')
            uscita.append("&amp;");
        else if (*c == '<')
            uscita.append("&lt;");
        else if (*c == '>')
            uscita.append("&gt;");
        else
            uscita.append(' ');
        ++c;
    }
}

} // namespace

QString TestoCella(const QString& testo)
{
    // Control characters (a damaged card may hold them) are not allowed in the sheet's markup: they become blanks.
    const auto speciale = [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c.unicode() < 0x20; };
    // Most cells hold none of these characters: no copy for them.
    qsizetype i = 0;
    while (i < testo.size() && !speciale(testo.at(i)))
        ++i;
    if (i == testo.size())
        return testo;
    QString uscita = testo.left(i);
    for (; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == u'&')
            uscita += QLatin1String("&amp;");
        else if (c == u'<')
            uscita += QLatin1String("&lt;");
        else if (c == u'>')
            uscita += QLatin1String("&gt;");
        else if (c.unicode() < 0x20)
            uscita += u' ';
        else
            uscita += c;
    }
    return uscita;
}

bool ScriviFoglioSoci(const QString& percorso, const ModelloGrigliaSoci& griglia,
                      const std::function<bool(int righe)>& avanzamento)
{
    return writeWholeFileStreamed(percorso, [&griglia, &avanzamento](ChunkSink& foglio) {
        const auto& colonne = ModelloGrigliaSoci::Colonne();
        foglio.append(kIntestazione);
        for (const ColonnaGriglia& c : colonne) {
            if (c.larghezzaFoglio == 0)
                continue;
            foglio.append(kCellaTitolo);
            foglio.append(QByteArray::number(c.larghezzaFoglio));
            foglio.append(">");
            foglio.append(cp1252::encode(TestoCella(c.intestazione)));
            foglio.append(kFineCella);
        }
        foglio.append(kFineRiga);

        const int righe = griglia.rowCount();
        // One row at a time in a buffer that keeps its room from row to row.
        QByteArray riga;
        for (int r = 0; r < righe && !foglio.failed(); ++r) {
            riga.resize(0);
            riga.append(kRiga);
            for (int k = 0; k < int(colonne.size()); ++k) {
                if (colonne[size_t(k)].larghezzaFoglio == 0)
                    continue;
                riga.append(kCella);
                VistaTesto byte;
                if (griglia.Byte(r, k, byte))
                    AccodaCella(riga, byte);
                else
                    AccodaCp1252(riga, TestoCella(Trim(griglia.Testo(r, k))));
                riga.append(kFineCella);
            }
            riga.append(kFineRiga);
            foglio.append(riga);
            if (avanzamento && (r + 1) % RighePerAvanzamento == 0 && !avanzamento(r + 1)) {
                foglio.abandon();
                return;
            }
        }
        foglio.append(kChiusura);
    });
}
