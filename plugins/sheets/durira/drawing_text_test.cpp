// DATATEXT: the text form written and read (pure), and the command as a
// user runs it: the panel's operation chosen, the drawing through the
// clipboard and through a ".gyt" file and back; malformed texts refused
// whole.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "main/drawlib/store/drawlib_test_support.h"
#include "main/fileops/choosers/common_dialog.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/clipboard.h"
#include "platform/system/file_dialog.h"
#include "platform/system/test_support.h"
#include "plugins/sheets/durira/durira_test_support.h"
#include "plugins/sheets/durira/text_form.h"

namespace {

using durira::SlotWords;
using durira::TextForm;
using durira_test::DuriraTest;
using plugin_test::seen;

// Fifteen significant digits are enough for the header values of the pure tests (0.001, 5, -12.5).
// A value such as 0.1 + 0.2 would come back as 0.3, so exact doubles are left to the clipboard
// test, which goes through datatext_write and its own number form.
std::string text_number_stub(double v)
{
    char t[32];
    std::snprintf(t, sizeof t, "%.15g", v);
    return t;
}

// One record without its line end: seven words of eight hex digits, so 56 characters. Callers add
// the CR LF themselves or cut the text short on purpose.
std::string text_record(const SlotWords& w)
{
    std::string r;
    for (int32_t v : w) r += durira::hex_word_text(static_cast<uint32_t>(v));
    return r;
}

TEST(TextForm, HexDigitsAndTheEmptyDrawing)
{
    EXPECT_EQ(durira::hex_word_text(0xDEADBEEFu), "deadbeef");
    EXPECT_EQ(durira::hex_word_text(0), "00000000");
    EXPECT_EQ(durira::hex_pair_value('A', 'f'), 0xAF);
    // A character that is no hex digit counts as 0 instead of failing, so 'g' and '1' give 0 * 16
    // + 1 = 1.
    EXPECT_EQ(durira::hex_pair_value('g', '1'), 1);
    double header[98] = {};
    header[1] = 0.001;
    const int32_t none[1] = {0};
    const int32_t* const words[7] = {none, none, none, none, none, none, none};
    const std::string text = durira::compose_text_form(header, words, 0, &text_number_stub);
    // The leading number is the length of the whole head, itself included: 8 digits and CR LF make
    // 10, "1,0.001" and CR LF make 9, together 19 = 0x13. The other 97 header values are 0 and are
    // not written.
    EXPECT_EQ(text, std::string("00000013\r\n1,0.001\r\n"));
    EXPECT_EQ(text.size(), 19u);
}

TEST(TextForm, ReadingTakesWhatWasWrittenInEitherCase)
{
    double header[98] = {};
    header[0] = 5;
    header[1] = 0.001;
    header[97] = -12.5;
    std::vector<std::array<int32_t, 3>> cols;
    // The middle column is a free slot of zeros, which must keep its place between the two used
    // ones. The last column holds negative words and both ends of the 32-bit range, which have to
    // survive the trip through unsigned hex.
    int32_t w[7][3] = {{0x0201, 0, 0x0A01FE00}, {1, 0, -7}, {0x0101, 0, 3}, {10, 0, -2147483647 - 1},
                       {20, 0, 40}, {30, 0, 0x7FFFFFFF}, {40, 0, 123456}};
    const int32_t* const words[7] = {w[0], w[1], w[2], w[3], w[4], w[5], w[6]};
    const std::string text = durira::compose_text_form(header, words, 3, &text_number_stub);
    TextForm form;
    // The length passed here is one more than the text's, so the closing NUL of c_str() is read
    // too and must not be taken for part of a record.
    ASSERT_TRUE(durira::parse_text_form(text.c_str(), text.size() + 1, form));
    ASSERT_EQ(form.records.size(), 3u);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 7; ++k) EXPECT_EQ(form.records[i][k], w[k][i]) << i << " " << k;
    // Only indexes 0, 1 and 97 are non-zero, and they come back in ascending order, which is why
    // entry 2 is index 97.
    ASSERT_EQ(form.header.size(), 3u);
    EXPECT_EQ(form.header[2].first, 97);
    EXPECT_EQ(form.header[2].second, -12.5);
    // Upper-case digits read the same.
    std::string upper = text;
    for (char& c : upper) c = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    TextForm again;
    ASSERT_TRUE(durira::parse_text_form(upper.c_str(), upper.size(), again));
    EXPECT_EQ(again.records, form.records);
}

