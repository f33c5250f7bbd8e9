#pragma once
// The backup window: copies of the whole data folder into a folder of the user's choice (a USB stick), the list of
// the copies there, the restore of one of them, and the automatic copy made when the program is left from the
// start window. The work itself is CopiaSicurezza's; this window asks, shows progress and reports.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class ImmagineCliccabile;

class TfrmBackup : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget* parent = nullptr);
    // Opens a fresh instance, modal over `chiamante`, destroyed when it closes.
    static void Mostra(QWidget* chiamante);

    // On leaving the program: an automatic copy when the user wants one and a data file changed since the last
    // copy, then the rotation. Never stops the exit: any failure is one notice.
    static void CopiaAllUscita(QWidget* chiamante);

    // The user's choices, remembered in the user's configuration: where the copies go (the default folder
    // Copie_di_sicurezza in the home folder), the automatic copy on exit (on by default) and how many automatic
    // copies to keep (10 by default, 1 to 100).
    struct Scelte
    {
        QString destinazione;
        bool automatica = true;
        int mantieni = 10;
    };
    static Scelte SceltePredefinite();
    static Scelte LeggiScelte();
    static void SalvaScelte(const Scelte& scelte);

    ImmagineCliccabile* imgLogo;
    QLineEdit* txtDestinazione;
    QPushButton* btnSfoglia;
    QListWidget* lstCopie;
    QCheckBox* chkAutomatico;
    QSpinBox* spnMantieni;
    QPushButton* btnBackup;
    QPushButton* btnRipristina;
    QPushButton* btnChiudi;

private:
    QString Destinazione() const;
    void Salva();
    void AggiornaElenco();
    void btnSfogliaClick();
    void btnBackupClick();
    void btnRipristinaClick();
};
