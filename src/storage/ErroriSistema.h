#pragma once
// The system's error numbers in the words a user understands.

#include <QString>

// "permesso negato", "il disco è pieno"...: Italian for the cases a user meets, the system's own text otherwise.
QString DescrizioneErrore(int numero);
