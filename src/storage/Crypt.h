#pragma once
// Scrambling of the access password as kept in the password store: each character becomes one byte,
// XOR-ed with the high byte of a 16-bit running key, and is written as two upper-case hex digits.

#include <QString>
#include <optional>

// Only the low byte of each character's code is kept; see PasswordMemorizzabile.
QString CodificaPassword(const QString& testo);

// Reads pairs of hex digits (either case) from the start; an odd last digit is ignored.
// Empty when a pair is not hexadecimal.
std::optional<QString> DecodificaPassword(const QString& esadecimale);

// True when the text survives CodificaPassword and DecodificaPassword unchanged and fits the store:
// 1 to 255 characters, each of code 0 to 255.
bool PasswordMemorizzabile(const QString& testo);
