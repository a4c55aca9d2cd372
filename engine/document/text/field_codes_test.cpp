// Field codes of drawing texts expanded for a document, and through the
// displayed string of text records once the engine's text hooks are in.
#include "engine/document/text/field_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/text/text_hooks.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

// Also checks, for each expansion made through it, that the returned length agrees with the text.
std::string FieldCodesTestExpand(const std::string& text, const CTovwinDoc* doc)
{
    std::string out;
    const int n = ExpandTextCodes(text, out, doc);
    EXPECT_EQ(n, static_cast<int>(out.size()));
    return out;
}

// The set name must match the one ExpandPsetCode looks in, or the codes would show as missing.
// ASSERT_GE needs a function returning void and leaves only this helper on failure.
void FieldCodesTestProperty(CTovwinDoc& doc, const char* name, const char* value)
{
    ASSERT_GE(doc.AddObjProperty("TOVCAD_SYSTEM_DRAWING_PSET", 0, 0, name, value, 0, 0), 0);
}

}  // namespace

// These fields are computed from the stored path string alone, so the file need not exist; the
// cases cover case-blind names, substring codes past either end, an opener in lower case, and an
// unclosed code.
TEST(FieldCodes, PathFieldsAndSubstrings)
{
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    doc->SetPathName("C:\\Plans\\Site\\A-101.gyz", 0);
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {
        {"{TCODE:DrawingName}", "A-101"},
        {"{TCODE:FileName}", "A-101.gyz"},
        {"{TCODE:filename}", "A-101.gyz"},
        {"{TCODE:FolderName}", "Site"},
        {"{TCODE:PathName}", "C:\\Plans\\Site\\"},
        {"{TCODE:FullPathName}", "C:\\Plans\\Site\\A-101.gyz"},
        {"{TCODE:FileName@\"L3\"}", "A-1"},
        {"{TCODE:FileName@\"R3\"}", "gyz"},
        {"{TCODE:FileName@\"M3,2\"}", "10"},
        {"{TCODE:FileName@\"m7\"}", "gyz"},
        {"{TCODE:FileName@\"M0,2\"}", "A-"},
        {"{TCODE:FileName@\"L-1\"}", ""},
        {"{TCODE:FileName@\"R99\"}", "A-101.gyz"},
        {"{TCODE:FileName@\"M40\"}", ""},
        {"{TCODE:FileName@\"X3\"}", "A-101.gyz"},
        {"{TCODE:Nothing}", "{ERR:Nothing}"},
        {"{tcode:FileName}", "{tcode:FileName}"},
        {"[{TCODE:DrawingName}/{TCODE:FolderName}]", "[A-101/Site]"},
        {"{TCODE:FileName", "{TCODE:FileName"},
        {"{TCODE:UserName}{TCODE:PageNumber}x", "x"},
        {"no codes", "no codes"},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldCodesTestExpand(c.code, doc.get()), c.text) << c.code;
    // Without a document the text comes back unchanged.
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:FileName}", nullptr), "{TCODE:FileName}");
    // A folder whose name ends in a character with the trail byte 0x5C.
    const std::string so = platform::utf8_to_cp932("ソ");
    // The path is C:\A, the two bytes of that character, then a real backslash. A bytewise search
    // would take the trail byte for the last separator of the folder and give an empty name.
    doc->SetPathName(("C:\\A" + so + "\\b.gyz").c_str(), 0);
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:FolderName}", doc.get()), "A" + so);
    doc->SetPathName("", 0);
    // No path gives empty values, not errors; the brackets make the emptiness visible.
    EXPECT_EQ(FieldCodesTestExpand("[{TCODE:FileName}{TCODE:FileSize}{TCODE:CreateDate}]", doc.get()), "[]");
}

TEST(FieldCodes, SplitsCodesIntoNameAndFormat)
{
    std::string name, format;
    SplitFieldCode("{TCODE:Date@\"yyyy/mm/dd\"", &name, &format);
    EXPECT_EQ(name, "Date");
    EXPECT_EQ(format, "yyyy/mm/dd");
    SplitFieldCode("{TCODE:Date@\"\"", &name, &format);
    EXPECT_EQ(format, "");
    // Only an @ directly before a quote starts the format, so the first @ stays in the name; the
    // missing end quote lets the format run to the end.
    SplitFieldCode("{TCODE:a@b@\"c", &name, &format);
    EXPECT_EQ(name, "a@b");
    EXPECT_EQ(format, "c");
}

