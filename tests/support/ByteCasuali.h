#pragma once
// Random bytes from a fixed seed, the same on every run, for the tests that hand damaged files to the windows.

#include <QByteArray>
#include <QRandomGenerator>

inline QByteArray Casuale(quint32 seme, int byte)
{
    QRandomGenerator g(seme);
    QByteArray b((byte + 3) / 4 * 4, '\0');
    g.fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
    b.truncate(byte);
    return b;
}
