#pragma once
// The membership fee as the card editor writes it when the fee field is left.

#include <QString>

// Reads the text as a number with a decimal comma, rounds it half up to four decimals and writes it back with at
// least two and at most four decimals: "12" -> "12,00", ",5" -> "0,50", "1,23456" -> "1,2346". An empty text or
// one that is no number ("1,2,3") gives "0,00".
QString FormattaQuota(const QString& testo);
