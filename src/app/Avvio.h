#pragma once
// The start window: from here the user reaches the member archive and the members' register.

#include <QWidget>

class QLabel;
class QFrame;
class ImmagineCliccabile;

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

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // Leaving the program: the automatic copy first, then the end of the event loop.
    void Esci();
    void ApriAnagrafica();
    void ApriRegistro();

    bool m_uscita = false;
};
