#include "Formati.h"

#include "Codifica.h"

#include <QLocale>

void ImpostaFormati()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

QString DataInTesto(const QDate& data)
{
    return data.isValid() ? data.toString(FormatoData) : QString();
}

std::optional<QDate> TestoInData(const QString& testo)
{
    // The longest date is "dd/mm/yyyy": anything longer, once trimmed, or holding a character outside ASCII is
    // no date.
    const QString t = Trim(testo);
    if (t.size() > 10)
        return std::nullopt;
    char byte[10];
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).unicode() >= 0x80)
            return std::nullopt;
        byte[i] = char(t.at(i).unicode());
    }
    return TestoInData(byte, int(t.size()));
}

std::optional<QDate> TestoInData(const char* testo, int lunghezza)
{
    const char* c = testo;
    const char* fine = testo + lunghezza;
    while (c < fine && static_cast<unsigned char>(*c) <= 32)
        ++c;
    while (fine > c && static_cast<unsigned char>(fine[-1]) <= 32)
        --fine;
    // Day and month of one or two digits, the year of four, parted by "/".
    int valori[3] = {0, 0, 0};
    int cifre[3] = {0, 0, 0};
    int parte = 0;
    for (; c < fine; ++c) {
        if (*c == '/') {
            if (++parte > 2)
                return std::nullopt;
        } else if (*c >= '0' && *c <= '9') {
            if (++cifre[parte] > 4)
                return std::nullopt;
            valori[parte] = valori[parte] * 10 + (*c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (parte != 2 || cifre[0] < 1 || cifre[0] > 2 || cifre[1] < 1 || cifre[1] > 2 || cifre[2] != 4)
        return std::nullopt;
    const QDate data(valori[2], valori[1], valori[0]);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

QString NumeroInTesto(double valore, int decimali)
{
    QString testo = QString::number(valore, 'f', decimali);
    testo.replace(u'.', SeparatoreDecimale);
    return testo;
}

std::optional<double> TestoInNumero(const QString& testo)
{
    QString t = Trim(testo);
    if (t.isEmpty())
        return std::nullopt;
    // Digits, the decimal comma and a leading sign only: toDouble would also take "1E24", "inf" or "nan".
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!(c >= u'0' && c <= u'9') && c != SeparatoreDecimale && !(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
    }
    t.replace(SeparatoreDecimale, u'.');
    bool ok = false;
    const double valore = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return valore;
}
