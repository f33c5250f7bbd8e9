// Build-time tool: writes the user guide Guida.pdf from the guide's own chapters (docs/guida.html) and the
// help topics of the program, so the guide and the help window always carry the same texts.
//
// Usage: genera_guida <guida.html> <Guida.pdf>

#include "app/TestiGuida.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextOption>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The two placeholders that main requires exactly once each in the source. The contents marker is
// swapped for a freshly built table on every layout pass. The topics marker is swapped once for
// the help chapters. The comment-stripping pattern in main spares both.
const QString kSegnoIndice = QStringLiteral("<!-- indice -->");
const QString kSegnoArgomenti = QStringLiteral("<!-- argomenti -->");
const QString kTitoloDocumento = QStringLiteral("Quirvane - Guida all'utilizzo del software");
const QString kEditore = QStringLiteral("Quirvane Software");
const QString kSitoWeb = QStringLiteral("www.quirvane.it");

// The layout works in pixels at 96 dpi, the unit of lengths in Qt rich text; the writer uses the same unit.
constexpr int kDpi = 96;
// Pixels per millimetre at 96 dpi, about 3.78. So the 22 mm side margins come to about 83 px and
// the 26 mm top margin to about 98 px.
constexpr qreal kMillimetro = kDpi / 25.4;
constexpr qreal kMargineSinistro = 22 * kMillimetro;
constexpr qreal kMargineDestro = 22 * kMillimetro;
constexpr qreal kMargineAlto = 26 * kMillimetro;
constexpr qreal kMargineBasso = 24 * kMillimetro;

// Each h1 opens a new page. The heading blocks these produce are the ones PagineCapitoli finds by
// heading level 1.
const QString kStile = QStringLiteral(
    "h1 { page-break-before: always; font-size: 20pt; font-weight: bold; color: #00008B; margin-top: 0px;"
    " margin-bottom: 6px; }"
    "p { font-size: 11pt; margin-top: 0px; margin-bottom: 9px; line-height: 125%; }"
    "li { font-size: 11pt; margin-bottom: 3px; }"
    "td { font-size: 11pt; }");

// Prints the message with the tool's prefix to stderr and ends the process with status 1. Being
// noreturn, callers need no return after a failed check.
[[noreturn]] void Errore(const QString& testo)
{
    std::fprintf(stderr, "genera_guida: %s\n", qPrintable(testo));
    std::exit(1);
}

// The name of the window(s) whose help button shows a topic, as the user sees them on screen.
QString NomeFinestra(ArgomentoGuida argomento)
{
    // The switch names every enumerator. The empty string after it is reached only for a value
    // outside them, and would leave a blank window name in the chapter's sentence.
    switch (argomento) {
    case ArgomentoGuida::Avvio:
        return QStringLiteral("di partenza del programma");
    case ArgomentoGuida::MenuRegistro:
        return QStringLiteral("Creazione / Compilazione Libro Soci");
    case ArgomentoGuida::CreaRegistro:
        return QStringLiteral("Creazione Libro Soci");
    case ArgomentoGuida::ApriRegistro:
        return QStringLiteral("Compilazione Libro Soci (elenco dei Libri Soci)");
    case ArgomentoGuida::Registro:
        return QStringLiteral("Compilazione Libro Soci (pagine del registro)");
    case ArgomentoGuida::Anagrafica:
        return QStringLiteral("Archivio Anagrafico");
    case ArgomentoGuida::ExpAnagrafica:
        return QStringLiteral("Esporta archivio soci in Microsoft Excel");
    case ArgomentoGuida::ImportaArchivio:
        return QStringLiteral("Importa soci da un foglio di calcolo");
    }
    return {};
}