TEST(TextForm, HeaderlessTextsOutOfRangeIndexesAndShortLastRecords)
{
    const SlotWords line{0x0201, 1, 0x0101, 0, 0, 100, 0};
    // Without the length header the records start at the first character;
    // a last record shorter than 56 characters is left out.
    const std::string bare = text_record(line) + "\r\n" + text_record(line).substr(0, 40);
    TextForm form;
    ASSERT_TRUE(durira::parse_text_form(bare.c_str(), bare.size(), form));
    ASSERT_EQ(form.records.size(), 1u);
    EXPECT_EQ(form.records[0], line);
    // Header records of index 98 and -1 are skipped.
    const std::string records = "98,7\r\n-1,7\r\n3,2.5\r\n";
    char length[16];
    // The declared length covers its own line as well: 10 + 6 + 6 + 7 = 29, written as 0000001d.
    // Records start right behind it, so a wrong sum here would shift where the slots are read
    // from.
    std::snprintf(length, sizeof length, "%08x\r\n", static_cast<unsigned>(10 + records.size()));
    const std::string text = length + records + text_record(line) + "\r\n";
    ASSERT_TRUE(durira::parse_text_form(text.c_str(), text.size(), form));
    ASSERT_EQ(form.header.size(), 1u);
    EXPECT_EQ(form.header[0].first, 3);
    EXPECT_EQ(form.records.size(), 1u);
}

