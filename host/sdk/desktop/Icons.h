#pragma once

#include <QIcon>

namespace MaxSDK {

/// One of the host's icons, at several sizes: ":/Common/Vertex", "Edge", "Border", "Polygon" or "Element".
/// Any other name gives a null icon.
QIcon LoadMaxMultiResIcon(const QString& name);

} // namespace MaxSDK
