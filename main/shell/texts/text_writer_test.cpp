/*
 * Runs the text tool through the host's callback table and checks what it leaves in the drawing.
 * Each test queues typed lines in the scripted edit boxes and clicks in the session, calls
 * write(), then reads the drawing's slot arrays through texts() and last_text(). The set's
 * `replace` field picks the mode: 0 for the first three tests, 1 for a replacement, 2 for an edit.
 * Lines and clicks are consumed as the tool asks for them, so both must be queued before write()
 * is called.
 */
#include "main/shell/texts/text_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/input/input_source.h"
#include "main/shell/pointing/pointing_test_support.h"
#include "main/shell/services/services_slots.h"
#include "main/shell/texts/text_param_set.h"
#include "platform/system/edit_box.h"

namespace {

// The text tool in a scripted session: typed lines come from the edit-box
// queue, clicks from the session's script.
class TextWriter : public pointing_test::PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        // From here on each edit line comes out of `boxes`; with nothing queued, text input ends
        // at once.
        platform::set_edit_box_backend(&boxes);
        z->plot_scale = 0.1;
        z->print_scale = 100;
        set = host_xproc()->textparam_new(nullptr);
        set->hreal = set->wreal = 1;  // 10 units
        set->moji_type = 5;
        services_install_hooks();
        x->SEARCH_DIST = 30;  // world units
    }
    void TearDown() override
    {
        host_xproc()->textparam_free(set);
        // The backend points at a member of this fixture, so it is detached before the fixture
        // goes away.
        platform::set_edit_box_backend(nullptr);
        PointingSession::TearDown();
    }
    int write(int repeat = 0)
    {
        // Several tests run the tool more than once, so each run starts with no exit request
        // pending.
        host_clear_exit_request();
        return host_xproc()->textparam_write_or_replace_text(set, nullptr, repeat, nullptr, 0);
    }
    // The live texts as "string@x,y" in list order (below the work area).
    std::string texts() const
    {
        // Type -1 marks the end of the list and types of 0 or less are passed over. Each entry
        // ends with a space, which is why the expected strings do too.
        std::string out;
        for (int i = 0; i < z->mau && zumen_type16(z, i) != -1; ++i) {
            if (zumen_type16(z, i) <= 0) continue;
            const int k = zumen_kind(z, i);
            if (k != KIND_TEXT_SB && k != KIND_TEXT_DB) continue;
            out += zumen_text_bytes(z, i) + "@" + std::to_string(z->slot_array[3][i]) + "," +
                   std::to_string(z->slot_array[4][i]) + " ";
        }
        return out;
    }
    int last_text() const
    {
        // Keeps the highest index found. A replaced or edited text is written as a new primitive,
        // so its index has to be looked up again after each run.
        int found = -1;
        for (int i = 0; i < z->mau && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0 && zumen_kind(z, i) >= KIND_TEXT_SB) found = i;
        return found;
    }
    platform::ScriptedEditBoxes boxes;
    TextParamSet* set = nullptr;
};

