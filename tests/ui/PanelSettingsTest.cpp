/*
 * Checks that settings and their controls stay in step, whether a script calls a setter or a user
 * edits the control. One table describes each setting by its accessors, range, suffix and display
 * factor, and the tests walk that table. Values that a control cannot hold get separate tests,
 * because the outcome depends on whether the control moved: a moved control writes its own value
 * back, while an unmoved one leaves the setting as given.
 */
#include "ui/ToolWindowFixture.h"

#include <cfloat>
#include <climits>

namespace {

using Tool = KVZellInterface;

/// A setting as one number, and the control that edits it.
struct SettingCase
{
    const char* page;
    /// A switch's caption, or the place of a spin box or slider.
    std::variant<const char*, int> control;
    std::function<double(Tool&)> get;
    // Takes the number in the setting's own measure; the control's number is that times `unit`.
    std::function<void(Tool&, double)> set;
    // The default range of 0 to 1 is that of a switch, so switches need no limits in the table.
    double minimum = 0;
    double maximum = 1;
    const char* suffix = "";
    /// What the control shows for a setting of 1.
    double unit = 1;
};

// The trailing arguments fill `minimum`, `maximum`, `suffix` and `unit` in that order. They must
// be doubles where a double is wanted: an int parameter inside the braces would be a narrowing
// conversion, hence 0.0 and `double{INT_MAX}` below.
template <class Get, class Set>
SettingCase Case(const char* page, std::variant<const char*, int> control, Get (Tool::*get)() const,
                 void (Tool::*set)(Set), auto... limits)
{
    return {page, control, get, [set](Tool& tool, double value) { (tool.*set)(static_cast<Set>(value)); },
            limits...};
}

/// The field at place 0 edits x, the one at place 1 y.
SettingCase Case(const char* page, int place, Point2 (Tool::*get)() const, void (Tool::*set)(Point2),
                 auto... limits)
{
    float Point2::*const part = place == 0 ? &Point2::x : &Point2::y;
    // Reads the pair and writes it back with one part changed, so the other part survives: with a
    // scale of (100, 100), setting place 1 to 1 stores (100, 1).
    const auto setPart = [=](Tool& tool, double value) {
        Point2 both = (tool.*get)();
        both.*part = static_cast<float>(value);
        (tool.*set)(both);
    };
    return {page, place, [=](Tool& tool) { return (tool.*get)().*part; }, setPart, limits...};
}

// Expands to two arguments, the getter and the setter, as both forms of `Case` take them.
#define PROPERTY(name) &Tool::Get##name, &Tool::Set##name

// The order counts, since the test of the defaults pairs its numbers with these entries by index.
// Opacity is stored as 0 to 1 but shown as 0 to 255, which its last argument states.
const SettingCase settingCases[] = {
    Case("Subobject Selection", 0, PROPERTY(SelectByAngleValue), 0.0, 180.0),
    Case("Seams Display", "Display Seams", PROPERTY(IsDisplayingSeams)),
    Case("UV Packing", 0, PROPERTY(PackerResolution), 64.0, 2048.0, " px"),
    Case("UV Packing", 1, PROPERTY(PackerNumThreads), 0.0, 16.0),
    Case("UV Packing", 2, PROPERTY(PackerPadding), 0.0, 64.0, " px"),
    Case("UV Packing", " Rotate To Optimal", PROPERTY(PackerRotateToOptimal)),
    Case("UV Packing", " Pack Selected", PROPERTY(PackSelected)),
    Case("Texel Density", 0, PROPERTY(TexelDensity), 0.0, double{FLT_MAX}, " px/cm"),
    Case("Texel Density", 1, PROPERTY(TextureSize), 1.0, 32768.0, " px"),
    Case("Grouping", 0, PROPERTY(GroupID), 0.0, 998.0),
    Case("UV Topology", "Snap To Selection", PROPERTY(SnapToSelection)),
    Case("Flattening", " Guess Horizontal", PROPERTY(GuessHorizontal)),
    Case("Rotate", 0, PROPERTY(RotationAngle), -180.0, 180.0, " deg"),
    Case("Scale", 0, PROPERTY(Scale), 1.0, 1e6, " %"),
    Case("Scale", 1, PROPERTY(Scale), 1.0, 1e6, " %"),
    Case("Sort By Size", 0, PROPERTY(SortPadding), 0.0, double{INT_MAX}, " px"),
    Case("Backdrop Image", 0, PROPERTY(BackdropResolution), 1.0, 4096.0, " px"),
    Case("Backdrop Image", 1, PROPERTY(BackdropResolution), 1.0, 4096.0, " px"),
    Case("Backdrop Image", 2, PROPERTY(BackdropOpacity), 0.0, 1.0, "", 255.0),
    Case("Modeling", 0, PROPERTY(SmoothAngle), 0.0, 180.0, " deg"),
};

class PanelSettings : public ToolWindowFixture
{
protected:
    PanelSettings() { OpenTool(); }

