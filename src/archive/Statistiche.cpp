/*
 * Shows the archive's figures as five charts under a totals line. A non-spontaneous show runs
 * Calcola, which disables the output buttons and starts a LavoroSottofondo job that opens the
 * archive and calls CalcolaStatistiche. A 100 ms timer polls the job's state into a progress
 * dialog created on the first tick; cancelling that dialog stops the job and rejects the window.
 * On a result, Mostra rebuilds every chart, stores the figures, enables the buttons and emits
 * calcolate. Preview, print and PDF each call Pagine, which redraws the charts at paper size.
 */
#include "Statistiche.h"

#include "app/Aspetto.h"
#include "app/LavoroSottofondo.h"
#include "reports/ReportOutput.h"
#include "reports/StatisticheStampa.h"
#include "storage/Orologio.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStackedBarSeries>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>

namespace {

// Towns after this many entries of s.citta are summed into a single "altre" bar.
constexpr int kCittaMostrate = 15;
// Two short lines: the category is narrow, and a longer label would be cut.
const QString NonIndicato = QStringLiteral("non<br>indicato");
// With more expiry years than this, the earliest ones are folded into one leading bar. This
// applies to both the cards chart and the fees chart.
constexpr int kAnniMostrati = 20;
const QColor Rosso(0xD2, 0x45, 0x3A);
const QColor Verde(0x2E, 0x9E, 0x5B);
const QColor Grigio(0x8A, 0x9B, 0xB0);
const QColor Blu(0x3F, 0x6D, 0x96);
const QColor Ambra(0xF2, 0xA3, 0x2C);

// Italian digit grouping, for example 12345 becomes "12.345".
QString Numero(qint64 n)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(n);
}

// The stored amount is divided by StatisticheSoci::UnitaEuro and shown with two decimals and
// Italian separators, so 2.5 euro prints as "€ 2,50".
QString Euro(qint64 unita)
{
    return QStringLiteral("€ ") +
           QLocale(QLocale::Italian, QLocale::Italy).toString(double(unita) / StatisticheSoci::UnitaEuro, 'f', 2);
}

QChartView* VistaGrafico(QWidget* parent, const QString& nome)
{
    auto* vista = new QChartView(parent);
    vista->setObjectName(nome);
    vista->setRenderHint(QPainter::Antialiasing);
    // The minimum size keeps each chart readable when the grid shrinks the window.
    vista->setMinimumSize(360, 180);
    return vista;
}

// A new chart for the view, with its title; the view owns it and drops the previous one.
QChart* NuovoGrafico(QChartView* vista, const QString& titolo)
{
    auto* grafico = new QChart;
    grafico->setTitle(titolo);
    QFont carattere(QStringLiteral("Verdana"), 10, QFont::Bold);
    grafico->setTitleFont(carattere);
    grafico->setMargins(QMargins(4, 4, 4, 4));
    grafico->setBackgroundRoundness(4);
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    grafico->legend()->setFont(QFont(QStringLiteral("Verdana"), 8));
    QChart* vecchio = vista->chart();
    vista->setChart(grafico);
    // The view gives up ownership of the previous chart without deleting it, so it is deleted
    // here. Doing this after setChart means the view never holds a deleted chart. Deleting the
    // chart also deletes the series and axes it owns, so repeated calls to Mostra do not pile them
    // up.
    delete vecchio;
    return grafico;
}

QBarSet* Serie(const QString& nome, const QColor& colore, const QVector<qreal>& valori)
{
    auto* insieme = new QBarSet(nome);
    insieme->setColor(colore);
    // The border is drawn 20% darker than the fill.
    insieme->setBorderColor(colore.darker(120));
    insieme->append(valori);
    return insieme;
}

