#pragma once
// The choices remembered for this user (not for the data folder, which several users may share): in the user's
// configuration folder, under the program's name.

#include <QSettings>

QSettings ImpostazioniUtente();
