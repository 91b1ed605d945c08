/*
 * Checks what the host and scripts see of the plugin: the names, IDs and types it publishes, how
 * property values come back after being set, and when a command must leave the scene alone. The
 * interface is reached by numeric ID through Invoke, or by name through Call and SetAndRead.
 * Effects are then read from settings, the undo names in theHold, the listener text and the
 * meshes. The last test uses no fixture and goes through the module's class description instead.
 */
#include "support/CommandTest.h"

#include "plugin/Module.h"

namespace {

using CoreInterface = CommandTest;

TEST_F(CoreInterface, PublishesItsFunctionsAndPropertiesUnderTheirIDs)
{
    const FPInterfaceDesc* published = host::FindCoreInterface("KVZellInterface");
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->GetID(), (Interface_ID{0x445DDF86, 0x24AD2AA1}));

    std::string functions;
    // IDs and names are joined in publishing order, which is not numeric order, so moving an entry
    // fails the comparison just as renumbering it does.
    for (const FPFunctionDef& function : published->Functions())
        functions += std::to_string(function.id) + function.name + " ";
    EXPECT_EQ(functions,
              "2BreakEdges 3StitchEdges 4NormalizeUVShells 5SelectUVShells 6PerformPlanar 7PackUVShells "
              "8RotateToOptimal 22PerformHarmonicCircle 23PerformHarmonicSquare 21PerformARAP "
              "24PerformStraighten 26OpenHalvex 9AlignShellByEdgeH 10AlignShellByEdgeV "
              "11SelectBySmoothingGroups 12SelectByMaterialIDs 13SelectBySeams 14SelectEdgeLoops "
              "15SelectEdgeRings 16SortBySizeH 17SortBySizeV 18RotateByAngleCW 19RotateByAngleCCW "
              "20ScaleByPercent 25GroupClusters 27SelectByGroupID 28GetTexelDensityValue 29SelectByAngle "
              "30LoadBackdrop 31RemoveBackdrop 0Test 32SmoothByUVShells 33PerformCleanUp ");

    std::string properties;
    // Property IDs carry on after the last function ID, 33. Each property takes two in a row,
    // getter first: IsDisplayingSeams has 34 and 35, and the twentieth, SmoothAngle, has 72 and
    // 73. Inserting a property in the middle shifts the IDs of those after it.
    for (FunctionID id = 34; const FPPropertyDef& property : published->Properties()) {
        EXPECT_EQ(property.getterID, id++);
        EXPECT_EQ(property.setterID, id++);
        properties += property.name + std::to_string(property.type) + " ";
    }
    // The digits after a name are its parameter type, not its ID: Scale30 is the property Scale
    // with type 30.
    EXPECT_EQ(properties,
              "IsDisplayingSeams4 MappingChannel1 TexelDensity0 TextureSize1 PackerResolution1 "
              "PackerNumThreads1 PackerPadding0 SortPadding1 RotationAngle0 SnapToSelection4 "
              "PackerNormalize4 PackerRotateToOptimal4 PackSelected4 Scale30 GroupID1 GuessHorizontal4 "
              "SelectByAngleValue0 BackdropOpacity0 BackdropResolution30 SmoothAngle0 ");
}

TEST_F(CoreInterface, RefusesUnknownIDsAndASetterWithoutAValue)
{
    FPValue result;
    // These are the gaps around the valid IDs: -1 lies below Test at 0, 1 is not used by any
    // function, and 74 follows the last setter, 73.
    for (const FunctionID id : {-1, 1, 74})
        EXPECT_EQ(GetKVZellInterface()->Invoke(id, result), FPS_NO_SUCH_FUNCTION);
    // 41 is the setter of TextureSize, the fourth property (34 + 3 * 2 + 1). Without a parameter
    // it has to throw before it writes, so the setting keeps its 2048.
    EXPECT_THROW(GetKVZellInterface()->Invoke(41, result), std::out_of_range);
    EXPECT_EQ(settings.textureSize, 2048);
}

TEST_F(CoreInterface, FunctionsThatNeedTheViewDoNothingWithoutIt)
{
    // With polygons selected, an empty selection cannot be the reason that the commands do
    // nothing.
    SelectAll(AddPoly(Box()), SubObjectLevel::Polygon);
    for (const char* function : {"PackUVShells", "LoadBackdrop", "RemoveBackdrop", "Test"})
        Call(function);
    EXPECT_THAT(theHold.UndoNames(), testing::IsEmpty());
    EXPECT_EQ(listener, "");
}

/// Sets a property as a script does, and returns what a script then reads.
FPValue SetAndRead(const std::string& property, const FPValue& value)
{
    KVZellInterface& plugin = *GetKVZellInterface();
    // The name must match a published one exactly, because the entry found supplies both IDs used
    // below.
    const auto found = std::ranges::find(plugin.Properties(), property, &FPPropertyDef::name);
    FPValue result;
    EXPECT_EQ(plugin.Invoke(found->setterID, result, {{value}}), FPS_OK);
    EXPECT_EQ(plugin.Invoke(found->getterID, result), FPS_OK);
    return result;
}

FPValue Value(ParamType type, auto value)
{
    FPValue loaded;
    loaded.Load(type, value);
    return loaded;
}

