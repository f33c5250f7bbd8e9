#pragma once
// Damaged Soci.pro files for the tests, built on the shared record layout with fixed seeds: random bytes, a trailing
// fragment that is no whole card, length bytes above a field's capacity, the five byte values Windows-1252
// leaves undefined, zero bytes. Record 0 of every file with a whole card carries a few planted fields so that
// the windows have something known to show; record 1 carries an expiry date behind an oversized length byte.

#include "ByteCasuali.h"
#include "Tracciati.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace danneggiato {

using tracciato::Campo;
using tracciato::scheda::Campi;
using tracciato::scheda::Dimensione;

// What record 0 shows in its name: 50 bytes behind a length byte of 255.
inline QString NomePiantato()
{
    return QStringLiteral("Danneggiato ").repeated(5).left(50).trimmed();
}
inline const QByteArray ScadenzaPiantata0 = "01/01/2020";
inline const QByteArray ScadenzaPiantata1 = "02/02/2021";

inline int Schede(const QByteArray& file)
{
    return int(file.size() / Dimensione);
}

inline void Scrivi(QByteArray& file, int record, Campo campo, quint8 lunghezza, const QByteArray& testo)
{
    tracciato::ScriviGrezzo(file, campo, lunghezza, testo, qsizetype(record) * Dimensione);
}

inline void Pianta(QByteArray& file)
{
    if (Schede(file) >= 1) {
        Scrivi(file, 0, tracciato::scheda::Dipendente, 255, NomePiantato().toLatin1().leftJustified(50, ' '));
        Scrivi(file, 0, tracciato::scheda::DataSca, 10, ScadenzaPiantata0);
        Scrivi(file, 0, tracciato::scheda::Preavviso, 1, "5");
    }
    if (Schede(file) >= 2)
        Scrivi(file, 1, tracciato::scheda::DataSca, 255, ScadenzaPiantata1);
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
    casi.append({QStringLiteral("one card of random bytes"), Casuale(12, Dimensione)});

    QByteArray frammento = Casuale(13, 5 * Dimensione + 1234);
    casi.append({QStringLiteral("random cards and a fragment"), frammento});

    // Every length byte above its field's capacity.
    QByteArray lunghezze = Casuale(14, 4 * Dimensione + 2665);
    QRandomGenerator caso(140);
    for (int r = 0; r < Schede(lunghezze); ++r)
        for (const Campo& c : Campi)
            lunghezze[r * Dimensione + c.offset] = char(c.capacita + 1 + int(caso.bounded(255 - c.capacita)));
    casi.append({QStringLiteral("lengths above capacity"), lunghezze});

    // Full fields of the byte values Windows-1252 leaves undefined, with zeros and blanks among them.
    const char indefiniti[] = {'\x81', '\x8D', '\x8F', '\x90', '\x9D', '\0', ' '};
    QByteArray undefined(3 * Dimensione + 17, '\x81');
    for (int r = 0; r < Schede(undefined); ++r)
        for (size_t k = 0; k < Campi.size(); ++k) {
            QByteArray testo;
            for (int i = 0; i < Campi[k].capacita; ++i)
                testo.append(indefiniti[(i + r + int(k)) % 7]);
            Scrivi(undefined, r, Campi[k], quint8(Campi[k].capacita), testo);
        }
    casi.append({QStringLiteral("undefined Windows-1252 bytes"), undefined});

    // Zero bytes: an all-zero card, full fields of zeros, zeros between letters.
    QByteArray zeri(4 * Dimensione, '\0');
    for (size_t k = 0; k < Campi.size(); ++k) {
        const int n = Campi[k].capacita;
        Scrivi(zeri, 2, Campi[k], quint8(n), QByteArray(n, '\0'));
        QByteArray alterni;
        for (int i = 0; i < n; ++i)
            alterni.append(i % 2 ? '\0' : 'A');
        Scrivi(zeri, 3, Campi[k], quint8(n), alterni);
    }
    casi.append({QStringLiteral("zero bytes"), zeri});

    casi.append({QStringLiteral("many random cards"), Casuale(17, 60 * Dimensione + 7)});

    for (Caso& c : casi)
        Pianta(c.dati);
    return casi;
}

} // namespace danneggiato
