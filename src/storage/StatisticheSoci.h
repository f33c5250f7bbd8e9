#pragma once
// The figures of the statistics window, gathered in one sequential pass over the archive: cards by expiry year,
// new members by month, towns, fees and ages. A value that cannot be read (an empty or impossible date, a fee
// that is no number) is counted apart as "not given", never as zero or as some year.

#include "storage/SchedaSocio.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// Age bands, youngest first, then the cards with no usable birth date.
enum FasciaEta
{
    EtaMinore18,
    Eta18_30,
    Eta31_45,
    Eta46_60,
    Eta61_75,
    EtaOltre75,
    EtaNonIndicata,
    NumeroFasceEta
};
// "meno di 18", "18-30", ..., "non indicata".
QString NomeFasciaEta(int fascia);

// The band of someone born on `nascita`, on `oggi`; EtaNonIndicata for a birth after today.
FasciaEta FasciaDiEta(const QDate& nascita, const QDate& oggi);

struct StatisticheSoci
{
    // Fees are summed in ten-thousandths of a euro: the card editor keeps up to four decimals, and a sum of
    // doubles would drift over 200,000 cards.
    static constexpr qint64 UnitaEuro = 10000;
    static constexpr int MesiNuovi = 24;

    QDate oggi;
    int schede = 0;
    int valide = 0;  // expiry date read, not expired today
    int scadute = 0; // expiry date read, expired today (as listed by the expired list)
    int scadenzaNonIndicata = 0;

    struct Anno
    {
        int scadute = 0;
        int valide = 0;
        qint64 quote = 0; // ten-thousandths of a euro
    };
    std::map<int, Anno> perAnno; // by year of the expiry date
    qint64 quoteSenzaAnno = 0;   // fees of the cards whose expiry date cannot be read
    qint64 sommaQuote = 0;       // every fee read
    int quoteNonIndicate = 0;    // cards whose fee cannot be read

    // Cards by month of the registration date, the last MesiNuovi months up to this one, oldest first.
    std::array<int, MesiNuovi> nuovi{};
    int iscrizioneNonIndicata = 0;
    // The first day of the month of nuovi[i].
    QDate MeseNuovi(int i) const;

    // Every town with its cards, the most first (equal counts in name order); the blanks around a name and the
    // case of its letters do not matter, and a town shows as first written. Cards with no town apart.
    std::vector<std::pair<QString, int>> citta;
    int cittaNonIndicata = 0;

    std::array<int, NumeroFasceEta> eta{};
};

// Reads every card of an open archive once, in file order. `avanzamento`, when given, is told after each block of
// cards how many were read out of how many, and returns false to stop (the figures then cover the cards read so
// far). Throws ErroreArchivio.
StatisticheSoci CalcolaStatistiche(TArchivioSoci& archivio, const QDate& oggi,
                                   const std::function<bool(qint64 lette, qint64 totale)>& avanzamento = {});
