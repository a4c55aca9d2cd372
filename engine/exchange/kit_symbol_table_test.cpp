// The kit's symbol tables found by name through their index: ASCII case
// ignored, the first of equal names, records added after a look found on
// the next, a record renamed in its table found under its new name only.
#include <gtest/gtest.h>

#include <string>

#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_objects.h"

namespace {

TEST(KitSymbolTable, NamesAreFoundThroughTheIndexAsTheyStandNow)
{
    auto db = kitCreateDatabase();
    auto* table = kitCast<OdDbSymbolTable>(db->getBlockTableId().openObject());
    ASSERT_NE(table, nullptr);
    OdDbBlockTableRecord* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        made[i] = kitCreate<OdDbBlockTableRecord>(*db);
        made[i]->setName(kitUtf16("Door" + std::to_string(i)));
        kitAddRecord(*db, made[i]);
    }
    struct Case {
        const char* name;
        int record;  // -1: none
    } before[] = {{"Door0", 0}, {"DOOR1", 1}, {"door2", 2}, {"Door3", -1}, {"Door", -1}, {"", -1}};
    for (const Case& c : before) {
        const OdDbObjectId found = table->getAt(kitUtf16(c.name));
        if (c.record < 0) EXPECT_TRUE(found.isNull()) << c.name;
        else EXPECT_EQ(found.openObject(), made[c.record]) << c.name;
    }
    // A record added after a look is found on the next one.
    auto* late = kitCreate<OdDbBlockTableRecord>(*db);
    late->setName(u"Window");
    kitAddRecord(*db, late);
    EXPECT_EQ(table->getAt(u"WINDOW").openObject(), late);
    // A record renamed in its table: the old name finds nothing.
    made[1]->setName(u"Stair");
    EXPECT_TRUE(table->getAt(u"Door1").isNull());
    EXPECT_EQ(table->getAt(u"stair").openObject(), made[1]);
    // Adding a clashing name is refused, whatever its case.
    auto* clash = kitCreate<OdDbBlockTableRecord>(*db);
    clash->setName(u"STAIR");
    EXPECT_ANY_THROW(kitAddRecord(*db, clash));
}

}  // namespace
