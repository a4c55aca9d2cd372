/*
 * Checks the ".mml" companion from both sides: tables are changed and saved, and the file's bytes
 * compared with blocks built by hand, or such blocks are written to disk and loaded into fresh
 * tables. Most tests work through the Tables helper and a scratch folder, so each starts from
 * defaults and an empty place. Expected sizes and offsets are written as plain numbers, which ties
 * the tests to the layout of 168, 1360, 48 and 1472 byte records. The last test goes through the
 * document's own save and open instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/extension_records.h"
#include "engine/formats/extension_tables/extent_serialize.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

using platform::test::read_text;
using platform::test::ScratchFolder;
using platform::test::write_text;

// The four tables of one drawing, at their defaults.
struct Tables {
    // The vector starts zeroed, which matters for light 0: InitTables leaves that entry as it
    // finds it, so here it is all zero.
    std::vector<uint8_t> lights = std::vector<uint8_t>(256 * kLightDefinitionBytes);
    std::vector<uint8_t> materials = std::vector<uint8_t>(256 * kMaterialDefinitionBytes);
    std::vector<uint8_t> settings = std::vector<uint8_t>(kMmlSettingsBytes);
    std::vector<uint8_t> pathSet = std::vector<uint8_t>(kMmlPathSetBytes);

    Tables()
    {
        CExtentSerialize s;
        s.InitTables(lights.data(), 256, materials.data(), 256);
        s.SetSettingsDefaults(settings.data());
        s.SetPathSetDefaults(pathSet.data());
    }
    uint8_t* Light(int i) { return lights.data() + i * kLightDefinitionBytes; }
    uint8_t* Material(int i) { return materials.data() + i * kMaterialDefinitionBytes; }
    int Save(const std::string& drawing, const char* override = nullptr)
    {
        // A new serialiser for each call, so an override folder given to one load cannot linger
        // into the next; null means none.
        CExtentSerialize s(override);
        return s.SaveMmlFile(lights.data(), materials.data(), settings.data(), pathSet.data(), drawing.c_str());
    }
    int Load(const std::string& drawing, const char* override = nullptr)
    {
        CExtentSerialize s(override);
        return s.LoadMmlFile(lights.data(), materials.data(), settings.data(), pathSet.data(), drawing.c_str());
    }
};

std::string I32(int32_t v)
{
    uint8_t b[4];
    StoreI32LE(b, v);
    return std::string(reinterpret_cast<const char*>(b), 4);
}

// Only the 8-byte header. A test appends the entries itself, so the count and size may disagree
// with what follows.
std::string Block(int32_t count, int32_t size) { return I32(count) + I32(size); }

std::string Bytes(const uint8_t* p, int n) { return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)); }

// Copies the zero as well and leaves the rest of the field alone. The width is not checked, so the
// text has to be shorter than the field.
void PutText(uint8_t* field, const std::string& text) { std::memcpy(field, text.c_str(), text.size() + 1); }

// Reads up to the first zero, so it also shows that a loaded field was ended properly.
std::string FieldText(const uint8_t* field) { return reinterpret_cast<const char*>(field); }

std::string Stored(const std::string& posix) { return platform::to_stored_path(posix); }

TEST(MmlCompanion, OneChangedLight)
{
    ScratchFolder dir;
    Tables t;
    // The default at this offset is 45.0, so 30.0 makes light 7 the only entry that differs.
    StoreF64LE(t.Light(7) + 120, 30.0);
    ASSERT_EQ(t.Save(dir / "plan.gyz"), 1);
    const std::string file = read_text(dir / "plan.mml");
    // 8 bytes of header, 4 of index and 168 of record make 180; the three empty blocks behind them
    // add 3 * 8 = 24.
    ASSERT_EQ(file.size(), 204u);
    EXPECT_EQ(file.substr(0, 12), Block(1, 168) + I32(7));
    EXPECT_EQ(file.substr(12, 168), Bytes(t.Light(7), 168));
    EXPECT_EQ(file.substr(180), Block(0, 1360) + Block(0, 48) + Block(0, 1472));
}

TEST(MmlCompanion, OnlyThePathSetChanged)
{
    ScratchFolder dir;
    Tables t;
    const std::string picture = Stored(dir / "tex/sky.bmp");
    PutText(t.pathSet.data() + mml_path_set::kPaths[2], picture);
    const std::vector<uint8_t> before = t.pathSet;
    ASSERT_EQ(t.Save(dir / "plan.gyx"), 1);
    const std::string file = read_text(dir / "plan.mml");
    // The first three blocks are empty but their headers must be there: 4 * 8 + 4 + 1472 = 1508.
    // The record therefore starts at 36.
    ASSERT_EQ(file.size(), 1508u);
    EXPECT_EQ(file.substr(0, 36), Block(0, 168) + Block(0, 1360) + Block(0, 48) + Block(1, 1472) + I32(0));
    EXPECT_EQ(FieldText(reinterpret_cast<const uint8_t*>(file.data()) + 36 + mml_path_set::kPaths[2]), "tex\\sky.bmp");
    EXPECT_EQ(t.pathSet, before);  // the absolute path stays in memory

    Tables back;
    ASSERT_EQ(back.Load(dir / "plan.gyz"), 1);  // Gyz, Gys and Gyx drawings share the companion
    EXPECT_EQ(back.pathSet, before);
}

TEST(MmlCompanion, NothingChangedWritesNothing)
{
    ScratchFolder dir;
    Tables t;
    // Success and no file: a save with nothing to store returns 1 without creating a companion.
    ASSERT_EQ(t.Save(dir / "plan.gyz"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "plan.mml"));
    // Fields no comparison looks at: colour kind bytes, padding, reserved
    // bytes, the last int of slot 4.
    t.Light(5)[56] = 9;
    t.Material(3)[36] = 0;
    t.Material(3)[44] = 1;
    t.Material(3)[400] = 1;
    StoreI32LE(t.Material(3) + 1356, 7);
    t.settings[12] = 5;
    t.pathSet[542] = 1;
    t.pathSet[1449] = 1;
    // An old companion of another drawing of the name stays as it was.
    write_text(dir / "plan.mml", "old bytes");
    // Had one of the bytes changed above counted as a difference, the old text would have been
    // replaced by a new companion.
    ASSERT_EQ(t.Save(dir / "plan.gys"), 1);
    EXPECT_EQ(read_text(dir / "plan.mml"), "old bytes");
}

TEST(MmlCompanion, WhatCountsAsADifference)
{
    struct Case {
        const char* what;
        int table;  // 0 light, 1 material, 2 settings, 3 path set
        int offset;
        int kind;   // 0 a byte of 1, 1 the double NaN, 2 a double of 0.25
    };
    const Case cases[] = {
        {"light name", 0, 4, 0},          {"light kind flags", 0, 36, 0},  {"light colour component", 0, 57, 0},
        {"light double", 0, 160, 2},      {"light NaN", 0, 48, 1},         {"material colour", 1, 43, 0},
        {"slot 4 first int", 1, 1352, 0}, {"slot 2 double", 1, 736, 2},    {"material NaN", 1, 96, 1},
        {"settings int", 2, 8, 0},        {"settings colour", 2, 15, 0},   {"settings double", 2, 24, 2},
        {"path 5", 3, 1188, 0},           {"path-set colour", 3, 1181, 0}, {"last double", 3, 1464, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tables t;
        uint8_t* records[] = {t.Light(1), t.Material(1), t.settings.data(), t.pathSet.data()};
        uint8_t* p = records[c.table] + c.offset;
        // Raised by one instead of set to a fixed value, so the byte changes whatever its default
        // is; a 2 becomes a 3.
        if (c.kind == 0)
            p[0] = static_cast<uint8_t>(p[0] + 1);
        else
            StoreF64LE(p, c.kind == 1 ? std::numeric_limits<double>::quiet_NaN() : 0.25);
        const int differs[] = {LightRecordDiffers(records[0]), MaterialRecordDiffers(records[1]),
                               SettingsRecordDiffers(records[2]), PathSetRecordDiffers(records[3])};
        // All four comparisons are checked in each round, so a case also fails if a record that
        // was not changed is reported as different.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(differs[k], k == c.table ? 1 : 0) << k;
    }
}

TEST(MmlCompanion, TheBaseMaterial)
{
    ScratchFolder dir;
    Tables t;
    // Its own defaults: only 56 and 88 set, kind bytes 0.
    EXPECT_EQ(LoadF64LE(t.Material(0) + 56), 0.2);
    EXPECT_EQ(LoadI32LE(t.Material(0) + 88), 1);
    EXPECT_EQ(t.Material(0)[36], 0);
    EXPECT_EQ(t.Material(1)[36], 2);
    // Nothing else decides for it, not even a path.
    const std::string picture = Stored(dir / "tex/w.bmp");
    PutText(t.Material(0) + 140, picture);
    StoreF64LE(t.Material(0) + 48, 3.0);
    // The path and the double at 48 have changed, but neither is compared for entry 0, so no file
    // appears.
    ASSERT_EQ(t.Save(dir / "plan.gyz"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "plan.mml"));

    StoreI32LE(t.Material(0) + 88, 2);
    ASSERT_EQ(t.Save(dir / "plan.gyz"), 1);
    const std::string file = read_text(dir / "plan.mml");
    // The empty light header, the material header, the index, the record and two empty headers: 8
    // + 8 + 4 + 1360 + 16 = 1396. The record starts at 20.
    ASSERT_EQ(file.size(), 8u + 8u + 4u + 1360u + 16u);
    EXPECT_EQ(file.substr(8, 12), Block(1, 1360) + I32(0));
    EXPECT_EQ(file.substr(20, 1360), Bytes(t.Material(0), 1360));  // its path as it is in memory
}

TEST(MmlCompanion, SlotPathsAreRelativeInTheFile)
{
    ScratchFolder dir;
    Tables t;
    const std::string picture = Stored(dir / "tex/w.bmp");
    PutText(t.Material(4) + material_definition::kSlotPaths[3], picture);
    ASSERT_EQ(t.Save(dir / "plan.gyz"), 1);
    const std::string file = read_text(dir / "plan.mml");
    ASSERT_EQ(file.size(), 8u + 8u + 4u + 1360u + 16u);
    EXPECT_EQ(file.substr(8, 12), Block(1, 1360) + I32(4));
    // The record begins at 20 in the file and the path of slot 3 at 1056 in the record. The table
    // in memory must still hold the absolute path, which the next check confirms.
    EXPECT_EQ(FieldText(reinterpret_cast<const uint8_t*>(file.data()) + 20 + 1056), "tex\\w.bmp");
    EXPECT_EQ(FieldText(t.Material(4) + 1056), picture);
}

TEST(MmlCompanion, EntriesUpTo200)
{
    ScratchFolder dir;
    Tables t;
    t.Light(200)[4] = 'L';
    t.Material(200)[4] = 'M';
    // Entries 201 and 255 lie inside the table but above the highest index saved, so they must not
    // add to the file's size.
    t.Light(201)[4] = 'x';
    t.Material(255)[4] = 'y';
    t.Light(0)[4] = 'z';  // light 0 is never written
    ASSERT_EQ(t.Save(dir / "plan.gyz"), 1);
    const std::string file = read_text(dir / "plan.mml");
    // The light block takes 8 + 4 + 168 = 180 bytes, so the material block starts at 180.
    ASSERT_EQ(file.size(), 8u + 4 + 168 + 8 + 4 + 1360 + 16);
    EXPECT_EQ(file.substr(0, 12), Block(1, 168) + I32(200));
    EXPECT_EQ(file.substr(180, 12), Block(1, 1360) + I32(200));

    Tables back;
    ASSERT_EQ(back.Load(dir / "plan.gyz"), 1);
    EXPECT_EQ(back.Light(200)[4], 'L');
    EXPECT_EQ(back.Material(200)[4], 'M');

    // Indexes a file may hold: 0 for lights is read, 201 and -1 are skipped.
    std::string light(168, '\0');
    light[4] = 'A';
    // The entry for light 0 comes last on purpose: it is found only if the records of 201 and -1
    // were skipped by exactly 168 bytes each.
    write_text(dir / "b.mml", Block(3, 168) + I32(201) + light + I32(-1) + light + I32(0) + light + Block(0, 1360) +
                                  Block(0, 48) + Block(0, 1472));
    Tables other;
    ASSERT_EQ(other.Load(dir / "b.gyz"), 1);
    EXPECT_EQ(other.Light(0)[4], 'A');
    EXPECT_EQ(other.Light(201)[4], 0);
    EXPECT_EQ(other.Light(1)[4], 0);
}

TEST(MmlCompanion, RecordsOfAnotherSize)
{
    ScratchFolder dir;
    Tables defaults;
    // Longer: 168 bytes of each entry are taken, the rest skipped.
    std::string longer(200, 'a');
    // The last 32 bytes differ from the first 168, so a tail that leaked into the table would
    // show. Two entries follow each other because the second index is found only if that tail was
    // skipped.
    longer.replace(168, 32, std::string(32, 'b'));
    std::string shorter(100, 'c');
    write_text(dir / "a.mml", Block(2, 200) + I32(3) + longer + I32(4) + longer + Block(1, 100) + I32(5) + shorter +
                                  Block(0, 48) + Block(0, 1472));
    Tables t;
    ASSERT_EQ(t.Load(dir / "a.mml"), 1);  // an ".mml" path is its own companion
    EXPECT_EQ(Bytes(t.Light(3), 168), std::string(168, 'a'));
    EXPECT_EQ(Bytes(t.Light(4), 168), std::string(168, 'a'));
    // Shorter: bytes 0..99, the rest at the defaults.
    EXPECT_EQ(Bytes(t.Material(5), 100), shorter);
    // The path fields start at 140, behind the 100 bytes supplied. They are still converted on
    // load, so this also shows that a default path comes through the conversion unchanged.
    EXPECT_EQ(Bytes(t.Material(5) + 100, 1260), Bytes(defaults.Material(5) + 100, 1260));
}

// Fills the four tables with values a user could have set, paths and the
// bytes after them included.
void FillTables(Tables& t, const std::string& folder)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(19101);
    auto fill = [&](uint8_t* p, int n) {
        for (int k = 0; k < n; ++k) p[k] = static_cast<uint8_t>(random());
    };
    for (int i : {1, 2, 50, 200}) fill(t.Light(i), 168);
    for (int i : {0, 1, 9, 200}) {
        fill(t.Material(i), 1360);
        // Written after the random fill, so the bytes behind each path's zero stay random and the
        // round trip has to preserve them too. The number i * 4 + k gives each slot its own name,
        // for example m36 to m39 for material 9.
        for (int k = 0; k < 4; ++k)
            PutText(t.Material(i) + material_definition::kSlotPaths[k], folder + "tex\\m" + std::to_string(i * 4 + k) + ".bmp");
    }
    // Makes sure entry 0 differs and is written, whatever the random bytes gave.
    StoreI32LE(t.Material(0) + 88, 5);
    fill(t.settings.data(), 48);
    fill(t.pathSet.data(), 1472);
    // The five fields cover a file in the drawing's folder, another drive, an empty path, a
    // neighbouring folder and a network share.
    PutText(t.pathSet.data() + mml_path_set::kPaths[0], folder + "sky.png");
    PutText(t.pathSet.data() + mml_path_set::kPaths[1], "D:\\elsewhere\\g.png");
    PutText(t.pathSet.data() + mml_path_set::kPaths[2], "");
    // The folder is expected to end in a separator, which is cut off: "Z:\t\" becomes
    // "Z:\t2\x.jpg". That text begins like the drawing's folder but lies outside it, which a
    // comparison without the separator would miss.
    PutText(t.pathSet.data() + mml_path_set::kPaths[3], folder.substr(0, folder.size() - 1) + "2\\x.jpg");
    PutText(t.pathSet.data() + mml_path_set::kPaths[4], "\\\\server\\share\\y.jpg");
}

TEST(MmlCompanion, SavedAndLoadedByteForByte)
{
    ScratchFolder dir;
    Tables t;
    FillTables(t, Stored(dir.path()));
    const Tables saved = t;
    ASSERT_EQ(t.Save(dir / "plan.gyz"), 1);
    // The save must not alter the tables it was given, as paths are converted in a copy.
    EXPECT_EQ(t.lights, saved.lights);
    EXPECT_EQ(t.materials, saved.materials);
    EXPECT_EQ(t.pathSet, saved.pathSet);
    Tables back;
    ASSERT_EQ(back.Load(dir / "plan.gyz"), 1);
    // Whole tables are compared, so entries that were not filled must come back at their defaults
    // as well.
    EXPECT_EQ(back.lights, saved.lights);
    EXPECT_EQ(back.materials, saved.materials);
    EXPECT_EQ(back.settings, saved.settings);
    EXPECT_EQ(back.pathSet, saved.pathSet);
}

TEST(MmlCompanion, OverrideFolderTakesTheFileNames)
{
    ScratchFolder dir;
    Tables t;
    uint8_t* m = t.Material(2);
    std::memcpy(m + 4, "wall", 5);
    std::string record(reinterpret_cast<const char*>(m), 1360);
    // 10 characters and the zero. Only the file name should survive the load, set behind the
    // override folder; the "..\b\" part is dropped.
    std::memcpy(record.data() + 140, "..\\b\\w.bmp", 11);
    write_text(dir / "x.mml", Block(0, 168) + Block(1, 1360) + I32(2) + record + Block(0, 48) + Block(0, 1472));
    Tables back;
    ASSERT_EQ(back.Load(dir / "x.mml", "Z:\\tmp\\MMab12\\"), 1);
    EXPECT_EQ(FieldText(back.Material(2) + 140), "Z:\\tmp\\MMab12\\w.bmp");
    EXPECT_EQ(FieldText(back.Material(2) + 4), "wall");
}

TEST(MmlCompanion, PathsThatDoNotFit)
{
    ScratchFolder dir;
    Tables t;
    // A relative form longer than its field: the absolute path is stored.
    const std::string base = Stored(dir.path());
    // 3 + 240 + 6 = 249 bytes, which still fits a field of 260 with its zero. Whichever form went
    // into the file, the load must return this path.
    const std::string deep = "D:\\" + std::string(240, 'd') + "\\w.bmp";
    PutText(t.Material(1) + 140, deep);
    ASSERT_EQ(t.Save(dir / "p.gyz"), 1);
    Tables back;
    ASSERT_EQ(back.Load(dir / "p.gyz"), 1);
    EXPECT_EQ(FieldText(back.Material(1) + 140), deep);

    // A stored text without its zero, and one whose absolute form would not
    // fit: the field keeps the stored text, ended within the field.
    std::string record(reinterpret_cast<const char*>(t.Material(1)), 1360);
    // All 260 bytes are filled, so there is no zero to find: 259 are kept and the last one becomes
    // the zero. The text of 250 has its zero but leaves too little room for a folder in front.
    record.replace(140, 260, std::string(260, 'r'));
    record.replace(448, 260, std::string(250, 's') + std::string(10, '\0'));
    write_text(dir / "q.mml", Block(0, 168) + Block(1, 1360) + I32(1) + record + Block(0, 48) + Block(0, 1472));
    ASSERT_EQ(back.Load(dir / "q.mml"), 1);
    EXPECT_EQ(FieldText(back.Material(1) + 140), std::string(259, 'r'));
    EXPECT_EQ(FieldText(back.Material(1) + 448), std::string(250, 's'));
    EXPECT_EQ(back.Material(1)[408], 0);  // the slot's doubles are untouched
}

TEST(MmlCompanion, DamagedFiles)
{
    ScratchFolder dir;
    std::string light(168, '\0');
    light[4] = 'A';
    // One whole light block of 8 + 4 + 168 = 180 bytes with no other block after it; a file may
    // end there and the light still counts.
    const std::string good = Block(1, 168) + I32(2) + light;
    struct Case {
        const char* what;
        std::string bytes;
        bool light2;
    };
    // With size 0 each round takes only an index: 64 bytes of ones give 16 rounds, the 180 bytes
    // of the good block 45 more, and then the file ends. With the negative count the light loop
    // does not run, and the material reader takes 2 as its count and the light's first four zero
    // bytes as its size, so it copies nothing. With size 10^9 the first 168 bytes are stored
    // before the skip reaches the end.
    const Case cases[] = {
        {"3 bytes", std::string("\x01\0\0", 3), false},
        {"a count of 2^31 - 1", Block(0x7FFFFFFF, 168) + I32(2) + light, true},
        {"a negative count", Block(-5, 168) + I32(2) + light, false},
        {"record size -8", Block(3, -8) + I32(2) + light, false},
        // The 168 bytes the table takes are there; the rest of the record is not.
        {"record size 10^9", Block(2, 1000000000) + I32(2) + light + std::string(100, 'x'), true},
        {"cut inside a record", Block(1, 168) + I32(2) + light.substr(0, 100), false},
        {"cut after a whole entry", good + Block(1, 1360) + I32(3) + std::string(500, 'm'), true},
        {"size 0 and many entries", Block(0x7FFFFFFF, 0) + std::string(64, '\x01') + good, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_text(dir / "d.mml", c.bytes);
        Tables t;
        const Tables defaults;
        // A damaged file still returns 1, because the result only says that the file could be
        // opened.
        ASSERT_EQ(t.Load(dir / "d.gyz"), 1);
        EXPECT_EQ(t.Light(2)[4], c.light2 ? 'A' : 0);
        EXPECT_EQ(t.materials, defaults.materials);
        EXPECT_EQ(t.settings, defaults.settings);
        EXPECT_EQ(t.pathSet, defaults.pathSet);
    }
    // No file, or a folder in its place: 0, the defaults.
    Tables t;
    EXPECT_EQ(t.Load(dir / "none.gyz"), 0);
    std::filesystem::create_directory(dir / "f.mml");
    EXPECT_EQ(t.Load(dir / "f.gyz"), 0);
    EXPECT_EQ(t.Light(2)[4], 0);
}

TEST(MmlCompanion, AFailedSaveLeavesWhatWasThere)
{
    ScratchFolder dir;
    Tables t;
    // Without a difference the save would return 1 before trying to open anything, and the
    // failures below would not be reached.
    t.Light(1)[4] = 'n';
    // A folder in the companion's place is never replaced.
    std::filesystem::create_directories(dir / "plan.mml/inside");
    EXPECT_EQ(t.Save(dir / "plan.gyz"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "plan.mml/inside"));
    EXPECT_EQ(t.Save(dir / "missing/plan.gyz"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // Nothing half-written is left beside them.
    int entries = 0;
    // Each entry other than "plan.mml" adds one, so a temporary file left behind by a failed save
    // would show up here.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.path().filename() != "plan.mml";
    EXPECT_EQ(entries, 0);

    CExtentSerialize s;
    // Either missing table refuses the save outright, unlike the settings and path-set records,
    // which may be null.
    EXPECT_EQ(s.SaveMmlFile(nullptr, t.materials.data(), nullptr, nullptr, (dir / "a.gyz").c_str()), 0);
    EXPECT_EQ(s.SaveMmlFile(t.lights.data(), nullptr, nullptr, nullptr, (dir / "a.gyz").c_str()), 0);
    // Null single records are passed over, their blocks written empty.
    EXPECT_EQ(s.SaveMmlFile(t.lights.data(), t.materials.data(), nullptr, nullptr, (dir / "a.gyz").c_str()), 1);
    EXPECT_EQ(read_text(dir / "a.mml"), Block(1, 168) + I32(1) + Bytes(t.Light(1), 168) + Block(0, 1360) +
                                            Block(0, 48) + Block(0, 1472));
}

TEST(MmlCompanion, CompanionPaths)
{
    std::string base;
    EXPECT_EQ(CExtentSerialize::CompanionPath("C:\\proj\\a\\plan.gyz", &base), "C:\\proj\\a\\plan.mml");
    EXPECT_EQ(base, "C:\\proj\\a\\");
    // The dot belongs to the folder, and the name has no extension, so ".mml" is simply added.
    EXPECT_EQ(CExtentSerialize::CompanionPath("C:\\proj\\a.b\\plan", &base), "C:\\proj\\a.b\\plan.mml");
    // The extension is recognised in capitals, and the path comes back exactly as it was given.
    EXPECT_EQ(CExtentSerialize::CompanionPath("C:\\p\\x.MML", &base), "C:\\p\\x.MML");
    // A drive without a backslash has no folder part; the base folder is then the drive and its
    // colon alone.
    EXPECT_EQ(CExtentSerialize::CompanionPath("C:plan.gyx", &base), "C:plan.mml");
    EXPECT_EQ(base, "C:");
}

// The document: its tables are reset with its store, and a Gyz drawing
// saved and opened takes them along.
TEST(MmlCompanion, TheDocumentsTables)
{
    ScratchFolder dir;
    auto doc = engine_test::NewDoc();
    EXPECT_EQ(LoadF64LE(doc->LightDefinitionEntry(9) + 120), 45.0);
    EXPECT_EQ(LoadF64LE(doc->MaterialDefinitionEntry(0) + 56), 0.2);
    EXPECT_EQ(LoadF64LE(doc->m_MmlSettings + 24), 100.0);
    EXPECT_EQ(LoadF64LE(doc->m_MmlPathSet + 1464), 1.0);
    EXPECT_EQ(LoadF64LE(doc->LightDefinitionEntry(0) + 120), 0.0);  // entry 0 keeps its contents
    doc->LightDefinitionEntry(0)[4] = 'k';
    // Setting the defaults again must not touch light 0 either, so the byte written just before is
    // still there.
    doc->SetTableDefaults();
    EXPECT_EQ(doc->LightDefinitionEntry(0)[4], 'k');

    std::filesystem::create_directories(dir / "proj/tex");
    write_text(dir / "proj/tex/w.bmp", "BM");
    doc->AddLine(0, 0, 100, 100, 0, 0);
    PutText(doc->LightDefinitionEntry(3) + 4, "sun");
    PutText(doc->MaterialDefinitionEntry(12) + 4, "brick");
    // 448 is the path field of a material's second slot. The picture lies below the drawing's
    // folder, so its path can be stored relative to it.
    PutText(doc->MaterialDefinitionEntry(12) + 448, Stored(dir / "proj/tex/w.bmp"));
    StoreF64LE(doc->m_MmlSettings + 24, 250.0);
    ASSERT_EQ(doc->OnSaveDocument((dir / "proj/plan.gyz").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "proj/plan.mml"));

    // The folder moves: the picture is found beside the drawing again.
    std::filesystem::rename(dir / "proj", dir / "moved");
    auto back = engine_test::NewDoc();
    ASSERT_EQ(back->OnOpenDocument((dir / "moved/plan.gyz").c_str()), 1);
    EXPECT_EQ(FieldText(back->LightDefinitionEntry(3) + 4), "sun");
    EXPECT_EQ(FieldText(back->MaterialDefinitionEntry(12) + 4), "brick");
    // The load must build the path from the folder the drawing is in now, not from the one it was
    // saved in.
    EXPECT_EQ(FieldText(back->MaterialDefinitionEntry(12) + 448), Stored(dir / "moved/tex/w.bmp"));
    EXPECT_EQ(LoadF64LE(back->m_MmlSettings + 24), 250.0);

    // A drawing without a companion opens with the defaults.
    std::filesystem::remove(dir / "moved/plan.mml");
    // Opened into the same document, which still holds the values of the previous load; they have
    // to be reset even though there is no companion to read.
    ASSERT_EQ(back->OnOpenDocument((dir / "moved/plan.gyz").c_str()), 1);
    EXPECT_EQ(back->LightDefinitionEntry(3)[4], 0);
    EXPECT_EQ(LoadF64LE(back->m_MmlSettings + 24), 100.0);
}

}  // namespace
