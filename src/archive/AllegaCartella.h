#pragma once
// The attachments window: three slots of file name and description for the editor that opened it. Browsing
// copies the picked file into Documenti_Allegati; "Applica e chiudi" writes the slots back into the editor named
// by the key in lblMemory, which stores them at its next Save.

#include <QDialog>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ImmagineCliccabile;

class TfrmAllegaCartella : public QDialog
{
    Q_OBJECT
public:
    inline static const QString ChiaveAnagrafica = QStringLiteral("anagrafica");
    inline static const QString ChiaveRegistro = QStringLiteral("registro");

    explicit TfrmAllegaCartella(QWidget* parent = nullptr);

    // Opens a fresh window over `chiamante` for the editor of `chiave`, its slots filled from that editor's six
    // labels, and destroys it when it closes.
    static void Apri(QWidget* chiamante, const QString& chiave);

    QLabel* imgLogo;
    QLabel* lblMemory;
    std::array<QFrame*, 3> shpAllegato{};
    QLabel *lblCampo01, *lblCampo02, *lblCampo03, *lblCampo04, *lblCampo05, *lblCampo06;
    QLineEdit *txtFile01, *txtFile02, *txtFile03;
    QLineEdit *txtDesc01, *txtDesc02, *txtDesc03;
    ImmagineCliccabile *imgCancella01, *imgCancella02, *imgCancella03;
    QPushButton *btnSfoglia01, *btnSfoglia02, *btnSfoglia03;
    QPushButton *btnApri01, *btnApri02, *btnApri03;
    QPushButton* btnApplica;
    QPushButton* btnAnnulla;

private:
    void CreaAllegato(int k, QLabel*& nome, QLabel*& descrizione, ImmagineCliccabile*& cancella, QPushButton*& sfoglia);
    void Sfoglia(int k);
    void ApriFile(int k);
    void btnApplicaClick();

    std::array<QLineEdit*, 3> m_file{};
    std::array<QLineEdit*, 3> m_descrizioni{};
    std::array<QPushButton*, 3> m_apri{};
};
