// The engine's owned arrays.
#include <gtest/gtest.h>

#include <string>

#include "solid/base/engine_arrays.h"
#include "solid/base/engine_messages.h"
#include "solid/base/solid_string.h"

namespace {

// Counts the live copies of a value, to see every element destroyed.
struct Counted {
    static int alive;
    int value;
    Counted(int v = 0) : value(v) { ++alive; }
    // The copy constructor has to count as well, because the arrays build their elements by
    // copying the fill value or an old element.
    Counted(const Counted& o) : value(o.value) { ++alive; }
    // Assignment replaces the value of an object that is already counted, so alive stays as it is.
    Counted& operator=(const Counted& o) = default;
    ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(EngineArrays, IndexesOutsideTheCountThrowTheOverflowText) {
    CDynamic1D<double> a(3, 1.5);
    for (int i : {-1, 3}) {
        try {
            a[i] = 0.0;
            ADD_FAILURE() << "no exception for " << i;
        } catch (const CString& text) {
            EXPECT_EQ(text, SolidText::kIndexOverflow);
        }
    }
    // A const array selects the const overload of operator[]; with a count of 0 even index 0 is
    // out of range.
    const CStatic1D<int> empty;
    EXPECT_THROW(empty[0], CString);
}

TEST(EngineArrays, ResizingKeepsTheFirstElementsAndFillsTheRest) {
    {
        CDynamic1D<Counted> a(2, Counted(7));
        a[1].value = 8;
        a.SetSize(4, Counted(9));
        ASSERT_EQ(a.GetSize(), 4);
        EXPECT_EQ(a[0].value, 7);
        EXPECT_EQ(a[1].value, 8);
        EXPECT_EQ(a[2].value, 9);
        EXPECT_EQ(a[3].value, 9);
        a.SetSize(1);
        EXPECT_EQ(a.GetSize(), 1);
        EXPECT_EQ(a[0].value, 7);
        // The copy owns its own block, so filling b must leave a[0] at 7.
        CDynamic1D<Counted> b(a);
        b.Fill(Counted(3));
        EXPECT_EQ(a[0].value, 7);
        EXPECT_EQ(b[0].value, 3);
        a.SetSize(0);
        EXPECT_EQ(a.GetSize(), 0);
        // Only the one element of b is left.
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
