/*
 * Checks property sets from both ends: a set is filled in memory, written to cells by the
 * document's MakeObjPropertyRecord, and read back by the free functions under test. The searches
 * run instead on records held in the document's own array, one of them nested in a package. Each
 * test builds its own document or set, so they share no state and can run in any order.
 */
#include "engine/records/property_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/document/record_test_support.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

TEST(PropertySets, RecordRoundTrip)
{
    auto doc = NewDoc();
    CPropertySet set;
    set.m_strName = "TOVCAD_SYSTEM_DRAWING_PSET";
    set.m_strType = "Date";
    set.m_strValue = "2024-05-01";
    set.m_byKind = 2;
    set.m_byFlags = 7;
    set.m_nNumber = 12;
    std::vector<Cgyz> cells(4);
    // The data is "Date", a zero byte and ten value characters, 15 bytes in all, so one 48-byte
    // continuation cell is enough and the count with the head is 2.
    const int n = doc->MakeObjPropertyRecord(cells.data(), set);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(CellU16(cells.data(), 20), 12);

    CPropertySet back;
    ASSERT_EQ(ReadObjPropertyRecord(cells.data(), back), 1);
    EXPECT_EQ(back.m_strName, set.m_strName);
    EXPECT_EQ(back.m_strType, set.m_strType);
    EXPECT_EQ(back.m_strValue, set.m_strValue);
    EXPECT_EQ(back.m_byKind, 2);
    EXPECT_EQ(back.m_byFlags, 7);
    EXPECT_EQ(back.m_nNumber, 0);  // the key is not read back
    char name[33];
    EXPECT_EQ(GetObjPropertyName(cells.data(), name), 1);
    EXPECT_STREQ(name, "TOVCAD_SYSTEM_DRAWING_PSET");
    Cgyz line = Cell(kPrimLine);
    EXPECT_EQ(GetObjPropertyName(&line, name), 0);
    EXPECT_EQ(ReadObjPropertyRecord(&line, back), 0);
}

TEST(PropertySets, BinaryValues)
{
    auto doc = NewDoc();
    CPropertySet set;
    set.m_strName = "BIN";
    set.m_strType = "blob";
    set.m_byKind = kPropertyBinary;
    std::vector<uint8_t> value(100);
    // No byte but the one at index 50 is zero, so a value handled as zero-terminated text would
    // come back 50 bytes long instead of 100.
    for (int i = 0; i < 100; ++i) value[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i == 50 ? 0 : i + 1);
    ASSERT_NE(set.SetValueBuffer(value.data(), 100), nullptr);
    std::vector<Cgyz> cells(6);
    // (4 + 100) / 48 + 1 continuation cells.
    EXPECT_EQ(doc->MakeObjPropertyRecord(cells.data(), set), 4);
    CPropertySet back;
    ASSERT_EQ(ReadObjPropertyRecord(cells.data(), back), 1);
    ASSERT_EQ(back.m_nLength, 100);
    EXPECT_EQ(std::memcmp(back.ValueBuffer(), value.data(), 100), 0);  // zero bytes inside are kept
    EXPECT_EQ(back.m_strValue, "");

    // The three continuation cells supply 3 * 48 = 144 bytes. The block holds 256, and the 0xEE
    // fill makes bytes left untouched past 144 show up.
    std::vector<uint8_t> block(4 * 64, 0xEE);
    EXPECT_EQ(CopyObjPropertyData(cells.data(), block.data(), block.size()), 0);
    EXPECT_EQ(std::memcmp(block.data(), "blob", 5), 0);
    EXPECT_EQ(block[200], 0);  // beyond the data: cleared
    EXPECT_EQ(CopyObjPropertyData(cells.data(), nullptr, 0), -1);

    EXPECT_EQ(set.SetValueBuffer(nullptr, 5), nullptr);
    EXPECT_EQ(set.ValueBuffer(), nullptr);
    EXPECT_EQ(set.m_nLength, 0);
}

TEST(PropertySets, Searches)
{
    auto doc = NewDoc();
    const std::vector<Cgyz> package = {engine_test::Package(kPackagePlain, 3)};
    // Only the package head is appended here. Its count of 3 takes in the two cells of the
    // property added next, so the order of these calls decides which record is nested.
    doc->AppendRecords(1, package.data());
    doc->AddObjProperty("TOVCAD_SYSTEM_LONG_NAME", 4, 0, "FONT", "ab", 2, 0);  // cells 1 and 2: inside the package
    doc->AddObjProperty("TOVCAD_SYSTEM_LONG_NAME", 4, 0, "BLOCK", "cd", 2, 5);
    const Cgyz* a = doc->Records();
    const int used = doc->m_nUsedCells;
    EXPECT_EQ(FindObjPropertyRecord(a, "tovcad_system_long_name", 0, used, false), 3);
    EXPECT_EQ(FindObjPropertyRecord(a, "tovcad_system_long_name", 0, used, true), 1);
    EXPECT_EQ(FindObjPropertyRecordByText(a, "TOVCAD_SYSTEM_LONG_NAME", "block", 0, used, true), 3);
    EXPECT_EQ(FindObjPropertyRecordByKey(a, "TOVCAD_SYSTEM_LONG_NAME", 5, 0, used, true), 3);
    EXPECT_EQ(FindObjPropertyRecordByKey(a, "TOVCAD_SYSTEM_LONG_NAME", 0, 0, used, true), -1);
    EXPECT_EQ(FindObjPropertyRecord(a, "TOVCAD_SYSTEM_LONG_NAME", 0, -1, true), -1);
    EXPECT_EQ(FindObjPropertyRecord(nullptr, "x", 0, used, true), -1);
    EXPECT_EQ(FindObjPropertyRecord(a, "OTHER", 0, used, true), -1);
}

TEST(PropertySets, ClearEmptiesEverything)
{
    CPropertySet set;
    // Non-empty values come first, so that the checks below cannot pass on the defaults of a new
    // set.
    set.m_strName = "a";
    set.m_byKind = 4;
    set.m_nNumber = 3;
    set.SetValueBuffer("xyz", 3);
    set.Clear();
    EXPECT_TRUE(set.m_strName.IsEmpty());
    EXPECT_EQ(set.m_byKind, 0);
    EXPECT_EQ(set.m_nNumber, 0);
    EXPECT_EQ(set.m_nLength, 0);
    EXPECT_EQ(set.ValueBuffer(), nullptr);
}

}  // namespace
