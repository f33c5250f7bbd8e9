#pragma once
// The page editor opened on a register of a test folder, as the register list opens it.

#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Finestre.h"
#include "register/Registro.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace EditoreProva {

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

} // namespace EditoreProva
