/*
 * Keeps a queue of events for each subscriber and hands it over as one batch when `Deliver` runs.
 * Repeated events merge: a kind is queued once, in order of first arrival, with each node once
 * under its handle.
 */
#include "sdk/scene/NodeEvents.h"

#include <utility>

namespace {

ISceneEventManager theSceneEventManager;

} // namespace

ISceneEventManager::CallbackKey ISceneEventManager::RegisterCallback(INodeEventCallback* callback)
{
    subscribers.emplace(++lastKey, Subscriber{callback, {}});
    return lastKey;
}

void ISceneEventManager::UnRegisterCallback(CallbackKey key)
{
    subscribers.erase(key);
}

void ISceneEventManager::Queue(Event event, INode& node)
{
    for (auto& [key, subscriber] : subscribers) {
        auto& queue = subscriber.queue;
        auto queued = std::ranges::find(queue, event, &QueuedEvent::event);
        if (queued == queue.end())
            queued = queue.insert(queued, {event, {}});
        // Shares ownership of the node, so even one that has left the scene lives until its event
        // is delivered.
        queued->nodes.try_emplace(node.GetHandle(), node.shared_from_this());
    }
}

void ISceneEventManager::Deliver()
{
    // A callback may register or unregister any callback, so no iterator is kept across a batch.
    for (auto next = subscribers.begin(); next != subscribers.end();) {
        const CallbackKey key = next->first;
        if (!next->second.queue.empty())
            DeliverBatch(key);
        // Searching by key works even if the batch erased this subscriber: after key 2, the next
        // is the first key above 2.
        next = subscribers.upper_bound(key);
    }
}

void ISceneEventManager::DeliverBatch(CallbackKey key)
{
    INodeEventCallback& callback = *subscribers.at(key).callback;
    // The queue is emptied first, so events queued by the callback itself wait for a later
    // `Deliver`.
    const std::vector<QueuedEvent> batch = std::exchange(subscribers.at(key).queue, {});

    callback.CallbackBegin();
    for (const auto& [event, nodes] : batch) {
        NodeKeyTab keys;
        for (const auto& [handle, node] : nodes)
            keys.push_back(handle);
        // An earlier call may have unregistered the callback, after which it must not be touched.
        if (subscribers.contains(key))
            (callback.*event)(keys);
    }
    if (subscribers.contains(key))
        callback.CallbackEnd();
}

ISceneEventManager* GetISceneEventManager()
{
    return &theSceneEventManager;
}