// Category axis along the bars and a value axis across, counting whole cards (or euro) from zero.
void Assi(QChart* grafico, QAbstractBarSeries* serie, const QStringList& categorie, double massimo, bool orizzontale,
          bool conteggi = true)
{
    auto* asseCategorie = new QBarCategoryAxis;
    asseCategorie->append(categorie);
    asseCategorie->setLabelsFont(QFont(QStringLiteral("Verdana"), 7));
    auto* asseValori = new QValueAxis;
    asseValori->setLabelFormat(QStringLiteral("%.0f")); // localised: "%d" would print nothing
    asseValori->setLabelsFont(QFont(QStringLiteral("Verdana"), 7));
    // A range of at least 1 keeps an all-zero chart from having an empty axis.
    asseValori->setRange(0, std::max(1.0, massimo));
    // For counts under 10 there is one tick per whole number. For example, a maximum of 3 gives
    // ticks 0, 1, 2 and 3, and a maximum of 0 gives range 0 to 1 with two ticks. Euro axes
    // (conteggi false) and larger counts use nice numbers instead.
    if (conteggi && massimo < 10)
        asseValori->setTickCount(std::max(2, int(massimo) + 1)); // no repeated whole numbers on a short axis
    else
        asseValori->applyNiceNumbers();
    // Horizontal bars put the categories on the left and the values along the bottom; vertical
    // bars do the opposite.
    grafico->addAxis(asseCategorie, orizzontale ? Qt::AlignLeft : Qt::AlignBottom);
    grafico->addAxis(asseValori, orizzontale ? Qt::AlignBottom : Qt::AlignLeft);
    serie->attachAxis(asseCategorie);
    serie->attachAxis(asseValori);
}

} // namespace

// TestoCalcolo is shown while the job runs; TestoIllegibile is shown when the job delivers no
// result.
const QString TfrmStatistiche::TestoCalcolo = QStringLiteral("Lettura dell'archivio in corso…");
const QString TfrmStatistiche::TestoIllegibile =
    QStringLiteral("Impossibile leggere l'archivio: le statistiche non sono disponibili.");

TfrmStatistiche::TfrmStatistiche(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmStatistiche"));
    setWindowTitle(QStringLiteral(" Statistiche dell'archivio soci"));
    SfondoGradiente(this, Colori::BluAvvio);
    // As large as the charts like, but never larger than the screen (a 1366 x 768 laptop included).
    const QRect schermo = (parent ? parent->screen() : screen())->availableGeometry();
    resize(std::min(1220, schermo.width() - 40), std::min(840, schermo.height() - 60));

    lblTotali = new QLabel(TestoCalcolo, this);
    lblTotali->setObjectName(QStringLiteral("lblTotali"));
    lblTotali->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    lblTotali->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #4A6F91; "
                                            "border-radius: 4px; padding: 6px; color: #2A5279; }"));
    lblTotali->setWordWrap(true);

    chtIscritti = VistaGrafico(this, QStringLiteral("chtIscritti"));
    chtNuovi = VistaGrafico(this, QStringLiteral("chtNuovi"));
    chtCitta = VistaGrafico(this, QStringLiteral("chtCitta"));
    chtQuote = VistaGrafico(this, QStringLiteral("chtQuote"));
    chtEta = VistaGrafico(this, QStringLiteral("chtEta"));

    optPerPagina = new QRadioButton(QStringLiteral("Un grafico per pagina"), this);
    optPerPagina->setObjectName(QStringLiteral("optPerPagina"));
    optUnaPagina = new QRadioButton(QStringLiteral("Tutti i grafici in una pagina A4"), this);
    optUnaPagina->setObjectName(QStringLiteral("optUnaPagina"));
    optPerPagina->setChecked(true);
    // autoDefault is off so that Enter never starts a preview, a print or a PDF save.
    const auto pulsante = [this](const char* nome, const QString& testo, const QString& icona) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        b->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(32);
        if (!icona.isEmpty())
            b->setIcon(QIcon(Immagine(icona)));
        return b;
    };
    btnAnteprima = pulsante("btnAnteprima", QStringLiteral("Anteprima"), QStringLiteral("icoAnteprima"));
    btnStampa = pulsante("btnStampa", QStringLiteral("Stampa"), QStringLiteral("icoStampa"));
    btnSalvaPdf = pulsante("btnSalvaPdf", QStringLiteral("Salva PDF"), QStringLiteral("imgPDF"));
    btnChiudi = pulsante("btnChiudi", QStringLiteral("Chiudi"), QString());
    btnAnteprima->setToolTip(QStringLiteral("Visualizza l'anteprima di stampa dei grafici."));
    btnStampa->setToolTip(QStringLiteral("Stampa i grafici."));
    btnSalvaPdf->setToolTip(QStringLiteral("Salva i grafici in un documento PDF."));

    auto* comandi = new QFrame(this);
    comandi->setObjectName(QStringLiteral("shpComandi"));
    comandi->setStyleSheet(QStringLiteral("QFrame#shpComandi { background: white; border: 1px solid #4A6F91; "
                                          "border-radius: 4px; }"));
    auto* riga = new QHBoxLayout(comandi);
    auto* stampa = new QLabel(QStringLiteral("Stampa e PDF:"), comandi);
    stampa->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    riga->addWidget(stampa);
    riga->addWidget(optPerPagina);
    riga->addWidget(optUnaPagina);
    riga->addSpacing(12);
    riga->addWidget(btnAnteprima);
    riga->addWidget(btnStampa);
    riga->addWidget(btnSalvaPdf);
    riga->addStretch(1);
    riga->addWidget(btnChiudi);

    // The towns take two rows: seventeen names need the height.
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(lblTotali, 0, 0, 1, 2);
    griglia->addWidget(chtIscritti, 1, 0);
    griglia->addWidget(chtQuote, 1, 1);
    griglia->addWidget(chtNuovi, 2, 0);
    griglia->addWidget(chtCitta, 2, 1, 2, 1);
    griglia->addWidget(chtEta, 3, 0);
    griglia->addWidget(comandi, 4, 0, 1, 2);
    // Only the three chart rows stretch; the totals row and the command row keep their natural
    // height.
    for (int r = 1; r <= 3; ++r)
        griglia->setRowStretch(r, 1);

    // The job and the timer are children of the window, so they are destroyed with it.
    m_lavoro = new LavoroSottofondo(this);
    m_orologio = new QTimer(this);
    m_orologio->setInterval(100);
    connect(m_orologio, &QTimer::timeout, this, &TfrmStatistiche::AggiornaAvanzamento);

    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Every output builds its pages at click time, so the page option chosen at that moment
    // applies.
    connect(btnAnteprima, &QPushButton::clicked, this, [this] { reports::showPreview(Pagine(), this); });
    connect(btnStampa, &QPushButton::clicked, this, [this] { reports::print(Pagine(), this); });
    connect(btnSalvaPdf, &QPushButton::clicked, this, [this] { reports::savePdf(Pagine(), this); });
    // The output buttons stay disabled until the first figures arrive in Mostra.
    for (QPushButton* b : {btnAnteprima, btnStampa, btnSalvaPdf})
        b->setEnabled(false);
}

