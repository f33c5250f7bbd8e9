#pragma once
// The statistics window: the archive's figures as charts (cards by expiry year, new members by month, towns,
// fees by expiry year, ages) under a line of totals, with preview, printing and PDF. The figures are read from
// the archive once each time the window is shown, on a thread of their own; the window shows a progress dialog
// when that takes a while. Opened as a fresh modal instance from the card editor.

#include "storage/StatisticheSoci.h"

#include <QDialog>
#include <QVector>

class QChartView;
class QLabel;
class QPushButton;
class QRadioButton;
class QProgressDialog;
class QTimer;
class LavoroSottofondo;
struct GraficoStampa;
namespace reports {
struct PreparedReport;
}

class TfrmStatistiche : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);
    ~TfrmStatistiche() override;

    static const QString TestoCalcolo;
    static const QString TestoIllegibile;

    QLabel* lblTotali;
    QChartView* chtIscritti;
    QChartView* chtNuovi;
    QChartView* chtCitta;
    QChartView* chtQuote;
    QChartView* chtEta;
    QRadioButton* optUnaPagina;
    QRadioButton* optPerPagina;
    QPushButton* btnAnteprima;
    QPushButton* btnStampa;
    QPushButton* btnSalvaPdf;
    QPushButton* btnChiudi;

    // Reads the archive again (done by itself each time the window is shown).
    void Calcola();
    // The figures shown, once they have arrived (Pronta).
    const StatisticheSoci& Statistiche() const { return m_statistiche; }
    bool Pronta() const { return m_pronta; }
    // The totals line of some figures.
    static QString TestoTotali(const StatisticheSoci& s);
    // The pages that preview, printing and the PDF file get, as the option buttons choose.
    reports::PreparedReport Pagine() const;

signals:
    // The figures have arrived and the charts show them.
    void calcolate();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Mostra(const StatisticheSoci& s);
    QVector<GraficoStampa> Grafici(const QSizeF& spazioMm) const;
    void AggiornaAvanzamento();

    LavoroSottofondo* m_lavoro;
    QProgressDialog* m_avanzamento = nullptr;
    QTimer* m_orologio;
    StatisticheSoci m_statistiche;
    bool m_pronta = false;
};
