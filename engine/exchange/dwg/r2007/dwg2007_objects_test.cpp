/*
 * Tests the object map, the object records, the class list and the repacking of a whole drawing.
 * The first test works on records it builds itself; the others take a sample drawing and compare
 * it with its DXF file, with a rewritten copy of itself or with what a layer record must hold. The
 * usual path is container, then object map, then one record per offset, then the record's three
 * streams. Reading in step with the streams matters throughout, because a field skipped or read
 * twice shifts what follows it.
 */
#include "engine/exchange/dwg/r2007/dwg2007_objects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "cmake/test_needs.h"
#include "engine/exchange/dwg/r2007/dwg2007_classes.h"
#include "engine/exchange/dwg/r2007/dwg2007_container.h"
#include "engine/exchange/dwg/r2007/dwg2007_repack.h"
#include "engine/exchange/od_error.h"

namespace {

// Returns an empty string when neither directory has the file or the file has no bytes; the tests
// take that as a missing sample.
std::string dwg2007_objects_test_sample(const char* name)
{
    const std::string root = QV_SOURCE_DIR;
    for (const char* up : {"/../shared/samples/dwg/", "/../../shared/samples/dwg/"}) {
        std::ifstream in(root + up + name, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (!bytes.empty()) return bytes;
    }
    return "";
}

// The names of the records of each table in the TABLES section of a DXF text.
std::map<std::string, std::multiset<std::string>> dwg2007_objects_test_dxf_names(const std::string& dxf)
{
    // A DXF text alternates lines of group code and value, so it is first cut into pairs and then
    // searched for records.
    std::vector<std::pair<std::string, std::string>> groups;
    size_t p = 0;
    auto line = [&]() {
        size_t e = dxf.find('\n', p);
        if (e == std::string::npos) e = dxf.size();
        std::string s = dxf.substr(p, e - p);
        // Steps over the newline. After a last line without one, p ends up past the size, which
        // stops the loop below.
        p = e + 1;
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        return s;
    };
    while (p < dxf.size()) {
        std::string code = line();
        std::string value = line();
        groups.emplace_back(code, value);
    }
    std::map<std::string, std::multiset<std::string>> out;
    bool in_tables = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        // A section's name is the group 2 right after the SECTION value, so the flag is set at
        // TABLES and cleared at the name of the next section.
        if (groups[i].first == "2" && i > 0 && groups[i - 1].second == "SECTION") in_tables = groups[i].second == "TABLES";
        if (!in_tables || groups[i].first != "0") continue;
        const std::string kind = groups[i].second;
        // These mark the structure of the section; any other group 0 in it begins a table record.
        if (kind == "TABLE" || kind == "ENDTAB" || kind == "SECTION" || kind == "ENDSEC") continue;
        // The first group 2 before the next group 0 is the name. A record without one adds
        // nothing.
        for (size_t k = i + 1; k < groups.size() && groups[k].first != "0"; ++k)
            if (groups[k].first == "2") {
                // A multiset keeps repeated names, so a record read twice or lost shows up in the
                // comparison.
                out[kind].insert(groups[k].second);
                break;
            }
    }
    return out;
}

}  // namespace

TEST(Dwg2007Objects, RecordsAndTheMapRoundTrip)
{
    // The same record content is used for each of the 600 objects; it puts something into all
    // three streams, including a text with a surrogate pair.
    Dwg2007RecordWriter w;
    w.data.bl(0);            // reactors
    w.data.b(1);             // no extension dictionary
    dwg2007WriteText(w.strings, u"壁 한국 \U0001F600");
    w.data.bs(0);
    w.handles.h(4, 2);
    // The bytes ahead of the first record give it an offset other than zero.
    std::string objects = "\xCA\x0D\0\0";
    std::vector<std::pair<uint64_t, uint64_t>> map;
    for (int i = 0; i < 600; ++i) {
        // The offset is taken before the record is appended, so it points at the record's size
        // word.
        map.emplace_back(0x10 + i * 3, objects.size());
        objects += dwg2007WriteObjectRecord(51, w);
    }
    const auto back = dwg2007ReadObjectMap(dwg2007WriteObjectMap(map));
    ASSERT_EQ(back, map);
    for (const auto& [handle, offset] : back) {
        const Dwg2007ObjectRecord rec = dwg2007ReadObjectRecord(objects, offset);
        ASSERT_EQ(rec.type, 51);
        Dwg2007RecordReader r = rec.streams();
        EXPECT_EQ(r.data.bl(), 0);
        EXPECT_EQ(r.data.b(), 1);
        EXPECT_EQ(r.data.bs(), 0);
        // Nothing may remain in the data stream after the three fields; a wrongly placed string
        // stream would show here.
        EXPECT_EQ(r.data.bitsLeft(), 0u);
        EXPECT_EQ(dwg2007ReadText(r.strings), u"壁 한국 \U0001F600");
        EXPECT_EQ(r.handles.h(), (DwgHandleRef{4, 2}));
    }
    // A record cut short, a record whose check value fails, an offset outside.
    const std::string one = dwg2007WriteObjectRecord(51, w);
    // Without its last byte the record has only half of its check value left, so the size test
    // refuses it before any check is computed.
    EXPECT_THROW(dwg2007ReadObjectRecord(one.substr(0, one.size() - 1), 0), OdError);
    std::string bad = one;
    // The record is short enough for one size word, so byte 5 lies behind it: the size still holds
    // and the check value has to find the change.
    bad[5] = static_cast<char>(bad[5] ^ 4);
    EXPECT_THROW(dwg2007ReadObjectRecord(bad, 0), OdError);
    // An offset equal to the size is already outside, as no byte stands there.
    EXPECT_THROW(dwg2007ReadObjectRecord(one, one.size()), OdError);
    std::string map_bytes = dwg2007WriteObjectMap(map);
    // Byte 7 is among the pairs of the first page. The page size stays intact, so the failure
    // comes from the page's check value.
    map_bytes[7] = static_cast<char>(map_bytes[7] ^ 1);
    EXPECT_THROW(dwg2007ReadObjectMap(map_bytes), OdError);
    // Two bytes cannot hold both a page size and a check value. The length is passed because the
    // text begins with a NUL.
    EXPECT_THROW(dwg2007ReadObjectMap(std::string("\x00\x05", 2)), OdError);
}

