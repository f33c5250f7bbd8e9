#pragma once
// The user's own choices (data folder, export format, reminder template), kept per user by the system, apart
// from the data folder shared by the workstations.

#include <QSettings>

QSettings ImpostazioniUtente();
