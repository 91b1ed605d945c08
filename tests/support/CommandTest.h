#pragma once

#include "support/SceneTest.h"

#include "plugin/KVZellInterface.h"

/// Gives every setting its default again when it is destroyed.
struct DefaultSettings
{
    ~DefaultSettings();
};

/// Runs a published function as a script does, and lets the host settle.
void Call(const std::string& function);
/// Undoes or redoes one entry, and lets the host settle.
void Undo();
void Redo();

/// Runs `action`, and expects it to add exactly the entry `undoName`, to leave no hold open, and to be undone
/// and redone exactly on `node`. The action stays done.
void ExpectUndoable(INode& node, const std::string& undoName, const std::function<void()>& action);

bool HasFiniteUVs(INode& node);
int CountShells(INode& node);

/// For commands that run with the view closed.
class CommandTest : public SceneTest
{
protected:
    DefaultSettings defaults;
    Settings& settings = GetKVZellInterface()->settings;
};