TfrmStatistiche::~TfrmStatistiche() = default;

void TfrmStatistiche::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A restore from the window system does not read the archive again.
    if (!evento->spontaneous())
        Calcola();
}

void TfrmStatistiche::Calcola()
{
    // Until Mostra runs, Statistiche() still returns the previous figures, and Pronta() reports
    // false.
    m_pronta = false;
    lblTotali->setText(TestoCalcolo);
    for (QPushButton* b : {btnAnteprima, btnStampa, btnSalvaPdf})
        b->setEnabled(false);
    // The worker gets the path and the day now: the data folder and the clock belong to the GUI thread.
    const QString percorso = TArchivioSoci::Percorso();
    const QDate oggi = Oggi();
    m_lavoro->Avvia<StatisticheSoci>(
        [percorso, oggi](LavoroSottofondo::Stato& stato) {
            // The worker opens its own archive object and closes it after computing. A missing
            // archive yields empty figures that carry only today's date, so the charts show zeros
            // instead of the error text.
            TArchivioSoci archivio;
            try {
                archivio.Apri(percorso);
            } catch (const ArchivioMancante&) {
                StatisticheSoci vuote;
                vuote.oggi = oggi;
                return vuote; // no archive yet: no cards
            }
            // The callback reports cards read against the total into the shared state. Its return
            // value stays true until Ferma is requested, and that value is passed back to
            // CalcolaStatistiche.
            StatisticheSoci s = CalcolaStatistiche(archivio, oggi, [&](qint64 lette, qint64 totale) {
                stato.Avanzamento(lette, totale);
                return !stato.Fermato();
            });
            archivio.Chiudi();
            return s;
        },
        [this](std::optional<StatisticheSoci> s) {
            // Runs on either outcome: the timer stops and any progress dialog is discarded before
            // the result is looked at.
            m_orologio->stop();
            if (m_avanzamento) {
                m_avanzamento->deleteLater();
                m_avanzamento = nullptr;
            }
            if (!s) {
                // With no result, the output buttons stay disabled and the previous charts remain.
                lblTotali->setText(TestoIllegibile);
                return;
            }
            Mostra(*s);
        });
    m_orologio->start();
}

