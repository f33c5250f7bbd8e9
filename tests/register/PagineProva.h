#pragma once
// Register pages for the tests, built byte by byte from the documented record layout: 4759 bytes,
// each field a length byte followed by its capacity in Windows-1252 bytes.

#include <QByteArray>
#include <QString>

namespace PagineProva {

constexpr int Dimensione = 4759;

// Offset of a row field: row X starts at 253 + 750 * k.
constexpr int Riga(int k, int offsetNellaRiga)
{
    return 253 + 750 * k + offsetNellaRiga;
}

// Field offsets used by the tests (header, then offsets inside a row).
namespace Offset {
constexpr int Numero = 0, Denominazione = 13, CodFisc = 134, Presidente = 151, Segretario = 202;
constexpr int Ordine = 0, Socio = 7, LuogoNasc = 58, DataNasc = 109, CodFiscRiga = 120, Indirizzo = 137, Telefono = 258,
              Tessera = 289, DataAmm = 340, Quota = 351, DataUsc = 367, Motivo = 378, Annotazioni = 499;
constexpr int File01 = 3253, File02 = 3504, File03 = 3755, Desc01 = 4006, Desc02 = 4257, Desc03 = 4508;
} // namespace Offset

// Writes `testo` (Latin-1 here, which is Windows-1252 for these texts) cut to the capacity, the rest of the
// field zero.
inline void Campo(QByteArray& record, int offset, int capacita, const QString& testo)
{
    const QByteArray byte = testo.toLatin1().left(capacita);
    record.replace(offset, capacita + 1, QByteArray(capacita + 1, '\0'));
    record[offset] = char(byte.size());
    record.replace(offset + 1, byte.size(), byte);
}

// The text of a field of a record.
inline QString Testo(const QByteArray& record, int offset)
{
    return QString::fromLatin1(record.mid(offset + 1, quint8(record.at(offset))));
}

// Page n of a test register: every text tells the page it belongs to.
inline QByteArray Pagina(int n)
{
    using namespace Offset;
    QByteArray r(Dimensione, '\0');
    const QString p = QString::number(n);
    Campo(r, Numero, 12, QStringLiteral("7"));
    Campo(r, Denominazione, 120, QStringLiteral("ASD Prova ") + p);
    Campo(r, CodFisc, 16, QStringLiteral("97123450582"));
    Campo(r, Presidente, 50, QStringLiteral("Mario Rossi"));
    Campo(r, Segretario, 50, QStringLiteral("Anna Neri"));
    Campo(r, Riga(0, Ordine), 6, QString::number(4 * n - 3));
    Campo(r, Riga(0, Socio), 50, QStringLiteral("Socio pagina ") + p);
    Campo(r, Riga(1, Quota), 15, QStringLiteral("25,00"));
    Campo(r, Riga(2, CodFiscRiga), 16, QStringLiteral("VRDGPP80A01B29") + QString::number(10 + n));
    Campo(r, Riga(2, Indirizzo), 120, QStringLiteral("Via Roma ") + p);
    Campo(r, Riga(3, DataUsc), 10, QStringLiteral("31/12/2024"));
    Campo(r, File01, 250, QStringLiteral("allegato") + p + QStringLiteral(".pdf"));
    Campo(r, Desc03, 250, QStringLiteral("Verbale ") + p);
    return r;
}

// The first `pagine` pages one after the other.
inline QByteArray Registro(int pagine)
{
    QByteArray file;
    for (int n = 1; n <= pagine; ++n)
        file += Pagina(n);
    return file;
}

} // namespace PagineProva