    // Looks the control up on each call, so the answer is still right after the window has been
    // closed and reopened.
    static QWidget& Control(const SettingCase& setting)
    {
        if (const int* place = std::get_if<int>(&setting.control))
            return Field(setting.page, *place);
        return Button(setting.page, std::get<const char*>(setting.control));
    }

    // A switch reads as 0 or 1, which lets it be compared like any number.
    static double Shown(QWidget& control)
    {
        return control.property(control.inherits("QAbstractButton") ? "checked" : "value").toDouble();
    }

    // A click toggles, so a switch is clicked just when it does not yet show the wanted value.
    // Other controls take the value through their property.
    static void Enter(QWidget& control, double value)
    {
        auto* button = qobject_cast<QAbstractButton*>(&control);
        if (!button)
            control.setProperty("value", value);
        else if (value != Shown(control))
            Click(*button);
    }

    std::vector<double> AllSettings()
    {
        std::vector<double> values;
        for (const SettingCase& setting : settingCases)
            values.push_back(setting.get(tool));
        return values;
    }
};

TEST_F(PanelSettings, EachIsDrivenFromBothSidesOverItsRangeAndTouchesNoOther)
{
    // Holds all the settings, of which each round changes one entry. Comparing the whole list
    // therefore catches a control wired to a second setting.
    std::vector<double> expected = AllSettings();
    for (int index = 0; const SettingCase& setting : settingCases) {
        SCOPED_TRACE(testing::Message() << setting.page << ", case " << index);
        QWidget& control = Control(setting);
        EXPECT_EQ(control.property("suffix").toString().toStdString(), setting.suffix);
        if (!control.inherits("QAbstractButton")) {
            EXPECT_EQ(control.property("minimum").toDouble(), setting.minimum * setting.unit);
            EXPECT_EQ(control.property("maximum").toDouble(), setting.maximum * setting.unit);
        }

        for (const double value : {setting.minimum, setting.maximum}) {
            expected[index] = value;
            setting.set(tool, value);
            EXPECT_EQ(Shown(control), value * setting.unit);
            EXPECT_EQ(AllSettings(), expected);
        }
        // The loop above ends at the maximum, so entering the minimum first is a real change for
        // the control.
        for (const double value : {setting.minimum, setting.maximum}) {
            expected[index] = value;
            Enter(control, value * setting.unit);
            EXPECT_EQ(AllSettings(), expected);
        }
        ++index;
    }
}

TEST_F(PanelSettings, AReopenedWindowShowsThemAndChangesNone)
{
    for (const auto limit : {&SettingCase::minimum, &SettingCase::maximum}) {
        CloseTool();
        // Set while the window is closed, when no control can write a value back.
        for (const SettingCase& setting : settingCases)
            setting.set(tool, setting.*limit);
        OpenTool();
        for (const SettingCase& setting : settingCases)
            EXPECT_EQ(Shown(Control(setting)), setting.*limit * setting.unit) << setting.page;
    }

    CloseTool();
    // Both values lie beyond their boxes, which show 16 and 180. Opening must not store the shown
    // number, so the thread count is still 32.
    tool.SetPackerNumThreads(32);
    tool.SetSmoothAngle(1e30f);
    OpenTool();
    EXPECT_EQ(Shown(Field("UV Packing", 1)), 16);
    EXPECT_EQ(Shown(Field("Modeling", 0)), 180);
    EXPECT_EQ(tool.GetPackerNumThreads(), 32);
}

// The first 32 moves the box to 16, and that change is stored. The second finds the box at 16
// already, so nothing is written back and 32 stays.
TEST_F(PanelSettings, AControlThatASetterMovesStoresWhatItHolds)
{
    tool.SetPackerNumThreads(32);
    EXPECT_EQ(tool.GetPackerNumThreads(), 16);
    tool.SetPackerNumThreads(32);
    EXPECT_EQ(tool.GetPackerNumThreads(), 32) << "the box did not change";

    tool.SetPackerPadding(2.75f);
    EXPECT_EQ(Shown(Field("UV Packing", 2)), 2.75);
    EXPECT_EQ(tool.GetPackerPadding(), 2);

    // 0.5 × 255 = 127.5 is cut to 127 on the slider, and 127 / 255 = 0.49803925 is stored.
    tool.SetBackdropOpacity(0.5f);
    EXPECT_EQ(Shown(Field("Backdrop Image", 2)), 127);
    EXPECT_EQ(tool.GetBackdropOpacity(), 0.49803925f);

    // Each box writes back while the pair is being set, and neither may bring back the old value
    // of the other.
    tool.SetBackdropResolution({1024, 512});
    EXPECT_EQ(tool.GetBackdropResolution(), Point2(1024, 512));
}

TEST_F(PanelSettings, AFreshWindowShowsTheDefaults)
{
    // In the order of the cases; the slider shows 0.15 as 38.25 truncated.
    const double shown[] = {45, 0, 512, 6, 1, 1, 1, 1, 2048, 0, 1, 0, 45, 100, 100, 2, 2048, 2048, 38, 30};
    // Must hold before the loop, which indexes both lists together.
    ASSERT_EQ(std::size(shown), std::size(settingCases));
    for (std::size_t index = 0; index < std::size(shown); ++index)
        EXPECT_EQ(Shown(Control(settingCases[index])), shown[index])
            << settingCases[index].page << ", case " << index;
}

// The rows run in order on one window, and some lean on the state before them. The smooth angle
// box starts at 30, so 30.5 does not move it and stays stored, while 60.5 moves it to 60. Likewise
// the first 200 moves the angle box to 180, and the second leaves it there.
TEST_F(PanelSettings, AScriptValueThatAControlCannotHoldIsStoredAgainAsTheControlHoldsIt)
{
    const struct
    {
        const char* what;
        std::function<void()> set;
        std::function<double()> stored;
        double expected;
    } cases[] = {
        {"smooth angle within the shown degree", [&] { tool.SetSmoothAngle(30.5f); },
         [&] { return tool.GetSmoothAngle(); }, 30.5},
        {"smooth angle past it", [&] { tool.SetSmoothAngle(60.5f); }, [&] { return tool.GetSmoothAngle(); },
         60},
        {"angle above the range", [&] { tool.SetSelectByAngleValue(200); },
         [&] { return tool.GetSelectByAngleValue(); }, 180},
        {"the same again, with the box unchanged", [&] { tool.SetSelectByAngleValue(200); },
         [&] { return tool.GetSelectByAngleValue(); }, 200},
        {"density to the box's decimals", [&] { tool.SetTexelDensity(1.234f); },
         [&] { return tool.GetTexelDensity(); }, 1.23f},
        {"rotation below the range", [&] { tool.SetRotationAngle(-270); },
         [&] { return tool.GetRotationAngle(); }, -180},
        {"group beyond the host box", [&] { tool.SetGroupID(5000); }, [&] { return tool.GetGroupID(); }, 998},
        {"negative sort padding", [&] { tool.SetSortPadding(-3); }, [&] { return tool.GetSortPadding(); }, 0},
        {"no texture size", [&] { tool.SetTextureSize(0); }, [&] { return tool.GetTextureSize(); }, 1},
        {"scale x below the range", [&] { tool.SetScale(Point2(0.5f, 100)); },
         [&] { return tool.GetScale().x; }, 1},
        {"scale y above it", [&] { tool.SetScale(Point2(100, 2e6f)); }, [&] { return tool.GetScale().y; },
         1e6},
        {"opacity above 1", [&] { tool.SetBackdropOpacity(2); }, [&] { return tool.GetBackdropOpacity(); },
         1},
    };
    for (const auto& [what, set, stored, expected] : cases) {
        set();
        EXPECT_EQ(stored(), expected) << what;
    }
}

// With every polygon selected the commands have something to work on, so one that ran by mistake
// could show up in the history.
TEST_F(PanelSettings, TypingStoresWithoutRunningTheCommand)
{
    CloseTool();
    INode& node = AddPoly(Grid(2, 2));
    OpenTool();
    SelectAll(node, SubObjectLevel::Polygon);
    host::Settle();
    const std::vector<std::string> history = theHold.UndoNames();

    // The padding control accepts decimals, but the setting keeps whole pixels: 2.7 is stored as
    // 2.
    Enter(Field("UV Packing", 2), 2.7);
    EXPECT_EQ(tool.GetPackerPadding(), 2);
    Enter(Field("Modeling", 0), 45);
    EXPECT_EQ(tool.GetSmoothAngle(), 45);
    Enter(Field("Backdrop Image", 0), 1024);
    EXPECT_EQ(tool.GetBackdropResolution(), Point2(1024, 2048));
    EXPECT_EQ(theHold.UndoNames(), history);
}

TEST_F(PanelSettings, TheOpacitySliderShowsATickEveryTenStepsBelowItsGroove)
{
    const QImage picture = Field("Backdrop Image", 2).grab().toImage();
    const QColor background = picture.pixelColor(0, picture.height() - 1);
    // Looks at the bottom quarter of the column, below the groove, for a pixel unlike the corner.
    const auto marked = [&](int x) {
        for (int y = picture.height() * 3 / 4; y < picture.height(); ++y)
            if (picture.pixelColor(x, y) != background)
                return true;
        return false;
    };
    int ticks = 0;
    // Counts the columns where a mark begins, so a tick several pixels wide counts once. Starting
    // at 1 keeps `x - 1` inside the picture.
    for (int x = 1; x < picture.width(); ++x)
        ticks += marked(x) && !marked(x - 1);
    EXPECT_EQ(ticks, 26) << "at 0, 10, ... 250";
}

// The grid has nothing on channel 2, so an empty collection shows that the view reloaded. The link
// runs one way: after a script sets channel 1, the box still shows 2.
TEST_F(PanelSettings, TheChannelBoxReloadsTheViewButDoesNotFollowAScript)
{
    AddPoly(Grid(1, 1));
    QWidget& channel = Field("Seams Display", 0);
    Enter(channel, 2);
    EXPECT_EQ(tool.GetMappingChannel(), 2);
    EXPECT_TRUE(GetHalvexView()->CollectClusterData().empty());

    tool.SetMappingChannel(1);
    EXPECT_EQ(Shown(channel), 2);
}

} // namespace
