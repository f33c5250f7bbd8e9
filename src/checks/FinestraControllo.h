#pragma once
// What the three identifier check windows share: banner, instruction, one code field, "Controlla" and
// "Chiudi". Enter in the field moves the focus to "Controlla"; the field has the focus when the window shows.
// Each window adds its own field rules and its check.

#include <QColor>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class Convenzioni;

class FinestraControllo : public QDialog
{
    Q_OBJECT
public:
    QLabel* imgLogo;
    QLabel* lblTitolo;
    QPushButton* btnControlla;
    QPushButton* btnChiudi;

    // The window's code field (txtCodFisc, txtPartitaIva or txtIban).
    QLineEdit* Campo() const { return m_campo; }

protected:
    struct Modello
    {
        const char* classe;
        QString titolo;
        QColor colore; // top of the background gradient
        QString logo;
        QString istruzione;
        const char* campo;
        int lunghezza; // maximum length of the field
    };
    FinestraControllo(QWidget* parent, const Modello& modello);

    // Runs when "Controlla" is pressed.
    virtual void btnControllaClick() = 0;
    // The length warning: the window stays open with the focus back in the field.
    void AvvisoLunghezza(const QString& testo);
    // A verdict: the message, then the window closes.
    void Esito(bool valido, const QString& testoValido, const QString& testoErrato);
    // The field keeps itself trimmed and upper-cased while typed and after every key release.
    void Maiuscolo();

    void showEvent(QShowEvent* evento) override;

    Convenzioni* m_convenzioni;

private:
    QLineEdit* m_campo;
};
