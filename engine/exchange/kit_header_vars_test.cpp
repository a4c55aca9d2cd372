// The header's variables found by name through their index: as they stand
// after each setter (a variable added, one given more or fewer groups), the
// first of two equal names, a name that is not there.
#include <gtest/gtest.h>

#include <string>

#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_objects.h"

namespace {

TEST(KitHeaderVars, LookupsSeeTheHeaderAsEachSetterLeftIt)
{
    auto db = kitCreateDatabase();
    db->setHeaderReal("$DIMLFAC", 2.5);
    db->setHeaderInteger("$LUPREC", 3);
    EXPECT_EQ(db->headerReal("$DIMLFAC", 1), 2.5);
    EXPECT_EQ(db->headerInteger("$LUPREC", 4), 3);
    EXPECT_FALSE(db->hasHeaderVar("$NOSUCHVAR"));
    EXPECT_EQ(db->headerInteger("$NOSUCHVAR", 7), 7);
    // A variable of one group becomes a point of three, then one of two:
    // the variables after it move, and are still found.
    db->setHeaderPoint("$DIMLFAC", {1, 2, 3});
    EXPECT_EQ(db->headerPoint("$DIMLFAC"), (OdGePoint3d{1, 2, 3}));
    EXPECT_EQ(db->headerInteger("$LUPREC", 4), 3);
    db->setHeaderPoint("$DIMLFAC", {4, 5, 0}, false);
    db->setHeaderInteger("$NOSUCHVAR", 9);  // added after a look that did not find it
    EXPECT_EQ(db->headerPoint("$DIMLFAC"), (OdGePoint3d{4, 5, 0}));
    EXPECT_EQ(db->headerInteger("$LUPREC", 4), 3);
    EXPECT_EQ(db->headerInteger("$NOSUCHVAR", 7), 9);
    EXPECT_EQ(db->headerText("$ACADVER"), u"AC1015");
    // One point loses a group and a later one gains one: the header keeps
    // its size, the variables between them move.
    db->setHeaderPoint("$LIMMIN", {0, 0, 0}, true);
    db->setHeaderReal("$TEXTSIZE", 3.5);
    db->setHeaderPoint("$LIMMAX", {10, 10, 0}, false);
    EXPECT_EQ(db->headerReal("$TEXTSIZE"), 3.5);
    db->setHeaderPoint("$LIMMIN", {1, 1, 0}, false);
    db->setHeaderPoint("$LIMMAX", {20, 20, 5}, true);
    EXPECT_EQ(db->headerReal("$TEXTSIZE"), 3.5);
    EXPECT_EQ(db->headerPoint("$LIMMAX"), (OdGePoint3d{20, 20, 5}));
}

TEST(KitHeaderVars, TheFirstOfTwoEqualNamesStands)
{
    auto db = kitCreateDatabase();
    db->setHeaderInteger("$LUPREC", 3);
    OdDbObject* h = db->kitHeader();
    ASSERT_NE(h, nullptr);
    // A second "$LUPREC" put at the header's end by hand, as a damaged
    // file's header may hold one.
    KitGroup name{};
    name.code = 9;
    name.text = db->kitAddText(u"$LUPREC");
    name.size = 7;
    KitGroup value{};
    value.code = 70;
    value.integer = 6;
    auto& groups = db->kitGroups();
    const uint32_t first = static_cast<uint32_t>(groups.size());
    for (size_t k = 0; k < h->groupCount(); ++k) groups.push_back(h->group(k));
    groups.push_back(name);
    groups.push_back(value);
    h->kitSetRun(first, static_cast<uint32_t>(groups.size() - first));
    EXPECT_EQ(db->headerInteger("$LUPREC", 4), 3);
}

}  // namespace
