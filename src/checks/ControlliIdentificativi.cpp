/*
 * Pure text checks for Italian identifiers. The codice fiscale sum reads a two-row weight table
 * chosen by position parity and indexed by character. The partita IVA uses a Luhn-style sum of ten
 * digits. The IBAN is reduced mod 97 piece by piece, after its first four characters move to the
 * end and its letters become numbers.
 */
#include "ControlliIdentificativi.h"

namespace {
// Codice fiscale weights for the characters "0" (48) to "Z" (90); the seven codes ":" to "@" weigh nothing.
constexpr char16_t kPrimoPeso = u'0';
constexpr char16_t kUltimoPeso = u'Z';
constexpr unsigned char kPesiCodFisc[2][43] = {
    // odd positions (1st, 3rd, ... 15th)
    {1,  0,  5,  7, 9, 13, 15, 17, 19, 21,                                            // 0-9
     0,  0,  0,  0, 0, 0,  0,                                                         // : ; < = > ? @
     1,  0,  5,  7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, // A-V
     22, 25, 24, 23},                                                                 // W-Z
    // even positions (2nd, 4th, ... 14th)
    {0,  1,  2,  3, 4, 5, 6, 7, 8, 9,                                                 // 0-9
     0,  0,  0,  0, 0, 0, 0,                                                          // : ; < = > ? @
     0,  1,  2,  3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, // A-V
     22, 23, 24, 25},                                                                 // W-Z
};

// Only a-z: a full Unicode upper-casing would turn look-alikes such as the dotless i into valid letters.
QString MaiuscoleAscii(const QString& testo)
{
    QString risultato = testo;
    for (QChar& c : risultato)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return risultato;
}

bool CifraAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

bool CodFiscValido(const QString& testo)
{
    if (testo.size() != 16)
        return false;
    const QString codice = MaiuscoleAscii(testo);
    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        const char16_t c = codice.at(i).unicode();
        // A character outside the table, such as a blank or an accented letter, rejects the code
        // before the lookup could go out of bounds.
        if (c < kPrimoPeso || c > kUltimoPeso)
            return false;
        // i is 0-based: even i is an odd position.
        somma += kPesiCodFisc[i % 2][c - kPrimoPeso];
    }
    // The 16th character is not range-checked; it only has to equal the letter for the sum modulo
    // 26. For example, a sum of 53 gives 53 % 26 = 1, so 'B'.
    return codice.at(15) == QChar(u'A' + somma % 26);
}

bool PartitaIvaValida(const QString& testo)
{
    if (testo.size() != 11)
        return false;
    for (QChar c : testo)
        if (!CifraAscii(c))
            return false;
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        const int cifra = testo.at(i).unicode() - u'0';
        // Digits at even indices count as they are. Those at odd indices are doubled and their two
        // digits added: 7 gives 14, then 1 + 4 = 5.
        if (i % 2 == 0) {
            somma += cifra;
        } else {
            const int doppio = cifra * 2;
            somma += doppio / 10 + doppio % 10;
        }
    }
    // The check digit completes the sum to a multiple of 10: a sum of 43 demands 7, and a sum of
    // 40 demands 0 thanks to the outer % 10.
    return testo.at(10).unicode() - u'0' == (10 - somma % 10) % 10;
}

