#pragma once

#include "sdk/core/Point.h"

/// The tool's settings. They last as long as the host runs. Scripts can store any value of the right type, so
/// whoever reads a setting copes with all of them.
struct Settings
{
    int mappingChannel = 1;
    /// Pixels per unit of 3D length, on a square texture of `textureSize` pixels.
    float texelDensity = 1;
    int textureSize = 2048;
    bool guessHorizontal = false;

    int packerResolution = 512;
    int packerNumThreads = 6;
    /// In pixels of `packerResolution`.
    int packerPadding = 1;
    /// Published and stored, but without effect on packing.
    bool packerNormalize = false;
    bool packSelected = true;
    bool packerRotateToOptimal = true;

    /// In pixels of `textureSize`.
    int sortPadding = 2;
    /// Angles are in degrees.
    float rotationAngle = 45;
    /// In percent.
    Point2 scale{100, 100};
    int groupID = 0;
    bool snapToSelection = true;
    float selectByAngleValue = 45;

    float backdropOpacity = 0.15f;
    /// In pixels. Only its proportions matter: they are the view's aspect.
    Point2 backdropResolution{2048, 2048};
    float smoothAngle = 30;
};
