#pragma once

#include <QColor>
#include <QImage>

#include <functional>

/// The pixels of `picture` that `isCounted`.
inline int CountPixelsWhere(const QImage& picture, const std::function<bool(QColor)>& isCounted)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += isCounted(picture.pixelColor(x, y));
    return count;
}

/// The lightest colour in the picture, the first of equals; black for an empty one.
inline QColor LightestPixel(const QImage& picture)
{
    QColor lightest = Qt::black;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y).lightness() > lightest.lightness())
                lightest = picture.pixelColor(x, y);
    return lightest;
}
