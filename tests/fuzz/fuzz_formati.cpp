// Dates and amounts typed by the user or read from a card: an accepted date is the day the text names and
// converts back to it; an accepted amount holds no letters and survives being written with two decimals.

#include "Verifica.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QString testo = QString::fromUtf8(reinterpret_cast<const char*>(dati), qsizetype(dimensione));

    if (const auto data = TestoInData(testo)) {
        VERIFICA(data->isValid());
        const QStringList parti = Trim(testo).split(u'/');
        VERIFICA(parti.size() == 3);
        VERIFICA(parti[0].toInt() == data->day() && parti[1].toInt() == data->month() &&
                 parti[2].toInt() == data->year());
        const QString scritta = DataInTesto(*data);
        VERIFICA(scritta.size() == 10);
        VERIFICA(TestoInData(scritta) == data);
    }

    if (const auto numero = TestoInNumero(testo)) {
        for (QChar c : testo)
            VERIFICA(!c.isLetter() && c != u'.');
        VERIFICA(std::isfinite(*numero));
        const auto riletto = TestoInNumero(NumeroInTesto(*numero));
        VERIFICA(riletto);
        VERIFICA(std::fabs(*riletto - *numero) <= 0.0051 + std::fabs(*numero) * 1e-15);
    }

    // The first bytes as a day number: any date of years 1 to 9999 is written and read back unchanged.
    if (dimensione >= 4) {
        uint32_t n;
        std::memcpy(&n, dati, 4);
        const qint64 primo = QDate(1, 1, 1).toJulianDay(), ultimo = QDate(9999, 12, 31).toJulianDay();
        const QDate giorno = QDate::fromJulianDay(primo + qint64(n % uint32_t(ultimo - primo + 1)));
        VERIFICA(TestoInData(DataInTesto(giorno)) == giorno);
    }
    return 0;
}
