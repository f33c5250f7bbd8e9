#pragma once
// "Today" and "now" for the whole program; tests fix the clock.

#include <QDate>
#include <QDateTime>

QDateTime Adesso();
QDate Oggi();

// From now on Adesso() returns this moment; an invalid QDateTime gives the system clock back.
void ImpostaOrologio(const QDateTime& momento);
