#include "Finestre.h"

#include "Avvio.h"
#include "CambiaPassword.h"
#include "Guida.h"
#include "Info.h"
#include "Password.h"
#include "Splash.h"
#include "register/FrontespizioReg.h"

#include <QScreen>
#include <QWidget>
#include <memory>
#include <vector>

namespace {
struct Insieme
{
    // In creation order; destroyed in reverse.
    std::vector<std::unique_ptr<QWidget>> finestre;
    TfrmPassword* password = nullptr;
    TfrmAvvio* avvio = nullptr;
    TfrmCambiaPassword* cambiaPassword = nullptr;
};

Insieme& insieme()
{
    static Insieme i;
    return i;
}

template <typename T> T* crea()
{
    auto finestra = std::make_unique<T>();
    T* puntatore = finestra.get();
    insieme().finestre.push_back(std::move(finestra));
    return puntatore;
}
} // namespace

namespace Finestre {

void Crea()
{
    Insieme& i = insieme();
    if (!i.finestre.empty())
        return;
    i.password = crea<TfrmPassword>();
    i.avvio = crea<TfrmAvvio>();
    i.cambiaPassword = crea<TfrmCambiaPassword>();
    // Dialogs: each use opens a fresh instance; these are made with the set and never shown.
    crea<TfrmGuida>();
    crea<TfrmInfo>();
    crea<TfrmSplash>();
    crea<TfrmFrontespizioReg>();
}

void Distruggi()
{
    Insieme& i = insieme();
    while (!i.finestre.empty())
        i.finestre.pop_back();
    i = Insieme();
}

QStringList Classi()
{
    QStringList classi;
    for (const auto& finestra : insieme().finestre)
        classi << QString::fromLatin1(finestra->metaObject()->className());
    return classi;
}

TfrmPassword* Password()
{
    return insieme().password;
}

TfrmAvvio* Avvio()
{
    return insieme().avvio;
}

TfrmCambiaPassword* CambiaPassword()
{
    return insieme().cambiaPassword;
}

void Passa(QWidget* vecchia, QWidget* nuova)
{
    // Without a window manager a maximised state is not honoured: cover the screen ourselves.
    if (nuova->windowState() & Qt::WindowMaximized)
        if (QScreen* schermo = nuova->screen())
            nuova->setGeometry(schermo->availableGeometry());
    nuova->show();
    vecchia->hide();
}

} // namespace Finestre