TEST(FieldCodes, PaperAndDocumentFields)
{
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    // 1 / 0.01 gives 100 for the paper scale; the same 1:100 for the drawing scale also needs the
    // new document's size factor to be 1.
    doc->m_dScale = 0.01;
    doc->m_nPaperType = 3;
    doc->m_nPaperDir = 1;
    doc->m_dPaperWidth = 594.4;
    doc->m_nDataNumber = 1234;
    doc->m_strComment = "North wing";
    struct Case {
        const char* code;
        std::string text;
    } cases[] = {
        {"{TCODE:PaperScale}", "1:100"},
        {"{TCODE:PaperScale@\"1/#,##0\"}", "1/100"},
        {"{TCODE:DrawingScale}", "1:100"},
        {"{TCODE:PaperSizeName}", "A2"},
        {"{TCODE:PaperSizeX}", "594"},
        {"{TCODE:PaperSizeX@\"0.0\"}", "594.4"},
        {"{TCODE:PaperOrientation}", platform::utf8_to_cp932("縦")},
        {"{TCODE:DataNumber}", "1234"},
        {"{TCODE:DataNumber@\"#,##0\"}", "1,234"},
        {"{TCODE:Comment@\"L5\"}", "North"},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldCodesTestExpand(c.code, doc.get()), c.text) << c.code;
    // 17 is the first index past the table of names and -1 the one before it; both must give empty
    // text rather than read outside.
    for (int n : {17, 19, -1, 99}) {
        doc->m_nPaperType = n;
        EXPECT_EQ(FieldCodesTestExpand("{TCODE:PaperSizeName}", doc.get()), "") << n;
    }
    doc->m_nPaperType = 15;
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:PaperSizeName}", doc.get()), "Letter");
    doc->m_dScale = 0.02;
    // 1 / 0.02 is 50, while 1 / (0.5 * 0.02) is 100: the size factor enters the drawing scale
    // only.
    doc->m_dSizeFactor = 0.5;
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:PaperScale}", doc.get()), "1:50");
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:DrawingScale}", doc.get()), "1:100");
    // A scale of 0 gives no value rather than an infinite one.
    doc->m_dScale = 0;
    EXPECT_EQ(FieldCodesTestExpand("[{TCODE:PaperScale@\"1/0\"}]", doc.get()), "[]");
    doc->m_nPaperDir = 0;
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:PaperOrientation}", doc.get()), platform::utf8_to_cp932("横"));
    doc->m_nPaperDir = 2;
    EXPECT_EQ(FieldCodesTestExpand("[{TCODE:PaperOrientation}]", doc.get()), "[]");
}

// Needs files on disk, since size and dates come from a lookup at expansion time and not from the
// document.
TEST(FieldCodes, FileFieldsOfRealFiles)
{
    platform::test::ScratchFolder folder;
    platform::test::write_text(folder / "empty.gyz", "");
    platform::test::write_text(folder / "full.gyz", std::string(1024, 'x'));
    platform::test::write_text(folder / "big.gyz", std::string(1536, 'x'));
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    doc->SetPathName(platform::to_stored_path(folder / "empty.gyz").c_str(), 0);
    // 0 / 1024 + 1 is 1; the 1024 bytes of the next file give 2.
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:FileSize}", doc.get()), "1KB");
    EXPECT_FALSE(FieldCodesTestExpand("{TCODE:ModifiedDate}", doc.get()).empty());
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:ModifiedDate@\"yyyy\"}", doc.get()).size(), 4u);
    doc->SetPathName(platform::to_stored_path(folder / "full.gyz").c_str(), 0);
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:FileSize}", doc.get()), "2KB");
    doc->SetPathName(platform::to_stored_path(folder / "big.gyz").c_str(), 0);
    // A pattern works from the 1536 bytes themselves and keeps the fraction, where the plain form
    // would show 2KB.
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:FileSize@\"0.0KB\"}", doc.get()), "1.5KB");
    doc->SetPathName(platform::to_stored_path(folder / "missing.gyz").c_str(), 0);
    EXPECT_EQ(FieldCodesTestExpand("[{TCODE:FileSize}{TCODE:ModifiedDate}{TCODE:CreateDate}]", doc.get()), "[]");
}

