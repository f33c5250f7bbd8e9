#pragma once
// Member cards for the tests, built byte by byte from the shared record layout of Soci.pro, the card editor
// opened as the user opens it, and small helpers the archive tests share.

#include "Tracciati.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Finestre.h"
#include "archive/Anagrafica.h"
#include "archive/ElencoSoci.h"

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QStringList>
#include <QTest>

namespace prova {

using namespace tracciato::scheda;
using tracciato::Campo;

// A zeroed record with the given texts in place.
inline QByteArray Record(const QList<QPair<Campo, QByteArray>>& campi)
{
    QByteArray r(Dimensione, '\0');
    for (const auto& [campo, testo] : campi)
        tracciato::Scrivi(r, campo, testo);
    return r;
}

// A stored card of the ordinary kind: name, fee 10,00, expiry 31/12/2025, notice days 0.
inline QByteArray Scheda(const QByteArray& nome, const QList<QPair<Campo, QByteArray>>& altri = {})
{
    QList<QPair<Campo, QByteArray>> campi = {
        {Dipendente, nome}, {Stipendio, "10,00"}, {DataSca, "31/12/2025"}, {Preavviso, "0"}};
    campi += altri;
    return Record(campi);
}

// The text of a field in record `indice` of a Soci.pro image.
inline QByteArray Testo(const QByteArray& file, int indice, Campo campo)
{
    return tracciato::Leggi(file, campo, qsizetype(indice) * Dimensione);
}

// The names on the lines of a member list, blanks trimmed.
inline QStringList NomiElencati(const ElencoSoci* lista)
{
    QStringList nomi;
    for (const QString& riga : lista->Righe())
        nomi << riga.left(30).trimmed();
    return nomi;
}

// A picture of one colour.
inline QImage Tinta(QSize dimensione, QColor colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

// Creates the window set and opens the card editor from the start window; null when it did not open.
inline TfrmAnagrafica* ApriEditore()
{
    // The mouse away from every window: only the tests move it over controls.
    QCursor::setPos(3000, 3000);
    Finestre::Crea();
    Finestre::Avvio()->show();
    if (!QTest::qWaitForWindowExposed(Finestre::Avvio()))
        return nullptr;
    clicca(Finestre::Avvio()->btnAnagrafica);
    TfrmAnagrafica* editore = Finestre::Anagrafica();
    if (!QTest::qWaitForWindowActive(editore))
        return nullptr;
    // The offscreen screen is smaller than the card: give the window room for all of it.
    editore->setGeometry(0, 0, 1020, 720);
    return editore;
}

} // namespace prova
