/*
 * Lets the user pick an image file, loads it through Qt and hands out its pixels in rows of 16-bit
 * channels. `SelectFileInput` stores the chosen name in the `BitmapInfo` from which `Load` then
 * reads.
 */
#include "sdk/desktop/Bitmap.h"

#include "sdk/desktop/Dialogs.h"

#include <QImageReader>

#include <cassert>
#include <limits>

namespace {

constexpr BitmapManager theManager;

std::string ImageFilter()
{
    std::string patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns += (patterns.empty() ? "*." : " *.") + format.toStdString();
    return "Images (" + patterns + ");;All files (*)";
}

bool IsTooLarge(QSize size)
{
    // A side of 65535 passes and 65536 does not. A size the reader cannot tell is -1 by -1, which
    // passes and leaves the verdict to `read()`.
    return std::max(size.width(), size.height()) > std::numeric_limits<std::uint16_t>::max();
}

} // namespace

const BitmapManager* const TheManager = &theManager;

void Bitmap::GetLinearPixels(int x, int y, std::span<BMM_Color_64> pixels) const
{
    const QRect part(x, y, static_cast<int>(pixels.size()), 1);
    assert(image.rect().contains(part));
    // Only the requested part is converted, so the whole image is never held at eight bytes a
    // pixel for this.
    const QImage row = image.copy(part).convertToFormat(QImage::Format_RGBA64);
    const auto* source = reinterpret_cast<const QRgba64*>(row.constBits());
    for (BMM_Color_64& pixel : pixels) {
        pixel = {source->red(), source->green(), source->blue(), source->alpha()};
        ++source;
    }
}

bool BitmapManager::SelectFileInput(BitmapInfo* info, HWND owner, const wchar_t* title) const
{
    // Empty when no file was chosen; `info` then keeps its earlier name.
    const std::optional<std::string> name = host::AskForFile(owner, title, ImageFilter());
    if (name)
        info->name = *name;
    return name.has_value();
}

std::unique_ptr<Bitmap> BitmapManager::Load(const BitmapInfo* info, BMMRES* status) const
{
    QImageReader reader(QString::fromStdString(info->name));
    // The size is asked for before decoding, so an oversized image costs no pixel memory. It ends
    // as a null image, like an unreadable file, and both give `BMMRES_IOERROR` and a null pointer.
    QImage image = IsTooLarge(reader.size()) ? QImage() : reader.read();
    *status = image.isNull() ? BMMRES_IOERROR : BMMRES_SUCCESS;
    return image.isNull() ? nullptr : std::make_unique<Bitmap>(std::move(image));
}
