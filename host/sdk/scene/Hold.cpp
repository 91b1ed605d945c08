/*
 * Collects change records while a hold is open and moves the finished entries between two stacks,
 * `done` and `undone`. `Accept` and `Cancel` both go through `Close`, which resets the flags
 * before handing over the records.
 */
#include "sdk/scene/Hold.h"

#include "sdk/core/BusyScope.h"

#include <QScopedValueRollback>

#include <utility>

Hold theHold;

namespace {

void RestoreNewestFirst(const std::vector<std::unique_ptr<RestoreObj>>& records, bool isUndo)
{
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        (*record)->Restore(isUndo);
}

} // namespace

bool Hold::Put(std::unique_ptr<RestoreObj> record)
{
    // A refused record is destroyed, since the parameter owns it.
    if (!holding || suspended)
        return false;
    open.push_back(std::move(record));
    return true;
}

void Hold::Accept(std::string_view name)
{
    Records records = Close();
    // An empty hold stops here, so it leaves the redo history intact.
    if (records.empty())
        return;
    for (const auto& record : records)
        record->EndHold();
    done.push_back({std::string(name), std::move(records)});
    undone.clear();
}

void Hold::Cancel()
{
    // The hold is already closed when the records run, so anything they `Put` is refused.
    RestoreNewestFirst(Close(), false);
}

bool Hold::Undo()
{
    return Replay(done, undone, NOTIFY_SCENE_UNDO);
}

bool Hold::Redo()
{
    return Replay(undone, done, NOTIFY_SCENE_REDO);
}

void Hold::Flush()
{
    Close();
    done.clear();
    undone.clear();
}

std::vector<std::string> Hold::UndoNames() const
{
    std::vector<std::string> names;
    names.reserve(done.size());
    for (const Entry& entry : done)
        names.push_back(entry.name);
    return names;
}

Hold::Records Hold::Close()
{
    holding = false;
    suspended = false;
    return std::exchange(open, {});
}

bool Hold::Replay(std::vector<Entry>& from, std::vector<Entry>& to, NotifyCode direction)
{
    if (holding || from.empty())
        return false;
    const host::BusyScope busy;
    // With A and B in `done`, undo moves B to `undone` and restores it there; redo moves it back.
    to.push_back(std::move(from.back()));
    from.pop_back();
    {
        // The flag falls back before the broadcast, so listeners see `RestoreOrRedoing` as false.
        const QScopedValueRollback<bool> replay(replaying, true);
        if (direction == NOTIFY_SCENE_UNDO)
            RestoreNewestFirst(to.back().records, true);
        else
            for (const auto& record : to.back().records)
                record->Redo();
    }
    host::BroadcastNotification(direction);
    return true;
}
