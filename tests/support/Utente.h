#pragma once
// A user's hand on the windows: clicks, typing, the mouse over a control. Header only: tests that use it link
// quirvane_gui, which brings the widgets.

#include <QAbstractItemView>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A left click in the middle of the control.
inline void clicca(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Types the text key by key, each press carrying its character with the key of that letter, so that accented
// letters and symbols arrive as typed (QTest::keyClicks takes Latin-1 only).
inline void digita(QWidget* w, const QString& testo)
{
    for (QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Moves the mouse over a point of the control, through its window as a real pointer does, so that enter and
// leave events reach the controls on the way.
inline void passaSopra(QWidget* w, QPoint punto)
{
    QWidget* finestra = w->window();
    QTest::mouseMove(finestra->windowHandle(), w->mapTo(finestra, punto));
}

inline void passaSopra(QWidget* w)
{
    passaSopra(w, w->rect().center());
}

// A double click as a user makes it, a click and then the double click, at a point of a list or table.
inline void doppioClic(QAbstractItemView* vista, QPoint punto)
{
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
}

// The same in the middle of a cell.
inline void doppioClic(QAbstractItemView* vista, const QModelIndex& cella)
{
    doppioClic(vista, vista->visualRect(cella).center());
}

// The same on line `riga` of a list, or on the empty part below the lines when `riga` is -1.
inline void doppioClic(QAbstractItemView* lista, int riga)
{
    doppioClic(lista, riga >= 0 ? lista->visualRect(lista->model()->index(riga, 0)).center()
                                : QPoint(10, lista->viewport()->height() - 4));
}
