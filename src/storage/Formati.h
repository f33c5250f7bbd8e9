#pragma once
// Process-wide formats: dates "dd/mm/yyyy", amounts with a decimal comma.

#include <QDate>
#include <QString>
#include <optional>

inline constexpr char16_t SeparatoreDecimale = u',';
inline const QString FormatoData = QStringLiteral("dd/MM/yyyy");

// Sets the process-wide locale so that Qt's own conversions also write dates and amounts the Italian way.
void ImpostaFormati();

// 5 March 2024 -> "05/03/2024".
QString DataInTesto(const QDate& data);
// "05/03/2024" (or "5/3/2024") -> the date; an impossible date such as 31/02/2024 gives nothing.
std::optional<QDate> TestoInData(const QString& testo);
// The same on 8-bit text, such as a field's bytes in a record: digits, slashes and blanks are the same bytes in
// Windows-1252, and any other byte fails as it would once decoded.
std::optional<QDate> TestoInData(QLatin1String testo);
std::optional<QDate> TestoInData(const char* testo, int lunghezza);

// 12.5 -> "12,50" with two decimals.
QString NumeroInTesto(double valore, int decimali = 2);
// "12,50" -> 12.5; a point, letters or an empty text give nothing.
std::optional<double> TestoInNumero(const QString& testo);
std::optional<double> TestoInNumero(QLatin1String testo);
