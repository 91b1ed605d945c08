/*
 * Publishes the commands and properties to scripts from two constant tables, and runs whichever
 * one a script calls. The constructor walks both tables to register names, numbers and types with
 * the host; `_dispatch_fn` later searches the same tables by number and calls through the stored
 * pointers. A number must therefore occur only once across both tables, setters included. Values
 * cross in an `FPValue`, whose member is chosen at compile time from the type that the getter or
 * setter uses.
 */
#include "plugin/KVZellInterface.h"

namespace {

using Self = KVZellInterface;

// One row per command. `run` takes no arguments, so anything a script wants to vary has to be set
// as a property first.
struct PublishedFunction
{
    FunctionID id;
    const char* name;
    void (Self::*run)();
};

/// In the order of registration.
constexpr PublishedFunction publishedFunctions[] = {
    {2, "BreakEdges", &Self::BreakEdges},
    {3, "StitchEdges", &Self::StitchEdges},
    {4, "NormalizeUVShells", &Self::NormalizeUVShells},
    {5, "SelectUVShells", &Self::SelectUVShells},
    {6, "PerformPlanar", &Self::PerformPlanar},
    {7, "PackUVShells", &Self::PackUVShells},
    {8, "RotateToOptimal", &Self::RotateToOptimal},
    {22, "PerformHarmonicCircle", &Self::PerformHarmonicCircle},
    {23, "PerformHarmonicSquare", &Self::PerformHarmonicSquare},
    {21, "PerformARAP", &Self::PerformARAP},
    {24, "PerformStraighten", &Self::PerformStraighten},
    {26, "OpenHalvex", &Self::OpenHalvex},
    {9, "AlignShellByEdgeH", &Self::AlignShellByEdgeH},
    {10, "AlignShellByEdgeV", &Self::AlignShellByEdgeV},
    {11, "SelectBySmoothingGroups", &Self::SelectBySmoothingGroups},
    {12, "SelectByMaterialIDs", &Self::SelectByMaterialIDs},
    {13, "SelectBySeams", &Self::SelectBySeams},
    {14, "SelectEdgeLoops", &Self::SelectEdgeLoops},
    {15, "SelectEdgeRings", &Self::SelectEdgeRings},
    {16, "SortBySizeH", &Self::SortBySizeH},
    {17, "SortBySizeV", &Self::SortBySizeV},
    {18, "RotateByAngleCW", &Self::RotateByAngleCW},
    {19, "RotateByAngleCCW", &Self::RotateByAngleCCW},
    {20, "ScaleByPercent", &Self::ScaleByPercent},
    {25, "GroupClusters", &Self::GroupClusters},
    {27, "SelectByGroupID", &Self::SelectByGroupID},
    {28, "GetTexelDensityValue", &Self::GetTexelDensityValue},
    {29, "SelectByAngle", &Self::SelectByAngle},
    {30, "LoadBackdrop", &Self::LoadBackdrop},
    {31, "RemoveBackdrop", &Self::RemoveBackdrop},
    {0, "Test", &Self::Test},
    {32, "SmoothByUVShells", &Self::SmoothByUVShells},
    {33, "PerformCleanUp", &Self::PerformCleanUp},
};

/// The type under which a value travels, and the member of `FPValue` that carries it.
template <class T>
constexpr auto carrier = std::pair(TYPE_INT, &FPValue::i);
// Without this, `bool` would fall to the general case and be announced as an integer. It still
// travels in `i`, where a non-zero value becomes true when a setter takes it.
template <>
constexpr auto carrier<bool> = std::pair(TYPE_BOOL, &FPValue::i);
template <>
constexpr auto carrier<float> = std::pair(TYPE_FLOAT, &FPValue::f);
template <>
constexpr auto carrier<Point2> = std::pair(TYPE_POINT2, &FPValue::p2);

// Only the pointer's type matters: `T` is deduced from it, so a property row need not state its
// type.
template <class T>
constexpr auto CarrierOf(T (Self::* /*getter*/)() const)
{
    return carrier<T>;
}

template <class T>
constexpr auto CarrierOf(void (Self::* /*setter*/)(T))
{
    return carrier<T>;
}

// `get` and `set` are plain function pointers with the same signature for every row, so properties
// of different types fit in one table.
struct PublishedProperty
{
    FunctionID getterID;
    FunctionID setterID;
    const char* name;
    ParamType type;
    void (*get)(const Self&, FPValue&);
    void (*set)(Self&, const FPValue&);
};

// Builds a row from two member functions. The setter takes the number after the getter's: 36 reads
// `MappingChannel` and 37 writes it, so getters have to be at least two apart. As template
// arguments, the members need no capture, which lets the lambdas convert to function pointers. The
// published type follows the setter, while a read is loaded under the getter's own type; the two
// differ for `GuessHorizontal`, published as a boolean but read as an integer.
template <auto getter, auto setter>
constexpr PublishedProperty Property(FunctionID getterID, const char* name)
{
    return {getterID,
            static_cast<FunctionID>(getterID + 1),
            name,
            CarrierOf(setter).first,
            [](const Self& self, FPValue& result) { result.Load(CarrierOf(getter).first, (self.*getter)()); },
            [](Self& self, const FPValue& value) { (self.*setter)(value.*CarrierOf(setter).second); }};
}

constexpr PublishedProperty publishedProperties[] = {
    Property<&Self::GetIsDisplayingSeams, &Self::SetIsDisplayingSeams>(34, "IsDisplayingSeams"),
    Property<&Self::GetMappingChannel, &Self::SetMappingChannel>(36, "MappingChannel"),
    Property<&Self::GetTexelDensity, &Self::SetTexelDensity>(38, "TexelDensity"),
    Property<&Self::GetTextureSize, &Self::SetTextureSize>(40, "TextureSize"),
    Property<&Self::GetPackerResolution, &Self::SetPackerResolution>(42, "PackerResolution"),
    Property<&Self::GetPackerNumThreads, &Self::SetPackerNumThreads>(44, "PackerNumThreads"),
    Property<&Self::GetPackerPadding, &Self::SetPackerPadding>(46, "PackerPadding"),
    Property<&Self::GetSortPadding, &Self::SetSortPadding>(48, "SortPadding"),
    Property<&Self::GetRotationAngle, &Self::SetRotationAngle>(50, "RotationAngle"),
    Property<&Self::GetSnapToSelection, &Self::SetSnapToSelection>(52, "SnapToSelection"),
    Property<&Self::GetPackerNormalize, &Self::SetPackerNormalize>(54, "PackerNormalize"),
    Property<&Self::GetPackerRotateToOptimal, &Self::SetPackerRotateToOptimal>(56, "PackerRotateToOptimal"),
    Property<&Self::GetPackSelected, &Self::SetPackSelected>(58, "PackSelected"),
    Property<&Self::GetScale, &Self::SetScale>(60, "Scale"),
    Property<&Self::GetGroupID, &Self::SetGroupID>(62, "GroupID"),
    Property<&Self::GetGuessHorizontal, &Self::SetGuessHorizontal>(64, "GuessHorizontal"),
    Property<&Self::GetSelectByAngleValue, &Self::SetSelectByAngleValue>(66, "SelectByAngleValue"),
    Property<&Self::GetBackdropOpacity, &Self::SetBackdropOpacity>(68, "BackdropOpacity"),
    Property<&Self::GetBackdropResolution, &Self::SetBackdropResolution>(70, "BackdropResolution"),
    Property<&Self::GetSmoothAngle, &Self::SetSmoothAngle>(72, "SmoothAngle"),
};

// Constructed while the module loads. The constructor can rely on both tables by then, since they
// are `constexpr` and need no run-time initialisation.
KVZellInterface theKVZellInterface;

} // namespace

