#pragma once
// Printing membership cards: the card shown in the editor, every card of the archive, or the cards expiring in
// a given year, ten to a sheet (see reports/TessereSoci.h), shown in the report preview with print and PDF.
//
// Opened by the card editor as a fresh modal instance (ApriModale). Each time it is shown it reads from Soci.pro
// the three fields a card prints (name, card number, expiry) of every card; the photos are read from Schedario
// only while the sheets are prepared.

#include "storage/SchedaSocio.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TfrmAnagrafica;

class TfrmTessere : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTessere(QWidget* parent = nullptr);

    // "Saranno stampate N tessere su M fogli.", in the singular where a count is one; for none, NessunaTessera.
    static QString TestoConteggio(int tessere, int fogli);
    static const QString NessunaTessera;
    // Said when the frontispiece holds no association name (OK prints all the same).
    static const QString SenzaDenominazione;

    QFrame* shpSfondo;
    QRadioButton* optCorrente;
    QRadioButton* optTutte;
    QRadioButton* optAnno;
    QLineEdit* txtAnno;
    QCheckBox* chkFoto;
    QLabel* lblPrimaPosizione;
    QSpinBox* spnPrimaPosizione;
    QLabel* lblConteggio;
    QPushButton* btnAnteprima;
    QPushButton* btnChiudi;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // A card as the archive holds it: its record (0-based) and the three texts it prints.
    struct Voce
    {
        int indice = -1;
        QString nome, numero, scadenza;
        int anno = 0; // of the expiry; 0 when it is no date
    };

    TfrmAnagrafica* Editore() const;
    void LeggiArchivio();
    // The cards the choice prints, in print order.
    std::vector<Voce> Scelte() const;
    int QuanteScelte() const;
    void AggiornaConteggio();
    void btnAnteprimaClick();

    std::vector<Voce> m_voci;
    // The card shown in the editor when the window opened; indice -1 for a new card.
    Voce m_corrente;
};
