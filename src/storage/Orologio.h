#pragma once
// "Today" and "now" for the whole program, the date printed on reports included; tests fix the clock.

#include <QDate>
#include <QDateTime>

QDateTime Adesso();
QDate Oggi();

// From now on Adesso() returns this moment; an invalid QDateTime gives the system clock back.
void ImpostaOrologio(const QDateTime& momento);
