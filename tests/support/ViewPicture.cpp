/*
 * Predicts colours by blending layers, builds the sample mesh, and compares screen pixels grabbed
 * from the tool's window with the prediction.
 */
#include "support/ViewPicture.h"

#include "support/DesktopTest.h"
#include "support/ViewTest.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

Rgb Over(Rgb under, std::initializer_list<Colour> layers)
{
    for (const Colour& layer : layers)
        under = glm::mix(under, Rgb(layer), layer.a);
    return under;
}

MeshRecipe PictureSample()
{
    return Grid(2, 2).PlaceUVs(0.8f, {-0.85f, -0.85f}).Detach({3});
}

testing::AssertionResult Shows(Point2 uv, Rgb colour, int reach)
{
    host::Settle();
    const QImage image = QApplication::primaryScreen()->grabWindow(GetHalvexView()->NativeWindow()).toImage();
    const Point2 size(static_cast<float>(image.width()), static_cast<float>(image.height()));
    // UV 0 is the window's centre and the longer side spans -1 to 1; y is negated because image
    // rows run downwards. In an 800 by 600 image, (-0.5, 0.5) lands on pixel (200, 100).
    const Point2 pixel = (size + Point2(uv.x, -uv.y) * std::max(size.x, size.y)) / 2;

    testing::AssertionResult failure = testing::AssertionFailure() << "found";
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QColor found =
                image.pixelColor(static_cast<int>(pixel.x) + dx, static_cast<int>(pixel.y) + dy);
            const Rgb error = glm::abs(Rgb(found.red(), found.green(), found.blue()) - colour * 255.0f);
            if (glm::all(glm::lessThan(error, Rgb(2.5f))))
                return testing::AssertionSuccess();
            failure << ' ' << found.name().toStdString();
        }
    return failure << ", not " << QColor::fromRgbF(colour.r, colour.g, colour.b).name().toStdString();
}

HalvexView& OpenToolShowingTheGrid()
{
    QCursor::setPos(QApplication::primaryScreen()->geometry().bottomRight());
    HalvexView& view = OpenTool();
    // A failed wait is recorded without ending the test, so the view is returned either way.
    EXPECT_TRUE(WaitUntil([] { return bool(ShowsLine({-0.9f, 0.95f}, gridColour)); }));
    return view;
}
