#pragma once
// The creation window: the user names a new register and its empty file is made in the program folder.

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class Convenzioni;
class ImmagineCliccabile;

class TfrmCreaRegistro : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCreaRegistro(QWidget* parent = nullptr);

    QWidget* panCrea;
    QFrame* shpSfondo;
    QLabel* icoIstruzioni;
    QLineEdit* txtFile;
    ImmagineCliccabile* btnApplica;
    ImmagineCliccabile* btnAnnulla;
    ImmagineCliccabile* imgGuida;
    // The path of the file being created.
    QLabel* lblFile;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void btnApplicaClick();

    Convenzioni* m_convenzioni;
};
