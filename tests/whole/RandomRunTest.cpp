// A seeded run of everything that a user or a script can do, in any order, over sound and hostile meshes.
// HALVEX_SEED and HALVEX_STEPS in the environment choose another run than the usual ones.

#include "support/ViewHand.h"
#include "support/ViewTest.h"

#include "model/PolyAccess.h"
#include "view/gizmos/HalvexTransformGizmo.h"

#include <climits>

namespace {

// By default a seed goes through 10 scenes of 120 steps.
constexpr int usualSteps = 1200;
constexpr int stepsPerScene = 120;

int FromEnvironment(const char* name, int otherwise)
{
    // A variable that is set but holds no number counts as 0, which for the steps means an empty
    // run.
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

INodeTab PolyNodes()
{
    INodeTab nodes;
    for (const auto& node : host::GetScene().Nodes())
        if (GetBasePolyObject(node.get()))
            nodes.push_back(node.get());
    return nodes;
}

/// Both channels of every node.
std::vector<MNMap> AllMaps()
{
    // These are copies, so they stay as they were while the meshes change. A missing channel adds
    // no entry.
    std::vector<MNMap> maps;
    for (INode* node : PolyNodes())
        for (const int channel : {1, 2})
            if (const MNMap* map = MeshOf(*node).M(channel))
                maps.push_back(*map);
    return maps;
}

auto WholeState()
{
    // Step compares such snapshots by ==, so they take in the meshes' own state besides the maps.
    std::vector<MeshState> meshes;
    for (INode* node : PolyNodes())
        meshes.emplace_back(*node);
    return std::pair(AllMaps(), meshes);
}

class RandomRun : public ViewTest, public testing::WithParamInterface<int>
{
protected:
    // The limit must be above 0, for it is a divisor. The result runs from 0 to limit - 1.
    int Below(int limit) { return static_cast<int>(random() % limit); }
    bool OneIn(int odds) { return Below(odds) == 0; }
    template <class T>
    T AnyOf(std::initializer_list<T> choices)
    {
        // Each position is as likely as the next, so a repeated value weighs more: {1, 1, 2} gives
        // 1 in two draws out of three.
        return choices.begin()[Below(static_cast<int>(choices.size()))];
    }

    void StartScene();
    void Step();
    void ExpectPromisesKept() const;
    void ExpectEverythingUndoes();

    // Must stay declared before random, since members are initialised in that order and the
    // generator starts from it.
    const int seed = FromEnvironment("HALVEX_SEED", GetParam());
    std::mt19937 random = std::mt19937(seed);
    /// What the last step did.
    std::string doing;

private:
    std::unique_ptr<Object> AnyObject();
    void Act();
    void CallFunction();
    void SetProperty();
    void SelectNodes();
    void SelectElements();
    void UseView(HalvexView& view);
    Point2 AnyPixel(HalvexView& view);
    void Button(HalvexView& view, ViewButton button, bool pressed);

    /// The maps at the bottom of the history.
    std::vector<MNMap> baseline;
    // A clock of the test's own that only Button moves on, so the time between clicks does not
    // depend on the speed of the machine.
    InputClock::time_point now = InputClock::now();
    // Follows the button and not the gesture: it stays true when a scene is replaced or the view
    // closed with the button held, until a release goes through Button.
    bool leftDown = false;
};

std::unique_ptr<Object> RandomRun::AnyObject()
{
    const MeshRecipe recipe = OneIn(2) ? HostileMesh(random, 1 + Below(14))
                                       : SmallMeshes()[Below(static_cast<int>(SmallMeshes().size()))].recipe;
    MNMesh mesh = recipe.Build();
    for (MNFace& face : mesh.f) {
        face.smGroup = Below(4);
        face.material = Below(2);
    }
    // The second channel comes from the same recipe and so has matching faces, but face 0 is cut
    // off and shifted, which gives it other seams.
    if (OneIn(2)) {
        mesh.InitMap(2);
        *mesh.M(2) = *MeshRecipe(recipe).Detach({0}, {-0.5f, 0}).Build().M(1);
    }
    // Rolls 0 to 2 give other kinds of object. Rolls 3 and 4 spoil the first map and then, like
    // the other 11, end as an EditablePoly.
    switch (Below(16)) {
    case 0: return std::make_unique<Object>();
    case 1: return std::make_unique<PrimitiveObject>(std::move(mesh));
    case 2: return std::make_unique<IDerivedObject>(std::move(mesh));
    // One map face gets a corner more than it was built with.
    case 3: mesh.M(1)->f[Below(mesh.FNum())].tv.push_back(0); break;
    // The map ends up one face short of the mesh.
    case 4: mesh.M(1)->setNumFaces(mesh.FNum() - 1); break;
    }
    return std::make_unique<EditablePoly>(std::move(mesh));
}

void RandomRun::StartScene()
{
    host::NodeList nodes;
    for (int count = 1 + Below(3); count > 0; --count)
        nodes.push_back(std::make_shared<INode>("Node", AnyObject()));
    scene.Replace(std::move(nodes),
                  AnyOf({NOTIFY_FILE_POST_OPEN, NOTIFY_SYSTEM_POST_NEW, NOTIFY_SYSTEM_POST_RESET}));
    // Taken before anything acts on the new scene, since this is the state that undoing everything
    // must reach.
    baseline = AllMaps();
    // Extreme settings stop most commands, so they do not outlast their scene.
    settings = {};
    settings.texelDensity = 200;
    scene.SelectNodes({scene.Nodes()[0].get()});
    scene.SetSubObjectLevel(static_cast<SubObjectLevel>(Below(6)));
    host::Settle();
}

void RandomRun::CallFunction()
{
    const Tab<FPFunctionDef>& functions = GetKVZellInterface()->Functions();
    doing = functions[Below(functions.size())].name;
    // Only a clean-up that is agreed to moves the baseline, because undoing does not go back past
    // it.
    const bool cleansUp = doing == "PerformCleanUp" && OneIn(2);
    host::AnswerNextDialog(cleansUp);
    Call(doing);
    if (cleansUp)
        baseline = AllMaps();
}

void RandomRun::SetProperty()
{
    const Tab<FPPropertyDef>& properties = GetKVZellInterface()->Properties();
    const FPPropertyDef& property = properties[Below(properties.size())];
    const auto anyFloat = [&] {
        // The list reaches for the edges of float: 1e-40 is below the smallest normal value, and
        // 1e25 is finite but its square is not.
        return AnyOf(
            {0.0f, -0.0f, 1e-40f, 0.5f, 1.0f, 3.0f, -7.0f, 90.0f, 250.0f, 1e9f, 1e25f, FLT_MAX, -FLT_MAX});
    };
    // The integer, the float and the point are all drawn, whatever the type of the property. The
    // braces fix the order of the draws, which a seed needs to repeat its run.
    const FPValue value{property.type, AnyOf({0, 0, 1, 1, 2, -1, 16, 64, 999, INT_MAX, INT_MIN}), anyFloat(),
                        Point2{anyFloat(), anyFloat()}};
    doing = "set " + property.name;
    FPValue result;
    GetKVZellInterface()->Invoke(property.setterID, result, {{value}});
}

void RandomRun::SelectNodes()
{
    doing = "select nodes";
    INodeTab chosen;
    // Mostly one node. Zero clears the selection, and with two or three the same node may come up
    // twice.
    for (int count = AnyOf({0, 1, 1, 1, 1, 2, 3}); count > 0; --count)
        chosen.push_back(scene.Nodes()[Below(static_cast<int>(scene.Nodes().size()))].get());
    scene.SelectNodes(chosen);
}

void RandomRun::SelectElements()
{
    doing = "select elements";
    // One time in four the kind need not fit the level. Otherwise it does, with edges where the
    // level has no kind of its own.
    const ElementKind kind = OneIn(4)
                                 ? allElementKinds[Below(3)]
                                 : SelectionModeAt(scene.GetSubObjectLevel()).value_or(ElementKind::Edge);
    // Odds of 1 select everything, as Below(1) can only be 0.
    const int odds = AnyOf({1, 2, 6});
    for (INode* node : scene.GetSelectedNodes())
        if (PolyObject* object = GetBasePolyObject(node)) {
            BitArray elements = GetMeshSelection(object->GetMesh(), kind);
            for (int i = 0; i < elements.GetSize(); ++i)
                elements.Set(i, OneIn(odds));
            // Writes to the mesh directly and then notifies, so the view has to learn of the
            // change from outside.
            SetMeshSelection(object->GetMesh(), kind, elements);
            object->NotifyDependents(PART_SELECT);
        }
}

/// Often on a UV vertex or on the gizmo, since there is little to hit elsewhere.
Point2 RandomRun::AnyPixel(HalvexView& view)
{
    const Point2 anywhere{static_cast<float>(Below(1000) - 100), static_cast<float>(Below(1000) - 100)};
    const ClusterDataList objects = view.CollectClusterData();
    if (objects.empty() || OneIn(3))
        return anywhere;
    const UVClusterData& data = *objects[Below(objects.size())];
    // The map has to have a UV to draw from, or Below would divide by 0.
    const Point2 uv = OneIn(3) ? view.Gizmo()->centre : data.UV(Below(data.map->VNum()));
    const Point2 pixel = PixelOf(uv);
    // Stays up to 4 pixels off the target, so near misses occur too. A point 10000 pixels away or
    // more, or one that is not a number, gives way to a random one.
    return Length(pixel) < 1e4f ? pixel + Point2{static_cast<float>(Below(5)), static_cast<float>(-Below(5))}
                                : anywhere;
}

void RandomRun::Button(HalvexView& view, ViewButton button, bool pressed)
{
    // Both a quick and a slow follow-up to the last button event are possible.
    now += std::chrono::milliseconds(AnyOf({50, 500}));
    if (button == ViewButton::Left)
        leftDown = pressed;
    view.OnMouseButton(button, pressed, now);
    host::Settle();
}

void RandomRun::UseView(HalvexView& view)
{
    const int choice = Below(14);
    doing = "view action " + std::to_string(choice);
    // Choices 0 to 5 send a single event, and 3 may leave the left button down for later steps.
    // The other 8 of 14 make a whole click or drag with up to 2 moves, even if the button is
    // already down.
    switch (choice) {
    case 0: view.modifiers = {OneIn(3), OneIn(4)}; break;
    case 1: view.OnScroll(AnyOf({1.0f, -1.0f, 4.0f, -4.0f, 1e6f, -1e6f})); break;
    case 2: Button(view, AnyOf({ViewButton::Right, ViewButton::Middle}), OneIn(4)); break;
    case 3: Button(view, ViewButton::Left, !leftDown); break;
    case 4:
    case 5: view.OnCursorMove(AnyPixel(view)); break;
    default:
        view.OnCursorMove(AnyPixel(view));
        Button(view, ViewButton::Left, true);
        for (int moves = Below(3); moves > 0; --moves)
            view.OnCursorMove(AnyPixel(view));
        Button(view, ViewButton::Left, false);
    }
}

void RandomRun::Act()
{
    const int roll = Below(100);
    // A first label, which the actions that know more replace with their own.
    doing = "action " + std::to_string(roll);
    // The bounds add up: 35 in 100 call a function, 10 select elements, 8 undo or redo, and the
    // last 26 go to the view. Without a view, one in eight of those opens it.
    if (roll < 35)
        CallFunction();
    else if (roll < 45)
        SelectElements();
    else if (roll < 52)
        SetProperty();
    else if (roll < 55)
        SelectNodes();
    else if (roll < 60)
        scene.SetSubObjectLevel(static_cast<SubObjectLevel>(Below(6)));
    else if (roll < 63)
        scene.SetTool(AnyOf({host::Tool::Select, host::Tool::Move, host::Tool::Rotate, host::Tool::Scale}));
    else if (roll < 65)
        GetKVZellInterface()->SetMappingChannel(AnyOf({1, 1, 2}));
    else if (roll < 66)
        CloseTool();
    else if (roll < 74)
        OneIn(3) ? theHold.Redo() : theHold.Undo();
    else if (HalvexView* view = GetHalvexView())
        UseView(*view);
    else if (OneIn(8))
        OpenTool();
    host::Settle();
}

/// Acts, and now and then takes back what that added to the history and does it again.
void RandomRun::Step()
{
    const bool inGesture = leftDown;
    const auto before = WholeState();
    const std::size_t entriesBefore = theHold.UndoNames().size();
    const bool couldRedo = !theHold.NextRedoName().empty();
    Act();
    // If the history shrank from 5 entries to 3, the unsigned difference wraps, but the cast makes
    // it -2 and the step ends below.
    const auto added = static_cast<int>(theHold.UndoNames().size() - entriesBefore);
    // An open gesture has not finished its entry, and with a redo waiting the count may have grown
    // by a redo instead of new work. Half of the rest is left alone too.
    if (inGesture || leftDown || couldRedo || added <= 0 || OneIn(2))
        return;

    const auto after = WholeState();
    for (int i = 0; i < added; ++i)
        Undo();
    ASSERT_TRUE(WholeState() == before) << "undo is not exact";
    ExpectPromisesKept();
    for (int i = 0; i < added; ++i)
        Redo();
    ASSERT_TRUE(WholeState() == after) << "redo is not exact";
}

void RandomRun::ExpectPromisesKept() const
{
    for (const MNMap& map : AllMaps())
        ASSERT_TRUE(std::ranges::all_of(map.v, [](UVVert uv) { return IsFinite(uv); }));
    const HalvexView* view = GetHalvexView();
    // During a gesture in the view a hold may be open and the meshes may be ahead of it. Finite
    // UVs are required even then.
    if (view && leftDown)
        return;
    ASSERT_FALSE(theHold.Holding());
    if (view) {
        ASSERT_TRUE(ViewShowsWhatMeshesHold());
    }
}

void RandomRun::ExpectEverythingUndoes()
{
    // Releases the button first, so that a gesture still under way ends before the history is
    // unwound.
    if (HalvexView* view = GetHalvexView())
        Button(*view, ViewButton::Left, false);
    while (theHold.Undo())
        host::Settle();
    const auto sameBits = [](const MNMap& a, const MNMap& b) {
        // Comparing bytes is stricter than ==, which takes 0 and -0 for equal.
        const auto bytesOf = [](const MNMap& map) { return std::as_bytes(std::span(map.v)); };
        return a.f == b.f && std::ranges::equal(bytesOf(a), bytesOf(b));
    };
    ASSERT_TRUE(std::ranges::equal(AllMaps(), baseline, sameBits)) << "undoing everything is not exact";
}

TEST_P(RandomRun, KeepsEveryPromise)
{
    // On standard output, so that a crash leaves it behind too.
    std::cout << "HALVEX_SEED=" << seed << std::endl;
    const int steps = FromEnvironment("HALVEX_STEPS", usualSteps);
    for (int step = 0; step < steps; ++step) {
        // The first step always starts a scene, so the others find one. A run whose length is no
        // multiple of 120 ends without the full undo of its last scene.
        if (step % stepsPerScene == 0)
            StartScene();
        Step();
        ExpectPromisesKept();
        // Some scenes are replaced as they stand, perhaps in the middle of a gesture.
        if ((step + 1) % stepsPerScene == 0 && !OneIn(8))
            ExpectEverythingUndoes();
        // A failed ASSERT leaves only the function it stands in, so this check is what stops the
        // run and names the step.
        ASSERT_FALSE(HasFailure()) << "seed " << seed << ", step " << step << ": " << doing;
        listener.clear();
    }
}

// With HALVEX_SEED set, all four instances run that same seed, since it takes the place of the
// parameter.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, testing::Values(1, 2, 3, 4));

} // namespace
