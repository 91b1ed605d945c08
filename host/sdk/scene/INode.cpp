/*
 * Links an object to its node and translates part bits into queued node events. The link is set in
 * the node's constructor, which needs a non-null object; until then notifications are dropped.
 */
#include "sdk/scene/INode.h"

#include "sdk/scene/NodeEvents.h"
#include "sdk/scene/Scene.h"

INode::INode(std::string nodeName, std::unique_ptr<Object> nodeObject, const Matrix3& objectToWorld)
    : name(std::move(nodeName)), object(std::move(nodeObject)), transform(objectToWorld)
{
    object->node = this;
}

void Object::NotifyDependents(PartID parts)
{
    if (!node)
        return;
    ISceneEventManager& events = *GetISceneEventManager();
    if (parts & PART_TOPO)
        events.Queue(&INodeEventCallback::TopologyChanged, *node);
    if (parts & (PART_TEXMAP | PART_VERTCOLOR))
        events.Queue(&INodeEventCallback::MappingChanged, *node);
    if (parts & PART_SELECT)
        events.Queue(&INodeEventCallback::SubobjectSelectionChanged, *node);
    // Selection alone does not make the scene unsaved, but `PART_TOPO | PART_SELECT` (17) does.
    if (parts != PART_SELECT)
        host::GetScene().SetSaveRequiredFlag(true);
}
