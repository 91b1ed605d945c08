#pragma once

#include "sdk/scene/INode.h"

#include <map>
#include <vector>

using NodeKeyTab = Tab<AnimHandle>;

/// Hears of changes to nodes, in batches: `CallbackBegin`, at least one event, `CallbackEnd`.
class INodeEventCallback
{
public:
    virtual ~INodeEventCallback() = default;

    virtual void CallbackBegin() {}
    virtual void CallbackEnd() {}

    virtual void Added(const NodeKeyTab& /*nodes*/) {}
    virtual void Deleted(const NodeKeyTab& /*nodes*/) {}
    virtual void ModelStructured(const NodeKeyTab& /*nodes*/) {}
    virtual void GeometryChanged(const NodeKeyTab& /*nodes*/) {}
    virtual void TopologyChanged(const NodeKeyTab& /*nodes*/) {}
    virtual void MappingChanged(const NodeKeyTab& /*nodes*/) {}
    virtual void ControllerOtherEvent(const NodeKeyTab& /*nodes*/) {}
    virtual void SelectionChanged(const NodeKeyTab& /*nodes*/) {}
    virtual void SubobjectSelectionChanged(const NodeKeyTab& /*nodes*/) {}
};

class ISceneEventManager
{
public:
    /// Never -1.
    using CallbackKey = int;
    using Event = void (INodeEventCallback::*)(const NodeKeyTab&);

    CallbackKey RegisterCallback(INodeEventCallback* callback);
    /// Drops the callback's undelivered events, the rest of a running batch too. An unknown key is harmless.
    void UnRegisterCallback(CallbackKey key);

    // The host's side

    /// Queues `event` for the callbacks that are registered now.
    void Queue(Event event, INode& node);
    /// Gives each callback that has events one batch, with each kind of event once.
    void Deliver();
    int NumCallbacks() const { return static_cast<int>(subscribers.size()); }

private:
    struct QueuedEvent
    {
        Event event;
        /// Ordered by handle, and alive until the event is delivered.
        std::map<AnimHandle, std::shared_ptr<INode>> nodes;
    };

    struct Subscriber
    {
        INodeEventCallback* callback;
        std::vector<QueuedEvent> queue;
    };

    void DeliverBatch(CallbackKey key);

    std::map<CallbackKey, Subscriber> subscribers;
    CallbackKey lastKey = 0;
};

ISceneEventManager* GetISceneEventManager();
