/*
 * Keeps one process-wide fixed moment which, while valid, replaces the system clock for Adesso and
 * Oggi.
 */
#include "Orologio.h"

namespace {

QDateTime& momentoFisso()
{
    static QDateTime momento;
    return momento;
}

} // namespace

QDateTime Adesso()
{
    const QDateTime& fisso = momentoFisso();
    return fisso.isValid() ? fisso : QDateTime::currentDateTime();
}

QDate Oggi()
{
    return Adesso().date();
}

void ImpostaOrologio(const QDateTime& momento)
{
    momentoFisso() = momento;
}
