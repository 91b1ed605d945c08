/*
 * Leads from a scene node to its polygon object, and passes edits of that object on to the host.
 * The calls that clean up or notify look up the Editable Poly interface first and do nothing
 * without it. Notifying a node reaches only its own object, never a converted one, and a redraw
 * follows only when there was an Editable Poly to tell.
 */
#include "model/PolyAccess.h"

#include "sdk/scene/Interface.h"

namespace {

EPoly* GetEPoly(PolyObject* object)
{
    return object ? static_cast<EPoly*>(object->GetInterface(EPOLY_INTERFACE)) : nullptr;
}

} // namespace

PolyObject* GetPolyObject(INode* node, bool& isBase)
{
    auto* object = dynamic_cast<PolyObject*>(node->GetObjectRef());
    isBase = object != nullptr;
    if (!isBase) {
        const TimeValue now = GetCOREInterface13()->GetTime();
        object = dynamic_cast<PolyObject*>(node->EvalWorldState(now)->ConvertToType(now, polyObjectClassID));
    }
    if (object && !object->GetMesh().GetFlag(MN_MESH_FILLED_IN))
        object->GetMesh().FillInMesh();
    return object;
}

// For a node without a polygon object of its own, this still evaluates and converts it before
// giving null, so it is not a free test.
PolyObject* GetBasePolyObject(INode* node)
{
    bool isBase = false;
    PolyObject* object = GetPolyObject(node, isBase);
    return isBase ? object : nullptr;
}

// Needs an object, unlike the calls below, which accept null.
bool HasDeadElements(const PolyObject* object)
{
    const auto isDead = [](const FlagUser& element) { return element.GetFlag(MN_DEAD); };
    const MNMesh& mesh = object->GetMesh();
    return std::ranges::any_of(mesh.e, isDead) || std::ranges::any_of(mesh.v, isDead) ||
           std::ranges::any_of(mesh.f, isDead);
}

void CollapseDeadPolyParts(PolyObject* object)
{
    if (EPoly* poly = GetEPoly(object))
        poly->CollapseDeadStructs();
}

void UpdatePolyAfterFaceDelete(PolyObject* object)
{
    if (EPoly* poly = GetEPoly(object))
        poly->UpdateAfterFaceDelete();
}

bool NotifyPolyChanged(PolyObject* object, PartID parts)
{
    EPoly* poly = GetEPoly(object);
    if (poly)
        poly->LocalDataChanged(parts);
    return poly != nullptr;
}

// The notification is the first operand, so it is sent even when `redraw` is false. Channel 0
// reports PART_VERTCOLOR, channel 1 PART_TEXMAP.
void NotifyNodeMapChanged(INode* node, int channel, bool redraw)
{
    // The channels below 1 hold vertex colour, illumination and alpha.
    if (NotifyPolyChanged(GetBasePolyObject(node), channel < 1 ? PART_VERTCOLOR : PART_TEXMAP) && redraw)
        RedrawViewports(false);
}

void RedrawViewports(bool full)
{
    Interface* core = GetCOREInterface();
    if (full)
        core->ForceCompleteRedraw();
    else
        core->RedrawViews(core->GetTime());
}
