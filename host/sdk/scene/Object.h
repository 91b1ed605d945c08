#pragma once

#include "sdk/core/Types.h"
#include "sdk/mesh/MNMesh.h"

#include <memory>

class INode;

/// The parts of an object that a change notification can name, as bits.
using PartID = unsigned;
constexpr PartID PART_TOPO = 1;
constexpr PartID PART_TEXMAP = 4;
constexpr PartID PART_SELECT = 16;
constexpr PartID PART_VERTCOLOR = 128;

constexpr Class_ID polyObjectClassID{0x5D21369A, 0};

class BaseInterface
{
public:
    virtual ~BaseInterface() = default;
};

/// What a node refers to. This class itself serves for non-geometric objects such as lights.
class Object
{
public:
    virtual ~Object() = default;

    /// The object that comes out of the modifier stack.
    virtual Object* Eval(TimeValue /*t*/) { return this; }
    virtual bool CanConvertToType(Class_ID /*type*/) const { return false; }
    /// Null when there is no conversion. The result stays this object's, and is the same every time.
    virtual Object* ConvertToType(TimeValue /*t*/, Class_ID /*type*/) { return nullptr; }
    /// Null when the object has no such interface.
    virtual BaseInterface* GetInterface(Interface_ID /*id*/) { return nullptr; }

    /// Queues the node events for `parts` of the node that refers to this object, if one does.
    void NotifyDependents(PartID parts);

private:
    friend class INode;
    INode* node = nullptr;
};

class GeomObject : public Object
{
public:
    bool CanConvertToType(Class_ID type) const override { return type == polyObjectClassID; }
};

class PolyObject : public GeomObject
{
public:
    explicit PolyObject(MNMesh polygons) : mesh(std::move(polygons)) {}

    MNMesh& GetMesh() { return mesh; }
    const MNMesh& GetMesh() const { return mesh; }
    Object* ConvertToType(TimeValue /*t*/, Class_ID type) override
    {
        return CanConvertToType(type) ? this : nullptr;
    }

private:
    MNMesh mesh;
};

/// A parametric shape: it converts to a `PolyObject` but is not one.
class PrimitiveObject : public GeomObject
{
public:
    explicit PrimitiveObject(MNMesh polygons) : converted(std::move(polygons)) {}

    Object* ConvertToType(TimeValue t, Class_ID type) override { return converted.ConvertToType(t, type); }

private:
    PolyObject converted;
};

/// A polygon object under a modifier: only the evaluated result can be reached.
class IDerivedObject : public Object
{
public:
    explicit IDerivedObject(MNMesh polygons) : evaluated(std::move(polygons)) {}

    Object* Eval(TimeValue /*t*/) override { return &evaluated; }

private:
    PolyObject evaluated;
};
