#include "Quota.h"

#include "storage/Codifica.h"

#include <QtGlobal>
#include <cmath>

namespace {

const QString Zero = QStringLiteral("0,00");

// Shortest text of the value: no trailing zeros after the comma, no comma for a whole number.
QString TestoBreve(bool negativo, quint64 intero, quint64 decimi4)
{
    QString testo = QString::number(intero);
    if (decimi4 != 0) {
        QString frazione = QStringLiteral("%1").arg(decimi4, 4, 10, QLatin1Char('0'));
        while (frazione.endsWith(u'0'))
            frazione.chop(1);
        testo += u',' + frazione;
    }
    if (negativo && (intero != 0 || decimi4 != 0))
        testo.prepend(u'-');
    return testo;
}

// Rounding on the decimal digits themselves: 1,00005 becomes 1,0001 whatever its binary value would be.
QString ArrotondaDecimale(bool negativo, const QString& cifreIntere, const QString& cifreDecimali)
{
    const quint64 intero = cifreIntere.isEmpty() ? 0 : cifreIntere.toULongLong();
    QString quattro = cifreDecimali.left(4);
    while (quattro.size() < 4)
        quattro += u'0';
    quint64 decimi4 = quattro.toULongLong();
    // Half up: the fifth decimal decides, the ones after it never matter.
    const QChar quinta = cifreDecimali.size() > 4 ? cifreDecimali.at(4) : QChar(u'0');
    quint64 parteIntera = intero;
    if (quinta >= u'5' && ++decimi4 == 10000) {
        decimi4 = 0;
        ++parteIntera;
    }
    return TestoBreve(negativo, parteIntera, decimi4);
}

// Texts too long for exact arithmetic (never typed: the field takes 12 characters) go through a double.
QString ArrotondaDouble(bool negativo, const QString& cifreIntere, const QString& cifreDecimali)
{
    const QString testoC = (cifreIntere.isEmpty() ? QStringLiteral("0") : cifreIntere) + u'.' +
                           (cifreDecimali.isEmpty() ? QStringLiteral("0") : cifreDecimali);
    const double valore = testoC.toDouble();
    const double arrotondato = std::trunc(valore * 10000 + 0.5) / 10000;
    QString testo = QString::number(arrotondato, 'f', 4);
    while (testo.endsWith(u'0'))
        testo.chop(1);
    if (testo.endsWith(u'.'))
        testo.chop(1);
    testo.replace(u'.', u',');
    if (negativo && testo != u"0")
        testo.prepend(u'-');
    return testo;
}

} // namespace

QString FormattaQuota(const QString& testo)
{
    QString t = Trim(testo);
    if (t.isEmpty())
        return Zero;
    // The number: an optional sign, digits, at most one comma, at least one digit.
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype virgola = t.indexOf(u',');
    const QString cifreIntere = virgola < 0 ? t : t.left(virgola);
    const QString cifreDecimali = virgola < 0 ? QString() : t.mid(virgola + 1);
    auto soloCifre = [](const QString& s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    if (!soloCifre(cifreIntere) || !soloCifre(cifreDecimali) || cifreIntere.size() + cifreDecimali.size() == 0)
        return Zero;

    QString risultato;
    if (cifreIntere.size() <= 15)
        risultato = ArrotondaDecimale(negativo, cifreIntere, cifreDecimali);
    else
        risultato = ArrotondaDouble(negativo, cifreIntere, cifreDecimali);

    const qsizetype posizione = risultato.indexOf(u',');
    if (posizione < 0)
        risultato += QStringLiteral(",00");
    else if (risultato.size() - posizione - 1 == 1)
        risultato += u'0';
    return risultato;
}
