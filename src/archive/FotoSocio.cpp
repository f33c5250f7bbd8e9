#include "FotoSocio.h"

#include "storage/WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <algorithm>

namespace {
// No photo is this large on a side; a header that says so is damaged or built to exhaust memory.
constexpr int kLatoImpossibile = 50000;
// The most memory a JPEG decoder may hold for one photo before it is scaled down.
constexpr qint64 kMemoriaDecodifica = qint64(256) << 20;

// The bytes the JPEG decoder keeps for the whole picture when the file stores it in several scans (progressive,
// or one component per scan): two per coefficient, whatever size the picture is read at, so that a header of a
// few hundred bytes can ask for gigabytes. 0 for a file that is no JPEG or holds the picture in a single scan.
qint64 MemoriaCoefficientiJpeg(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    auto byte = [&file]() -> int {
        char c;
        return file.getChar(&c) ? int(quint8(c)) : -1;
    };
    auto parola = [&byte]() {
        const int alto = byte();
        const int basso = byte();
        return alto < 0 || basso < 0 ? -1 : alto << 8 | basso;
    };
    if (byte() != 0xFF || byte() != 0xD8)
        return 0;
    bool progressivo = false;
    int larghezza = 0, altezza = 0;
    struct Componente
    {
        int h, v;
    };
    QList<Componente> componenti;
    for (;;) {
        int marcatore = byte();
        if (marcatore != 0xFF)
            return 0;
        while (marcatore == 0xFF)
            marcatore = byte();
        if (marcatore < 0 || marcatore == 0xD9)
            return 0;
        if (marcatore == 0x01 || (marcatore >= 0xD0 && marcatore <= 0xD8))
            continue; // no segment follows
        const int lunghezza = parola();
        if (lunghezza < 2)
            return 0;
        const qint64 fine = file.pos() + lunghezza - 2;
        const bool frame =
            marcatore >= 0xC0 && marcatore <= 0xCF && marcatore != 0xC4 && marcatore != 0xC8 && marcatore != 0xCC;
        if (frame) {
            progressivo = marcatore == 0xC2 || marcatore == 0xC6 || marcatore == 0xCA || marcatore == 0xCE;
            byte(); // sample precision
            altezza = parola();
            larghezza = parola();
            const int n = byte();
            for (int i = 0; i < n; ++i) {
                byte();
                const int campionamento = byte();
                byte();
                if (campionamento < 0)
                    return 0;
                componenti.append({std::max(1, campionamento >> 4), std::max(1, campionamento & 0x0F)});
            }
        } else if (marcatore == 0xDA) {
            if (componenti.isEmpty() || larghezza <= 0 || altezza <= 0)
                return 0;
            if (!progressivo && byte() >= componenti.size())
                return 0; // one scan holds every component: decoded a band at a time
            int hMax = 1, vMax = 1;
            for (const Componente& c : componenti) {
                hMax = std::max(hMax, c.h);
                vMax = std::max(vMax, c.v);
            }
            qint64 blocchi = 0;
            for (const Componente& c : componenti) {
                const qint64 colonne = (qint64(larghezza) * c.h / hMax + 7) / 8;
                const qint64 righe = (qint64(altezza) * c.v / vMax + 7) / 8;
                blocchi += (colonne + c.h) * (righe + c.v);
            }
            return blocchi * 64 * 2;
        }
        // Never backwards, whatever a segment claims: every turn moves on.
        if (!file.seek(std::max(fine, file.pos())))
            return 0;
    }
}
} // namespace

QImage LeggiFoto(const QString& percorso, int latoMassimo)
{
    QImageReader lettore(percorso);
    lettore.setAutoTransform(true);
    lettore.setDecideFormatFromContent(true);
    // Photos only, whatever the file is named: a drawing (SVG) or an icon is no photo, and a drawing of a few
    // kilobytes can keep the window busy for seconds.
    static const QList<QByteArray> formati = {"jpeg", "jpg", "bmp", "png"};
    if (!formati.contains(lettore.format().toLower()))
        return QImage();
    const QSize dimensione = lettore.size();
    if (dimensione.isValid()) {
        if (dimensione.width() > kLatoImpossibile || dimensione.height() > kLatoImpossibile)
            return QImage();
        if (MemoriaCoefficientiJpeg(percorso) > kMemoriaDecodifica)
            return QImage();
        if (dimensione.width() > latoMassimo || dimensione.height() > latoMassimo)
            lettore.setScaledSize(dimensione.scaled(latoMassimo, latoMassimo, Qt::KeepAspectRatio));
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
