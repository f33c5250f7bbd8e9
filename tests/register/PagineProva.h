#pragma once
// Register pages for the tests, built byte by byte from the shared record layout of the .lib files.

#include "Tracciati.h"

#include <QByteArray>
#include <QString>

namespace PagineProva {

// Page n of a test register: every text tells the page it belongs to.
inline QByteArray Pagina(int n)
{
    using namespace tracciato::pagina;
    using tracciato::Scrivi;
    QByteArray r(Dimensione, '\0');
    const QString p = QString::number(n);
    Scrivi(r, Numero, QStringLiteral("7"));
    Scrivi(r, Denominazione, QStringLiteral("ASD Prova ") + p);
    Scrivi(r, CodFisc, QStringLiteral("97123450582"));
    Scrivi(r, Presidente, QStringLiteral("Mario Rossi"));
    Scrivi(r, Segretario, QStringLiteral("Anna Neri"));
    Scrivi(r, Riga(0, Ordine), QString::number(4 * n - 3));
    Scrivi(r, Riga(0, Socio), QStringLiteral("Socio pagina ") + p);
    Scrivi(r, Riga(1, Quota), QStringLiteral("25,00"));
    Scrivi(r, Riga(2, CodFiscRiga), QStringLiteral("VRDGPP80A01B29") + QString::number(10 + n));
    Scrivi(r, Riga(2, Indirizzo), QStringLiteral("Via Roma ") + p);
    Scrivi(r, Riga(3, DataUsc), QStringLiteral("31/12/2024"));
    Scrivi(r, File01, QStringLiteral("allegato") + p + QStringLiteral(".pdf"));
    Scrivi(r, Desc03, QStringLiteral("Verbale ") + p);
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
