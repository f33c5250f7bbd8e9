#pragma once
// Member cards for the tests, built byte by byte from the record layout of Soci.pro (2666 bytes, fields of one
// length byte followed by the Windows-1252 text), and the card editor opened as the user opens it.

#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Finestre.h"
#include "archive/Anagrafica.h"

#include <QApplication>
#include <QByteArray>
#include <QCursor>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

namespace prova {

constexpr int kRecord = 2666;

// Offset and capacity of the fields the tests write.
struct Campo
{
    int offset;
    int capacita;
};
inline constexpr Campo Dipendente{0, 50};
inline constexpr Campo Cittadinanza{51, 50};
inline constexpr Campo Stipendio{102, 12};
inline constexpr Campo CodFisc{177, 16};
inline constexpr Campo DataSca{1043, 10};
inline constexpr Campo Preavviso{1054, 3};
inline constexpr Campo Email{1109, 50};
inline constexpr Campo File01{1160, 250};
inline constexpr Campo File02{1411, 250};
inline constexpr Campo Desc01{1913, 250};

// A zeroed record with the given ASCII texts in place.
inline QByteArray Record(const QList<QPair<Campo, QByteArray>>& campi)
{
    QByteArray r(kRecord, '\0');
    for (const auto& [campo, testo] : campi) {
        r[campo.offset] = char(testo.size());
        r.replace(campo.offset + 1, int(testo.size()), testo);
    }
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
    const int inizio = indice * kRecord + campo.offset;
    return file.mid(inizio + 1, quint8(file.at(inizio)));
}

inline void clicca(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Acts on the modal dialog that the next call opens; the dialog is closed afterwards if the action left it open.
template <typename T> void allAperturaDi(std::function<void(T*)> azione)
{
    QTimer::singleShot(0, [azione] {
        auto* dialogo = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialogo);
        azione(dialogo);
        if (dialogo->isVisible())
            dialogo->close();
    });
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