void TfrmStatistiche::AggiornaAvanzamento()
{
    // The state is null while no job is running, so the tick does nothing.
    const LavoroSottofondo::Stato* stato = m_lavoro->StatoCorrente();
    if (!stato)
        return;
    if (!m_avanzamento) {
        // Created lazily on the first tick. With a minimum duration of 400 ms, a short read never
        // makes the dialog appear.
        m_avanzamento = new QProgressDialog(QStringLiteral("Lettura dell'archivio dei soci…"),
                                            QStringLiteral("Annulla"), 0, 1000, this);
        m_avanzamento->setObjectName(QStringLiteral("prgLettura"));
        m_avanzamento->setWindowTitle(QStringLiteral(" Statistiche"));
        m_avanzamento->setWindowModality(Qt::WindowModal);
        m_avanzamento->setMinimumDuration(400);
        // With auto close and auto reset off, reaching the maximum neither hides nor resets the
        // dialog; the completion handler removes it.
        m_avanzamento->setAutoClose(false);
        m_avanzamento->setAutoReset(false);
        // Cancelling stops the job and the timer, discards the dialog and closes the statistics
        // window. If the completion handler still runs afterwards, its null check skips the
        // dialog.
        connect(m_avanzamento, &QProgressDialog::canceled, this, [this] {
            m_lavoro->Ferma();
            m_orologio->stop();
            m_avanzamento->deleteLater();
            m_avanzamento = nullptr;
            reject();
        });
    }
    const qint64 totale = stato->Totale();
    // The dialog's scale runs from 0 to 1000, and the product is taken in 64 bits before dividing.
    // For example, 3 of 7 cards gives 3000 / 7 = 428; a total of 0 gives 0.
    m_avanzamento->setValue(totale > 0 ? int(stato->Fatti() * 1000 / totale) : 0);
}

QString TfrmStatistiche::TestoTotali(const StatisticheSoci& s)
{
    // The parts for missing expiry and missing fees are appended only when their counts are above
    // zero.
    QString testo = QStringLiteral("Schede: %1  ·  valide: %2  ·  scadute: %3")
                        .arg(Numero(s.schede), Numero(s.valide), Numero(s.scadute));
    if (s.scadenzaNonIndicata > 0)
        testo += QStringLiteral("  ·  scadenza non indicata: %1").arg(Numero(s.scadenzaNonIndicata));
    testo += QStringLiteral("  ·  totale quote: %1").arg(Euro(s.sommaQuote));
    if (s.quoteNonIndicate > 0)
        testo += QStringLiteral(" (quota non indicata: %1)").arg(Numero(s.quoteNonIndicate));
    return testo;
}

