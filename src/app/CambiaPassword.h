/*
 * Declares the widgets as public members, with the event overrides and handlers that the source
 * file wires together; showEvent resets the fields and closeEvent resumes the password window.
 */
#pragma once
// The change-password window: replaces the access password after checking the old one.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class Convenzioni;

class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblRigo05;
    QLabel* lblRigo06;
    QLabel* lblRigo07;
    QLineEdit* txtPasswordOld;
    QLineEdit* txtPasswordNew;
    QLineEdit* txtConferma;
    QPushButton* cmdEsci;
    QPushButton* cmdOK;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void cmdOKClick();
    void aggiornaOK();

    // Created with this window as parent, so it lives as long as the window.
    Convenzioni* m_convenzioni;
};
