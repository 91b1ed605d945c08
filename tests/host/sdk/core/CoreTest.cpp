/*
 * Checks four small pieces of the core, each at its edges: bit counts around 64, a buffer shorter
 * than its text, undo actions that are moved about, and normals with no length or pointing
 * straight down. No test leaves state behind for another.
 */
#include "sdk/core/BitArray.h"
#include "sdk/core/Matrix3.h"
#include "sdk/core/Module.h"
#include "sdk/core/Registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(BitArray, BitsBeyondTheSizeNeverComeBack)
{
    for (const int size : {0, 1, 63, 64, 65, 150}) {
        BitArray bits(130);
        bits.SetAll();
        bits.SetSize(size);
        EXPECT_THROW(bits.Set(size), std::out_of_range);
        bits.SetSize(200);
        // Growing back to 200 would reveal a bit left over from the cut. From 64 the count stays
        // 64; from 150 it is 130, since growth adds only clear bits.
        EXPECT_EQ(bits.NumberSet(), std::min(size, 130));
    }
}

TEST(StringResources, AreCutToTheBufferAndTerminatedWithinIt)
{
    const StringResource strings[] = {{7, L"Halvex"}};
    const ModuleResources module{strings, {}};
    wchar_t buffer[] = L"........";
    EXPECT_EQ(LoadStringW(&module, 7, buffer, 4), 3);
    // The explicit length of 8 carries the comparison past the terminator, so the dots prove that
    // nothing beyond the four characters allowed was written.
    EXPECT_EQ(std::wstring_view(buffer, 8), std::wstring_view(L"Hal\0....", 8));
    EXPECT_EQ(LoadStringW(&module, 8, buffer, 4), 0);
    // A buffer of one holds only the end.
    EXPECT_EQ(LoadStringW(&module, 7, buffer + 4, 1), 0);
    EXPECT_EQ(buffer[4], L'\0');
}

TEST(Registration, UndoesOnceWhenResetAssignedOverOrDestroyed)
{
    std::string undone;
    {
        Registration first([&] { undone += "first "; });
        Registration second([&] { undone += "second "; });
        // This runs the undo that first held and hands it the one from second, which then has
        // nothing left to run.
        first = std::move(second);
        EXPECT_EQ(undone, "first ");
        Registration moved(std::move(first));
        moved.Reset();
        moved.Reset();
        EXPECT_EQ(undone, "first second ");
        Registration last([&] { undone += "last"; });
    }
    EXPECT_EQ(undone, "first second last");
}

TEST(Matrix3, AFrameFromANormalIsRightHandedAndCanBeInverted)
{
    EXPECT_EQ(MatrixFromNormal({0, 0, 1}), Matrix3());
    EXPECT_EQ(MatrixFromNormal(Normalize(Point3())), Matrix3());
    for (const Point3 direction :
         {Point3(0, 0, -1), Point3(1, 0, 0), Point3(1, -2, 3), Point3(1e-8f, 0, 1)}) {
        Matrix3 frame = MatrixFromNormal(Normalize(direction));
        // A left-handed frame would give the opposite vector, off by a length of 2.
        EXPECT_LT(Length(CrossProd(frame.xAxis, frame.yAxis) - Normalize(direction)), 1e-6f);
        frame.origin = {4, 5, 6};
        const Point3 point(1, 2, 3);
        EXPECT_LT(Length(point * frame * Inverse(frame) - point), 1e-5f);
    }
}
