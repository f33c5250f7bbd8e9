/*
 * Provides the member search. Case folding and substring matching treat only A–Z as letters with
 * case, and a parser reads a notice period in days. Each FiltroSoci condition names a field's
 * place in the encoded card and the folded Windows-1252 bytes to find there. Accetta reads a
 * record's bytes directly, and the TSchedaSocio overload encodes the card first, so both paths
 * apply the same comparison.
 */
#include "RegoleSoci.h"

#include "Formati.h"

namespace {

// Only ASCII A–Z are lowered, on both the text and the byte side: 'À' or 'Ä' stay as they are.
inline char16_t MinuscolaAZ(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

inline unsigned char MinuscolaAZ(unsigned char b)
{
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

} // namespace

// The first pass finds the first capital letter. Text with none comes back without a copy;
// otherwise the lowering resumes from that position.
QString MinuscoleAZ(const QString& testo)
{
    qsizetype i = 0;
    while (i < testo.size() && !(testo.at(i).unicode() >= u'A' && testo.at(i).unicode() <= u'Z'))
        ++i;
    if (i == testo.size())
        return testo; // shared, no copy
    QString risultato = testo;
    QChar* c = risultato.data();
    for (; i < risultato.size(); ++i)
        c[i] = QChar(MinuscolaAZ(c[i].unicode()));
    return risultato;
}

// Without building a folded copy of the text.
bool ContieneAZ(const QString& riga, const QString& cercato)
{
    const qsizetype n = cercato.size();
    // The search text is compared as given, so it must already be folded by MinuscoleAZ. An empty
    // search text matches nothing.
    if (n == 0 || riga.size() < n)
        return false;
    const char16_t* r = reinterpret_cast<const char16_t*>(riga.constData());
    const char16_t* c = reinterpret_cast<const char16_t*>(cercato.constData());
    for (qsizetype i = 0; i + n <= riga.size(); ++i) {
        qsizetype k = 0;
        while (k < n && MinuscolaAZ(r[i + k]) == c[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

std::optional<int> GiorniPreavviso(const QString& testo)
{
    bool numero = false;
    const int giorni = testo.toInt(&numero, 10);
    if (!numero)
        return std::nullopt;
    return giorni;
}

std::optional<int> GiorniPreavviso(VistaTesto testo)
{
    // A sign and a few digits, as nearly every card holds, read here; anything else as QString::toInt reads it.
    int i = 0;
    const bool negativo = testo.lunghezza > 0 && testo.dati[0] == '-';
    if (testo.lunghezza > 0 && (testo.dati[0] == '-' || testo.dati[0] == '+'))
        ++i;
    // At most four digits take the fast path, so the sum cannot overflow: "-12" gives -12. Text
    // such as "12345", "1a" or a lone "-" goes through the QString parser instead.
    if (i < testo.lunghezza && testo.lunghezza - i <= 4) {
        int giorni = 0;
        for (; i < testo.lunghezza && testo.dati[i] >= '0' && testo.dati[i] <= '9'; ++i)
            giorni = giorni * 10 + (testo.dati[i] - '0');
        if (i == testo.lunghezza)
            return negativo ? -giorni : giorni;
    }
    QString decodificato;
    AccodaCp1252(decodificato, testo);
    return GiorniPreavviso(decodificato);
}

// Blank text adds no condition and returns false. A character that Windows-1252 cannot encode, or
// a surrogate, can never appear in a stored field, so the condition is marked impossible rather
// than dropped.
bool FiltroSoci::Aggiungi(QString TSchedaSocio::*campo, const QString& testo)
{
    if (Trim(testo).isEmpty())
        return false;
    const QString piegato = MinuscoleAZ(testo);
    Condizione c{TSchedaSocio::CampoDi(campo).offset, TSchedaSocio::CampoDi(campo).capacita, cp1252::encode(piegato),
                 true};
    for (const QChar carattere : piegato)
        if (!cp1252::encodable(carattere.unicode()) || carattere.isSurrogate())
            c.possibile = false;
    m_condizioni.push_back(std::move(c));
    return true;
}

// Every condition must hold. For each one the field's bytes are folded one at a time and compared
// with the folded search bytes, and the first match ends the scan of that field.
bool FiltroSoci::Accetta(const char* record) const
{
    // An anonymised card answers no filter: only the search with none lists it.
    if (!m_condizioni.empty() && SchedaAnonimizzata(record))
        return false;
    for (const Condizione& c : m_condizioni) {
        if (!c.possibile)
            return false;
        const VistaTesto campo = VistaShortText(record + c.offset, c.capacita);
        const auto* testo = reinterpret_cast<const unsigned char*>(campo.dati);
        const auto* cercato = reinterpret_cast<const unsigned char*>(c.cercato.constData());
        const int n = int(c.cercato.size());
        bool trovato = false;
        for (int i = 0; !trovato && i + n <= campo.lunghezza; ++i) {
            int k = 0;
            while (k < n && MinuscolaAZ(testo[i + k]) == cercato[k])
                ++k;
            trovato = k == n;
        }
        if (!trovato)
            return false;
    }
    return true;
}

bool FiltroSoci::Accetta(const TSchedaSocio& scheda) const
{
    // The card as the file would hold it: one rule for both.
    return Accetta(scheda.Codifica().constData());
}
