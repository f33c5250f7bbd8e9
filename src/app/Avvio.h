#pragma once
// The start window: from here the user reaches the member archive and the members' register.

#include <QWidget>

class QLabel;
class QFrame;
class Collegamento;
class ImmagineCliccabile;
class LavoroSottofondo;

class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

    QWidget* panAvvio;
    QFrame* shpSfondo;
    QLabel* icoNome;
    QLabel* imgSottotitolo;
    ImmagineCliccabile* imgAnagrafica;
    ImmagineCliccabile* btnAnagrafica;
    ImmagineCliccabile* imgRegistro;
    ImmagineCliccabile* btnRegistro;
    ImmagineCliccabile* imgInfo;
    ImmagineCliccabile* imgCartella;
    ImmagineCliccabile* imgBackup;
    ImmagineCliccabile* imgGuida;
    ImmagineCliccabile* imgCopyright;
    ImmagineCliccabile* imgSito;
    ImmagineCliccabile* imgEsci;
    // Expired and expiring memberships, counted anew each time the window is shown; a click opens the list.
    Collegamento* lblScadenze;

    // The texts of lblScadenze.
    static const QString TestoControlloScadenze;
    static const QString TestoNessunaScadenza;
    static const QString TestoScadenzeIllegibili;
    static QString TestoScadenze(int scadute, int inScadenza);

    // Counts the expiries off the GUI thread; lblScadenze shows the result when it arrives. Done by itself
    // each time the window is shown.
    void ContaScadenze();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // Leaving the program: the automatic copy first, then the end of the event loop.
    void Esci();
    void ApriAnagrafica();
    void ApriRegistro();
    void ApriScadenze();

    LavoroSottofondo* m_conteggio;
    bool m_uscita = false;
};
