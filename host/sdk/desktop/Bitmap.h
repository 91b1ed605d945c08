#pragma once

#include "sdk/core/Types.h"

#include <QImage>

#include <memory>
#include <span>
#include <string>

struct BMM_Color_64
{
    std::uint16_t r = 0;
    std::uint16_t g = 0;
    std::uint16_t b = 0;
    std::uint16_t a = 0;
};

enum BMMRES
{
    BMMRES_SUCCESS = 0,
    BMMRES_IOERROR = 1,
};

/// Describes an image file.
struct BitmapInfo
{
    std::string name;
};

/// A loaded image: at least one pixel, and at most 65535 each way.
class Bitmap
{
public:
    explicit Bitmap(QImage loaded) : image(std::move(loaded)) {}

    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    /// Fills `pixels` from row `y`, counted from the top, starting at column `x`. They must lie in the image.
    /// Colours are not multiplied by alpha.
    void GetLinearPixels(int x, int y, std::span<BMM_Color_64> pixels) const;

private:
    QImage image;
};

class BitmapManager
{
public:
    /// Asks the user for an image file and puts its name into `info`; false when they cancel.
    bool SelectFileInput(BitmapInfo* info, HWND owner, const wchar_t* title) const;
    /// Null, with a status other than `BMMRES_SUCCESS`, when the file cannot be read as an image.
    std::unique_ptr<Bitmap> Load(const BitmapInfo* info, BMMRES* status) const;
};

extern const BitmapManager* const TheManager;