TEST(TextForm, UnsoundListsAreFound)
{
    const SlotWords line{0x0201, 1, 0x0101, 0, 0, 100, 0};
    // A slot whose first word is 0xFE00 continues the primitive before it, so it is sound only
    // behind a head that expects it.
    const SlotWords cont{0xFE00, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<SlotWords> records;
        bool sound;
    };
    // Each unsound case departs from a valid list in one respect, so a failure names the rule that
    // broke. Two of them sit in word 2: 0x1001 carries 0x10 = 16 in its second byte where the
    // sound line has 1, and 0x00050101 has a link in its upper half although no text follows.
    const Case cases[] = {
        {"a line", {line}, true},
        {"a free slot", {SlotWords{}, line}, true},
        {"stray bits in a free slot", {SlotWords{0x10000, 0, 0, 0, 0, 0, 0}}, false},
        {"a continuation alone", {cont}, false},
        {"an end marker inside", {SlotWords{0xFFFF, 0, 0, 0, 0, 0, 0}, line}, false},
        {"a text head without its continuation slots", {SlotWords{0x0501, 1, 0x0101, 0, 0, 5, 0}}, false},
        {"a figure of 0xFFFF slots", {SlotWords{0x0F01, 1, 0x0101, 0, 0, 0, 0}, SlotWords{0xFE00, 0xFFFF, 0, 0, 0, 0, 0}},
         false},
        {"an unknown kind", {SlotWords{0x0701, 1, 0x0101, 0, 0, 0, 0}}, false},
        {"colour 16", {SlotWords{0x0201, 1, 0x1001, 0, 0, 0, 0}}, false},
        {"a line link without its text", {SlotWords{0x0201, 1, 0x00050101, 0, 0, 0, 0}}, false},
        {"arc angles beyond 360 degrees", {SlotWords{0x0301, 1, 0x0101, 0, 0, 10, 0}, SlotWords{0xFE00, 0, 0, 0, 0, 400000000, 0}},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(durira::text_slots_problem(c.records).empty(), c.sound) << c.what;
    // A header value that is no finite number refuses the text.
    const std::string inf = "0000000f\r\n1,1e999\r\n";
    TextForm form;
    EXPECT_FALSE(durira::parse_text_form(inf.c_str(), inf.size(), form));
    // A length header beyond the text.
    const std::string past = "00010000\r\n1,2\r\n";
    EXPECT_FALSE(durira::parse_text_form(past.c_str(), past.size(), form));
}

// Runs DATATEXT against the real common dialog code, with a clipboard kept inside the process and
// a dialog backend that answers from a queue. Tests therefore neither open a window nor touch the
// user's clipboard.
class DrawingText : public DuriraTest {
protected:
    // The program's file dialog service in the callback table.
    static void text_dialog_slot(Xproc* t)
    {
        if (t != nullptr) t->file_show_common_dialog = file_show_common_dialog;
    }
    DrawingText()
    {
        // The filler is registered and then also called directly, so that the table already
        // standing gets the dialog entry too. The destructor takes the registration back.
        host_add_table_filler(&text_dialog_slot);
        text_dialog_slot(host_xproc());
    }
    ~DrawingText() override { host_remove_table_filler(&text_dialog_slot); }
    void SetUp() override
    {
        DuriraTest::SetUp();
        platform::clipboard_use_in_process(true);
        platform::set_file_dialog_backend(&dialogs);
    }
    void TearDown() override
    {
        // The backend points at the member `dialogs`, so it is cleared here, before the fixture
        // and that member are destroyed.
        platform::set_file_dialog_backend(nullptr);
        platform::clipboard_use_in_process(false);
        DuriraTest::TearDown();
    }
    // The operation chosen in the settings, the panel left with a click
    // beside it.
    void run_text(int mode)
    {
        write_settings("durira", "[DATATEXT]\r\nmode=" + std::to_string(mode) + "\r\n");
        // The click is scripted before the run because the command stays in its panel loop until
        // an input falls outside the panel. A left click gives the input result 1, without which
        // run_datatext never reaches the chosen operation.
        s.click(620, 460);
        run("DATATEXT", "durira.DLL");
    }
    // Every slot's seven words up to and with the end marker.
    std::vector<SlotWords> words() const
    {
        std::vector<SlotWords> all;
        // The bound includes z->mat itself, and the marker is recognised by the low half of word 0
        // alone. The marker's own seven words go into the list before the loop stops, so
        // comparisons cover them too.
        for (int i = 0; i <= z->mat; ++i) {
            SlotWords w;
            for (int k = 0; k < 7; ++k) w[k] = z->slot_array[k][i];
            all.push_back(w);
            if ((w[0] & 0xFFFF) == 0xFFFF) break;
        }
        return all;
    }
    void set_clipboard(const std::string& text)
    {
        platform::ClipboardContent c;
        c.has_text = true;
        c.text_cp932 = text;
        platform::clipboard_set(c);
    }
    // Lines, an arc, both text kinds, a figure and two deleted slots.
    void fill_drawing()
    {
        drawlib_test::line(z, 10, 20, 300, 40);
        drawlib_test::arc(z, 100, 100, 50, 30, 200);
        const int gone = drawlib_test::line(z, 1, 2, 3, 4);
        drawlib_test::text(z, "ABC", 50, 60);
        xtov_text_write(z, 0, 6, 1, 1, 2, 1, 80, 90, 10, 10, 0, 0, 0, 0, "\x8E\x9A" /* 字 */, 0);
        drawlib_test::frame(z, 5, 5, 0, 0, 40, 30);
        drawlib_test::line(z, 400, 20, 500, 40);
        // Deleted only after the later primitives are in, so the gap lies inside the list and not
        // at its end.
        xtov_delete_primitive(z, gone);
        // These values test the number form: 0.1 + 0.2 needs 17 digits to come back as the same
        // double, and 1.7976931348623157e308, the largest finite one, would take 309 digits
        // without an exponent.
        z->header[5] = 12.5;
        z->header[10] = 0.1 + 0.2;  // no short decimal
        z->header[20] = 1.7976931348623157e308;
        z->header[97] = -3;
    }
    platform::RecordingFileDialog dialogs;
};

TEST_F(DrawingText, TheClipboardRoundTripRestoresEverySlotAndHeaderValue)
{
    fill_drawing();
    const std::vector<SlotWords> before = words();
    std::vector<double> header(z->header, z->header + 98);
    run_text(0);
    std::string text;
    ASSERT_TRUE(platform::clipboard_get_text(text));
    EXPECT_EQ(text.substr(8, 2), "\r\n");
    // Another drawing in its place, with other header values.
    z->slot_array[0][0] = 0xFFFF;
    drawlib_test::line(z, 7, 7, 8, 8);
    // Both were non-zero when the text was written, so reading must put 12.5 and -3 back over
    // them.
    z->header[5] = 0;
    z->header[97] = 1;
    run_text(1);
    EXPECT_EQ(words(), before);
    // Zeros are skipped because the text leaves them out and datatext_read sets only the entries
    // it finds: a value that was 0 when written keeps whatever the drawing holds at the time of
    // reading.
    for (int k = 0; k < 98; ++k)
        if (header[k] != 0 && std::isfinite(header[k])) { EXPECT_EQ(z->header[k], header[k]) << k; }
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(setting("durira", "DATATEXT", "mode", -1), 1);
}

TEST_F(DrawingText, MalformedTextsAndAnEmptyClipboardLeaveTheDrawing)
{
    fill_drawing();
    const std::vector<SlotWords> before = words();
    const std::string dump = s.dump();
    std::mt19937 random(7);
    std::string noise;
    // The fixed seed gives the same noise on each run, and % 255 + 1 keeps the bytes within 1 to
    // 255, so no NUL cuts the text short.
    for (int i = 0; i < 3000; ++i) noise += static_cast<char>(random() % 255 + 1);
    const SlotWords figure{0x0F01, 1, 0x0101, 0, 0, 0, 0};
    // Word 1 of the slot behind a figure's head is its count. Here it says 3, more than the list
    // has left.
    const SlotWords count{0xFE00, 3, 0, 0, 0, 0, 0};
    const SlotWords text_head{0x0501, 1, 0x0101, 0, 0, 5, 0};
    const std::string malformed[] = {
        text_record(figure) + "\r\n" + text_record(count) + "\r\n",                // a run past the list
        text_record(text_head) + "\r\n",                                             // no continuation slots
        text_record(figure) + "\r\n" + text_record(SlotWords{0xFE00, 0xFFFF, 0, 0, 0, 0, 0}) + "\r\n",
        noise,
        "0000000f\r\n1,1e999\r\n",
    };
    int warnings = seen().warnings;
    for (const std::string& t : malformed) {
        set_clipboard(t);
        run_text(1);
        EXPECT_EQ(words(), before);
        EXPECT_EQ(s.dump(), dump);
        // Exactly one warning for each refused text, counted on from the number before the loop.
        EXPECT_EQ(seen().warnings, ++warnings);
    }
    // An empty clipboard: nothing at all.
    set_clipboard("");
    run_text(1);
    EXPECT_EQ(words(), before);
    // The run has to end in text_from_clipboard, since datatext_read would sound the warning for a
    // text it refuses.
    EXPECT_EQ(seen().warnings, warnings);
}

TEST_F(DrawingText, TheFileRouteWritesNameGytAndReadsItBack)
{
    fill_drawing();
    const std::vector<SlotWords> before = words();
    platform::test::ScratchFolder dir;
    // The drawing PLAN.GYW of that folder.
    const std::string folder = platform::to_stored_path(dir.path());
    // The drive field takes the first two characters and the folder field the rest.
    // text_start_path joins them with the name and ".gyt" and leaves file_ext out, so the dialog
    // offers PLAN.gyt and not PLAN.GYW.
    std::snprintf(z->file_drive, sizeof z->file_drive, "%s", folder.substr(0, 2).c_str());
    std::snprintf(z->file_dir, sizeof z->file_dir, "%s", folder.substr(2).c_str());
    std::snprintf(z->file_name, sizeof z->file_name, "PLAN");
    std::snprintf(z->file_ext, sizeof z->file_ext, ".GYW");
    dialogs.queue_choice({dir.path() + "plan.gyt"});
    run_text(2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].mode, platform::FileDialogMode::Save);
    EXPECT_NE(dialogs.shown[0].default_extension.find("gyt"), std::string::npos);
    EXPECT_EQ(dialogs.shown[0].name, "PLAN.gyt");
    // The scratch path ends in a separator, which the dialog's folder does not have.
    EXPECT_EQ(dialogs.shown[0].folder, dir.path().substr(0, dir.path().size() - 1));
    const std::string written = platform::test::read_text(dir.path() + "plan.gyt");
    ASSERT_GT(written.size(), 19u);
    // With the end marker in slot 0, words() would return a single slot, so the match below can
    // only come from the file.
    z->slot_array[0][0] = 0xFFFF;
    dialogs.queue_choice({dir.path() + "plan.gyt"});
    run_text(3);
    EXPECT_EQ(words(), before);
    // A cancelled dialog does nothing.
    run_text(3);
    // No choice was queued for this run, so the path stays empty and text_run leaves before
    // reading a file.
    EXPECT_EQ(words(), before);
    EXPECT_EQ(seen().warnings, 0);
}

}  // namespace
