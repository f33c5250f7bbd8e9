#include "SchedaSocio.h"

#include "Codifica.h"
#include "Percorsi.h"

const std::array<TSchedaSocio::Campo, 25>& TSchedaSocio::Campi()
{
    static const std::array<Campo, 25> campi = {{
        {"Dipendente", 0, 50, &TSchedaSocio::Dipendente},
        {"Cittadinanza", 51, 50, &TSchedaSocio::Cittadinanza},
        {"Stipendio", 102, 12, &TSchedaSocio::Stipendio},
        {"Luogo", 115, 50, &TSchedaSocio::Luogo},
        {"DataNasc", 166, 10, &TSchedaSocio::DataNasc},
        {"CodFisc", 177, 16, &TSchedaSocio::CodFisc},
        {"PartitaIva", 194, 11, &TSchedaSocio::PartitaIva},
        {"Indirizzo", 206, 120, &TSchedaSocio::Indirizzo},
        {"Citta", 327, 50, &TSchedaSocio::Citta},
        {"Prov", 378, 2, &TSchedaSocio::Prov},
        {"Cap", 381, 10, &TSchedaSocio::Cap},
        {"Qualifiche", 392, 120, &TSchedaSocio::Qualifiche},
        {"Familiari", 513, 250, &TSchedaSocio::Familiari},
        {"Iban", 764, 27, &TSchedaSocio::Iban},
        {"Note", 792, 250, &TSchedaSocio::Note},
        {"DataSca", 1043, 10, &TSchedaSocio::DataSca},
        {"Preavviso", 1054, 3, &TSchedaSocio::Preavviso},
        {"Recapito", 1058, 50, &TSchedaSocio::Recapito},
        {"Email", 1109, 50, &TSchedaSocio::Email},
        {"File01", 1160, 250, &TSchedaSocio::File01},
        {"File02", 1411, 250, &TSchedaSocio::File02},
        {"File03", 1662, 250, &TSchedaSocio::File03},
        {"Desc01", 1913, 250, &TSchedaSocio::Desc01},
        {"Desc02", 2164, 250, &TSchedaSocio::Desc02},
        {"Desc03", 2415, 250, &TSchedaSocio::Desc03},
    }};
    return campi;
}

QByteArray TSchedaSocio::Codifica() const
{
    QByteArray record(Dimensione, '\0');
    for (const Campo& c : Campi())
        ScriviShortText(record.data() + c.offset, c.capacita, this->*c.valore);
    return record;
}

TSchedaSocio TSchedaSocio::Decodifica(const char* record)
{
    TSchedaSocio scheda;
    for (const Campo& c : Campi())
        scheda.*c.valore = LeggiShortText(record + c.offset, c.capacita);
    return scheda;
}

QString TSchedaSocio::LeggiCampo(const char* record, QString TSchedaSocio::*campo)
{
    const Campo& c = CampoDi(campo);
    return c.valore == campo ? LeggiShortText(record + c.offset, c.capacita) : QString();
}

const TSchedaSocio::Campo& TSchedaSocio::CampoDi(QString TSchedaSocio::*campo)
{
    for (const Campo& c : Campi())
        if (c.valore == campo)
            return c;
    return Campi().front();
}

TArchivioSoci::TArchivioSoci() : m_file(TSchedaSocio::Dimensione) {}

QString TArchivioSoci::Percorso()
{
    return PercorsoDati(NomiFile::ArchivioSoci);
}

void TArchivioSoci::ApriOCrea()
{
    m_file.openOrCreate(Percorso());
}

int TArchivioSoci::NumeroSchede()
{
    return int(m_file.count());
}

QByteArray TArchivioSoci::LeggiRecord(int indice)
{
    QByteArray record(TSchedaSocio::Dimensione, '\0');
    m_file.read(indice, record.data());
    return record;
}

TSchedaSocio TArchivioSoci::LeggiScheda(int indice)
{
    return TSchedaSocio::Decodifica(LeggiRecord(indice).constData());
}

int TArchivioSoci::ScriviScheda(int indice, const TSchedaSocio& scheda)
{
    m_file.write(indice, scheda.Codifica().constData());
    return indice + 1;
}

bool TArchivioSoci::ScriviSchedaSeInvariata(int indice, const QByteArray& letto, const TSchedaSocio& scheda)
{
    if (letto.size() != TSchedaSocio::Dimensione)
        throw ErroreArchivio(QStringLiteral("scheda letta non valida"));
    return m_file.writeIfUnchanged(indice, letto.constData(), scheda.Codifica().constData());
}

int TArchivioSoci::AccodaScheda(const TSchedaSocio& scheda)
{
    return int(m_file.append(scheda.Codifica().constData())) + 1;
}

void TArchivioSoci::LeggiTutte(const std::function<bool(int, const TSchedaSocio&)>& visitatore)
{
    m_file.readAll(
        [&](qint64 indice, const char* record) { return visitatore(int(indice), TSchedaSocio::Decodifica(record)); });
}

void TArchivioSoci::LeggiTuttiRecord(const std::function<bool(int, const char*)>& visitatore)
{
    m_file.readAll([&](qint64 indice, const char* record) { return visitatore(int(indice), record); });
}

int TArchivioSoci::Parti()
{
    return m_file.partsForScan();
}

int TArchivioSoci::LeggiInParti(int parti, const std::function<void(int, int, const char*)>& visitatore, bool* errore)
{
    return m_file.readAllInParts(
        parti, [&](int parte, qint64 indice, const char* record) { visitatore(parte, int(indice), record); }, errore);
}

void TArchivioSoci::Chiudi()
{
    m_file.close();
}
