/*
 * Runs published functions, undo and redo, and delivers the scene's events after each, so that the
 * next check sees their effect. ExpectUndoable compares snapshots of one node's mesh, taken around
 * an action, with its state after one undo and one redo.
 */
#include "support/CommandTest.h"

DefaultSettings::~DefaultSettings()
{
    GetKVZellInterface()->SetIsDisplayingSeams(false);
    GetKVZellInterface()->settings = {};
}

void Call(const std::string& function)
{
    KVZellInterface& plugin = *GetKVZellInterface();
    const auto found = std::ranges::find(plugin.Functions(), function, &FPFunctionDef::name);
    // On failure this leaves the function, so the end iterator is not dereferenced below.
    ASSERT_NE(found, plugin.Functions().end()) << function << " is not published";
    FPValue result;
    EXPECT_EQ(plugin.Invoke(found->id, result), FPS_OK);
    host::GetScene().DeliverEvents();
}

void Undo()
{
    EXPECT_TRUE(theHold.Undo());
    host::GetScene().DeliverEvents();
}

void Redo()
{
    EXPECT_TRUE(theHold.Redo());
    host::GetScene().DeliverEvents();
}

void ExpectUndoable(INode& node, const std::string& undoName, const std::function<void()>& action)
{
    SCOPED_TRACE(undoName);
    std::vector<std::string> history = theHold.UndoNames();
    history.push_back(undoName);
    const MeshState before(node);
    action();
    const MeshState after(node);

    EXPECT_FALSE(theHold.Holding());
    // An assertion, since after a wrong history the undo below would take back some other entry.
    ASSERT_EQ(theHold.UndoNames(), history);
    Undo();
    EXPECT_EQ(MeshState(node), before) << "undo is not exact";
    Redo();
    EXPECT_EQ(MeshState(node), after) << "redo is not exact";
}

bool HasFiniteUVs(INode& node)
{
    return std::ranges::all_of(MapOf(node).v, [](UVVert uv) { return IsFinite(uv); });
}

int CountShells(INode& node)
{
    return CreateUVClusterData(&node, 1)->shells.size();
}