void TfrmStatistiche::Mostra(const StatisticheSoci& s)
{
    // Every chart below is made anew through NuovoGrafico, so showing the figures again replaces
    // the charts rather than adding to them.
    m_statistiche = s;
    lblTotali->setText(TestoTotali(s));

    // Cards by expiry year, expired and valid; the earliest years together when there are many.
    {
        QChart* grafico = NuovoGrafico(chtIscritti, QStringLiteral("Soci per anno di scadenza"));
        QStringList anni;
        QVector<qreal> scadute, valide, nonIndicate;
        // Worked example: with 23 years, saltati is 3. The first three years in perAnno's order
        // are summed into one bar labelled "fino al" the third of them, and the other 20 get a bar
        // each.
        const int saltati = std::max(0, int(s.perAnno.size()) - kAnniMostrati);
        int i = 0;
        for (const auto& [anno, conti] : s.perAnno) {
            if (i++ < saltati && saltati > 0) {
                if (anni.isEmpty()) {
                    anni.append(QString());
                    scadute.append(0);
                    valide.append(0);
                    nonIndicate.append(0);
                }
                anni.front() = QStringLiteral("fino al %1").arg(anno);
                scadute.front() += conti.scadute;
                valide.front() += conti.valide;
                continue;
            }
            anni.append(QString::number(anno));
            scadute.append(conti.scadute);
            valide.append(conti.valide);
            nonIndicate.append(0);
        }
        // The extra category carries only the third series, so the unknown-expiry count stacks
        // alone in its own column.
        if (s.scadenzaNonIndicata > 0) {
            anni.append(NonIndicato);
            scadute.append(0);
            valide.append(0);
            nonIndicate.append(s.scadenzaNonIndicata);
        }
        auto* serie = new QStackedBarSeries;
        serie->append(Serie(QStringLiteral("Scadute"), Rosso, scadute));
        serie->append(Serie(QStringLiteral("Valide"), Verde, valide));
        // The third series is added only when it has values, so the legend shows no empty entry.
        if (s.scadenzaNonIndicata > 0)
            serie->append(Serie(QStringLiteral("Scadenza non indicata"), Grigio, nonIndicate));
        grafico->addSeries(serie);
        // The axis must cover the whole stacked height, so the maximum is taken over the sum of
        // the three series.
        double massimo = 0;
        for (qsizetype k = 0; k < anni.size(); ++k)
            massimo = std::max(massimo, scadute[k] + valide[k] + nonIndicate[k]);
        Assi(grafico, serie, anni, massimo, false);
        grafico->legend()->setAlignment(Qt::AlignBottom);
    }

    // New members by month of registration.
    {
        QString titolo = QStringLiteral("Nuovi soci per mese di iscrizione (ultimi 24 mesi)");
        if (s.iscrizioneNonIndicata > 0)
            titolo += QStringLiteral("<br>data di iscrizione non indicata: %1").arg(Numero(s.iscrizioneNonIndicata));
        QChart* grafico = NuovoGrafico(chtNuovi, titolo);
        const QLocale italiano(QLocale::Italian, QLocale::Italy);
        QStringList mesi;
        QVector<qreal> nuovi;
        double massimo = 0;
        for (int m = 0; m < StatisticheSoci::MesiNuovi; ++m) {
            // Each label is the short Italian month name with a two-digit year, for the month that
            // MeseNuovi gives for index m.
            mesi.append(italiano.toString(s.MeseNuovi(m), QStringLiteral("MMM yy")));
            nuovi.append(s.nuovi[size_t(m)]);
            massimo = std::max(massimo, double(s.nuovi[size_t(m)]));
        }
        auto* serie = new QBarSeries;
        serie->append(Serie(QStringLiteral("Nuovi soci"), Blu, nuovi));
        grafico->addSeries(serie);
        Assi(grafico, serie, mesi, massimo, false);
        // Upright, 24 labels need more width than a half window has.
        grafico->axes(Qt::Horizontal).constFirst()->setLabelsAngle(-90);
        grafico->legend()->hide();
    }

    // Towns with the most cards, then the others together, then the cards with no town.
    {
        QChart* grafico =
            NuovoGrafico(chtCitta, QStringLiteral("Soci per città (le %1 più numerose)").arg(kCittaMostrate));
        QStringList nomi;
        QVector<qreal> schede;
        int altre = 0;
        // Worked example: with 20 towns, the first 15 entries as s.citta orders them get their own
        // bars and the last 5 are summed into "altre".
        for (size_t k = 0; k < s.citta.size(); ++k) {
            if (int(k) < kCittaMostrate) {
                nomi.append(s.citta[k].first);
                schede.append(s.citta[k].second);
            } else {
                altre += s.citta[k].second;
            }
        }
        if (altre > 0) {
            nomi.append(QStringLiteral("altre"));
            schede.append(altre);
        }
        if (s.cittaNonIndicata > 0) {
            nomi.append(QStringLiteral("non indicata"));
            schede.append(s.cittaNonIndicata);
        }
        // The first town at the top.
        std::reverse(nomi.begin(), nomi.end());
        std::reverse(schede.begin(), schede.end());
        auto* serie = new QHorizontalBarSeries;
        serie->append(Serie(QStringLiteral("Soci"), Blu, schede));
        grafico->addSeries(serie);
        // With no towns at all, the maximum is 0 and Assi still gives an axis from 0 to 1.
        Assi(grafico, serie, nomi, schede.isEmpty() ? 0 : *std::max_element(schede.begin(), schede.end()), true);
        grafico->legend()->hide();
    }

    // Fees by expiry year, in euro.
    {
        QString titolo = QStringLiteral("Quote per anno di scadenza (euro)");
        if (s.quoteNonIndicate > 0)
            titolo += QStringLiteral("<br>quota non indicata: %1").arg(Numero(s.quoteNonIndicate));
        QChart* grafico = NuovoGrafico(chtQuote, titolo);
        QStringList anni;
        QVector<qreal> euro;
        // The same folding as the expiry chart, applied to fees converted to euro.
        const int saltati = std::max(0, int(s.perAnno.size()) - kAnniMostrati);
        int i = 0;
        for (const auto& [anno, conti] : s.perAnno) {
            const double valore = double(conti.quote) / StatisticheSoci::UnitaEuro;
            if (i++ < saltati && saltati > 0) {
                if (anni.isEmpty()) {
                    anni.append(QString());
                    euro.append(0);
                }
                anni.front() = QStringLiteral("fino al %1").arg(anno);
                euro.front() += valore;
                continue;
            }
            anni.append(QString::number(anno));
            euro.append(valore);
        }
        // The "non indicato" bar appears whenever there are fees without a year or cards without
        // an expiry, even if its amount is zero.
        if (s.quoteSenzaAnno != 0 || s.scadenzaNonIndicata > 0) {
            anni.append(NonIndicato);
            euro.append(double(s.quoteSenzaAnno) / StatisticheSoci::UnitaEuro);
        }
        auto* serie = new QBarSeries;
        serie->append(Serie(QStringLiteral("Quote"), Ambra, euro));
        grafico->addSeries(serie);
        // conteggi is false because euro values are not whole counts, so this axis always uses
        // nice numbers.
        Assi(grafico, serie, anni, euro.isEmpty() ? 0 : *std::max_element(euro.begin(), euro.end()), false, false);
        grafico->legend()->hide();
    }

    // Ages today.
    {
        QChart* grafico = NuovoGrafico(chtEta, QStringLiteral("Soci per età"));
        QStringList fasce;
        QVector<qreal> soci;
        for (int f = 0; f < NumeroFasceEta; ++f) {
            // The unknown-age band gets a two-line label, like the other narrow "non indicato"
            // categories.
            fasce.append(f == EtaNonIndicata ? QStringLiteral("non<br>indicata") : NomeFasciaEta(f));
            soci.append(s.eta[size_t(f)]);
        }
        auto* serie = new QBarSeries;
        serie->append(Serie(QStringLiteral("Soci"), Verde, soci));
        grafico->addSeries(serie);
        Assi(grafico, serie, fasce, *std::max_element(soci.begin(), soci.end()), false);
        grafico->legend()->hide();
    }

    // The buttons are enabled only after every chart is built, and calcolate is emitted after
    // Pronta becomes true.
    for (QPushButton* b : {btnAnteprima, btnStampa, btnSalvaPdf})
        b->setEnabled(true);
    m_pronta = true;
    emit calcolate();
}