// One chapter per distinct help text: windows that share a text share a chapter.
QString CapitoliArgomenti()
{
    // One chapter: a title and text shared by the windows listed in finestre, which is never empty
    // because each chapter starts with the window that created it.
    struct Capitolo
    {
        QString titolo;
        QString testo;
        QStringList finestre;
    };
    QList<Capitolo> capitoli;
    // Chapters keep the order in which their title and text first appear among the topics. A later
    // topic with the same title and the same text only adds its window name.
    for (ArgomentoGuida argomento : TestiGuida::Argomenti()) {
        const QString titolo = TestiGuida::Titolo(argomento);
        const QString testo = TestiGuida::Testo(argomento);
        auto uguale = std::find_if(capitoli.begin(), capitoli.end(),
                                   [&](const Capitolo& c) { return c.titolo == titolo && c.testo == testo; });
        if (uguale != capitoli.end())
            uguale->finestre << NomeFinestra(argomento);
        else
            capitoli.append({titolo, testo, {NomeFinestra(argomento)}});
    }

    QString html;
    for (const Capitolo& c : capitoli) {
        QString titolo = c.titolo;
        // A single trailing full stop is dropped, since the heading later gets a number in front
        // and stands alone as a title.
        if (titolo.endsWith(QLatin1Char('.')))
            titolo.chop(1);
        html += QStringLiteral("<h1>%1</h1>\n").arg(titolo.toHtmlEscaped());

        QString dove;
        // One window gives the singular sentence. Windows A, B and C give "nelle finestre A, B e
        // C": all but the last are joined by commas, then "e" and the last.
        if (c.finestre.size() == 1)
            dove = QStringLiteral(
                       "Questa pagina di aiuto compare facendo clic sul pulsante della guida nella finestra %1.")
                       .arg(c.finestre.first());
        else
            dove = QStringLiteral(
                       "Questa pagina di aiuto compare facendo clic sul pulsante della guida nelle finestre %1 e %2.")
                       .arg(c.finestre.mid(0, c.finestre.size() - 1).join(QStringLiteral(", ")), c.finestre.last());
        // The window names and help texts are plain text, so they are HTML-escaped. A "<" or "&"
        // in them then shows literally instead of becoming markup.
        html += QStringLiteral("<p style=\"font-size: 10pt; font-style: italic; color: #555555; margin-bottom: "
                               "16px;\">%1</p>\n")
                    .arg(dove.toHtmlEscaped());

        // Each piece between separators becomes its own justified paragraph. An empty piece gives
        // an empty paragraph.
        for (const QString& paragrafo : c.testo.split(TestiGuida::SeparatoreParagrafi))
            html += QStringLiteral("<p align=\"justify\">%1</p>\n").arg(paragrafo.toHtmlEscaped());
    }
    return html;
}

// Numbers every chapter heading ("<h1>" becomes "<h1>3.&nbsp;") and returns the headings as plain text.
QStringList NumeraCapitoli(QString& html)
{
    QStringList titoli;
    // The lazy match with DotMatchesEverything spans headings broken across lines and stops at the
    // first closing tag. Only a bare "<h1>" with no attributes is numbered. An h1 with attributes
    // would still be a heading in the layout, and main's count check would then fail.
    const QRegularExpression capitolo(QStringLiteral("<h1>(.*?)</h1>"), QRegularExpression::DotMatchesEverythingOption);
    QString numerato;
    qsizetype da = 0;
    auto it = capitolo.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The third heading "Avvio" becomes "3.&nbsp;Avvio". Its plain-text form for the contents
        // drops any inner tags, and simplified() turns the non-breaking space into an ordinary
        // one, giving "3. Avvio".
        const QString titolo = QStringLiteral("%1.&nbsp;%2").arg(titoli.size() + 1).arg(m.captured(1));
        // The text between headings is copied unchanged; only the heading itself is rebuilt.
        numerato += html.mid(da, m.capturedStart() - da) + QStringLiteral("<h1>") + titolo + QStringLiteral("</h1>");
        da = m.capturedEnd();
        titoli << QTextDocumentFragment::fromHtml(titolo).toPlainText().simplified();
    }
    // The text after the last heading, or the whole input if there are no headings.
    numerato += html.mid(da);
    html = numerato;
    return titoli;
}

// pagine must have an entry for every title, which main guarantees by sizing it from titoli. On
// the first pass every row shows 0, so the table already takes its final room. The page break puts
// the contents after the cover.
QString Indice(const QStringList& titoli, const QList<int>& pagine)
{
    QString html = QStringLiteral(
        "<p style=\"page-break-before: always; font-size: 20pt; font-weight: bold; color: #00008B; "
        "margin-bottom: 18px;\">Indice</p>\n"
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"5\" style=\"border-collapse: collapse;\">\n");
    for (int i = 0; i < titoli.size(); ++i)
        html += QStringLiteral("<tr><td style=\"font-size: 12pt; border-bottom: 1px dotted #9AA8C0;\">%1</td>"
                               "<td align=\"right\" style=\"font-size: 12pt; border-bottom: 1px dotted #9AA8C0;\">%2"
                               "</td></tr>\n")
                    .arg(titoli.at(i).toHtmlEscaped())
                    .arg(pagine.at(i));
    html += QStringLiteral("</table>\n");
    return html;
}