TEST(Dwg2007Objects, TheRecordsOfAnotherProgramSplitIntoTheirStreams)
{
    const std::string dwg = dwg2007_objects_test_sample("r2007_Line.dwg");
    const std::string dxf = dwg2007_objects_test_sample("r2007_Line.dxf");
    if (dwg.empty() || dxf.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const Dwg2007File f = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(dwg.data()), dwg.size());
    ASSERT_NE(f.find("AcDb:Handles"), nullptr);
    ASSERT_NE(f.find("AcDb:AcDbObjects"), nullptr);
    const auto map = dwg2007ReadObjectMap(f.find("AcDb:Handles")->data);
    // Makes sure the loop below has records to work on; an empty map would otherwise check none of
    // them.
    ASSERT_GT(map.size(), 100u);
    const std::string& objects = f.find("AcDb:AcDbObjects")->data;
    // The table records' names are the first texts of their string streams.
    const std::map<int, std::string> kinds = {{49, "BLOCK_RECORD"}, {51, "LAYER"}, {53, "STYLE"}, {57, "LTYPE"},
                                              {65, "VPORT"},        {67, "APPID"}, {69, "DIMSTYLE"}};
    std::map<std::string, std::multiset<std::string>> names;
    int paper_spaces = 0;
    for (const auto& [handle, offset] : map) {
        // Every record's check value holds and its streams lie inside it.
        const Dwg2007ObjectRecord rec = dwg2007ReadObjectRecord(objects, offset);
        const auto kind = kinds.find(rec.type);
        // Skips only after the record was read, so records of other types have their frame and
        // check value tested too.
        if (kind == kinds.end()) continue;
        Dwg2007RecordReader r = rec.streams();
        ASSERT_TRUE(r.spots.has_strings) << handle;
        const OdString name = dwg2007ReadText(r.strings);
        std::string narrow;
        // Narrowing to char keeps only names of plain ASCII intact, which is enough for a
        // comparison with the DXF text of this sample.
        for (char16_t c : name) narrow.push_back(static_cast<char>(c));
        // Further paper spaces share the name in the DWG; DXF numbers them
        // (*Paper_Space0, *Paper_Space1 ...).
        if (narrow == "*Paper_Space" && names[kind->second].count(narrow))
            narrow += std::to_string(paper_spaces++);
        names[kind->second].insert(narrow);
    }
    const auto expected = dwg2007_objects_test_dxf_names(dxf);
    // at throws if the DXF lacks a table, so a missing table cannot pass as an empty one.
    for (const auto& [code, kind] : kinds) EXPECT_EQ(names[kind], expected.at(kind)) << kind;
}