TEST_F(TextWriter, TypedNumbersTakeTheSetsFormat)
{
    set->kakutyou_sw = 1;
    set->marume = 1;
    set->keta = 2;
    set->unit = 3;
    set->maru_type = 2;
    // The first two count as numbers and get two decimals, 1234.50 and 12.30, the double-byte
    // digits becoming single-byte on the way. "12a" is not a number and is placed as typed.
    const char* typed[] = {"1234.5", "\x82\x50\x82\x51\x81\x44\x82\x52", "12a"};  // １２．３ in double-byte digits
    for (int i = 0; i < 3; ++i) {
        boxes.queue(typed[i]);
        s.click(100, 100);
        EXPECT_EQ(write(), 0);  // the empty queue ends the input
    }
    EXPECT_EQ(texts(), "1234.50@100,100 12.30@100,100 12a@100,100 ");
    // The run leaves `unit` and `maru_type` at 0, although they were 3 and 2 before it.
    EXPECT_EQ(set->unit, 0);
    EXPECT_EQ(set->maru_type, 0);
    EXPECT_STREQ(set->set_string, "12a");
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(TextWriter, TheLiftTurnsWithTheText)
{
    // The lift of 20 moves "A" from y 200 to 180. With the text turned by 90 degrees the same lift
    // points along x, so "B" lands at 180,200.
    set->umode = 1;
    set->ureal = 2;  // 20 units
    boxes.queue("A");
    s.click(200, 200);
    write();
    set->amode = 1;
    set->areal = 90;
    boxes.queue("B");
    s.click(200, 200);
    write();
    EXPECT_EQ(texts(), "A@200,180 B@180,200 ");
}

TEST_F(TextWriter, RepeatPlacesTheSameTextUntilTheRightButton)
{
    boxes.queue("R");
    // One typed line serves both clicks; the right button then ends the placing.
    s.click(100, 100).click(150, 100).right_click(0, 0);
    EXPECT_EQ(write(1), 0);
    EXPECT_EQ(texts(), "R@100,100 R@150,100 ");
}

TEST_F(TextWriter, AReplacementKeepsThePickedTextsLookAndLink)
{
    const int old = xtov_set_text(z, nullptr, 0, 0, "old", 5, 300, 300, 40, 50, 2, 30, 0, 0, 3, 4, 2, 1);
    xtov_set_link_attribute(z, old, 9, 1, 0, 0, 0, 0, 2);
    set->replace = 1;
    set->set_string = host_string_assign(set->set_string, "before", nullptr, 0);
    boxes.queue("new");
    // The click is 5 units off the text's point on each axis, well within the search distance of
    // 30.
    s.click(305, 295);
    EXPECT_EQ(write(), 1);
    EXPECT_EQ(texts(), "new@300,300 ");
    // The size and angle sit in the slot after the text's first one, hence `made + 1`. The angle
    // is stored in millionths of a degree, so 30 reads back as 30000000.
    const int made = last_text();
    EXPECT_EQ(z->slot_array[1][made + 1], 40);
    EXPECT_EQ(z->slot_array[2][made + 1], 50);
    EXPECT_EQ(z->slot_array[4][made + 1], 30000000);
    EXPECT_EQ(pw::link_of(z, made), 9u);
    EXPECT_EQ(pw::group_of(z, made), 4);
    // Cancelled text input leaves the set's text as it was.
    set->set_string = host_string_assign(set->set_string, "kept", nullptr, 0);
    // The queue is empty by now, so input ends before anything is picked.
    EXPECT_EQ(write(), 0);
    EXPECT_STREQ(set->set_string, "kept");
}

TEST_F(TextWriter, EditOffersThePickedTextInTheSetsWidthAndKeepsItsLook)
{
    const int first = xtov_set_text(z, nullptr, 0, 0, "ab", 5, 300, 300, 40, 50, 2, 30, 0, 0, 3, 4, 2, 1);
    xtov_set_link_attribute(z, first, 9, 1, 0, 0, 0, 0, 2);
    set->replace = 2;
    struct Case {
        int moji_type;
        const char* offered;  // what the edit line starts from
        int ime;              // 2: typed in double-byte mode
        const char* typed;
        const char* result;
    } cases[] = {
        {6, "\x82\x81\x82\x82", 2, "\x82\x77\x82\x78", "\x82\x77\x82\x78"},  // ａｂ, typed ＸＹ
        {5, "XY", 1, "cd", "cd"},
        {0, "cd", 1, "ef", "ef"},  // by the picked text's own kind
    };
    // The cases build on each other: each picks the text the one before it left, going from "ab"
    // to the double-byte pair, then "cd", then "ef". Reordering them changes what the edit line
    // offers.
    for (const Case& c : cases) {
        set->moji_type = c.moji_type;
        boxes.queue(c.typed);
        s.click(305, 295);
        EXPECT_EQ(write(), 1) << c.moji_type;
        ASSERT_FALSE(boxes.made.empty());
        EXPECT_EQ(boxes.made.back().initial_text, c.offered) << c.moji_type;
        EXPECT_EQ(boxes.made.back().look.ime_mode, c.ime) << c.moji_type;
        EXPECT_EQ(texts(), std::string(c.result) + "@300,300 ") << c.moji_type;
        const int made = last_text();
        EXPECT_EQ(z->slot_array[1][made + 1], 40);
        EXPECT_EQ(z->slot_array[2][made + 1], 50);
        EXPECT_EQ(z->slot_array[4][made + 1], 30000000);
        EXPECT_EQ(pw::link_of(z, made), 9u);
        EXPECT_EQ(pw::group_of(z, made), 4);
    }
    EXPECT_EQ(x->changed_flag, 1);
    EXPECT_EQ(sounds, 0);
}

TEST_F(TextWriter, ATextLongerThanTheEditLineIsNotOffered)
{
    const std::string long_text(600, 'a');
    xtov_set_text(z, nullptr, 0, 0, long_text.c_str(), 5, 300, 300, 40, 50, 2, 0, 0, 0, 3, 4, 2, 1);
    set->replace = 2;
    boxes.queue("short");
    s.click(305, 295);
    EXPECT_EQ(write(), 1);  // the script ran out while the pick asked again
    // The 600-character text is refused with one sound before an edit line is made, so "short"
    // stays in the queue and the drawing keeps its text.
    EXPECT_TRUE(boxes.made.empty());
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(texts(), long_text + "@300,300 ");
}

TEST_F(TextWriter, PromptsAreCutOnWholeCharacters)
{
    // Six bytes hold five and the zero. After "ab" and one double-byte character four are used;
    // the next needs two and only one is left, so it is dropped whole.
    char buffer[6];
    texts_copy_whole_characters(buffer, sizeof buffer, "ab\x82\x60\x82\x61");  // abＡＢ
    EXPECT_STREQ(buffer, "ab\x82\x60");
    texts_copy_whole_characters(buffer, sizeof buffer, "abcdefg");
    EXPECT_STREQ(buffer, "abcde");
    // An unknown mode does nothing.
    set->replace = 3;
    EXPECT_EQ(write(), 0);
}

}  // namespace
