/*
 * Offers one polygon object through three interfaces, whose edits all reach the mesh held by the
 * base class.
 */
#include "sdk/scene/EditablePoly.h"

EditablePoly::EditablePoly(MNMesh polygons) : PolyObject(std::move(polygons))
{
    GetMesh().FillInMesh();
}

BaseInterface* EditablePoly::GetInterface(Interface_ID id)
{
    // Each of the three bases brings its own `BaseInterface`, so the cast has to name which one is
    // returned.
    if (id == EPOLY_INTERFACE)
        return static_cast<EPoly*>(this);
    if (id == I_MESHSELECT)
        return static_cast<IMeshSelect*>(this);
    if (id == I_MESHSELECTDATA)
        return static_cast<IMeshSelectData*>(this);
    return nullptr;
}

void EditablePoly::CollapseDeadStructs()
{
    GetMesh().CollapseDeadStructs();
    NotifyDependents(PART_TOPO);
}

void EditablePoly::UpdateAfterFaceDelete()
{
    GetMesh().FillInMesh();
    NotifyDependents(PART_TOPO | PART_TEXMAP | PART_SELECT);
}

// Changes the flags only; `IMeshSelect::LocalDataChanged` sends the event.
void EditablePoly::SetFaceSel(const BitArray& faces, IMeshSelect* /*owner*/, TimeValue /*t*/)
{
    GetMesh().FaceSelect(faces);
}