// Called again on every pass, and setHtml replaces the previous content. The paint device is set
// before the HTML so fonts are measured as the PDF writer will render them. Setting the page size
// makes the layout paginate, and in the paginated layout the root frame margins reserve on each
// page the bands where the running head and footer are drawn.
void PreparaDocumento(QTextDocument& documento, QPaintDevice* dispositivo, const QString& html, const QSizeF& pagina)
{
    QFont carattere;
    carattere.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    carattere.setPointSize(11);
    documento.setDefaultFont(carattere);

    // Unhinted metrics, so the words sit in the PDF where the layout put them.
    QTextOption opzioni = documento.defaultTextOption();
    opzioni.setUseDesignMetrics(true);
    documento.setDefaultTextOption(opzioni);

    documento.setDefaultStyleSheet(kStile);
    documento.documentLayout()->setPaintDevice(dispositivo);
    documento.setHtml(html);
    documento.setPageSize(pagina);

    QTextFrameFormat cornice = documento.rootFrame()->frameFormat();
    cornice.setMargin(0);
    cornice.setPadding(0);
    cornice.setLeftMargin(kMargineSinistro);
    cornice.setRightMargin(kMargineDestro);
    cornice.setTopMargin(kMargineAlto);
    cornice.setBottomMargin(kMargineBasso);
    documento.rootFrame()->setFrameFormat(cornice);
}

// The 1-based page of every chapter heading, in document order.
QList<int> PagineCapitoli(const QTextDocument& documento)
{
    // Pages are cut at whole multiples of the page height. With pages 1123 px high, a heading
    // whose top is at 2500 px is on page int(2500/1123)+1 = 3, counting the cover as page 1.
    QList<int> pagine;
    const qreal altezza = documento.pageSize().height();
    for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
        if (blocco.blockFormat().headingLevel() != 1)
            continue;
        const qreal y = documento.documentLayout()->blockBoundingRect(blocco).top();
        pagine << int(y / altezza) + 1;
    }
    return pagine;
}

void DisegnaSfondoFrontespizio(QPainter& p, const QSizeF& pagina)
{
    // A vertical gradient over the whole cover. It is drawn before the document so the text lies
    // on top of it.
    QLinearGradient sfondo(0, 0, 0, pagina.height());
    sfondo.setColorAt(0.0, QColor(0x67, 0x92, 0xB7));
    sfondo.setColorAt(0.55, QColor(0xE8, 0xEF, 0xF6));
    sfondo.setColorAt(1.0, Qt::white);
    p.fillRect(QRectF(QPointF(0, 0), pagina), sfondo);
}

void DisegnaTestataEPiede(QPainter& p, const QSizeF& pagina, int numero, const QString& capitolo)
{
    QFont carattere;
    carattere.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    carattere.setPointSizeF(8.5);
    p.setFont(carattere);

    // Both bands sit inside the page margins. The head text spans 9–14 mm from the top with its
    // rule at 15.5 mm, while the body starts at 26 mm. The footer mirrors this from the bottom,
    // and the body ends 24 mm above the bottom edge.
    const qreal sinistra = kMargineSinistro;
    const qreal larghezza = pagina.width() - kMargineSinistro - kMargineDestro;
    const qreal yTestata = 14 * kMillimetro;
    const qreal yPiede = pagina.height() - 14 * kMillimetro;
    const qreal riga = 5 * kMillimetro;

    p.setPen(QColor(0x55, 0x66, 0x80));
    p.drawText(QRectF(sinistra, yTestata - riga, larghezza, riga), Qt::AlignLeft | Qt::AlignBottom, kTitoloDocumento);
    p.drawText(QRectF(sinistra, yTestata - riga, larghezza, riga), Qt::AlignRight | Qt::AlignBottom, capitolo);
    p.drawText(QRectF(sinistra, yPiede, larghezza, riga), Qt::AlignLeft | Qt::AlignTop,
               kEditore + QStringLiteral(" - ") + kSitoWeb);
    p.drawText(QRectF(sinistra, yPiede, larghezza, riga), Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("Pagina %1").arg(numero));

    // A rule 0.3 mm thick, about 1.1 px.
    p.setPen(QPen(QColor(0x9A, 0xA8, 0xC0), 0.3 * kMillimetro));
    p.drawLine(QPointF(sinistra, yTestata + 1.5 * kMillimetro),
               QPointF(sinistra + larghezza, yTestata + 1.5 * kMillimetro));
    p.drawLine(QPointF(sinistra, yPiede - 1.5 * kMillimetro),
               QPointF(sinistra + larghezza, yPiede - 1.5 * kMillimetro));
}

} // namespace

