/*
 * Converts dates and amounts between values and the Italian text the program shows and stores. The
 * readers are templates over a text view, so QString, Latin-1 bytes and raw char pointers share
 * one strict parser without copying. Both trim blanks, then accept only an exact shape and return
 * nothing otherwise. The writers use fixed formats, not the default locale that ImpostaFormati
 * sets.
 */
#include "Formati.h"

#include "Codifica.h"

#include <QLocale>
#include <QVarLengthArray>
#include <charconv>

void ImpostaFormati()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

QString DataInTesto(const QDate& data)
{
    return data.isValid() ? data.toString(FormatoData) : QString();
}

namespace {

// Both readers work on any text view without copying it: a whole-archive scan parses the fields in place.
template <class Vista> Vista Rifilata(Vista t)
{
    qsizetype inizio = 0, fine = t.size();
    // Every code unit up to 32 counts as blank, control characters included, at both ends.
    while (inizio < fine && t.at(inizio).unicode() <= 32)
        ++inizio;
    while (fine > inizio && t.at(fine - 1).unicode() <= 32)
        --fine;
    return t.mid(inizio, fine - inizio);
}

template <class Vista> std::optional<QDate> DataDaVista(Vista testo)
{
    const Vista t = Rifilata(testo);
    // Day and month of one or two digits, year of four, between slashes.
    int valori[3] = {0, 0, 0};
    int cifre[3] = {0, 0, 0};
    int parte = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c == u'/') {
            if (++parte > 2)
                return std::nullopt;
        } else if (c >= u'0' && c <= u'9') {
            valori[parte] = valori[parte] * 10 + (c - u'0');
            // Worked case: "5/3/2024" ends with valori {5, 3, 2024} and cifre {1, 1, 4}.
            if (++cifre[parte] > (parte == 2 ? 4 : 2))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // "05/03/24" fails here: the year needs four digits, and each slash needs a digit on both
    // sides.
    if (parte != 2 || cifre[0] == 0 || cifre[1] == 0 || cifre[2] != 4)
        return std::nullopt;
    // QDate takes year, month and day, so the parts go in the reverse of the order they were read.
    const QDate data(valori[2], valori[1], valori[0]);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

template <class Vista> std::optional<double> NumeroDaVista(Vista testo)
{
    const Vista t = Rifilata(testo);
    if (t.isEmpty())
        return std::nullopt;
    // Digits, the decimal comma and a leading sign only: toDouble would also take "1E24", "inf" or "nan".
    QVarLengthArray<char, 32> cifre;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (!(c >= u'0' && c <= u'9') && c != SeparatoreDecimale && !(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
        // A leading "+" is dropped because std::from_chars accepts "-" but no plus sign; a lone
        // sign then fails in from_chars.
        if (c != u'+')
            cifre.append(c == SeparatoreDecimale ? '.' : char(c));
    }
    // The whole text must be the number: "1,2,3" is none.
    double valore = 0;
    const char* fine = cifre.constData() + cifre.size();
    // from_chars ignores the locale, and it also fails on a value outside double's range.
    const auto [fermo, errore] = std::from_chars(cifre.constData(), fine, valore);
    if (errore != std::errc() || fermo != fine)
        return std::nullopt;
    return valore;
}

} // namespace

std::optional<QDate> TestoInData(const QString& testo)
{
    return DataDaVista(QStringView(testo));
}

std::optional<QDate> TestoInData(QLatin1String testo)
{
    return DataDaVista(testo);
}

std::optional<QDate> TestoInData(const char* testo, int lunghezza)
{
    return DataDaVista(QLatin1String(testo, lunghezza));
}

QString NumeroInTesto(double valore, int decimali)
{
    QString testo = QString::number(valore, 'f', decimali);
    testo.replace(u'.', SeparatoreDecimale);
    return testo;
}

std::optional<double> TestoInNumero(const QString& testo)
{
    return NumeroDaVista(QStringView(testo));
}

std::optional<double> TestoInNumero(QLatin1String testo)
{
    return NumeroDaVista(testo);
}
