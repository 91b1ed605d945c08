/*
 * Checks how scene changes reach listeners: gathered while the host is busy, then delivered as
 * bracketed batches. A change goes in through a node's object or the scene, Heard settles the host
 * and takes the Recorder's log, and the test compares that text. Mode changes arrive through a
 * separate callback, so the log also shows their order relative to the batches. Because Heard
 * empties the log, each call reports what came since the previous one.
 */
#include "support/SceneTest.h"

#include "sdk/core/BusyScope.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/scene/EditablePoly.h"
#include "sdk/scene/NodeEvents.h"

namespace {

/// Writes down what it hears, a batch in brackets.
struct Recorder : INodeEventCallback, CommandModeChangedCallback
{
    Recorder() { host::GetScene().RegisterCommandModeChangedCallback(this); }
    ~Recorder() override
    {
        // A test may already have called StopEvents, so unregistering the same key twice has to be
        // harmless.
        StopEvents();
        host::GetScene().UnRegisterCommandModeChangedCallback(this);
    }

    void StopEvents() const { GetISceneEventManager()->UnRegisterCallback(key); }
    void CallbackBegin() override { log += "["; }
    void CallbackEnd() override { log += "]"; }
    void Added(const NodeKeyTab& nodes) override { log += "added " + std::to_string(nodes.size()) + " "; }
    void Deleted(const NodeKeyTab& nodes) override { log += "deleted " + std::to_string(nodes.size()) + " "; }
    void TopologyChanged(const NodeKeyTab&) override { log += "topology "; }
    void SubobjectSelectionChanged(const NodeKeyTab&) override { log += "selection "; }
    // Kept out of the text log, so that tests comparing batches need not spell out node selection
    // changes.
    void SelectionChanged(const NodeKeyTab& nodes) override { selected.push_back(nodes.size()); }
    void MappingChanged(const NodeKeyTab&) override
    {
        log += "mapping ";
        // The handler is emptied before it runs, so it fires once even if it causes another
        // mapping event.
        if (onMapping)
            std::exchange(onMapping, nullptr)();
    }
    void ModeChanged(CommandMode, CommandMode mode) override
    {
        // The mode's number stands outside the brackets, as in "[selection ]12".
        log += std::to_string(static_cast<int>(mode.ID()));
    }

    // This registers before the constructor body runs and before log is constructed, so
    // registering must not call back at once.
    const ISceneEventManager::CallbackKey key = GetISceneEventManager()->RegisterCallback(this);
    std::function<void()> onMapping;
    std::string log;
    /// How many nodes each batch told of a change of the node selection.
    std::vector<std::size_t> selected;
};

class NodeEventsTest : public SceneTest
{
protected:
    void Change(PartID parts) { node.GetObjectRef()->NotifyDependents(parts); }
    std::string Heard()
    {
        // As the host settles after each line of a script, here without a display.
        host::Settle();
        return std::exchange(recorder.log, {});
    }

    // Declared before recorder, so the node is added before the recorder listens, and its adding
    // stays out of the log.
    INode& node = AddPoly(Box());
    Recorder recorder;
};

} // namespace

TEST_F(NodeEventsTest, EachPartGivesItsEventOnceTheHostIsIdle)
{
    const std::pair<PartID, std::string> cases[] = {{PART_TEXMAP, "[mapping ]"},
                                                    {PART_VERTCOLOR, "[mapping ]"},
                                                    {PART_TOPO | PART_SELECT, "[topology selection ]"}};
    for (const auto& [parts, expected] : cases) {
        {
            const host::BusyScope busy;
            Change(parts);
            Change(parts);
            // Settling inside the busy scope delivers nothing. The two equal changes come out
            // later as one event in one batch.
            EXPECT_EQ(Heard(), "");
        }
        EXPECT_EQ(Heard(), expected);
    }
}

TEST_F(NodeEventsTest, OnlyCallbacksRegisteredFromChangeToDeliveryHear)
{
    // One listener leaves during delivery and the other joins after the change; both must stay
    // silent. The fixture's recorder registered first, so its handler can remove this one before
    // its turn.
    const Recorder leaving;
    Change(PART_TEXMAP);
    const Recorder late;
    recorder.onMapping = [&] { leaving.StopEvents(); };
    EXPECT_EQ(Heard(), "[mapping ]");
    EXPECT_EQ(leaving.log + late.log, "");
}

