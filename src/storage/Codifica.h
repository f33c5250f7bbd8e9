#pragma once
// Text encoding of the data files: Windows-1252 and the fixed-capacity "ShortText" fields.

#include <QByteArray>
#include <QString>
#include <array>

namespace cp1252 {
namespace dettaglio {
// 0x80..0x9F; the unassigned codes map to the C1 control of the same value.
inline constexpr char16_t Alti[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr std::array<char16_t, 256> Tabella()
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = (b >= 0x80 && b < 0xA0) ? Alti[b - 0x80] : char16_t(b);
    return t;
}
} // namespace dettaglio

// The character of each byte value (the five unassigned codes to U+0081, U+008D, ... as Windows does).
inline constexpr std::array<char16_t, 256> Caratteri = dettaglio::Tabella();
// True for a character Windows-1252 holds, as one byte.
bool encodable(char32_t c);
// Every character Windows-1252 cannot hold becomes '?'.
QByteArray encode(const QString& text);
// Every byte value maps to a character (the five unassigned codes to U+0081, U+008D, ... as Windows does).
QString decode(const char* data, int length);
inline QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), int(bytes.size()));
}
} // namespace cp1252

// Removes every character of code 32 or below at both ends (blanks and control characters).
QString Trim(const QString& text);

// A ShortText of capacity N occupies N + 1 bytes: length byte, then the text.
// Reading clamps the length byte to N, decodes and trims.
QString LeggiShortText(const char* field, int capacity);
// A ShortText field as it lies in the record, trimmed like LeggiShortText but not decoded: for scans of many records
// that need a few fields and no string of their own.
struct VistaTesto
{
    const char* dati = nullptr;
    int lunghezza = 0;
    bool vuota() const { return lunghezza == 0; }
};
VistaTesto VistaShortText(const char* field, int capacity);
// The decoded characters appended to `testo`.
void AccodaCp1252(QString& testo, VistaTesto vista);

// Writing trims, encodes, keeps at most N bytes and zeroes the rest of the field.
void ScriviShortText(char* field, int capacity, const QString& text);
