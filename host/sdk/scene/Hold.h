#pragma once

#include "sdk/scene/Notifications.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One change that can be taken back and made again.
class RestoreObj
{
public:
    virtual ~RestoreObj() = default;

    /// `isUndo` is false when the hold is being cancelled.
    virtual void Restore(bool isUndo) = 0;
    virtual void Redo() = 0;
    /// Called when the hold that took the record is accepted.
    virtual void EndHold() {}
    virtual std::string Description() const { return "---"; }
};

/// The undo system. One hold is open at a time; its records become one entry of the history.
class Hold
{
public:
    void Begin() { holding = true; }
    /// Takes the record when a hold is open and not suspended, and returns whether it did.
    bool Put(std::unique_ptr<RestoreObj> record);
    /// Closes the hold. With a record it makes an entry and drops the redo history.
    void Accept(std::string_view name);
    /// Closes the hold, restores its records newest first and deletes them. Notifies nobody.
    void Cancel();
    void Suspend() { suspended = holding; }
    void Resume() { suspended = false; }

    /// True from `Begin` to `Accept` or `Cancel`, also while suspended.
    bool Holding() const { return holding; }
    bool IsSuspended() const { return suspended; }
    bool RestoreOrRedoing() const { return replaying; }

    // The host's side

    /// These run an entry's records and then send one notification. They return false when there is no entry
    /// or a hold is open.
    bool Undo();
    bool Redo();
    /// Drops the history and an open hold without restoring anything.
    void Flush();
    /// The names of the entries that can be undone, oldest first.
    std::vector<std::string> UndoNames() const;
    /// The name of the entry that `Undo` or `Redo` would run; empty when there is none.
    std::string NextUndoName() const { return done.empty() ? "" : done.back().name; }
    std::string NextRedoName() const { return undone.empty() ? "" : undone.back().name; }

private:
    using Records = std::vector<std::unique_ptr<RestoreObj>>;

    struct Entry
    {
        std::string name;
        Records records;
    };

    Records Close();
    bool Replay(std::vector<Entry>& from, std::vector<Entry>& to, NotifyCode direction);

    Records open;
    std::vector<Entry> done;
    std::vector<Entry> undone;
    bool holding = false;
    bool suspended = false;
    bool replaying = false;
};

extern Hold theHold;