QVector<GraficoStampa> TfrmStatistiche::Grafici(const QSizeF& spazioMm) const
{
    // Drawn anew at the shape of their room on paper, not copied from the screen: the chart lays itself out at
    // least 620 pixels wide (as on screen, where the 24 month labels fit) and at 4 pixels a millimetre on a
    // whole page (letters about the size they have on screen), drawn twice as fine, and comes back to the view's
    // size afterwards.
    const QSizeF inPunti = spazioMm * std::max(4.0, 620.0 / spazioMm.width());
    const QSize dimensione = (inPunti * 2).toSize();
    QVector<GraficoStampa> grafici;
    // The charts are handed over in this fixed order, each with its view's objectName; this order
    // differs from the screen grid.
    for (QChartView* vista : {chtIscritti, chtQuote, chtNuovi, chtEta, chtCitta}) {
        QChart* grafico = vista->chart();
        const QRectF prima = grafico->geometry();
        // The chart is resized temporarily and its earlier geometry is put back after rendering,
        // so the on-screen view is unchanged.
        grafico->resize(inPunti);
        QImage immagine(dimensione, QImage::Format_ARGB32_Premultiplied);
        // The white fill makes any transparent areas print as white.
        immagine.fill(Qt::white);
        QPainter pittore(&immagine);
        pittore.setRenderHint(QPainter::Antialiasing);
        // The scene area from 0 to inPunti is drawn onto the whole image, which scales it by 2.
        vista->scene()->render(&pittore, QRectF(immagine.rect()), QRectF(QPointF(0, 0), inPunti));
        pittore.end();
        grafico->setGeometry(prima);
        grafici.append({vista->objectName(), immagine});
    }
    return grafici;
}

reports::PreparedReport TfrmStatistiche::Pagine() const
{
    const bool unaPagina = optUnaPagina->isChecked();
    // The totals text comes from the label. The output buttons are enabled only after Mostra, so
    // by then the label holds the totals.
    return PagineStatistiche(lblTotali->text(), Grafici(SpazioGrafico(unaPagina)), unaPagina);
}