TEST(Dwg2007Classes, TheClassesOfAnotherProgramReadAsItsDxfTwinAndWriteBack)
{
    // A class built by hand comes first, so that part of the test runs without the samples.
    Dwg2007Class own;
    own.number = 500;
    own.app = u"ObjectDBX Classes";
    own.cpp = u"AcDbDictionaryWithDefault";
    own.dxf = u"ACDBDICTIONARYWDFLT";
    own.instances = 3;
    const auto mine = dwg2007ReadClasses(dwg2007WriteClasses({own}));
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].dxf, own.dxf);
    EXPECT_EQ(mine[0].instances, 3);
    // An empty list is a valid section and must read back as empty.
    EXPECT_TRUE(dwg2007ReadClasses(dwg2007WriteClasses({})).empty());

    const std::string dwg = dwg2007_objects_test_sample("r2007_Line.dwg");
    const std::string dxf = dwg2007_objects_test_sample("r2007_Line.dxf");
    if (dwg.empty() || dxf.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const Dwg2007File f = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(dwg.data()), dwg.size());
    ASSERT_NE(f.find("AcDb:Classes"), nullptr);
    const std::vector<Dwg2007Class> classes = dwg2007ReadClasses(f.find("AcDb:Classes")->data);
    ASSERT_FALSE(classes.empty());
    // The DXF twin's CLASS entries: DXF name (1), C++ name (2), application (3).
    std::set<std::string> expected, got;
    // The line end in the search text keeps CLASSES, the name of the section, from matching. Later
    // searches also ask for a newline in front, so p then stands on that newline.
    for (size_t p = dxf.find("CLASS\r\n"); p != std::string::npos; p = dxf.find("\nCLASS\r\n", p + 1)) {
        // Searching from p + 1 finds the end of the CLASS line in both cases, whether p stands on
        // the C or on the newline before it.
        std::string rest = dxf.substr(dxf.find('\n', p + 1) + 1, 400);
        std::vector<std::string> lines;
        size_t q = 0;
        // Six lines are three pairs of group code and value, so the values stand at 1, 3 and 5.
        for (int k = 0; k < 6; ++k) {
            size_t e = rest.find('\n', q);
            std::string s = rest.substr(q, e - q);
            while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
            lines.push_back(s);
            q = e + 1;
        }
        expected.insert(lines[1] + "|" + lines[3] + "|" + lines[5]);
    }
    for (const Dwg2007Class& c : classes) {
        std::string s;
        // Builds the same form as above, DXF name, C++ name and application joined by bars; the
        // bar after the last is removed below.
        for (const OdString* t : {&c.dxf, &c.cpp, &c.app}) {
            for (char16_t ch : *t) s.push_back(static_cast<char>(ch));
            s += "|";
        }
        s.pop_back();
        got.insert(s);
    }
    // LAYOUT and ACDBPLACEHOLDER have type numbers of their own in the DWG
    // objects; the DXF CLASSES section leaves them out.
    EXPECT_EQ(got.erase("LAYOUT|AcDbLayout|ObjectDBX Classes"), 1u);
    EXPECT_EQ(got.erase("ACDBPLACEHOLDER|AcDbPlaceHolder|ObjectDBX Classes"), 1u);
    EXPECT_EQ(got, expected);
    // Written again, the record is AutoCAD's bit for bit up to the bit
    // size (texts without a trailing NUL); only the padding bits after it
    // (AutoCAD sets them), the check value and the bytes after the end
    // sentinel differ.
    const std::string& theirs = f.find("AcDb:Classes")->data;
    const std::string mine_bytes = dwg2007WriteClasses(classes);
    const size_t bitsize =
        dwg2007ReadFramed(theirs, DwgSentinel::kClassesBegin, DwgSentinel::kClassesEnd, "test").bitsize;
    // The 16 bytes of the start sentinel, 4 more ahead of the record and the whole bytes of the
    // bit size. The division drops a last partial byte, since it also holds padding: 1003 bits
    // give 125 bytes.
    const size_t record_bytes = 16 + 4 + bitsize / 8;
    // Both lengths are asserted first, because substr would quietly return less from a shorter
    // string and the comparison would cover fewer bytes.
    ASSERT_GT(theirs.size(), record_bytes);
    ASSERT_GT(mine_bytes.size(), record_bytes);
    EXPECT_EQ(mine_bytes.substr(0, record_bytes), theirs.substr(0, record_bytes));
    const auto again = dwg2007ReadClasses(dwg2007WriteClasses(classes));
    ASSERT_EQ(again.size(), classes.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(again[i].dxf, classes[i].dxf);
        EXPECT_EQ(again[i].number, classes[i].number);
        EXPECT_EQ(again[i].instances, classes[i].instances);
    }
}

