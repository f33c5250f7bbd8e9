#pragma once
// Member photos: reading a picture file safely, writing JPEG files, and the picture control that shows a photo
// scaled into its frame.

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>

// The longest side of a photo as the program keeps it; larger pictures are read scaled down to it, so that a
// picture from a camera of many megapixels costs a few megabytes.
inline constexpr int LatoMassimoFoto = 2400;

// The picture in a JPEG, BMP or PNG file (told by its content, not its name), rotated as its EXIF data says. A
// null image when the file is missing, is no such picture, claims a size no photo has, or would take hundreds
// of megabytes to decode (a damaged or hostile header). A picture larger than `latoMassimo` on a side is decoded
// scaled down to it (a JPEG straight at the smaller size, without the whole picture in memory first).
QImage LeggiFoto(const QString& percorso, int latoMassimo = LatoMassimoFoto);

// Writes the picture as JPEG, replacing the file only once the whole picture is written.
bool ScriviFotoJpeg(const QImage& foto, const QString& percorso);

// A picture control holding one photo: the photo is drawn scaled to fit, proportions kept, centred. The bitmap
// kept is the photo itself, so that saving or enlarging it loses nothing.
class RiquadroFoto : public QLabel
{
    Q_OBJECT
public:
    RiquadroFoto(QWidget* parent, const QString& nomeOggetto);

    QImage Foto() const { return m_foto; }
    void ImpostaFoto(const QImage& foto);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QImage m_foto;
    QPixmap m_scalata;
};
