#pragma once
// The association's own data as the register frontispiece keeps them in Libro_Soci.ini, for every sheet that
// prints the association's name.

#include <QString>

namespace Frontespizio {
inline const QString Sezione = QStringLiteral("Frontespizio Registro");
inline const QString ChiaveDenominazione = QStringLiteral("Denominazione Associazione");
inline const QString ChiaveSedeLegale = QStringLiteral("Sede Legale");
} // namespace Frontespizio

struct IntestazioneAssociazione
{
    QString denominazione;
    QString sedeLegale;
};

// The association's name and registered office from Libro_Soci.ini in the data folder, trimmed; empty texts
// when the file or the keys are missing or the file cannot be read.
IntestazioneAssociazione LeggiIntestazioneAssociazione();
