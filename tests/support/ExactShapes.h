#pragma once

#include "model/UVClusterData.h"

#include <complex>

// Measures of a layout that are taken on its polygons, without the plugin's own geometry or pixels.

using Pixel = std::complex<double>;
using Triangle = std::array<Pixel, 3>;

/// The shell's triangles, in pixels from `origin`.
std::vector<Triangle> TrianglesOf(const UVCluster& shell, int resolution, Point2 origin = {});
/// 0 inside one of the triangles.
double Distance(Pixel point, const std::vector<Triangle>& triangles);
/// The gap between two shells in pixels, or `enough` if their boxes are that far apart.
double Gap(const UVCluster& a, const UVCluster& b, int resolution, double enough);

/// How many triangles of channel 1 do not run counter-clockwise.
int CountFolds(INode& node);
