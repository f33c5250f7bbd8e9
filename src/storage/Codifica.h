#pragma once
// Text encoding of the data files: Windows-1252 and the fixed-capacity "ShortText" fields.

#include <QByteArray>
#include <QString>

namespace cp1252 {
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
// Writing trims, encodes, keeps at most N bytes and zeroes the rest of the field.
void ScriviShortText(char* field, int capacity, const QString& text);
