#include "support/DesktopTest.h"

#include "app/OrbitCamera.h"
#include "app/Wireframe.h"

using namespace host;

namespace {

using WireframeTest = DesktopTest;

TEST_F(WireframeTest, OnAScreenOfTwoPixelsAPointThePictureIsSharperNotLarger)
{
    AddPoly(Grid(2, 2));
    Wireframe wireframe;
    OrbitCamera camera;
    camera.size = QSizeF(200, 100);
    const QImage sharp = wireframe.Picture(camera, 2);
    EXPECT_EQ(sharp.size(), QSize(400, 200));
    EXPECT_EQ(sharp.devicePixelRatio(), 2) << "so that it is drawn at the size of the viewport";
    EXPECT_EQ(sharp.pixelColor(399, 199), QColor(32, 34, 38)) << "the ground reaches the corner";
}

} // namespace
