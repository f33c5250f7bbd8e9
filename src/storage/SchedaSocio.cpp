/*
 * The fixed layout of the 2666-byte member record, its encoding and decoding, the test for
 * anonymised cards, and the archive wrapper over RecordFile. Campi() is the single table of
 * offsets and capacities that every encode, decode and raw field read goes through, so the layout
 * is changed there alone. TArchivioSoci adds record-sized buffers, 1-based positions and card
 * decoding around the file's reads, writes and scans.
 */
#include "SchedaSocio.h"

#include "Codifica.h"
#include "Formati.h"
#include "Percorsi.h"

#include <algorithm>
#include <cstring>

const std::array<TSchedaSocio::Campo, 25>& TSchedaSocio::Campi()
{
    // Each field takes one length byte plus its capacity: Dipendente spans 0 to 50, so
    // Cittadinanza starts at 51, and Desc03 at 2415 ends at 2415 + 1 + 250 = 2666, the record
    // size. The entries follow record order with no gap or overlap.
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
    // Zero-filled, so the bytes past each field's text are written as zeros.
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
    // CampoDi falls back to the first entry for a pointer not in the table; this comparison turns
    // that case into an empty string instead of the name field.
    return c.valore == campo ? LeggiShortText(record + c.offset, c.capacita) : QString();
}

const TSchedaSocio::Campo& TSchedaSocio::CampoDi(QString TSchedaSocio::*campo)
{
    for (const Campo& c : Campi())
        if (c.valore == campo)
            return c;
    // A member pointer not in the table yields the Dipendente entry; callers that must tell the
    // difference compare valore, as LeggiCampo does.
    return Campi().front();
}

namespace {
// The marker shared by the test and by SchedaAnonima, so both use the same words.
const QString InizioAnonimizzata = QStringLiteral("Scheda anonimizzata il ");
} // namespace

bool SchedaAnonimizzata(const QString& dipendente)
{
    return Trim(dipendente).startsWith(InizioAnonimizzata);
}

bool SchedaAnonimizzata(const TSchedaSocio& scheda)
{
    return SchedaAnonimizzata(scheda.Dipendente);
}

bool SchedaAnonimizzata(const char* record)
{
    // On the stored bytes, without decoding: the words are plain ASCII, the same in Windows-1252. Scanning
    // loops call this once per card.
    static const TSchedaSocio::Campo& dipendente = TSchedaSocio::CampoDi(&TSchedaSocio::Dipendente);
    static const QByteArray inizio = InizioAnonimizzata.toLatin1();
    QLatin1String campo = TSchedaSocio::CampoGrezzo(record, dipendente);
    // Leading bytes up to 32 (spaces and control bytes) are skipped before comparing, since
    // leading blanks do not count.
    while (!campo.isEmpty() && static_cast<unsigned char>(campo.front().toLatin1()) <= 32)
        campo = campo.sliced(1);
    return campo.startsWith(QLatin1String(inizio));
}

TSchedaSocio SchedaAnonima(const QDate& giorno)
{
    TSchedaSocio scheda;
    // The date follows the marker, so SchedaAnonimizzata recognises this card by the prefix alone.
    scheda.Dipendente = InizioAnonimizzata + DataInTesto(giorno);
    scheda.Stipendio = QStringLiteral("0,00");
    scheda.Preavviso = QStringLiteral("0");
    return scheda;
}

QLatin1String TSchedaSocio::CampoGrezzo(const char* record, const Campo& campo)
{
    // The field's first byte is its text length; a stored length above the capacity is cut to the
    // capacity, so the view never runs into the next field.
    const int lunghezza = std::min(int(static_cast<unsigned char>(record[campo.offset])), campo.capacita);
    return QLatin1String(record + campo.offset + 1, lunghezza);
}

QLatin1String TSchedaSocio::CampoGrezzo(const char* record, QString TSchedaSocio::*campo)
{
    return CampoGrezzo(record, CampoDi(campo));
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

void TArchivioSoci::Apri(const QString& percorso)
{
    m_file.open(percorso);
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
    // Positions are 1-based: record 0 is position 1.
    return indice + 1;
}

bool TArchivioSoci::ScriviSchedaSeInvariata(int indice, const QByteArray& letto, const TSchedaSocio& scheda)
{
    // A buffer of another size cannot be a record read earlier, so it is refused before anything
    // is written.
    if (letto.size() != TSchedaSocio::Dimensione)
        throw ErroreArchivio(QStringLiteral("scheda letta non valida"));
    return m_file.writeIfUnchanged(indice, letto.constData(), scheda.Codifica().constData());
}

int TArchivioSoci::AccodaScheda(const TSchedaSocio& scheda)
{
    // Plus one gives a 1-based position, like the one ScriviScheda returns.
    return int(m_file.append(scheda.Codifica().constData())) + 1;
}

int TArchivioSoci::AccodaSchede(const std::function<Prossima(TSchedaSocio&)>& prossima)
{
    int scritte = 0;
    bool annullata = false;
    bool finita = false;
    // appendBatch hands over a buffer of posti record slots; the callback fills them in order and
    // returns how many it filled, or -1 to abandon the batch.
    m_file.appendBatch([&](char* record, qint64 posti) {
        qint64 n = 0;
        TSchedaSocio scheda;
        for (; n < posti && !finita; ++n) {
            // Reset before each call, so a source that sets only some fields never inherits the
            // previous card's values.
            scheda = TSchedaSocio();
            const Prossima p = prossima(scheda);
            if (p == Prossima::Annulla) {
                annullata = true;
                return qint64(-1);
            }
            if (p == Prossima::Fine) {
                finita = true;
                // Once finita is set, the loop condition fills nothing on any later call, which
                // then returns 0.
                break;
            }
            const QByteArray byte = scheda.Codifica();
            // Slot n starts n × 2666 bytes into the buffer.
            std::memcpy(record + n * TSchedaSocio::Dimensione, byte.constData(), size_t(TSchedaSocio::Dimensione));
        }
        scritte += int(n);
        return n;
    });
    // A cancel reports -1 even when earlier calls had filled slots.
    return annullata ? -1 : scritte;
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
