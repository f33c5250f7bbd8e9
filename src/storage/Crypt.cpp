/*
 * Scrambles the stored password byte by byte with a 16-bit running key. Both directions start it
 * at kChiaveIniziale and advance it after each byte from the encoded byte, never the plain one, so
 * the decoder can compute the next key from the hex it has just read and stay in step. Each
 * character yields exactly two hex digits.
 */
#include "Crypt.h"

namespace {
constexpr quint16 kChiaveIniziale = 7381;
constexpr int kLunghezzaMassima = 255;

quint16 chiaveSuccessiva(quint16 chiave, quint8 byteCodificato)
{
    // Unsigned 16-bit arithmetic wraps modulo 65536.
    return quint16((quint32(chiave) + byteCodificato) * 48139u + 36941u);
}

int valoreEsadecimale(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}
} // namespace

QString CodificaPassword(const QString& testo)
{
    static const char cifre[] = "0123456789ABCDEF";
    QString risultato;
    risultato.reserve(testo.size() * 2);
    quint16 chiave = kChiaveIniziale;
    for (QChar c : testo) {
        // Worked case: the first key is 0x1CD5, whose high byte 0x1C XOR-ed with 'A' (0x41) gives
        // 0x5D, written as "5D".
        const auto s = quint8((c.unicode() & 0xFF) ^ (chiave >> 8));
        risultato.append(QLatin1Char(cifre[s >> 4])).append(QLatin1Char(cifre[s & 0x0F]));
        chiave = chiaveSuccessiva(chiave, s);
    }
    return risultato;
}

std::optional<QString> DecodificaPassword(const QString& esadecimale)
{
    QString risultato;
    risultato.reserve(esadecimale.size() / 2);
    quint16 chiave = kChiaveIniziale;
    for (qsizetype i = 0; i + 1 < esadecimale.size(); i += 2) {
        const int alto = valoreEsadecimale(esadecimale.at(i));
        const int basso = valoreEsadecimale(esadecimale.at(i + 1));
        if (alto < 0 || basso < 0)
            return std::nullopt;
        const auto s = quint8(alto * 16 + basso);
        risultato.append(QChar(char16_t(s ^ (chiave >> 8))));
        chiave = chiaveSuccessiva(chiave, s);
    }
    return risultato;
}

bool PasswordMemorizzabile(const QString& testo)
{
    // An empty or over-long text is refused before any of its characters is looked at.
    if (testo.isEmpty() || testo.size() > kLunghezzaMassima)
        return false;
    for (QChar c : testo)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}
