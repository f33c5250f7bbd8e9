#pragma once
// The member card record of Soci.pro and its access component.

#include "RecordFile.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

struct TSchedaSocio
{
    static constexpr int Dimensione = 2666;

    QString Dipendente;   // surname and name
    QString Cittadinanza; // card number
    QString Stipendio;    // fee, decimal comma
    QString Luogo;
    QString DataNasc;
    QString CodFisc;
    QString PartitaIva; // registration date
    QString Indirizzo;
    QString Citta;
    QString Prov;
    QString Cap;
    QString Qualifiche;
    QString Familiari; // office held in the association
    QString Iban;
    QString Note;
    QString DataSca; // membership expiry "dd/mm/yyyy"
    QString Preavviso;
    QString Recapito;
    QString Email;
    QString File01, File02, File03;
    QString Desc01, Desc02, Desc03;

    // One entry per field, in record order: the field name (the editor's control is "txt"/"lbl" + name).
    struct Campo
    {
        const char* nome;
        int offset;
        int capacita;
        QString TSchedaSocio::*valore;
    };
    static const std::array<Campo, 25>& Campi();

    // The 2666 bytes of the record.
    QByteArray Codifica() const;
    // From 2666 bytes (lengths above a field's capacity are read as the capacity).
    static TSchedaSocio Decodifica(const char* record);
    // One field from the 2666 bytes, read as Decodifica reads it; for scans that need only a few fields.
    static QString LeggiCampo(const char* record, QString TSchedaSocio::*campo);
    // A field's bytes as stored, not decoded nor trimmed (the length read as LeggiCampo reads it): for scans that
    // parse dates and amounts in place (TestoInData, TestoInNumero take such bytes).
    static QLatin1String CampoGrezzo(const char* record, QString TSchedaSocio::*campo);
    static QLatin1String CampoGrezzo(const char* record, const Campo& campo);
    // The entry of Campi() for a field.
    static const Campo& CampoDi(QString TSchedaSocio::*campo);
};

// A card whose personal data were erased at the member's request. It stays in the file so that the other cards
// keep their positions and photos; its name field tells when it was emptied. Such a card is no member: expiry
// lists, counters, statistics and exports leave it out, and a search lists it only when no filter is set.
// These predicates are the one test for it.
bool SchedaAnonimizzata(const QString& dipendente);
bool SchedaAnonimizzata(const TSchedaSocio& scheda);
// From the 2666 bytes of a record, decoding the name field only.
bool SchedaAnonimizzata(const char* record);
// The card that replaces an anonymised one: every field empty but the name, "Scheda anonimizzata il dd/mm/yyyy",
// the fee "0,00" and the notice days "0".
TSchedaSocio SchedaAnonima(const QDate& giorno);

// Soci.pro in the program folder. Every call sequence starts with ApriOCrea and ends with Chiudi
// (or the destructor). Failures throw ErroreArchivio with the file already closed.
class TArchivioSoci
{
public:
    TArchivioSoci();
    static QString Percorso();

    void ApriOCrea();
    // Opens the file at `percorso`, which must exist (ArchivioMancante otherwise): for the readers that run
    // on a thread of their own and get the path from the GUI thread.
    void Apri(const QString& percorso);
    int NumeroSchede();
    TSchedaSocio LeggiScheda(int indice);
    // The raw bytes of record i, as they are on disk.
    QByteArray LeggiRecord(int indice);
    // Overwrites record i; returns its position i + 1.
    int ScriviScheda(int indice, const TSchedaSocio& scheda);
    // Overwrites record i only if it still holds `letto`, the bytes read when the card was shown; false,
    // with nothing written, when another workstation changed it since.
    bool ScriviSchedaSeInvariata(int indice, const QByteArray& letto, const TSchedaSocio& scheda);
    // Writes after the last whole card; returns the new position.
    int AccodaScheda(const TSchedaSocio& scheda);
    // What the source of AccodaSchede has to say: a card in its argument, no more cards, or give the batch up.
    enum class Prossima
    {
        Scheda,
        Fine,
        Annulla,
    };
    // Writes every card `prossima` gives after the last whole card in one locked append, flushed once (see
    // RecordFile::appendBatch): on a failure (ErroreArchivio) or Annulla, Soci.pro is cut back to where it was.
    // Returns the number of cards written, or -1 when the source gave up.
    int AccodaSchede(const std::function<Prossima(TSchedaSocio& scheda)>& prossima);
    // Visits every card in file order (index 0 = position 1); the visitor returns false to stop.
    void LeggiTutte(const std::function<bool(int indice, const TSchedaSocio& scheda)>& visitatore);
    // The same with the record's 2666 bytes, left to the visitor to decode (LeggiCampo).
    void LeggiTuttiRecord(const std::function<bool(int indice, const char* record)>& visitatore);
    // The same on the machine's cores: the file split into Parti() consecutive ranges, read and visited at once, each
    // in file order; the visitor touches only the state of its part, and the parts joined in their order give the
    // file order. Returns how many parts, from the first, to join (fewer than all when the file was shortened or a
    // read failed meanwhile; a failure is told in `errore`, or thrown without it).
    int Parti();
    int LeggiInParti(int parti, const std::function<void(int parte, int indice, const char* record)>& visitatore,
                     bool* errore = nullptr);
    void Chiudi();

private:
    RecordFile m_file;
};