TEST_F(CoreInterface, OnlyThePackerResolutionIsHeldInRangeAndThePaddingIsInWholePixels)
{
    const struct
    {
        const char* property;
        FPValue set;
        FPValue read;
    } cases[] = {
        {"PackerResolution", Value(TYPE_INT, 4096), Value(TYPE_INT, 2048)},
        {"PackerResolution", Value(TYPE_INT, 10), Value(TYPE_INT, 64)},
        {"PackerResolution", Value(TYPE_INT, 1000), Value(TYPE_INT, 1000)},
        {"PackerPadding", Value(TYPE_FLOAT, 2.7f), Value(TYPE_FLOAT, 2.f)},
        {"PackerPadding", Value(TYPE_FLOAT, -2.7f), Value(TYPE_FLOAT, -2.f)},
        {"PackerNumThreads", Value(TYPE_INT, -3), Value(TYPE_INT, -3)},
        {"MappingChannel", Value(TYPE_INT, 200), Value(TYPE_INT, 200)},
        {"SortPadding", Value(TYPE_INT, -5), Value(TYPE_INT, -5)},
        {"BackdropOpacity", Value(TYPE_FLOAT, 1.5f), Value(TYPE_FLOAT, 1.5f)},
        {"SnapToSelection", Value(TYPE_BOOL, 0), Value(TYPE_BOOL, 0)},
        // Any integer but 0 is true, and this switch reads back as an integer.
        {"GuessHorizontal", Value(TYPE_BOOL, 5), Value(TYPE_INT, 1)},
        {"Scale", Value(TYPE_POINT2, Point2(-1, 1e6f)), Value(TYPE_POINT2, Point2(-1, 1e6f))},
    };
    // The type is compared along with the values, so an integer 1 does not pass for a boolean 1.
    const auto parts = [](const FPValue& value) {
        return std::tuple(value.type, value.i, value.f, value.p2.x, value.p2.y);
    };
    for (const auto& [property, set, read] : cases) {
        SCOPED_TRACE(property);
        EXPECT_EQ(parts(SetAndRead(property, set)), parts(read));
    }
}

TEST_F(CoreInterface, BreakAndStitchChangeNothingWhenSeveralObjectsAreSelected)
{
    INode& first = AddPoly(Grid(2, 1));
    INode& second = AddPoly(Grid(2, 1), "Other");
    for (INode* node : {&first, &second})
        Select(*node, SubObjectLevel::Edge, {EdgeBetween(MeshOf(*node), 1, 4)});
    // Snapshots are taken after the edges are selected, so they already include that selection.
    const MeshState before[] = {MeshState(first), MeshState(second)};

    Call("BreakEdges");
    Call("StitchEdges");
    EXPECT_THAT(theHold.UndoNames(), testing::IsEmpty());
    EXPECT_EQ(MeshState(first), before[0]);
    EXPECT_EQ(MeshState(second), before[1]);

    // The same edge on a single object does produce an undo entry, which shows that the second
    // selected object was what stopped the command before.
    scene.SelectNodes({&first});
    Select(first, SubObjectLevel::Edge, {EdgeBetween(MeshOf(first), 1, 4)});
    Call("BreakEdges");
    EXPECT_THAT(theHold.UndoNames(), testing::ElementsAre("Edge Break"));
}

TEST_F(CoreInterface, TheNextCommandWorksOnTheChannelSetBefore)
{
    INode& node = AddPoly(Grid(1, 1));
    MNMesh& mesh = MeshOf(node);
    // Channel 2 starts as a copy of channel 1, so one snapshot serves to check both: channel 1
    // must still equal it after the command, and channel 2 must not.
    mesh.InitMap(2);
    *mesh.M(2) = *mesh.M(1);
    const MNMap before = *mesh.M(2);
    SelectAll(node, SubObjectLevel::Polygon);

    GetKVZellInterface()->SetMappingChannel(2);
    // The scale has to differ from 100 percent, or channel 2 would stay equal to the snapshot.
    settings.scale = {50, 50};
    Call("ScaleByPercent");
    EXPECT_EQ(*mesh.M(1), before);
    EXPECT_NE(*mesh.M(2), before);
    Undo();
    EXPECT_EQ(*mesh.M(2), before);
}

TEST(Module, DescribesOneGlobalUtilityClass)
{
    EXPECT_EQ(LibNumberClasses(), 1);
    EXPECT_EQ(LibClassDesc(1), nullptr);
    ClassDesc2& descriptor = *LibClassDesc(0);
    EXPECT_EQ(descriptor.ClassID(), (Class_ID{0x7A866025, 0x97251D84}));
    EXPECT_EQ(descriptor.SuperClassID(), 0x10E0);
    EXPECT_STREQ(descriptor.NonLocalizedClassName(), L"KelvaneZell");
    EXPECT_STREQ(descriptor.ClassName(), L"Halvex") << "DllMain has run";
    EXPECT_EQ(GetString(4), nullptr);

    // The texts share one buffer, so the host copies each before it asks for the next.
    const wchar_t* className = descriptor.ClassName();
    // Both are pointers, so this compares addresses: Category has written its text over the class
    // name. The next check compares the text and finds that Halvex is gone, which is why className
    // must be fetched before Category is called.
    EXPECT_EQ(descriptor.Category(), className);
    EXPECT_STRNE(className, L"Halvex");

    const GUPPtr utility = descriptor.Create(false);
    EXPECT_EQ(utility->Start(), GUPRESULT_KEEP);
    // Save and Load must succeed on a null pointer, so neither may rely on having a stream to work
    // with.
    EXPECT_EQ(utility->Save(nullptr), IO_OK);
    EXPECT_EQ(utility->Load(nullptr), IO_OK);
    EXPECT_EQ(utility->Control(7), 0u);
}

} // namespace
