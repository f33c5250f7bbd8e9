#pragma once
// The register frontispiece window: the ten values of the register's title sheet, kept in Libro_Soci.ini for
// the whole program (every register prints the same sheet), with preview and printing of the sheet.
// Opened as a fresh modal instance (ApriModale) by the register list.
// It reads the file each time it is shown and writes all ten values each time it closes.

#include "reports/core/Report.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Convenzioni;

class TfrmFrontespizioReg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFrontespizioReg(QWidget* parent = nullptr);

    // Section of Libro_Soci.ini that holds the values.
    static const QString SezioneIni;

    QFrame* shpSfondo;
    QLabel* imgLogo;
    QLabel* lblComune;
    QLineEdit* txtComune;
    QLabel* lblProvincia;
    QLineEdit* txtProvincia;
    QLabel* imgNumero;
    QLineEdit* txtNumero;
    QLabel* imgTotaleSoci;
    QLineEdit* txtPagine;
    QLabel* lblCommittente;
    QLineEdit* txtCommittente;
    QLabel* lblImpresa;
    QLineEdit* txtImpresa;
    QLabel* lblOggetto;
    QLineEdit* txtOggetto;
    QLabel* lblEstremi;
    QLineEdit* txtEstremi;
    QLabel* lblDirettore;
    QLineEdit* txtDirettore;
    QLabel* lblResponsabile;
    QLineEdit* txtResponsabile;
    QPushButton* btnAnteprima;
    QPushButton* btnStampa;
    QPushButton* btnChiudi;

    // The sheet's template, filled from the fields before each preview or print.
    reports::Report repScheda;

protected:
    void showEvent(QShowEvent* evento) override;
    // Every way of closing ends here: the values are written first.
    void done(int risultato) override;

private:
    struct Voce
    {
        QString chiave;
        QLineEdit* campo;
    };

    void btnAnteprimaClick();
    void btnStampaClick();
    void CaricaImpostazioni();
    bool SalvaImpostazioni();
    void CompilaScheda();

    QList<Voce> m_voci;  // in the order of the Enter cycle
    QStringList m_letti; // the values as read from the file, before the fields cut them to their lengths
    Convenzioni* m_convenzioni;
};
