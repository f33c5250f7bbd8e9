#include "reports/QrCode.h"

#include <algorithm>
#include <memory>
#include <zint.h>

namespace reports {

namespace {
constexpr int EccLevelM = 2; // zint's option_1 for QR: 1 L, 2 M, 3 Q, 4 H
constexpr int EciUtf8 = 26;
} // namespace

QImage qrCodeImage(const QString& text, int quietZone, QString* error)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        if (error)
            *error = QStringLiteral("out of memory");
        return QImage();
    }
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->option_1 = EccLevelM;
    symbol->whitespace_width = quietZone;
    symbol->whitespace_height = quietZone;
    symbol->scale = 0.5f; // one pixel per module
    // Left to itself zint would pick the first character set that holds the text, Windows-1252 say, which few
    // readers know: beyond ISO 8859-1 the text goes as UTF-8, which every reader that honours an ECI decodes and
    // the others mostly guess.
    const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
    if (!latin1)
        symbol->eci = EciUtf8;
    const QByteArray utf8 = text.toUtf8();
    int result =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    if (result < ZINT_ERROR)
        result = ZBarcode_Buffer(symbol.get(), 0);
    if (result >= ZINT_ERROR || !symbol->bitmap) {
        if (error)
            *error = QString::fromUtf8(symbol->errtxt);
        return QImage();
    }
    // The buffer is RGB, three bytes a pixel, rows without padding.
    const int width = symbol->bitmap_width;
    const int height = symbol->bitmap_height;
    QImage image(width, height, QImage::Format_Grayscale8);
    const unsigned char* pixel = symbol->bitmap;
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x, pixel += 3)
            line[x] = pixel[0] < 128 ? 0 : 255;
    }
    return image;
}

} // namespace reports
