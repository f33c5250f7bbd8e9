#pragma once
// The page editor opened on a register of a test folder, and the modal windows it opens driven as the user does.

#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Finestre.h"
#include "archive/ElencoSoci.h"
#include "register/Registro.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>

namespace EditoreProva {

inline void clicca(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Creates the window set and shows the editor on `percorso`, as the register list does; null when it did not
// become the active window.
inline TfrmRegistro* Apri(const QString& percorso)
{
    QCursor::setPos(3000, 3000);
    Finestre::Crea();
    Finestre::Avvio()->show();
    // The list offers only registers that exist; a register not yet filled is an empty file.
    if (!QFileInfo::exists(percorso)) {
        QFile vuoto(percorso);
        if (!vuoto.open(QIODevice::WriteOnly))
            return nullptr;
    }
    TfrmRegistro* r = Finestre::Registro();
    r->lblFile->setText(percorso);
    Finestre::Passa(Finestre::Avvio(), r);
    r->activateWindow();
    return QTest::qWaitForWindowActive(r) ? r : nullptr;
}

// Clicks `apri` and runs `azione` on the modal window of type T it opens; the window is closed afterwards if
// the action left it open. False when no such window opened.
template <typename T> bool ConFinestra(QWidget* apri, const std::function<void(T*)>& azione)
{
    bool aperta = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w)
            return;
        aperta = true;
        azione(w);
        if (w->isVisible())
            w->reject();
    });
    clicca(apri);
    return aperta;
}

// A double click on line `riga` of a list, or on the empty part below the lines when `riga` is -1.
inline void DoppioClic(ElencoSoci* lista, int riga)
{
    const QPoint punto = riga >= 0 ? lista->visualRect(lista->model()->index(riga, 0)).center()
                                   : QPoint(10, lista->viewport()->height() - 4);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, punto);
}

} // namespace EditoreProva
