#include "FotoSocio.h"

#include "storage/WholeFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {
// No photo is this large on a side; a header that says so is damaged or built to exhaust memory.
constexpr int kLatoImpossibile = 50000;
} // namespace

QImage LeggiFoto(const QString& percorso)
{
    QImageReader lettore(percorso);
    lettore.setAutoTransform(true);
    lettore.setDecideFormatFromContent(true);
    const QSize dimensione = lettore.size();
    if (dimensione.isValid()) {
        if (dimensione.width() > kLatoImpossibile || dimensione.height() > kLatoImpossibile)
            return QImage();
        if (dimensione.width() > LatoMassimoFoto || dimensione.height() > LatoMassimoFoto)
            lettore.setScaledSize(dimensione.scaled(LatoMassimoFoto, LatoMassimoFoto, Qt::KeepAspectRatio));
    }
    return lettore.read();
}

bool ScriviFotoJpeg(const QImage& foto, const QString& percorso)
{
    if (foto.isNull())
        return false;
    // JPEG has no alpha channel: a transparent drawing would come out black where it is see-through.
    QImage opaca(foto.size(), QImage::Format_RGB32);
    opaca.fill(Qt::white);
    {
        QPainter pittore(&opaca);
        pittore.drawImage(0, 0, foto);
    }
    // Encoded in memory, then written whole: a buffered file would only meet a full disk when it is closed,
    // too late to keep a truncated picture from replacing the old one.
    QByteArray jpeg;
    QBuffer memoria(&jpeg);
    memoria.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&memoria, "jpg");
    scrittore.setQuality(90);
    if (!scrittore.write(opaca))
        return false;
    return writeWholeFile(percorso, jpeg);
}

RiquadroFoto::RiquadroFoto(QWidget* parent, const QString& nomeOggetto) : QLabel(parent)
{
    setObjectName(nomeOggetto);
}

void RiquadroFoto::ImpostaFoto(const QImage& foto)
{
    m_foto = foto;
    m_scalata = QPixmap();
    update();
}

void RiquadroFoto::paintEvent(QPaintEvent*)
{
    if (m_foto.isNull())
        return;
    // Scaled once per photo and size: a camera picture is far larger than the frame.
    const QSize adattata = m_foto.size().scaled(size(), Qt::KeepAspectRatio);
    if (m_scalata.size() != adattata)
        m_scalata = QPixmap::fromImage(m_foto.scaled(adattata, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QRect destinazione(QPoint(), adattata);
    destinazione.moveCenter(rect().center());
    QPainter(this).drawPixmap(destinazione, m_scalata);
}
