#pragma once
// Modal windows are never kept: each use creates a fresh one owned by the window that opens it, runs it and
// destroys it, so that no state survives from one use to the next.

#include <QWidget>
#include <memory>

// Creates T over `chiamante`, lets `prepara` fill it (and place it, when it does not place itself), runs it,
// lets `concludi` read it while it still exists, destroys it and returns what exec() returned.
template <typename T, typename Prepara, typename Concludi>
int ApriModale(QWidget* chiamante, Prepara prepara, Concludi concludi)
{
    const std::unique_ptr<T> finestra(new T(chiamante));
    prepara(finestra.get());
    const int esito = finestra->exec();
    concludi(finestra.get(), esito);
    return esito;
}

template <typename T, typename Prepara> int ApriModale(QWidget* chiamante, Prepara prepara)
{
    return ApriModale<T>(chiamante, prepara, [](T*, int) {});
}

template <typename T> int ApriModale(QWidget* chiamante)
{
    return ApriModale<T>(chiamante, [](T*) {});
}

// Centres `finestra` over the opener, for the windows that do not place themselves.
inline void CentraSopra(QWidget* finestra, const QWidget* chiamante)
{
    if (chiamante)
        finestra->move(chiamante->geometry().center() - finestra->rect().center());
}
