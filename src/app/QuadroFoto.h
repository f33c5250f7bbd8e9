#pragma once
// A photo control: holds a bitmap at its own size and draws it scaled to fit, keeping its proportions,
// centred on the control.

#include <QImage>
#include <QWidget>

class QuadroFoto : public QWidget
{
    Q_OBJECT
public:
    QuadroFoto(QWidget* parent, const QString& nomeOggetto);

    // The bitmap itself, not the scaled copy on screen.
    QImage Foto() const { return m_foto; }
    void ImpostaFoto(const QImage& foto);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QImage m_foto;
};

// Writes the photo as a JPEG file, replacing any file of that name; a failed write leaves no half file.
bool ScriviFotoJpeg(const QImage& foto, const QString& percorso);
