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
    for (FunctionID id = 34; const FPPropertyDef& property : published->Properties()) {
        EXPECT_EQ(property.getterID, id++);
        EXPECT_EQ(property.setterID, id++);
        properties += property.name + std::to_string(property.type) + " ";
    }
    EXPECT_EQ(properties,
              "IsDisplayingSeams4 MappingChannel1 TexelDensity0 TextureSize1 PackerResolution1 "
              "PackerNumThreads1 PackerPadding0 SortPadding1 RotationAngle0 SnapToSelection4 "
              "PackerNormalize4 PackerRotateToOptimal4 PackSelected4 Scale30 GroupID1 GuessHorizontal4 "
              "SelectByAngleValue0 BackdropOpacity0 BackdropResolution30 SmoothAngle0 ");
}

TEST_F(CoreInterface, RefusesUnknownIDsAndASetterWithoutAValue)
{
    FPValue result;
    for (const FunctionID id : {-1, 1, 74})
        EXPECT_EQ(GetKVZellInterface()->Invoke(id, result), FPS_NO_SUCH_FUNCTION);
    EXPECT_THROW(GetKVZellInterface()->Invoke(41, result), std::out_of_range);
    EXPECT_EQ(settings.textureSize, 2048);
}

TEST_F(CoreInterface, FunctionsThatNeedTheViewDoNothingWithoutIt)
{
    SelectAll(AddPoly(Box()), SubObjectLevel::Polygon);
    for (const char* function : {"PackUVShells", "LoadBackdrop", "RemoveBackdrop", "Test"})
        Call(function);
    EXPECT_THAT(theHold.UndoNames(), testing::IsEmpty());
    EXPECT_EQ(listener, "");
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
    EXPECT_EQ(descriptor.Create(false)->Start(), GUPRESULT_KEEP);
}

} // namespace
