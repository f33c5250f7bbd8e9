/*
 * One pass over the raw records that counts cards by expiry year, new registrations over the last
 * 24 months, towns, fees and age bands. Each field is parsed in place from its stored bytes, and
 * only a town spelling not met before is decoded. Anonymised cards are skipped but still report
 * progress, and the town table becomes a sorted list once the pass ends.
 */
#include "StatisticheSoci.h"

#include "Formati.h"
#include "Scadenze.h"

#include <QHash>
#include <algorithm>
#include <cmath>

QString NomeFasciaEta(int fascia)
{
    static const char* const nomi[NumeroFasceEta] = {"meno di 18", "18-30",    "31-45",       "46-60",
                                                     "61-75",      "oltre 75", "non indicata"};
    // An index outside the bands gives an empty string.
    return fascia >= 0 && fascia < NumeroFasceEta ? QString::fromLatin1(nomi[fascia]) : QString();
}

FasciaEta FasciaDiEta(const QDate& nascita, const QDate& oggi)
{
    // A birth after today counts as not given, like an invalid date.
    if (!nascita.isValid() || nascita > oggi)
        return EtaNonIndicata;
    int anni = oggi.year() - nascita.year();
    // The age is one year less until this year's birthday: someone born 20/05/1990 is 30 on
    // 10/05/2021, not 31.
    if (oggi.month() < nascita.month() || (oggi.month() == nascita.month() && oggi.day() < nascita.day()))
        --anni;
    if (anni < 18)
        return EtaMinore18;
    if (anni <= 30)
        return Eta18_30;
    if (anni <= 45)
        return Eta31_45;
    if (anni <= 60)
        return Eta46_60;
    if (anni <= 75)
        return Eta61_75;
    return EtaOltre75;
}

QDate StatisticheSoci::MeseNuovi(int i) const
{
    // i = MesiNuovi - 1 is the current month, and i = 0 is the month 23 months earlier.
    return QDate(oggi.year(), oggi.month(), 1).addMonths(i - (MesiNuovi - 1));
}