int main(int argc, char* argv[])
{
    // A GUI application object is needed for fonts and for painting onto the PDF writer.
    QGuiApplication app(argc, argv);
    if (argc != 3)
        Errore(QStringLiteral("uso: genera_guida <guida.html> <Guida.pdf>"));
    const QString sorgente = QString::fromLocal8Bit(argv[1]);
    const QString destinazione = QString::fromLocal8Bit(argv[2]);

    QFile file(sorgente);
    if (!file.open(QIODevice::ReadOnly))
        Errore(QStringLiteral("impossibile leggere %1").arg(sorgente));
    QString html = QString::fromUtf8(file.readAll());
    if (html.count(kSegnoIndice) != 1 || html.count(kSegnoArgomenti) != 1)
        Errore(QStringLiteral("%1 deve contenere una volta sola i segni %2 e %3")
                   .arg(sorgente, kSegnoIndice, kSegnoArgomenti));

    // Notes for the editor of the source must not reach the layout (nor be taken for headings).
    html.remove(QRegularExpression(QStringLiteral("<!--(?!\\s*(indice|argomenti)\\s*-->).*?-->"),
                                   QRegularExpression::DotMatchesEverythingOption));
    // The help chapters are inserted before numbering, so they carry on the guide's own chapter
    // numbers.
    html.replace(kSegnoArgomenti, CapitoliArgomenti());
    const QStringList titoli = NumeraCapitoli(html);

    // The PDF is written through a save file, so the destination is replaced only at commit.
    QSaveFile uscita(destinazione);
    if (!uscita.open(QIODevice::WriteOnly))
        Errore(QStringLiteral("impossibile scrivere %1").arg(destinazione));
    QPdfWriter pdf(&uscita);
    // At 96 dpi the writer's width and height come in the same pixel units as the layout. A4 comes
    // to about 794 × 1123.
    pdf.setResolution(kDpi);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(kTitoloDocumento);
    pdf.setCreator(kEditore);
    const QSizeF pagina(pdf.width(), pdf.height());

    // The table of contents needs the page of every chapter, which is known only after layout: lay out with
    // the numbers found so far until they no longer change.
    QTextDocument documento;
    // Zeros to start. A pass whose measured pages equal the ones it printed in the table is
    // stable. For example, the first pass prints 0s and finds chapter 1 on page 3; the second
    // prints 3 and finds 3 again, and stops. Five passes that keep changing end in an error.
    QList<int> pagine(titoli.size(), 0);
    bool stabile = false;
    for (int tentativo = 0; tentativo < 5 && !stabile; ++tentativo) {
        QString completo = html;
        completo.replace(kSegnoIndice, Indice(titoli, pagine));
        PreparaDocumento(documento, &pdf, completo, pagina);
        const QList<int> trovate = PagineCapitoli(documento);
        // Every numbered heading must appear as a level-1 block and nothing else may. Otherwise
        // titles and page numbers would be paired wrongly.
        if (trovate.size() != titoli.size())
            Errore(QStringLiteral("%1 capitoli nel testo, %2 nel documento impaginato")
                       .arg(titoli.size())
                       .arg(trovate.size()));
        stabile = trovate == pagine;
        pagine = trovate;
    }
    if (!stabile)
        Errore(QStringLiteral("i numeri di pagina dell'indice non si stabilizzano"));

    // Painting starts only once the layout is final; documento still holds the last, stable pass.
    QPainter p;
    if (!p.begin(&pdf))
        Errore(QStringLiteral("impossibile scrivere %1").arg(destinazione));
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const int numeroPagine = documento.pageCount();
    // The writer opens with one page, so a new page is started before every page but the first.
    for (int i = 0; i < numeroPagine; ++i) {
        if (i > 0)
            pdf.newPage();
        const int numero = i + 1;
        if (i == 0)
            DisegnaSfondoFrontespizio(p, pagina);

        p.save();
        // The layout is one tall strip. Page i is its slice starting at i page heights: for i = 2
        // that is 2246 px, and the translation lifts that slice to the top of the sheet. The clip
        // keeps lines of neighbouring pages off this one.
        const QRectF area(0, i * pagina.height(), pagina.width(), pagina.height());
        p.translate(0, -area.top());
        p.setClipRect(area);
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.clip = area;
        // Text is forced to black instead of taking whatever colour the default palette gives.
        contesto.palette.setColor(QPalette::Text, Qt::black);
        documento.documentLayout()->draw(&p, contesto);
        p.restore();

        // The cover gets neither head nor footer.
        if (i > 0) {
            // The running head names the chapter the page belongs to; the contents page has none.
            QString capitolo;
            // The chapter pages rise in order, so this keeps the last chapter starting on or
            // before this page. Pages before the first chapter, the contents, get none and are
            // headed "Indice".
            for (int c = 0; c < pagine.size(); ++c)
                if (pagine.at(c) <= numero)
                    capitolo = titoli.at(c);
            DisegnaTestataEPiede(p, pagina, numero, capitolo.isEmpty() ? QStringLiteral("Indice") : capitolo);
        }
    }
    // Ending the painter completes the PDF in the save file. The commit then puts it in place of
    // the destination.
    if (!p.end())
        Errore(QStringLiteral("impossibile completare %1").arg(destinazione));
    if (!uscita.commit())
        Errore(QStringLiteral("impossibile scrivere %1: %2").arg(destinazione, uscita.errorString()));
    return 0;
}
