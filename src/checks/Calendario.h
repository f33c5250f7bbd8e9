#pragma once
// The calendar: the user picks a day and "Importa" writes it as "dd/mm/yyyy" into the date field of an editor
// named by the key in lblMemory. The date fields themselves are read-only; a key pressed in one opens this window.

#include <QDialog>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCalendario : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget* parent = nullptr);

    // Opens a fresh calendar over `chiamante` for the field of `chiave` and destroys it when it closes.
    static void Apri(QWidget* chiamante, const QString& chiave);

    QLabel* lblCampo001;
    QFrame* bkgCalendario;
    QCalendarWidget* calAppuntamenti;
    QPushButton* btnImportaData;
    QPushButton* btnAnnulla;
    QLabel* lblMemory;

private:
    void btnImportaDataClick();
};