TEST_F(NodeEventsTest, ALevelChangeIsHeardBeforeItsMode)
{
    scene.SetSubObjectLevel(SubObjectLevel::Edge);
    EXPECT_EQ(Heard(), "[selection ]12");
    // Deselecting the nodes drops the level back to Object, which changes the mode again. With
    // nothing selected, asking for Edge below has no effect.
    scene.SelectNodes({});
    EXPECT_EQ(Heard(), "[selection ]6");
    scene.SetSubObjectLevel(SubObjectLevel::Edge);
    EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel::Object);
}

TEST_F(NodeEventsTest, ALevelOrNodeSelectionChangeRedrawsTheViewportsThatShowIt)
{
    // With an Editable Poly left selected, a change of nodes keeps the level, which would redraw by itself.
    AddPoly(Box(), "Other");
    // The rows depend on their order: each "same" row repeats the state that the row before it
    // left, and so must not redraw.
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool redraws;
    } changes[] = {
        {"level", [&] { scene.SetSubObjectLevel(SubObjectLevel::Edge); }, true},
        {"the same level", [&] { scene.SetSubObjectLevel(SubObjectLevel::Edge); }, false},
        {"nodes", [&] { scene.SelectNodes({&node}); }, true},
        {"the same nodes", [&] { scene.SelectNodes({&node}); }, false},
    };
    for (const auto& [name, change, redraws] : changes) {
        const RedrawCounter counter;
        change();
        EXPECT_EQ(counter.redraws > 0, redraws) << name;
    }
}

TEST_F(NodeEventsTest, ANodeSelectionIsHeardByTheNodesItLeavesAndTheNodesItChooses)
{
    INode& other = AddPoly(Box(), "Other");
    scene.SelectNodes({});
    // Takes the events of the setup, so that the counts below belong to the table alone.
    Heard();
    recorder.selected.clear();
    // Each count is the union of the old and new selections: going from other to both gives 2, as
    // other is in both sets, and going from both to none gives 2 again.
    const std::pair<INodeTab, std::vector<std::size_t>> changes[] = {
        {{&node}, {1}}, {{&other}, {2}}, {{&node, &other}, {2}}, {{}, {2}}};
    for (const auto& [chosen, heard] : changes) {
        scene.SelectNodes(chosen);
        Heard();
        EXPECT_EQ(std::exchange(recorder.selected, {}), heard) << chosen.size() << " chosen";
    }
}

TEST_F(NodeEventsTest, AChangeFromInsideABatchComesInOrderAfterIt)
{
    recorder.onMapping = [&] {
        scene.SetSubObjectLevel(SubObjectLevel::Edge);
        // Delivering from inside a callback must not open a second batch within the first: the
        // closing bracket comes before "[selection ]".
        scene.DeliverEvents();
    };
    Change(PART_TEXMAP);
    std::string heard = Heard();
    // The nested change may be delivered by the first settling or the second; joining both texts
    // tests the order alone.
    heard += Heard();
    EXPECT_EQ(heard, "[mapping ][selection ]12");
}

TEST_F(NodeEventsTest, ANodeLivesUntilItsLastEventIsDelivered)
{
    // Selected or not.
    const AnimHandle handles[] = {node.GetHandle(), AddPoly(Grid(1, 1)).GetHandle()};
    scene.SelectNodes({&node});
    // With earlier events out of the way, what keeps the nodes alive after Replace is the event of
    // their own deletion.
    scene.DeliverEvents();
    scene.Replace({}, NOTIFY_SYSTEM_POST_NEW);
    for (const AnimHandle handle : handles)
        EXPECT_NE(Animatable::GetAnimByHandle(handle), nullptr);
    scene.DeliverEvents();
    for (const AnimHandle handle : handles)
        EXPECT_EQ(Animatable::GetAnimByHandle(handle), nullptr);
}

TEST_F(NodeEventsTest, AnotherSceneIsHeardAsItsOldNodesDeletedAndItsOwnAddedAndIsShown)
{
    AddPoly(Grid(1, 1));
    scene.SelectNodes({});
    Heard();
    const RedrawCounter counter;
    scene.Replace({std::make_shared<INode>("Opened", std::make_unique<EditablePoly>(Box().Build()))},
                  NOTIFY_FILE_POST_OPEN);
    // The fixture's node and the grid make two deleted, reported before the one added and in the
    // same batch.
    EXPECT_EQ(Heard(), "[deleted 2 added 1 ]");
    EXPECT_GT(counter.redraws, 0) << "the viewports show the new scene";
}
