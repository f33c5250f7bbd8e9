#pragma once
// Chosen fields of many records kept as their bytes, trimmed and, where a width is given, cut to it: the lists and
// the export grid of a whole archive hold some tens of bytes a record this way, with no string of their own.
// Built one part of the file at a time (LeggiCampi, on the machine's cores) and joined in file order.

#include "Codifica.h"

#include <QtGlobal>
#include <vector>

class CampiRecord
{
public:
    struct Campo
    {
        int offset;
        int capacita;
        int larghezza; // -1: the whole field
    };

    CampiRecord() = default;
    explicit CampiRecord(std::vector<Campo> campi) : m_campi(std::move(campi)) {}

    void Riserva(int record, qsizetype byte);
    // The fields of record `indice`.
    void Aggiungi(const char* record, int indice);
    // The records of `altri` (with the same fields) after these.
    void Accoda(const CampiRecord& altri);

    int Conteggio() const { return int(m_indici.size()); }
    int Colonne() const { return int(m_campi.size()); }
    const std::vector<Campo>& Campi() const { return m_campi; }
    int Indice(int riga) const { return m_indici[size_t(riga)]; }
    VistaTesto Valore(int riga, int colonna) const;
    // Every value of a record at once: the bytes one after the other, and the length of each.
    const char* Byte(int riga) const { return m_byte.data() + m_inizi[size_t(riga)]; }
    const quint8* Lunghezze(int riga) const { return m_lunghezze.data() + size_t(riga) * m_campi.size(); }
    // The longest value of a column.
    int LunghezzaMassima(int colonna) const { return m_massime.empty() ? 0 : m_massime[size_t(colonna)]; }

private:
    std::vector<Campo> m_campi;
    std::vector<char> m_byte;
    std::vector<quint32> m_inizi;
    std::vector<qint32> m_indici;
    std::vector<quint8> m_lunghezze; // Colonne() a record
    std::vector<int> m_massime;
};

// The fields of the records of `archivio` (a TArchivioSoci or TArchivioRegistro, open) that `scelta` takes, in
// file order, read on the machine's cores. `errore` tells a failed read; the records up to it are kept.
template <class Archivio, class Scelta>
CampiRecord LeggiCampi(Archivio& archivio, const std::vector<CampiRecord::Campo>& campi, const Scelta& scelta,
                       bool& errore)
{
    const int parti = archivio.Parti();
    std::vector<CampiRecord> letti(size_t(parti), CampiRecord{campi});
    const int valide = archivio.LeggiInParti(
        parti,
        [&](int parte, int indice, const char* record) {
            if (scelta(record))
                letti[size_t(parte)].Aggiungi(record, indice);
        },
        &errore);
    if (valide == 1)
        return std::move(letti[0]);
    CampiRecord tutti{campi};
    for (int p = 0; p < valide; ++p)
        tutti.Accoda(letti[size_t(p)]);
    return tutti;
}
