/*
 * Converts text between `QString` and Windows-1252 bytes and handles short-text fields: a length
 * byte followed by `capacity` bytes. `Trim` drops characters at or below 32 from both ends.
 * `VistaShortText` returns the same trimmed range as bytes without building a string, and
 * `AccodaCp1252` decodes such a range onto an existing string.
 */
#include "Codifica.h"

#include <QList>
#include <cstring>

namespace {

char encodeOne(char32_t c)
{
    // ASCII and 0xA0–0xFF map to the same byte; 0x80–0x9F come from the table; anything else
    // becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (cp1252::dettaglio::Alti[i] == c)
            return char(0x80 + i);
    return '?';
}
} // namespace

namespace cp1252 {
bool encodable(char32_t c)
{
    // '?' counts as encodable even though `encodeOne` also returns '?' for characters it cannot
    // map.
    return c == U'?' || encodeOne(c) != '?';
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Working on code points makes a character outside the Basic Multilingual Plane one '?' rather
    // than two.
    for (char32_t c : text.toUcs4())
        out.append(encodeOne(c));
    return out;
}

QString decode(const char* data, int length)
{
    QString out(length, Qt::Uninitialized);
    QChar* d = out.data();
    for (int i = 0; i < length; ++i) {
        d[i] = QChar(Caratteri[static_cast<unsigned char>(data[i])]);
    }
    return out;
}
} // namespace cp1252

QString Trim(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start).unicode() <= 32)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 32)
        --end;
    // When nothing needs trimming, the original string is returned unchanged.
    return (start == 0 && end == text.size()) ? text : text.mid(start, end - start);
}

QString LeggiShortText(const char* field, int capacity)
{
    // The length byte is clamped to the capacity, so a bad prefix never reads past the field.
    int length = static_cast<unsigned char>(field[0]);
    if (length > capacity)
        length = capacity;
    return Trim(cp1252::decode(field + 1, length));
}

void ScriviShortText(char* field, int capacity, const QString& text)
{
    QByteArray bytes = cp1252::encode(Trim(text));
    // The cut happens after encoding, so the limit counts bytes. The unused tail of the field is
    // then zeroed.
    if (bytes.size() > capacity)
        bytes.truncate(capacity);
    field[0] = char(static_cast<unsigned char>(bytes.size()));
    std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
    std::memset(field + 1 + bytes.size(), 0, size_t(capacity - bytes.size()));
}

VistaTesto VistaShortText(const char* field, int capacity)
{
    int length = static_cast<unsigned char>(field[0]);
    if (length > capacity)
        length = capacity;
    // Bytes 0..32 are the characters 0..32, and no other byte decodes to one of them: trimming the bytes is
    // trimming the text.
    const char* inizio = field + 1;
    const char* fine = inizio + length;
    while (inizio < fine && static_cast<unsigned char>(*inizio) <= 32)
        ++inizio;
    while (fine > inizio && static_cast<unsigned char>(fine[-1]) <= 32)
        --fine;
    return {inizio, int(fine - inizio)};
}

void AccodaCp1252(QString& testo, VistaTesto vista)
{
    const qsizetype inizio = testo.size();
    // The string is grown once and the new characters are written in place.
    testo.resize(inizio + vista.lunghezza);
    QChar* d = testo.data() + inizio;
    for (int i = 0; i < vista.lunghezza; ++i)
        d[i] = QChar(cp1252::Caratteri[static_cast<unsigned char>(vista.dati[i])]);
}