StatisticheSoci CalcolaStatistiche(TArchivioSoci& archivio, const QDate& oggi,
                                   const std::function<bool(qint64, qint64)>& avanzamento)
{
    constexpr int kBlocco = 4096;
    StatisticheSoci s;
    s.oggi = oggi;
    const qint64 totale = archivio.NumeroSchede();
    // Months counted from year zero, so two dates differ by whole months: 03/2024 less 11/2023
    // gives 4.
    const int meseOggi = oggi.year() * 12 + oggi.month();
    const TSchedaSocio::Campo& dataSca = TSchedaSocio::CampoDi(&TSchedaSocio::DataSca);
    const TSchedaSocio::Campo& quotaSocio = TSchedaSocio::CampoDi(&TSchedaSocio::Stipendio);
    const TSchedaSocio::Campo& dataIscrizione = TSchedaSocio::CampoDi(&TSchedaSocio::PartitaIva);
    const TSchedaSocio::Campo& cittaSocio = TSchedaSocio::CampoDi(&TSchedaSocio::Citta);
    const TSchedaSocio::Campo& dataNascita = TSchedaSocio::CampoDi(&TSchedaSocio::DataNasc);
    const auto grezzo = [](const char* record, const TSchedaSocio::Campo& campo) {
        return TSchedaSocio::CampoGrezzo(record, campo);
    };

    // Towns: a spelling already met (its bytes as stored) leads straight to its town; only a new spelling is
    // decoded and folded. Most archives hold a few hundred spellings over thousands of cards.
    struct Citta
    {
        QString nome; // as first written
        int schede = 0;
    };
    std::vector<Citta> elencoCitta;
    QHash<QString, int> perNome;      // folded name -> town
    QHash<QByteArray, int> perGrafia; // bytes as stored -> town, -1 for a blank name

    archivio.LeggiTuttiRecord([&](int indice, const char* record) {
        // An anonymised card is no longer a member's: it counts nowhere.
        if (SchedaAnonimizzata(record))
            return !avanzamento || (indice + 1) % kBlocco != 0 || avanzamento(indice + 1, totale);
        ++s.schede;
        const std::optional<QDate> scadenza = TestoInData(grezzo(record, dataSca));
        const std::optional<double> quota = TestoInNumero(grezzo(record, quotaSocio));
        // Rounded to the nearest ten-thousandth of a euro: 12.5 gives 125000. A fee that cannot be
        // read adds 0 to the year and no-year totals.
        const qint64 unita = quota ? qint64(std::llround(*quota * StatisticheSoci::UnitaEuro)) : 0;
        if (quota)
            s.sommaQuote += unita;
        else
            ++s.quoteNonIndicate;
        if (scadenza) {
            // The expired list's own rule decides what "expired" means.
            StatisticheSoci::Anno& anno = s.perAnno[scadenza->year()];
            if (IscrizioneScaduta(*scadenza, oggi)) {
                ++s.scadute;
                ++anno.scadute;
            } else {
                ++s.valide;
                ++anno.valide;
            }
            anno.quote += unita;
        } else {
            ++s.scadenzaNonIndicata;
            s.quoteSenzaAnno += unita;
        }

        if (const std::optional<QDate> iscrizione = TestoInData(grezzo(record, dataIscrizione))) {
            const int mesiFa = meseOggi - (iscrizione->year() * 12 + iscrizione->month());
            // A registration later than this month gives a negative mesiFa and counts in no month
            // and not as not given; mesiFa 0 lands in nuovi[23].
            if (mesiFa >= 0 && mesiFa < StatisticheSoci::MesiNuovi)
                ++s.nuovi[size_t(StatisticheSoci::MesiNuovi - 1 - mesiFa)];
        } else {
            ++s.iscrizioneNonIndicata;
        }

        const QLatin1String grafia = grezzo(record, cittaSocio);
        // Wraps the stored bytes without copying, for the lookup only; the key inserted below is a
        // copy that owns its bytes.
        const QByteArray chiave = QByteArray::fromRawData(grafia.data(), grafia.size());
        auto trovata = perGrafia.constFind(chiave);
        if (trovata == perGrafia.constEnd()) {
            const QString nome = TSchedaSocio::LeggiCampo(record, &TSchedaSocio::Citta);
            int numero = -1;
            if (!nome.isEmpty()) {
                // Spellings whose case-folded names match lead to the same town; the first one met
                // gives the name shown.
                numero = perNome.value(nome.toCaseFolded(), -1);
                if (numero < 0) {
                    numero = int(elencoCitta.size());
                    perNome.insert(nome.toCaseFolded(), numero);
                    elencoCitta.push_back({nome, 0});
                }
            }
            // Remembered even for a blank name (-1), so that spelling is never decoded again.
            trovata = perGrafia.insert(QByteArray(grafia.data(), grafia.size()), numero);
        }
        if (*trovata < 0)
            ++s.cittaNonIndicata;
        else
            ++elencoCitta[size_t(*trovata)].schede;

        const std::optional<QDate> nascita = TestoInData(grezzo(record, dataNascita));
        // An unreadable birth date and the dates FasciaDiEta rejects both land in EtaNonIndicata.
        ++s.eta[nascita ? FasciaDiEta(*nascita, oggi) : EtaNonIndicata];

        // Progress is reported after every 4096th card by index, anonymised or not; false stops
        // the pass.
        return !avanzamento || (indice + 1) % kBlocco != 0 || avanzamento(indice + 1, totale);
    });

    s.citta.reserve(elencoCitta.size());
    for (Citta& c : elencoCitta)
        s.citta.emplace_back(std::move(c.nome), c.schede);
    // Most cards first; equal counts go in case-insensitive name order, and stable_sort keeps
    // first-met order among names that differ only in case.
    std::stable_sort(s.citta.begin(), s.citta.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    if (avanzamento)
        avanzamento(s.schede, totale);
    return s;
}
