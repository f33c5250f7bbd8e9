// Build-time tool: renders the program's SVG icon as a square PNG of a given side, for desktops that want
// bitmap icons beside the scalable one.
//
// Usage: genera_icone <icona.svg> <icona.png> <lato in pixel>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Errore(const QString& testo)
{
    std::fprintf(stderr, "genera_icone: %s\n", qPrintable(testo));
    std::exit(1);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    if (argomenti.size() != 4)
        Errore(QStringLiteral("uso: genera_icone <icona.svg> <icona.png> <lato in pixel>"));

    bool numero = false;
    const int lato = argomenti.at(3).toInt(&numero);
    if (!numero || lato < 1 || lato > 1024)
        Errore(QStringLiteral("lato non valido: ") + argomenti.at(3));

    QSvgRenderer disegno(argomenti.at(1));
    if (!disegno.isValid())
        Errore(QStringLiteral("disegno SVG non leggibile: ") + argomenti.at(1));

    QImage icona(lato, lato, QImage::Format_ARGB32_Premultiplied);
    icona.fill(Qt::transparent);
    {
        QPainter pittore(&icona);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setRenderHint(QPainter::SmoothPixmapTransform);
        // A drawing that is not square keeps its proportions, centred.
        disegno.setAspectRatioMode(Qt::KeepAspectRatio);
        disegno.render(&pittore, QRectF(0, 0, lato, lato));
    }

    QSaveFile file(argomenti.at(2));
    if (!file.open(QIODevice::WriteOnly) || !icona.save(&file, "PNG") || !file.commit())
        Errore(QStringLiteral("impossibile scrivere ") + argomenti.at(2));
    return 0;
}
