/*
 * Fetches the association's name and registered office with one read of the settings file in the
 * data folder, in the order the keys are requested.
 */
#include "storage/Frontespizio.h"

#include "storage/Codifica.h"
#include "storage/IniFile.h"
#include "storage/Percorsi.h"

IntestazioneAssociazione LeggiIntestazioneAssociazione()
{
    const QStringList valori = readIniStrings(PercorsoDati(NomiFile::Impostazioni), Frontespizio::Sezione,
                                              {Frontespizio::ChiaveDenominazione, Frontespizio::ChiaveSedeLegale});
    return {Trim(valori.value(0)), Trim(valori.value(1))};
}
