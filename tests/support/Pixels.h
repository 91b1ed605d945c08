#pragma once

#include <QColor>
#include <QImage>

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