const std::array<UfficioIva, 104> UfficiIva = {{
    {u"001", u"Torino"},
    {u"002", u"Vercelli"},
    {u"003", u"Novara"},
    {u"004", u"Cuneo"},
    {u"005", u"Asti"},
    {u"006", u"Alessandria"},
    {u"007", u"Aosta"},
    {u"008", u"Imperia"},
    {u"009", u"Savona"},
    {u"010", u"Genova 1"},
    {u"011", u"La Spezia"},
    {u"012", u"Varese"},
    {u"013", u"Como"},
    {u"014", u"Sondrio"},
    {u"015", u"Milano 1"},
    {u"016", u"Bergamo"},
    {u"017", u"Brescia 1"},
    {u"018", u"Pavia"},
    {u"019", u"Cremona"},
    {u"020", u"Mantova"},
    {u"021", u"Bolzano"},
    {u"022", u"Trento"},
    {u"023", u"Verona"},
    {u"024", u"Vicenza"},
    {u"025", u"Belluno"},
    {u"026", u"Treviso"},
    {u"027", u"Venezia"},
    {u"028", u"Padova"},
    {u"029", u"Rovigo"},
    {u"030", u"Udine"},
    {u"031", u"Gorizia"},
    {u"032", u"Trieste"},
    {u"033", u"Piacenza"},
    {u"034", u"Parma"},
    {u"035", u"Reggio Emilia"},
    {u"036", u"Modena"},
    {u"037", u"Bologna 1"},
    {u"038", u"Ferrara"},
    {u"039", u"Ravenna"},
    {u"040", u"Forlì"},
    {u"041", u"Pesaro"},
    {u"042", u"Ancona"},
    {u"043", u"Macerata"},
    {u"044", u"Ascoli Piceno"},
    {u"045", u"Massa Carrara"},
    {u"046", u"Lucca"},
    {u"047", u"Pistoia"},
    {u"048", u"Firenze 1"},
    {u"049", u"Livorno"},
    {u"050", u"Pisa"},
    {u"051", u"Arezzo"},
    {u"052", u"Siena"},
    {u"053", u"Grosseto"},
    {u"054", u"Perugia"},
    {u"055", u"Terni"},
    {u"056", u"Viterbo"},
    {u"057", u"Rieti"},
    {u"058", u"Roma 1"},
    {u"059", u"Latina"},
    {u"060", u"Frosinone"},
    {u"061", u"Caserta"},
    {u"062", u"Benevento"},
    {u"063", u"Napoli 1"},
    {u"064", u"Avellino"},
    {u"065", u"Salerno"},
    {u"066", u"Aquila"},
    {u"067", u"Teramo"},
    {u"068", u"Pescara"},
    {u"069", u"Chieti"},
    {u"070", u"Campobasso"},
    {u"071", u"Foggia"},
    {u"072", u"Bari"},
    {u"073", u"Taranto"},
    {u"074", u"Brindisi"},
    {u"075", u"Lecce"},
    {u"076", u"Potenza"},
    {u"077", u"Matera"},
    {u"078", u"Cosenza"},
    {u"079", u"Catanzaro"},
    {u"080", u"Reggio Calabria"},
    {u"081", u"Trapani"},
    {u"082", u"Palermo"},
    {u"083", u"Messina"},
    {u"084", u"Agrigento"},
    {u"085", u"Caltanissetta"},
    {u"086", u"Enna"},
    {u"087", u"Catania"},
    {u"088", u"Ragusa"},
    {u"089", u"Siracusa"},
    {u"090", u"Sassari"},
    {u"091", u"Nuoro"},
    {u"092", u"Cagliari"},
    {u"093", u"Pordenone"},
    {u"094", u"Isernia"},
    {u"095", u"Oristano"},
    {u"096", u"Monza (Milano 2)"},
    {u"097", u"Prato (Firenze 2)"},
    {u"098", u"Brescia 2"},
    {u"099", u"Chiavari (Genova 2)"},
    {u"100", u"Roma 2"},
    {u"101", u"Bologna 2"},
    {u"102", u"Napoli 2"},
    {u"120", u"Bologna 2"},
    {u"121", u"Napoli 2"},
}};

QString NomeUfficioIva(const QString& codice)
{
    for (const UfficioIva& ufficio : UfficiIva)
        if (ufficio.codice == codice)
            return ufficio.nome.toString();
    return QString();
}

QString UfficioIvaDiPartitaIva(const QString& partitaIva)
{
    // This takes indices 7 to 9, the 8th to 10th characters. The partita IVA is not validated
    // here, so any text whose slice matches a code yields a name.
    return NomeUfficioIva(partitaIva.mid(7, 3));
}

QString LettereInNumeri(const QString& testo)
{
    QString risultato;
    risultato.reserve(testo.size() * 2);
    for (QChar c : testo) {
        if (c >= u'A' && c <= u'Z')
            risultato += QString::number(c.unicode() - 55);
        else
            risultato += c;
    }
    return risultato;
}

int Modulo97(const QString& testo)
{
    QString iban = MaiuscoleAscii(testo);
    // Only the first occurrence of "IBAN" is removed, and only after upper-casing, so a lower-case
    // prefix is dropped too.
    const qsizetype prefisso = iban.indexOf(u"IBAN");
    if (prefisso >= 0)
        iban.remove(prefisso, 4);
    // Country code and check digits go to the end.
    const QString cifre = LettereInNumeri(iban.mid(4) + iban.left(4));

    // Pieces of at most 9 digits, so that every value read fits a signed 32-bit integer.
    QString accumulatore;
    // lunghezza starts at 9, then tops the carried remainder up to 9 digits: a remainder of 5
    // takes 8 new digits and a remainder of 42 takes 7.
    qsizetype lettura = 0;
    qsizetype lunghezza = 9;
    int resto = 0;
    while (lettura < cifre.size()) {
        accumulatore += cifre.mid(lettura, lunghezza);
        int valore = 0;
        for (QChar c : accumulatore) {
            // Any character that is not a digit, such as punctuation or a non-ASCII letter, ends
            // the check with 0, which IbanValido reads as invalid.
            if (!CifraAscii(c))
                return 0;
            valore = valore * 10 + (c.unicode() - u'0');
        }
        // Carrying each piece's remainder into the next gives the remainder of the whole number.
        resto = valore % 97;
        lettura += lunghezza;
        accumulatore = QString::number(resto);
        lunghezza = 9 - accumulatore.size();
    }
    return resto;
}

bool IbanValido(const QString& testo)
{
    QString compatto = testo;
    // Only the space character is removed; tabs or other blanks stay and make Modulo97 return 0.
    compatto.remove(u' ');
    return Modulo97(compatto) == 1;
}
