/*
 * Keeps chosen fields of many records in one shared byte buffer. `m_inizi` holds each record's
 * start, `m_lunghezze` its `Colonne()` lengths in a row, and `m_indici` its index in the file.
 * `Aggiungi` appends one record, `Accoda` joins another part after shifting its starts, and
 * `Valore` walks the lengths to reach a column.
 */
#include "CampiRecord.h"

#include <algorithm>

void CampiRecord::Riserva(int record, qsizetype byte)
{
    m_inizi.reserve(size_t(record));
    m_indici.reserve(size_t(record));
    m_lunghezze.reserve(size_t(record) * m_campi.size());
    m_byte.reserve(size_t(byte));
}

void CampiRecord::Aggiungi(const char* record, int indice)
{
    // The maxima are sized on first use, so an object that never gets a record reports 0 from
    // `LunghezzaMassima`.
    if (m_massime.empty())
        m_massime.assign(m_campi.size(), 0);
    m_inizi.push_back(quint32(m_byte.size()));
    m_indici.push_back(indice);
    for (size_t k = 0; k < m_campi.size(); ++k) {
        const Campo& c = m_campi[k];
        VistaTesto valore = VistaShortText(record + c.offset, c.capacita);
        if (c.larghezza >= 0)
            valore.lunghezza = std::min(valore.lunghezza, c.larghezza);
        // The length comes from a single prefix byte and is then only shortened, so it always fits
        // in a `quint8`.
        m_lunghezze.push_back(quint8(valore.lunghezza));
        m_byte.insert(m_byte.end(), valore.dati, valore.dati + valore.lunghezza);
        m_massime[k] = std::max(m_massime[k], valore.lunghezza);
    }
}

void CampiRecord::Accoda(const CampiRecord& altri)
{
    if (altri.m_indici.empty())
        return;
    if (m_massime.empty())
        m_massime.assign(m_campi.size(), 0);
    // The other part's starts are relative to its own buffer, so each one is shifted by this
    // buffer's size before the join.
    const auto scarto = quint32(m_byte.size());
    m_byte.insert(m_byte.end(), altri.m_byte.begin(), altri.m_byte.end());
    m_inizi.reserve(m_inizi.size() + altri.m_inizi.size());
    for (quint32 inizio : altri.m_inizi)
        m_inizi.push_back(inizio + scarto);
    m_indici.insert(m_indici.end(), altri.m_indici.begin(), altri.m_indici.end());
    m_lunghezze.insert(m_lunghezze.end(), altri.m_lunghezze.begin(), altri.m_lunghezze.end());
    for (size_t k = 0; k < m_massime.size(); ++k)
        m_massime[k] = std::max(m_massime[k], altri.m_massime[k]);
}

VistaTesto CampiRecord::Valore(int riga, int colonna) const
{
    const quint8* lunghezze = m_lunghezze.data() + size_t(riga) * m_campi.size();
    const char* dati = m_byte.data() + m_inizi[size_t(riga)];
    // The bytes of the earlier columns are skipped by summing their lengths, so reaching a column
    // costs one step per column before it.
    for (int k = 0; k < colonna; ++k)
        dati += lunghezze[k];
    return {dati, lunghezze[colonna]};
}
