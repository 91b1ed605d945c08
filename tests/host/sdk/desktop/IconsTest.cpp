#include "sdk/desktop/Icons.h"

#include "support/Pixels.h"
#include "support/VirtualDisplay.h"

#include <QImage>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

/// The pixels of `image` within a few steps of `colour` in each channel and nearly opaque.
int CountPixels(const QImage& image, QColor colour)
{
    return CountPixelsWhere(image, [&](QColor found) {
        return found.alpha() > 240 && std::abs(found.red() - colour.red()) <= 8 &&
               std::abs(found.green() - colour.green()) <= 8 && std::abs(found.blue() - colour.blue()) <= 8;
    });
}

TEST(Icons, EachLevelHasAPictureOfItsOwnAtThreeSizes)
{
    StartApplication();
    const QColor outline(0xD0, 0xD0, 0xD0), lit(0xFF, 0xB0, 0x40);
    // The element is three faces in shades of the lit colour, with no outline.
    const struct
    {
        const char* name;
        QColor lit;
        bool outlined;
    } levels[] = {{"Vertex", lit, true},
                  {"Edge", lit, true},
                  {"Border", lit, true},
                  {"Polygon", lit, true},
                  {"Element", lit.darker(122), false}};
    std::vector<QImage> pictures;
    for (const auto& [name, shade, outlined] : levels) {
        SCOPED_TRACE(name);
        const QIcon icon = MaxSDK::LoadMaxMultiResIcon(QString(":/Common/") + name);
        EXPECT_THAT(icon.availableSizes(), testing::ElementsAre(QSize(20, 20), QSize(40, 40), QSize(60, 60)));
        for (const int side : {20, 60}) {
            const QImage picture = icon.pixmap(side).toImage();
            EXPECT_GT(CountPixels(picture, shade), side / 2) << side;
            if (outlined) {
                EXPECT_GT(CountPixels(picture, outline), side) << side;
            } else {
                EXPECT_EQ(CountPixels(picture, outline), 0) << side;
            }
            // The edges are smoothed into the background, so some pixels are partly see-through.
            EXPECT_GT(CountPixelsWhere(picture, [](QColor pixel) { return pixel.alpha() % 255 != 0; }), 0)
                << side;
        }
        pictures.push_back(icon.pixmap(20).toImage());
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_TRUE(pictures[i] != pictures[j]) << levels[i].name << " looks like " << levels[j].name;

    // The element's three faces, one in each shade, each cover an eighth of the picture or more.
    const QImage element = MaxSDK::LoadMaxMultiResIcon(":/Common/Element").pixmap(60).toImage();
    for (const int shade : {90, 122, 154})
        EXPECT_GT(CountPixels(element, lit.darker(shade)), 60 * 60 / 8) << shade;

    EXPECT_TRUE(MaxSDK::LoadMaxMultiResIcon(":/Common/Vertices").isNull());
}

} // namespace
