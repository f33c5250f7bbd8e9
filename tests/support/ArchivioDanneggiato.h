#pragma once
// Damaged Soci.pro files for the tests, built from the record layout (2666-byte cards of 25 fields, each a
// length byte followed by its capacity of Windows-1252 bytes) with fixed seeds: random bytes, a trailing
// fragment that is no whole card, length bytes above a field's capacity, the five byte values Windows-1252
// leaves undefined, zero bytes. Record 0 of every file with a whole card carries a few planted fields so that
// the windows have something known to show; record 1 carries an expiry date behind an oversized length byte.

#include "ByteCasuali.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <array>

namespace danneggiato {

constexpr int kRecord = 2666;

struct Campo
{
    int offset;
    int capacita;
};
// The 25 fields in record order.
inline constexpr std::array<Campo, 25> kCampi = {{
    {0, 50},    {51, 50},    {102, 12},   {115, 50},   {166, 10},   {177, 16},   {194, 11},   {206, 120}, {327, 50},
    {378, 2},   {381, 10},   {392, 120},  {513, 250},  {764, 27},   {792, 250},  {1043, 10},  {1054, 3},  {1058, 50},
    {1109, 50}, {1160, 250}, {1411, 250}, {1662, 250}, {1913, 250}, {2164, 250}, {2415, 250},
}};
inline constexpr int kDipendente = 0, kNote = 14, kDataSca = 15, kPreavviso = 16;

// What record 0 shows in its name: 50 bytes behind a length byte of 255.
inline QString NomePiantato()
{
    return QStringLiteral("Danneggiato ").repeated(5).left(50).trimmed();
}
inline const QByteArray ScadenzaPiantata0 = "01/01/2020";
inline const QByteArray ScadenzaPiantata1 = "02/02/2021";


inline int Schede(const QByteArray& file)
{
    return int(file.size() / kRecord);
}

inline void Scrivi(QByteArray& file, int record, int campo, quint8 lunghezza, const QByteArray& testo)
{
    const int inizio = record * kRecord + kCampi[size_t(campo)].offset;
    file[inizio] = char(lunghezza);
    file.replace(inizio + 1, int(testo.size()), testo);
}

inline void Pianta(QByteArray& file)
{
    if (Schede(file) >= 1) {
        Scrivi(file, 0, kDipendente, 255, NomePiantato().toLatin1().leftJustified(50, ' '));
        Scrivi(file, 0, kDataSca, 10, ScadenzaPiantata0);
        Scrivi(file, 0, kPreavviso, 1, "5");
    }
    if (Schede(file) >= 2)
        Scrivi(file, 1, kDataSca, 255, ScadenzaPiantata1);
}

struct Caso
{
    QString nome;
    QByteArray dati;
};

inline QList<Caso> Archivi()
{
    QList<Caso> casi;
    casi.append({QStringLiteral("a fragment only"), Casuale(11, 1500)});
    casi.append({QStringLiteral("one card of random bytes"), Casuale(12, kRecord)});

    QByteArray frammento = Casuale(13, 5 * kRecord + 1234);
    casi.append({QStringLiteral("random cards and a fragment"), frammento});

    // Every length byte above its field's capacity.
    QByteArray lunghezze = Casuale(14, 4 * kRecord + 2665);
    QRandomGenerator caso(140);
    for (int r = 0; r < Schede(lunghezze); ++r)
        for (const Campo& c : kCampi)
            lunghezze[r * kRecord + c.offset] = char(c.capacita + 1 + int(caso.bounded(255 - c.capacita)));
    casi.append({QStringLiteral("lengths above capacity"), lunghezze});

    // Full fields of the byte values Windows-1252 leaves undefined, with zeros and blanks among them.
    const char indefiniti[] = {'\x81', '\x8D', '\x8F', '\x90', '\x9D', '\0', ' '};
    QByteArray undefined(3 * kRecord + 17, '\x81');
    for (int r = 0; r < Schede(undefined); ++r)
        for (size_t k = 0; k < kCampi.size(); ++k) {
            QByteArray testo;
            for (int i = 0; i < kCampi[k].capacita; ++i)
                testo.append(indefiniti[(i + r + int(k)) % 7]);
            Scrivi(undefined, r, int(k), quint8(kCampi[k].capacita), testo);
        }
    casi.append({QStringLiteral("undefined Windows-1252 bytes"), undefined});

    // Zero bytes: an all-zero card, full fields of zeros, zeros between letters.
    QByteArray zeri(4 * kRecord, '\0');
    for (size_t k = 0; k < kCampi.size(); ++k) {
        const int n = kCampi[k].capacita;
        Scrivi(zeri, 2, int(k), quint8(n), QByteArray(n, '\0'));
        QByteArray alterni;
        for (int i = 0; i < n; ++i)
            alterni.append(i % 2 ? '\0' : 'A');
        Scrivi(zeri, 3, int(k), quint8(n), alterni);
    }
    casi.append({QStringLiteral("zero bytes"), zeri});

    casi.append({QStringLiteral("many random cards"), Casuale(17, 60 * kRecord + 7)});

    for (Caso& c : casi)
        Pianta(c.dati);
    return casi;
}

} // namespace danneggiato