TEST(Dwg2007Repack, TheDrawingOfAnotherProgramWrittenAgainHoldsTheSameRecords)
{
    const std::string dwg = dwg2007_objects_test_sample("r2007_Line.dwg");
    if (dwg.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const std::string again = dwg2007Repack(reinterpret_cast<const uint8_t*>(dwg.data()), dwg.size());
    const Dwg2007File a = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(dwg.data()), dwg.size());
    const Dwg2007File b = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(again.data()), again.size());
    const auto map_a = dwg2007ReadObjectMap(a.find("AcDb:Handles")->data);
    const auto map_b = dwg2007ReadObjectMap(b.find("AcDb:Handles")->data);
    ASSERT_EQ(map_a.size(), map_b.size());
    for (size_t i = 0; i < map_a.size(); ++i) {
        // Handles must agree, but the offsets are not compared: a record may lie elsewhere in the
        // new file, so each is read through its own map.
        ASSERT_EQ(map_a[i].first, map_b[i].first);
        const Dwg2007ObjectRecord ra = dwg2007ReadObjectRecord(a.find("AcDb:AcDbObjects")->data, map_a[i].second);
        const Dwg2007ObjectRecord rb = dwg2007ReadObjectRecord(b.find("AcDb:AcDbObjects")->data, map_b[i].second);
        // The same record, bit for bit: AutoCAD's streams are as ours join them.
        EXPECT_EQ(ra.type, rb.type);
        EXPECT_EQ(ra.bitsize, rb.bitsize);
        EXPECT_EQ(ra.bytes, rb.bytes) << std::hex << map_a[i].first;
    }
    EXPECT_EQ(dwg2007ReadClasses(b.find("AcDb:Classes")->data).size(),
              dwg2007ReadClasses(a.find("AcDb:Classes")->data).size());
    // Written a second time, nothing changes.
    EXPECT_EQ(dwg2007Repack(reinterpret_cast<const uint8_t*>(again.data()), again.size()), again);
}

TEST(Dwg2007Objects, LayersOfAnotherProgramDecodeThroughTheirStreams)
{
    const std::string dwg = dwg2007_objects_test_sample("r2007_Line.dwg");
    if (dwg.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const Dwg2007File f = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(dwg.data()), dwg.size());
    const auto map = dwg2007ReadObjectMap(f.find("AcDb:Handles")->data);
    int layers = 0;
    for (const auto& [handle, offset] : map) {
        const Dwg2007ObjectRecord rec = dwg2007ReadObjectRecord(f.find("AcDb:AcDbObjects")->data, offset);
        // 51 is the type number of LAYER, as in the table of kinds above.
        if (rec.type != 51) continue;
        Dwg2007RecordReader r = rec.streams();
        // Common object data: own handle and extended data in the data
        // stream, reactors, the extension dictionary bit.
        EXPECT_EQ(r.data.h().value, handle);
        // Each block of extended data is a byte count, a handle and that many bytes; a count of 0
        // ends the list. The bytes are read only to move the stream on.
        for (int n = r.data.bs(); n != 0; n = r.data.bs()) {
            r.data.h();
            for (int i = 0; i < n; ++i) r.data.rc();
        }
        const int reactors = r.data.bl();
        // The bit is set when there is no extension dictionary, so its handle is read below only
        // when the bit is clear.
        const bool no_xdictionary = r.data.b() != 0;
        // A table record of R2007: the name in the strings, the xref index.
        const OdString name = dwg2007ReadText(r.strings);
        EXPECT_EQ(r.data.bs(), 0) << "xref index";
        const int flags = r.data.bs();
        const int index = r.data.bs();
        const auto rgb = static_cast<uint32_t>(r.data.bl());
        const int names = r.data.rc();
        // As with the header's colours, flagged names have to be read or the string stream would
        // not come out empty.
        if (names & 1) dwg2007ReadText(r.strings);
        if (names & 2) dwg2007ReadText(r.strings);
        // The data stream ends exactly where the strings begin.
        EXPECT_EQ(r.data.bitsLeft(), 0u) << "layer " << handle;
        EXPECT_EQ(r.strings.bitsLeft(), 0u);
        // Handles: owner, reactors, extension dictionary, xref block, plot
        // style, material, line type; then only padding.
        r.handles.h();
        // The number of handles comes from the count in the data stream, so that stream has to be
        // read first.
        for (int i = 0; i < reactors; ++i) r.handles.h();
        if (!no_xdictionary) r.handles.h();
        for (int i = 0; i < 4; ++i) r.handles.h();
        // Fewer than 8 bits can only be the fill up to the next byte; a handle left unread would
        // take at least a whole byte.
        EXPECT_LT(r.handles.bitsLeft(), 8u);
        if (name == u"0") {
            EXPECT_EQ(flags & 3, 0);
            // White by index in the RGB word's low byte (0xC3: by index).
            EXPECT_EQ(rgb >> 24, 0xC3u);
            // Accepts the colour number 7 from either place, as a writer may leave the index field
            // at 0 and give the number in the RGB word alone.
            EXPECT_EQ(index == 7 || (rgb & 0xFF) == 7, true);
        }
        ++layers;
    }
    // The drawing has its one layer "0" (as its DXF twin).
    EXPECT_EQ(layers, 1);
}
