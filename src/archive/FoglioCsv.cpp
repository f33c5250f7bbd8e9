#include "FoglioCsv.h"

#include "CelleSoci.h"
#include "GrigliaSoci.h"
#include "storage/Formati.h"
#include "storage/WholeFile.h"

namespace {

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
        if (!cella.testo.isEmpty())
            riga += CampoTestoCsv(cella.testo);
        break;
    }
}

} // namespace

QByteArray CampoTestoCsv(const QString& testo)
{
    QByteArray campo;
    campo.reserve(testo.size() + 4);
    campo += '"';
    if (ComeFormula(testo))
        campo += '\'';
    const QByteArray utf8 = testo.toUtf8();
    if (utf8.contains('"')) {
        for (char c : utf8) {
            if (c == '"')
                campo += '"';
            campo += c;
        }
    } else {
        campo += utf8;
    }
    campo += '"';
    return campo;
}

bool ScriviFoglioCsv(const QString& percorso, const ModelloGrigliaSoci& griglia, const Avanzamento& avanzamento)
{
    return writeWholeFileStreamed(percorso, [&griglia, &avanzamento](ChunkSink& csv) {
        const std::vector<ColonnaEsportata>& colonne = ColonneEsportate();
        QByteArray riga = "\xEF\xBB\xBF";
        for (size_t k = 0; k < colonne.size(); ++k) {
            if (k > 0)
                riga += ';';
            riga += CampoTestoCsv(colonne[k].intestazione);
        }
        riga += "\r\n";
        csv.append(riga);

        const int righe = griglia.rowCount();
        for (int r = 0; r < righe && !csv.failed(); ++r) {
            riga.resize(0);
            for (size_t k = 0; k < colonne.size(); ++k) {
                if (k > 0)
                    riga += ';';
                AccodaCella(riga, LeggiCella(griglia, r, colonne[k]));
            }
            riga += "\r\n";
            csv.append(riga);
            if (avanzamento && (r + 1) % RighePerAvanzamento == 0 && !avanzamento(double(r + 1) / righe)) {
                csv.abandon();
                return;
            }
        }
    });
}
