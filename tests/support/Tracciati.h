#pragma once
// The record layouts of Soci.pro (2666-byte member cards) and of the .lib registers (4759-byte pages), written
// out here once and on their own, so that tests build and read file bytes by offset instead of with the code
// under test. Every field is a length byte followed by its capacity in Windows-1252 bytes.

#include <QByteArray>
#include <QString>
#include <array>

namespace tracciato {

// Absolute offset of a field's length byte inside its record, and the field's capacity.
struct Campo
{
    int offset;
    int capacita;
};

namespace scheda {

constexpr int Dimensione = 2666;

inline constexpr Campo Dipendente{0, 50}, Cittadinanza{51, 50}, Stipendio{102, 12}, Luogo{115, 50}, DataNasc{166, 10},
    CodFisc{177, 16}, PartitaIva{194, 11}, Indirizzo{206, 120}, Citta{327, 50}, Prov{378, 2}, Cap{381, 10},
    Qualifiche{392, 120}, Familiari{513, 250}, Iban{764, 27}, Note{792, 250}, DataSca{1043, 10}, Preavviso{1054, 3},
    Recapito{1058, 50}, Email{1109, 50}, File01{1160, 250}, File02{1411, 250}, File03{1662, 250}, Desc01{1913, 250},
    Desc02{2164, 250}, Desc03{2415, 250};

// The 25 fields in record order.
inline constexpr std::array<Campo, 25> Campi = {
    Dipendente, Cittadinanza, Stipendio,  Luogo,     DataNasc, CodFisc, PartitaIva, Indirizzo, Citta,
    Prov,       Cap,          Qualifiche, Familiari, Iban,     Note,    DataSca,    Preavviso, Recapito,
    Email,      File01,       File02,     File03,    Desc01,   Desc02,  Desc03};

} // namespace scheda

namespace pagina {

constexpr int Dimensione = 4759;

// The header.
inline constexpr Campo Numero{0, 12}, Denominazione{13, 120}, CodFisc{134, 16}, Presidente{151, 50},
    Segretario{202, 50};

// A field of the four member rows A to D, with its offset inside the row: Riga() places it in a row. A type of its
// own, so that a row field is never written without saying which row.
struct CampoRiga
{
    int offset;
    int capacita;
};
constexpr int InizioRighe = 253, DimensioneRiga = 750, Righe = 4;
inline constexpr CampoRiga Ordine{0, 6}, Socio{7, 50}, LuogoNasc{58, 50}, DataNasc{109, 10}, CodFiscRiga{120, 16},
    Indirizzo{137, 120}, Telefono{258, 30}, Tessera{289, 50}, DataAmm{340, 10}, Quota{351, 15}, DataUsc{367, 10},
    Motivo{378, 120}, Annotazioni{499, 250};
inline constexpr std::array<CampoRiga, 13> CampiRiga = {Ordine,    Socio,    LuogoNasc,  DataNasc, CodFiscRiga,
                                                        Indirizzo, Telefono, Tessera,    DataAmm,  Quota,
                                                        DataUsc,   Motivo,   Annotazioni};

// Row k: 0 for A up to 3 for D.
constexpr Campo Riga(int k, CampoRiga c)
{
    return {InizioRighe + DimensioneRiga * k + c.offset, c.capacita};
}

// The attachments after the rows.
inline constexpr Campo File01{3253, 250}, File02{3504, 250}, File03{3755, 250}, Desc01{4006, 250}, Desc02{4257, 250},
    Desc03{4508, 250};

// Every field of a page in record order: header, rows A to D, attachments.
inline std::array<Campo, 5 + 4 * 13 + 6> Campi()
{
    std::array<Campo, 5 + 4 * 13 + 6> campi{};
    size_t i = 0;
    for (Campo c : {Numero, Denominazione, CodFisc, Presidente, Segretario})
        campi[i++] = c;
    for (int k = 0; k < Righe; ++k)
        for (CampoRiga c : CampiRiga)
            campi[i++] = Riga(k, c);
    for (Campo c : {File01, File02, File03, Desc01, Desc02, Desc03})
        campi[i++] = c;
    return campi;
}

} // namespace pagina

// Each layout checked against itself: the fields follow one another with no gap and fill their part exactly.
template <typename C, size_t N> constexpr bool Contigui(const std::array<C, N>& campi, int inizio, int fine)
{
    for (const C& c : campi) {
        if (c.offset != inizio)
            return false;
        inizio += c.capacita + 1;
    }
    return inizio == fine;
}
static_assert(Contigui(scheda::Campi, 0, scheda::Dimensione));
static_assert(Contigui(std::array{pagina::Numero, pagina::Denominazione, pagina::CodFisc, pagina::Presidente,
                                  pagina::Segretario},
                       0, pagina::InizioRighe));
static_assert(Contigui(pagina::CampiRiga, 0, pagina::DimensioneRiga));
static_assert(Contigui(std::array{pagina::File01, pagina::File02, pagina::File03, pagina::Desc01, pagina::Desc02,
                                  pagina::Desc03},
                       pagina::InizioRighe + pagina::Righe * pagina::DimensioneRiga, pagina::Dimensione));

// Writes a field of the record that starts at `inizio` in `dati` as the program stores it: the length byte, the
// bytes cut to the capacity, zeros up to the capacity.
inline void Scrivi(QByteArray& dati, Campo c, const QByteArray& byte, qsizetype inizio = 0)
{
    const QByteArray testo = byte.left(c.capacita);
    const qsizetype at = inizio + c.offset;
    dati.replace(at, c.capacita + 1, QByteArray(c.capacita + 1, '\0'));
    dati[at] = char(testo.size());
    dati.replace(at + 1, testo.size(), testo);
}

inline void Scrivi(QByteArray& dati, Campo c, const char* byte, qsizetype inizio = 0)
{
    Scrivi(dati, c, QByteArray(byte), inizio);
}

// The same for a text in Latin-1, which is Windows-1252 for every letter the tests use.
inline void Scrivi(QByteArray& dati, Campo c, const QString& testo, qsizetype inizio = 0)
{
    Scrivi(dati, c, testo.toLatin1(), inizio);
}

// A damaged field as other software may leave it: any length byte, and bytes that may run past the capacity.
inline void ScriviGrezzo(QByteArray& dati, Campo c, quint8 lunghezza, const QByteArray& byte, qsizetype inizio = 0)
{
    dati[inizio + c.offset] = char(lunghezza);
    dati.replace(inizio + c.offset + 1, byte.size(), byte);
}

// The bytes the length byte announces, read from the record that starts at `inizio`.
inline QByteArray Leggi(const QByteArray& dati, Campo c, qsizetype inizio = 0)
{
    return dati.mid(inizio + c.offset + 1, quint8(dati.at(inizio + c.offset)));
}

} // namespace tracciato
