#pragma once

#include "sdk/core/Matrix3.h"
#include "sdk/scene/Animatable.h"
#include "sdk/scene/Object.h"

#include <string>

/// A named object in the scene. It is shared between the scene and the undelivered events that name it.
class INode final : public Animatable, public std::enable_shared_from_this<INode>
{
public:
    INode(std::string nodeName, std::unique_ptr<Object> nodeObject, const Matrix3& objectToWorld = {});

    SClass_ID SuperClassID() const override { return BASENODE_CLASS_ID; }
    const std::string& GetName() const { return name; }
    /// The top of the modifier stack.
    Object* GetObjectRef() const { return object.get(); }
    Object* EvalWorldState(TimeValue t) const { return object->Eval(t); }
    const Matrix3& GetObjectTM(TimeValue /*t*/) const { return transform; }

private:
    std::string name;
    std::unique_ptr<Object> object;
    Matrix3 transform;
};

using INodeTab = Tab<INode*>;
