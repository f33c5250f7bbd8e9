#pragma once
// QR codes for printed sheets, encoded with libzint.

#include <QImage>
#include <QString>

namespace reports {

// The QR code of `text` at error correction level M: a black and white picture with one pixel per module and
// `quietZone` white modules on every side; print it with PictureObject::smooth off. The text travels as
// ISO 8859-1 when every character fits there (what every reader assumes without being told), otherwise as
// UTF-8 announced by its ECI (26). A null picture, with libzint's reason in `error`, when the text cannot be encoded
// (too long for any QR code).
QImage qrCodeImage(const QString& text, int quietZone = 4, QString* error = nullptr);

} // namespace reports
