#pragma once

#include "sdk/scene/Object.h"

constexpr Interface_ID EPOLY_INTERFACE{0x092779, 0x634020};
constexpr Interface_ID I_MESHSELECT{0x11B0, 0};
constexpr Interface_ID I_MESHSELECTDATA{0x11C0, 0};

class EPoly : public BaseInterface
{
public:
    /// Tells the scene that `parts` of the mesh were edited.
    virtual void LocalDataChanged(PartID parts) = 0;
    /// Removes the mesh's dead parts.
    virtual void CollapseDeadStructs() = 0;
    /// Brings the object up to date after faces were deleted from its mesh, and tells the scene.
    virtual void UpdateAfterFaceDelete() = 0;
};

class IMeshSelect : public BaseInterface
{
public:
    /// Tells the scene that the sub-object selection changed.
    virtual void LocalDataChanged() = 0;
};

class IMeshSelectData : public BaseInterface
{
public:
    virtual void SetFaceSel(const BitArray& faces, IMeshSelect* owner, TimeValue t) = 0;
};

/// A polygon object that can be edited in place. Its mesh is filled in from the start.
class EditablePoly final : public PolyObject, private EPoly, private IMeshSelect, private IMeshSelectData
{
public:
    explicit EditablePoly(MNMesh polygons);

    BaseInterface* GetInterface(Interface_ID id) override;

private:
    void LocalDataChanged(PartID parts) override { NotifyDependents(parts); }
    void LocalDataChanged() override { NotifyDependents(PART_SELECT); }
    void CollapseDeadStructs() override;
    void UpdateAfterFaceDelete() override;
    void SetFaceSel(const BitArray& faces, IMeshSelect* owner, TimeValue t) override;
};
