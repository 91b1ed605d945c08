/*
 * Paints the icons in code instead of loading pictures. LoadMaxMultiResIcon looks a name up in a
 * table and runs the matching function once for each size. The functions draw in canvas units and
 * may change pen and brush freely, since each picture gets a new painter.
 */
#include "sdk/desktop/Icons.h"

#include <QPainter>

#include <algorithm>

namespace {

/// Icons are drawn on a square of this side. Each shows a piece of mesh with its kind of element lit.
constexpr int canvas = 20;
// Spans 3.5 to 16.5, so a line one unit wide covers 3 to 4 and stays sharp at scale 1.
constexpr QRectF quad(3.5, 3.5, 13, 13);
constexpr QRgb outline = 0xD0D0D0;
constexpr QRgb lit = 0xFFB040;

QPen LitPen(double width)
{
    return QPen(QColor(lit), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawVertex(QPainter& painter)
{
    painter.drawRect(quad);
    // With a round cap, a point becomes a disc 5.5 units across.
    painter.setPen(LitPen(5.5));
    for (const QPointF corner : {quad.topLeft(), quad.topRight(), quad.bottomLeft(), quad.bottomRight()})
        painter.drawPoint(corner);
}

void DrawEdge(QPainter& painter)
{
    painter.drawRect(quad);
    painter.setPen(LitPen(3));
    painter.drawLine(quad.topRight(), quad.bottomRight());
}

void DrawBorder(QPainter& painter)
{
    // Grown to 1.5 to 18.5, which leaves room round the circle.
    painter.drawRect(quad.adjusted(-2, -2, 2, 2));
    painter.setPen(LitPen(2.2));
    painter.drawEllipse(quad.center(), 4.6, 4.6);
}

void DrawPolygon(QPainter& painter)
{
    painter.setBrush(QColor(lit));
    painter.drawRect(quad);
}

void DrawElement(QPainter& painter)
{
    const QPointF middle(10, 9.5);
    const QPointF rim[] = {{2, 5.5}, {10, 1.5}, {18, 5.5}, {18, 14.5}, {10, 18.5}, {2, 14.5}};
    painter.setPen(Qt::NoPen);
    for (int side = 0; side < 3; ++side) {
        // Each face joins the middle to three successive rim points: 0, 1, 2, then 2, 3, 4, then
        // 4, 5 and, by the remainder, 0 again.
        const QPointF corners[] = {middle, rim[2 * side], rim[2 * side + 1], rim[(2 * side + 2) % 6]};
        // The factors are 90, 122 and 154; below 100 the colour gets lighter, so the top face is
        // brightest.
        painter.setBrush(QColor(lit).darker(90 + 32 * side));
        painter.drawPolygon(corners, 4);
    }
}

struct IconResource
{
    const char* name;
    void (*draw)(QPainter&);
};

constexpr IconResource icons[] = {
    {":/Common/Vertex", DrawVertex},   {":/Common/Edge", DrawEdge},       {":/Common/Border", DrawBorder},
    {":/Common/Polygon", DrawPolygon}, {":/Common/Element", DrawElement},
};

} // namespace

QIcon MaxSDK::LoadMaxMultiResIcon(const QString& name)
{
    QIcon icon;
    const auto* found = std::ranges::find_if(icons, [&](const auto& entry) { return name == entry.name; });
    if (found == std::end(icons))
        return icon;

    for (const int scale : {1, 2, 3}) {
        QPixmap picture(canvas * scale, canvas * scale);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.setPen(QColor(outline));
        found->draw(painter);
        // The painter must let go of the picture before the icon takes it.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}
