#pragma once
// Fixes Oggi() and Adesso() for the lifetime of the object; the system clock comes back afterwards.

#include "storage/Orologio.h"

#include <QDateTime>

class FixedClock
{
public:
    explicit FixedClock(const QDateTime& momento) { ImpostaOrologio(momento); }
    ~FixedClock() { ImpostaOrologio(QDateTime()); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