KVZellInterface::KVZellInterface() : FPInterfaceDesc({0x445DDF86, 0x24AD2AA1}, "KVZellInterface", FP_CORE)
{
    for (const PublishedFunction& function : publishedFunctions)
        AppendFunction(function.id, function.name, TYPE_bool);
    for (const PublishedProperty& property : publishedProperties)
        AppendProperty(property.getterID, property.setterID, property.name, property.type);
}

FPStatus KVZellInterface::_dispatch_fn(FunctionID called, TimeValue /*t*/, FPValue& result,
                                       const FPParams& params)
{
    // Gives a pointer to the row whose `key` member equals the called number, or null, which sends
    // the search on to the next table.
    const auto find = [called](const auto& table, auto key) {
        const auto found = std::ranges::find(table, called, key);
        return found != std::end(table) ? found : nullptr;
    };
    // Commands are tried first, then getters, then setters. Number 37 is no command and no getter
    // but the `setterID` of `MappingChannel`, so the first parameter goes to `SetMappingChannel`.
    if (const PublishedFunction* function = find(publishedFunctions, &PublishedFunction::id))
        (this->*function->run)();
    else if (const PublishedProperty* read = find(publishedProperties, &PublishedProperty::getterID))
        read->get(*this, result);
    else if (const PublishedProperty* written = find(publishedProperties, &PublishedProperty::setterID))
        written->set(*this, params.params[0]);
    else
        return FPS_NO_SUCH_FUNCTION;
    return FPS_OK;
}

KVZellInterface* GetKVZellInterface()
{
    return &theKVZellInterface;
}
