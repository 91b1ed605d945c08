/*
 * Implements the published commands as thin wrappers that pass the current settings to the free
 * functions doing the work. Nearly all go through `RunCommand`, which collects the objects first
 * and releases them afterwards. Settings passed as its arguments are copied before the objects are
 * collected. The leading `::` is essential: within a member the bare name would find the member
 * itself, not the free function.
 */
#include "plugin/KVZellInterface.h"

#include "operations/BackdropCommands.h"
#include "operations/OperationFrame.h"
#include "operations/SelectionCommands.h"
#include "operations/ShellCommands.h"
#include "operations/TopologyCommands.h"
#include "operations/TransformCommands.h"
#include "operations/packer/PackUVShells.h"
#include "operations/unwrap/UnwrapCommands.h"
#include "view/HalvexView.h"
#include "view/ToolWindowLink.h"

void KVZellInterface::Test()
{
    ::Test();
}

void KVZellInterface::BreakEdges()
{
    // The lambda lets the number of objects be checked after collecting. With none or several, no
    // edge is broken, and the objects are still released.
    RunCommand([this](const ClusterDataList& objects) {
        if (objects.size() == 1)
            ::BreakEdges(objects, settings.mappingChannel);
    });
}

void KVZellInterface::StitchEdges()
{
    // Works on exactly one object, as `BreakEdges` does.
    RunCommand([this](const ClusterDataList& objects) {
        if (objects.size() == 1)
            ::StitchEdges(objects, settings.mappingChannel, settings.snapToSelection);
    });
}

void KVZellInterface::NormalizeUVShells()
{
    RunCommand(::NormalizeUVShells, settings.texelDensity, settings.textureSize);
}

void KVZellInterface::SelectUVShells()
{
    RunCommand(::SelectUVShells);
}

void KVZellInterface::PerformPlanar()
{
    RunCommand(::PerformPlanar);
}

void KVZellInterface::PackUVShells()
{
    // Does nothing while the view is closed, unlike the commands that then fall back on the
    // selected nodes.
    if (GetHalvexView())
        RunCommand(::PackUVShells, settings.packerResolution, settings.packerPadding,
                   settings.packerNumThreads, settings.packSelected);
}

void KVZellInterface::RotateToOptimal()
{
    RunCommand(::RotateToOptimal);
}

void KVZellInterface::AlignShellByEdgeH()
{
    RunCommand(::AlignShellByEdgeH);
}

void KVZellInterface::AlignShellByEdgeV()
{
    RunCommand(::AlignShellByEdgeV);
}

void KVZellInterface::SelectBySmoothingGroups()
{
    RunCommand(::SelectBySmoothingGroups);
}

void KVZellInterface::SelectByMaterialIDs()
{
    RunCommand(::SelectByMaterialIDs);
}

void KVZellInterface::SelectBySeams()
{
    RunCommand(::SelectBySeams);
}

void KVZellInterface::SelectEdgeLoops()
{
    RunCommand(::SelectEdgeLoops);
}

void KVZellInterface::SelectEdgeRings()
{
    RunCommand(::SelectEdgeRings);
}

void KVZellInterface::SortBySizeH()
{
    RunCommand(::SortBySizeH, settings.sortPadding, settings.textureSize);
}

void KVZellInterface::SortBySizeV()
{
    RunCommand(::SortBySizeV, settings.sortPadding, settings.textureSize);
}

void KVZellInterface::RotateByAngleCW()
{
    RunCommand(::RotateByAngleCW, settings.rotationAngle);
}

void KVZellInterface::RotateByAngleCCW()
{
    RunCommand(::RotateByAngleCCW, settings.rotationAngle);
}

void KVZellInterface::ScaleByPercent()
{
    RunCommand(::ScaleByPercent, settings.scale.x, settings.scale.y);
}

void KVZellInterface::PerformARAP()
{
    RunCommand(::PerformARAP, settings.guessHorizontal);
}

// Circle and square share one operation and differ only in the `PullShape` passed.
void KVZellInterface::PerformHarmonicCircle()
{
    RunCommand(::PerformHarmonic, settings.guessHorizontal, PullShape::Circle);
}

void KVZellInterface::PerformHarmonicSquare()
{
    RunCommand(::PerformHarmonic, settings.guessHorizontal, PullShape::Square);
}

void KVZellInterface::PerformStraighten()
{
    RunCommand(::PerformStraighten);
}

void KVZellInterface::GroupClusters()
{
    RunCommand(::GroupClusters, settings.groupID);
}

void KVZellInterface::OpenHalvex()
{
    // One view at a time: a second call leaves the open one alone.
    if (GetHalvexView())
        return;
    // If `Init` fails, `view` is destroyed at the end of the statement and no window appears.
    // Otherwise ownership passes on to the window.
    if (auto view = std::make_unique<HalvexView>(); view->Init())
        ToolWindowLink::Create(std::move(view));
}

void KVZellInterface::SelectByGroupID()
{
    RunCommand(::SelectByGroupID, settings.groupID);
}

void KVZellInterface::GetTexelDensityValue()
{
    // Passes the address, since `RunCommand` copies its arguments and a result written to a copied
    // value would be lost.
    RunCommand(::GetTexelDensityValue, settings.textureSize, &settings.texelDensity);
    // Stores the same number again; the point is that the setter also updates the control.
    SetTexelDensity(settings.texelDensity);
}

void KVZellInterface::SelectByAngle()
{
    RunCommand(::SelectByAngle, settings.selectByAngleValue);
}

void KVZellInterface::LoadBackdrop()
{
    ::LoadBackdrop();
}

void KVZellInterface::RemoveBackdrop()
{
    ::RemoveBackdrop();
}

void KVZellInterface::SmoothByUVShells()
{
    RunCommand(::SmoothByUVShells, settings.smoothAngle);
}

void KVZellInterface::PerformCleanUp()
{
    RunCommand(::PerformCleanUp);
}