TEST(FieldCodes, DatesOfTheClockAndTheDocument)
{
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    const std::string date = FieldCodesTestExpand("{TCODE:Date}", doc.get());
    // An empty quoted format counts as none and takes the default form, which the next line pins
    // down as having no leading zeros.
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:Date@\"\"}", doc.get()), date);
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:Date@\"yyyy/m/d\"}", doc.get()), date);
    // Hours and minutes are two digits each with a colon between, such as 09:05.
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:Time}", doc.get()).size(), 5u);
    doc->m_tTimeStamp = 0;
    EXPECT_EQ(FieldCodesTestExpand("{TCODE:LastPrintedDate@\"yyyy\"}", doc.get()).substr(0, 3), "197");
}

TEST(FieldCodes, PropertiesAndNesting)
{
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    doc->SetPathName("C:\\Plans\\A-101.gyz", 0);
    FieldCodesTestProperty(*doc, "Client", "Tanaka");
    // Its value holds a {TCODE:} code, which the second pass resolves to A-101.
    FieldCodesTestProperty(*doc, "Sheet", "{TCODE:DrawingName}");
    FieldCodesTestProperty(*doc, "Loop", "<{PSET:Loop}>");
    doc->m_strComment = "{PSET:Client}";
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {
        {"{PSET:Client}", "Tanaka"},
        {"{PSET:client}", "Tanaka"},
        {"{PSET:Missing}", "{ERR:Missing}"},
        {"{PSET:Sheet} of {PSET:Client}", "A-101 of Tanaka"},
        // A {PSET:} brought in by a {TCODE:} value stays as written.
        {"{TCODE:Comment}", "{PSET:Client}"},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldCodesTestExpand(c.code, doc.get()), c.text) << c.code;
    // A property that brings back its own code ends, the rest as written.
    EXPECT_EQ(FieldCodesTestExpand("{PSET:Loop}!", doc.get()),
              std::string(1000, '<') + "{PSET:Loop}" + std::string(1000, '>') + "!");
    // Values that would pass what a text record holds stop the expansion.
    FieldCodesTestProperty(*doc, "Big", (std::string(40000, 'x') + "{PSET:Big}").c_str());
    // The first replacement gives 40010 bytes and fits; a second would give 40010 - 10 + 40010 =
    // 80010, past 65535, so the code stays.
    const std::string big = FieldCodesTestExpand("{PSET:Big}", doc.get());
    EXPECT_EQ(big, std::string(40000, 'x') + "{PSET:Big}");
}

// Goes through the record's display string instead of calling ExpandValueCode, so it also covers
// the conditions under which that string expands value codes.
TEST(FieldCodes, ValueCodesOfNumericTexts)
{
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    ScopedEngineNeighbours hooks;
    InstallEngineTexts();
    std::vector<Cgyz> rec(5);
    std::memset(rec.data(), 0, rec.size() * sizeof(Cgyz));
    SetCellU8(rec.data(), kCellType, kPrimNumText);
    ASSERT_EQ(SetTextRecordChars(rec.data(), "{VALUE:Length} {VALUE:area} {VALUE:Volume}"), 0);
    uint8_t* b = CellBytes(rec.data());
    b[text_record::kUnit] = 17;
    b[text_record::kUnit + 1] = 1;
    b[text_record::kTextFlag] = 4 | 8;
    b[text_record::kDgSymbol] = ',';
    b[text_record::kDgSymbol + 1] = '.';
    b[text_record::kDgSymbol + 2] = 3;
    b[text_record::kNoDec] = 2;
    StoreF64LE(b + text_record::kNumber, 1818256.4);
    std::string shown;
    int breaks = 0;
    GetTextRecordDisplayString(rec.data(), shown, &breaks, doc.get());
    // 1818256.4 comes out as 1,818.26 with a unit, and length and area read the same because both
    // names give the record's one number.
    EXPECT_EQ(shown, "1,818.26m 1,818.26m {ERR:Volume}");
    // A text (type 5) keeps its value codes.
    SetCellU8(rec.data(), kCellType, kPrimText);
    // ExpandValueCode accepts this record type too, so it is the display string that holds back
    // the expansion here.
    GetTextRecordDisplayString(rec.data(), shown, &breaks, doc.get());
    EXPECT_EQ(shown, "{VALUE:Length} {VALUE:area} {VALUE:Volume}");
    // Without the field flag a numeric text keeps them too.
    SetCellU8(rec.data(), kCellType, kPrimNumText);
    // Same bytes as before but without the 8, which alone decides the outcome here.
    b[text_record::kTextFlag] = 4;
    GetTextRecordDisplayString(rec.data(), shown, &breaks, doc.get());
    EXPECT_EQ(shown, "{VALUE:Length} {VALUE:area} {VALUE:Volume}");
}
