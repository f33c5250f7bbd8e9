#pragma once
// The password window: the main window of the program and the first one the user sees.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class Convenzioni;

class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    // The help the two password windows give on their fields: what the password protects and what it does not
    // (TestiGuida::ProtezionePassword), as a tooltip that wraps.
    static QString AiutoProtezione();

    // Called when the change-password window closes: empty field, window shown, field focused.
    void Riprendi();

    QLabel* imgLogo;
    QLabel* lblRigo05;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void cmdOKClick();
    void aggiornaOK();

    Convenzioni* m_convenzioni;
};
