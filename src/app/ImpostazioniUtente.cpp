/*
 * Returns a fresh per-user QSettings in the system's native format.
 */
#include "ImpostazioniUtente.h"

QSettings ImpostazioniUtente()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quirvane"),
                     QStringLiteral("Quirvane"));
}
