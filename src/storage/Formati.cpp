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
    const QString t = Trim(testo);
    const QStringList parti = t.split(u'/');
    if (parti.size() != 3 || parti[0].size() > 2 || parti[1].size() > 2 || parti[2].size() != 4)
        return std::nullopt;
    int valori[3];
    for (int i = 0; i < 3; ++i) {
        if (parti[i].isEmpty())
            return std::nullopt;
        for (QChar c : parti[i])
            if (c < u'0' || c > u'9')
                return std::nullopt;
        valori[i] = parti[i].toInt();
    }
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
