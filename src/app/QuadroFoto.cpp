/*
 * Draws a held image scaled to fit its widget, and writes images as JPEG through a QSaveFile.
 */
#include "QuadroFoto.h"

#include <QPainter>
#include <QSaveFile>

QuadroFoto::QuadroFoto(QWidget* parent, const QString& nomeOggetto) : QWidget(parent)
{
    setObjectName(nomeOggetto);
}

void QuadroFoto::ImpostaFoto(const QImage& foto)
{
    m_foto = foto;
    update();
}

void QuadroFoto::paintEvent(QPaintEvent*)
{
    if (m_foto.isNull())
        return;
    QSize dimensione = m_foto.size();
    // For example, a 400x300 photo in a 200x200 control scales to 200x150 and is drawn from (0,
    // 25).
    dimensione.scale(size(), Qt::KeepAspectRatio);
    const QRect destinazione(QPoint((width() - dimensione.width()) / 2, (height() - dimensione.height()) / 2),
                             dimensione);
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    pittore.drawImage(destinazione, m_foto);
}

bool ScriviFotoJpeg(const QImage& foto, const QString& percorso)
{
    QSaveFile file(percorso);
    // A null image fails before the file is opened, so an existing file is left untouched.
    if (foto.isNull() || !file.open(QIODevice::WriteOnly))
        return false;
    // JPEG has no alpha channel: a transparent drawing would come out black where it is see-through.
    QImage opaca(foto.size(), QImage::Format_RGB32);
    opaca.fill(Qt::white);
    {
        QPainter pittore(&opaca);
        pittore.drawImage(0, 0, foto);
    }
    // When save fails, commit is skipped, so the old file stays as it was.
    return opaca.save(&file, "JPG", 90) && file.commit();
}
