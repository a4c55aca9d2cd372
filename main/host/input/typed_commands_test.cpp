/*
 * Drives the typed-key processor byte by byte and checks what each key sequence leaves in the host
 * state. process() appends keys to the type-ahead buffer and drains it, so one string can hold
 * several commands, control keys and arrows. The fakes installed in SetUp write to one shared
 * record, which the tests compare with the expected calls. A typed point takes two steps: the key
 * processor only reports it as pending, and host_handle_typed_control_key() then computes the
 * click. Two tests run both steps through host_get_point() on the scripted session instead.
 */
#include "main/host/input/typed_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "main/base/host_strings.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/input/input_services.h"
#include "main/host/input/scripted_session_fixture.h"
#include "main/host/input/type_ahead.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/runner/builtin_dispatcher.h"

namespace {

// What the fakes were called with, in call order. The fakes are lambdas without captures, so they
// can reach their record only at namespace scope.
struct TypedCommandsSeen {
    std::vector<int> snap_modes;
    std::vector<std::string> clipboard;
    std::vector<int> layer_ops;
    std::string layer_text;
    std::vector<std::string> message_lines;
};
TypedCommandsSeen g_typed_commands_seen;

// A left-to-right evaluator of "+ - * /" standing in for the shell's.
void fake_evaluate()
{
    // Text and result share message_input_text: the expression is read from it and then
    // overwritten. There is no precedence: "2*3" runs 0+2, then 2*3, giving 6, while "1+2*3" would
    // give 9.
    Xval* x = host_xval();
    const char* p = x->message_input_text;
    double result = 0;
    char op = '+';
    while (*p != '\0' && *p != '=') {
        if (*p == '+' || *p == '-' || *p == '*' || *p == '/') {
            op = *p++;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        // Without a number here p would not advance and the loop would never end.
        if (end == p) break;
        p = end;
        result = op == '+' ? result + v : op == '-' ? result - v : op == '*' ? result * v : result / v;
    }
    x->message_input_value = result;
    // "%g" drops trailing zeros, so 3*4 comes back as "12", the text the expression test expects.
    std::snprintf(x->message_input_text, sizeof x->message_input_text, "%g", result);
}

class Typed : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // A fresh record for each test, so calls seen by an earlier one cannot satisfy or break a
        // comparison.
        g_typed_commands_seen = TypedCommandsSeen{};
        Xproc* t = host_xproc();
        t->snap_mode_set = [](int mode) {
            g_typed_commands_seen.snap_modes.push_back(mode);
            return mode;
        };
        t->evaluate_expression_text = fake_evaluate;
        t->message_line_show = [](const char* text) {
            g_typed_commands_seen.message_lines.push_back(text);
            return 1;
        };
        t->clipboard_put_text = [](const char* text, int) {
            g_typed_commands_seen.clipboard.push_back(text);
            return 1;
        };
        // The hook takes no argument; its operation number is read from rubber_pen_width at the
        // moment of the call.
        t->layer_op_from_state = [] { g_typed_commands_seen.layer_ops.push_back(host_xval()->rubber_pen_width); };
        // Input and output both go through the state: the text arrives in prompt_text and the
        // layer leaves in snap_value. 42 is an arbitrary marker that the layer test looks for in
        // active_layer.
        t->layer_value_from_text = [] {
            g_typed_commands_seen.layer_text = host_xval()->prompt_text;
            host_xval()->snap_value = 42;
        };
    }
    // Puts the keys into the buffer and processes them; the last result.
    int process(const std::string& keys)
    {
        host_append_typeahead(keys.c_str(), 0);
        // Stays 0 when nothing is queued. Each byte overwrites the result of the one before, so a
        // typed point is reported only if its Enter or arrow is the last key.
        int result = 0;
        while (host_typeahead_length() > 0) result = host_process_typed_key();
        return result;
    }
    std::string typed() const { return x->typed_text; }
};

TEST_F(Typed, ACommandStringTypesItsCodeAndEnterResolvesItThroughTheButtons)
{
    IconButton* b = icon_button_reset(nullptr);
    b->name = host_string_assign(b->name, "SETTINGS", nullptr, 0);
    b->dll_file = host_string_assign(b->dll_file, "menus.DLL", nullptr, 0);
    b->dll_folder = host_string_assign(b->dll_folder, "PLUG\\", nullptr, 0);
    b->kind = 1;
    b->flag = 1;
    x->icon_buttons[5] = b;
    // Slot 5 matches the icon_buttons entry filled above; -1 means that no button carries the
    // text.
    host_neighbours().find_icon_button = [](const char* text) {
        return host_compare_nocase(text, "J96") == 0 ? 5 : -1;
    };
    host_queue_command("J96_");
    // Nothing is added here; the call drains what host_queue_command() left in the buffer. The "_"
    // acts as Enter and does not become part of the text kept in last_typed_text.
    EXPECT_EQ(process(""), 0);
    EXPECT_EQ(x->command_pending, 1);
    EXPECT_EQ(x->input_result, 1);
    EXPECT_STREQ(x->request_code, "SETTINGS");
    EXPECT_STREQ(x->request_dll_file, "menus.DLL");
    EXPECT_STREQ(x->request_dll_folder, "PLUG\\");
    EXPECT_EQ(x->request_kind, 1);
    EXPECT_EQ(x->request_may_nest, 1);
    EXPECT_EQ(typed(), "");
    EXPECT_STREQ(x->last_typed_text, "J96");
}

TEST_F(Typed, FixedBuiltInNumbersRunAtOnce)
{
    struct Case {
        const char* keys;
        const char* code;
        int may_nest;
    };
    // The request code is "C" and the number, whatever the case of the typed "J". Of these four,
    // 290 and 151 may nest while 258 and 199 may not.
    for (const Case& c : {Case{"J290\r", "C290", 1}, Case{"j258\r", "C258", 0},
                          Case{"J151\r", "C151", 1}, Case{"J199\r", "C199", 0}}) {
        process(c.keys);
        EXPECT_EQ(x->command_pending, 1) << c.keys;
        EXPECT_STREQ(x->request_code, c.code);
        EXPECT_EQ(x->request_kind, 0);
        EXPECT_EQ(x->request_may_nest, c.may_nest) << c.keys;
    }
    // J12 is no fixed number and no button carries it: the text stays.
    process("J12\r");
    // The loop above ended with this at 1, so 0 also shows that a code nobody answers leaves no
    // earlier request pending.
    EXPECT_EQ(x->command_pending, 0);
    EXPECT_EQ(typed(), "J12");
}

TEST_F(Typed, RegisteredBuiltInNumbersRunWhenNoButtonAnswers)
{
    host_register_builtin_handler(119, [] {});
    host_neighbours().find_icon_button = [](const char* text) {
        return host_compare_nocase(text, "J78") == 0 ? 5 : -1;
    };
    IconButton* b = icon_button_reset(nullptr);
    b->name = host_string_assign(b->name, "STRIP", nullptr, 0);
    b->kind = 1;
    x->icon_buttons[5] = b;
    // Number 78 now has both a button and a handler, which is what makes the precedence visible:
    // the request must read "STRIP", not "C78".
    host_register_builtin_handler(78, [] {});
    // A button that carries the number wins; without one the registered
    // command runs; an unregistered number stays typed.
    for (const auto& [keys, code] : {std::pair{"J78\r", "STRIP"}, std::pair{"j119\r", "C119"}}) {
        process(keys);
        EXPECT_EQ(x->command_pending, 1) << keys;
        EXPECT_STREQ(x->request_code, code);
    }
    // The last case was J119, which ran without a button, so the kind is 0 and not the button's 1.
    EXPECT_EQ(x->request_kind, 0);
    process("J118\r");
    EXPECT_EQ(x->command_pending, 0);
    EXPECT_EQ(typed(), "J118");
    // Drops the handlers for 119 and 78, so that they do not remain registered after this test.
    host_clear_builtin_handlers();
}

TEST_F(Typed, TheTextHoldsAtMost61Characters)
{
    // One character more than fits: the 62nd is dropped and the first 61 stay.
    process(std::string(62, 'x'));
    EXPECT_EQ(typed(), std::string(61, 'X'));
    process("\x08");  // Backspace
    EXPECT_EQ(typed().size(), 60u);
    process("\x0C");  // Home
    EXPECT_EQ(typed(), "");
}

TEST_F(Typed, ColourAndLineStyleLetters)
{
    process("c12");
    EXPECT_EQ(typed(), "C12");
    process("\r");
    EXPECT_EQ(z->active_color, 12);
    EXPECT_EQ(typed(), "");
    process("C16\r");
    EXPECT_EQ(z->active_color, 12);
    EXPECT_EQ(typed(), "C16");  // out of range: stays on screen
    // The refused "C16" is still on the line, so the Home byte must empty it first; otherwise the
    // keys would build "C16T8". T8 and T9 then test both sides of the upper limit.
    process("\x0CT8\r");
    EXPECT_EQ(z->active_style, 8);
    process("T9\r");
    EXPECT_EQ(z->active_style, 8);
    process("\x0C\\7\r");
    EXPECT_EQ(x->TAGCH, 7);
}

TEST_F(Typed, SnapModeLettersAndTheGrid)
{
    // "M" without a number sets mode 0. M12 is accepted and M13 is not, so the record ends at 12.
    process("M\r");
    process("M12\r");
    process("M13\r");
    EXPECT_EQ(g_typed_commands_seen.snap_modes, (std::vector<int>{0, 12}));
    EXPECT_EQ(typed(), "M13");
    process("\x0C" "MM\r");
    EXPECT_EQ(x->grid_on, 1);
    // The same command switches the grid off again, and lower case works too.
    process("mm\r");
    EXPECT_EQ(x->grid_on, 0);
}

TEST_F(Typed, LayerTextGoesToTheShellsParser)
{
    // Only the part after the "L" reaches the parser, here "*5".
    process("L*5\r");
    EXPECT_EQ(g_typed_commands_seen.layer_text, "*5");
    EXPECT_EQ(z->active_layer, 42);
    EXPECT_EQ(typed(), "");
}

TEST_F(Typed, TypedPointsInEveryForm)
{
    // One typed unit is 1/0.001 = 1000 world units, so "100,50" moves 100000 in x and -50000 in y,
    // because typed y runs upwards and world y downwards.
    z->plot_scale = 0.001;
    z->gentenx = 5;
    z->genteny = 7;
    struct Case {
        const char* keys;
        double x, y;
    };
    const double c30 = std::cos(30 * 3.141592653589793 / 180), s30 = std::sin(30 * 3.141592653589793 / 180);
    for (const Case& c : {Case{"100,50\r", 1000 + 100000, 2000 - 50000},
                          Case{"*100,50\r", 5 + 100000, 7 - 50000},
                          Case{"/100,30\r", 1000 + c30 * 100000, 2000 - s30 * 100000},
                          Case{",20\r", 1000 + 100000, 2000 - 20000},  // x from the last point
                          Case{"250\x1D", 1000 - 250000, 2000},        // left arrow
                          Case{"250\x1E", 1000, 2000 - 250000},        // up arrow
                          Case{"2*3\x1C", 1000 + 6000, 2000}}) {       // right, evaluated
        // Set again for every case, because the handler overwrites typed_key_work with the values
        // it used. The 100 supplies the missing x of ",20": 1000 + 100/0.001 = 101000.
        x->base_x = 1000;
        x->base_y = 2000;
        x->typed_key_work[0] = 100;
        x->typed_key_work[1] = 50;
        EXPECT_EQ(process(c.keys), 1) << c.keys;
        EXPECT_EQ(x->typed_key_pending, 1);
        // Turns the pending text into the click. It reads typed_text and the arrow key, so it must
        // run before further keys are processed.
        host_handle_typed_control_key();
        EXPECT_NEAR(x->click_x, c.x, 1e-6) << c.keys;
        EXPECT_NEAR(x->click_y, c.y, 1e-6) << c.keys;
        EXPECT_EQ(x->input_result, 1);
        EXPECT_EQ(x->typed_key_pending, 0);
        EXPECT_EQ(typed(), "");
    }
    // 0 and an arrow is no typed move; a point without a comma sounds.
    EXPECT_EQ(process("0\x1C"), 0);
    EXPECT_EQ(typed(), "0");
    // Set by hand to bring a text without a comma to the handler. It sounds and returns before the
    // text is put away, so "0" stays on the line.
    x->typed_key_pending = 1;
    host_handle_typed_control_key();
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(typed(), "0");
}

TEST_F(Typed, ATypedPointAnswersThePointLoop)
{
    z->plot_scale = 1.0;
    x->base_x = 10;
    x->base_y = 20;
    // The keys are scripted before the loop starts. With scale 1 the click is 10 + 30 = 40 and 20
    // - 40 = -20.
    s.type("30,40").enter();
    host_get_point();
    EXPECT_EQ(x->input_result, 1);
    EXPECT_DOUBLE_EQ(x->click_x, 40);
    EXPECT_DOUBLE_EQ(x->click_y, -20);
}

TEST_F(Typed, ExpressionsAndTheClipboard)
{
    process("3*4=\r");
    EXPECT_EQ(typed(), "12");
    // The literal is split because a hex escape takes every hex digit that follows: "\x0C3" would
    // be the single byte 0xC3.
    process("\x0C" "3*4=!\r");
    EXPECT_EQ(g_typed_commands_seen.clipboard, (std::vector<std::string>{"12"}));
    EXPECT_EQ(typed(), "");
}

TEST_F(Typed, SetAssignments)
{
    x->setbl[20] = 3;
    process("SET20=\r");
    EXPECT_EQ(typed(), "SET20= 3");  // the current value to edit, sign place blank
    process("\x0C" "set20=2\r");
    EXPECT_EQ(x->setbl[20], 2);
    // Assigning entry 20 also reaches the drawing's own field, not only setbl.
    EXPECT_EQ(z->box_kanji, 2);
    EXPECT_EQ(typed(), "");
    EXPECT_STREQ(x->last_typed_text, "SET20=2");
    process("SET0=1\r");
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(typed(), "SET0=1");
    // An assignment without "=" is refused like the number 0 before it, which brings the count to
    // 2.
    process("\x0C" "SET5\r");
    EXPECT_EQ(warnings(), 2);
}

TEST_F(Typed, EnterOnAnEmptyTextRecallsTheLastOne)
{
    process("C3\r");
    EXPECT_STREQ(x->last_typed_text, "");  // letter commands empty the text without keeping it
    process("SET7=1\r");
    process("\r");
    EXPECT_EQ(typed(), "SET7=1");
}

// The recalled text is a suggestion: Enter runs it again, typing replaces it.
TEST_F(Typed, TypingOverARecalledTextStartsANewText)
{
    // The first Enter runs the assignment and keeps its text; the second finds an empty line and
    // recalls it.
    process("SET7=1\r\r");
    EXPECT_EQ(typed(), "SET7=1");
    process("M1\r");
    EXPECT_EQ(g_typed_commands_seen.snap_modes, (std::vector<int>{1}));
    EXPECT_EQ(typed(), "");
    // Backspace edits the recalled text instead.
    process("SET7=1\r\r\x08" "2");
    // Backspace turns the recall into ordinary text, "SET7=", so the 2 is appended instead of
    // replacing everything.
    EXPECT_EQ(typed(), "SET7=2");
    EXPECT_EQ(warnings(), 0);
}

// A chain of typed points with an empty Enter between them: the second
// point is the one typed, not the two texts run together.
TEST_F(Typed, AnEmptyEnterBetweenTypedPointsKeepsThemApart)
{
    z->plot_scale = 1.0;
    x->base_x = 10;
    x->base_y = 20;
    s.type("5000,0").enter();
    host_get_point();
    ASSERT_EQ(x->input_result, 1);
    EXPECT_DOUBLE_EQ(x->click_x, 5010);
    // The first click becomes the base of the second point, so "0,3000" is measured from x = 5010.
    x->base_x = x->click_x;
    x->base_y = x->click_y;
    // The empty Enter recalls "5000,0". If the next key did not replace it, the text would grow to
    // "5000,00,3000".
    s.enter().type("0,3000").enter();
    host_get_point();
    ASSERT_EQ(x->input_result, 1);
    EXPECT_DOUBLE_EQ(x->click_x, 5010);
    EXPECT_DOUBLE_EQ(x->click_y, 20 - 3000);
    EXPECT_EQ(warnings(), 0);
}

// Texts nothing takes stay on the line for correction, with a sound and a
// message that names them; a plain number waits for its arrow key quietly.
TEST_F(Typed, TextsNothingTakesAreRefusedWithAMessage)
{
    struct Case {
        const char* keys;
        const char* stays;
        bool refused;
    };
    for (const Case& c : {Case{"10000,0,5000\r", "10000,0,5000", true},
                          Case{"1,2,\r", "1,2,", true},
                          Case{"J24M1\r", "J24M1", true},
                          Case{"C99\r", "C99", true},
                          Case{"250\r", "250", false},
                          Case{"-1.5\r", "-1.5", false}}) {
        // Refused texts stay on the line, so text, messages and sound count must all be cleared
        // before the next case.
        host_clear_typed_text();
        g_typed_commands_seen.message_lines.clear();
        warnings() = 0;
        EXPECT_EQ(process(c.keys), 0) << c.keys;
        EXPECT_EQ(x->typed_key_pending, 0) << c.keys;
        EXPECT_EQ(typed(), c.stays);
        EXPECT_EQ(warnings(), c.refused ? 1 : 0) << c.keys;
        // An assertion, not an expectation, because element 0 is read below.
        ASSERT_EQ(g_typed_commands_seen.message_lines.size(), c.refused ? 1u : 0u) << c.keys;
        if (c.refused) {
            EXPECT_NE(g_typed_commands_seen.message_lines[0].find(c.stays), std::string::npos) << c.keys;
        }
    }
}

// The refusal covers the prompt only until the text is corrected.
TEST_F(Typed, TheNextEnterPutsThePromptBackOverARefusal)
{
    // Plays a message line that remembers: it returns the last text shown, or "prompt" when
    // nothing has been shown yet.
    host_neighbours().message_line_text = [] {
        const std::vector<std::string>& lines = g_typed_commands_seen.message_lines;
        return lines.empty() ? "prompt" : lines.back().c_str();
    };
    process("1,2,3\r");
    ASSERT_EQ(g_typed_commands_seen.message_lines.size(), 1u);
    // Two Backspaces cut "1,2,3" to "1,2", which is a valid point. Accepting it must show the
    // prompt that the refusal had covered.
    process("\x08\x08\r");
    EXPECT_EQ(x->typed_key_pending, 1);
    ASSERT_EQ(g_typed_commands_seen.message_lines.size(), 2u);
    EXPECT_EQ(g_typed_commands_seen.message_lines[1], "prompt");
    host_neighbours().message_line_text = nullptr;
}

TEST_F(Typed, KeyAssignments)
{
    // F2 is "M1_" by default.
    process("\xFF\x02");
    EXPECT_EQ(g_typed_commands_seen.snap_modes, (std::vector<int>{1}));
    // A character assignment applies only while no text is being typed.
    x->char_keys[int{'K'}] = host_string_assign(x->char_keys[int{'K'}], "M3\r", nullptr, 0);
    // The assigned "M3" with its Enter runs as if typed, so mode 3 is recorded and no "K" remains.
    process("K");
    EXPECT_EQ(g_typed_commands_seen.snap_modes, (std::vector<int>{1, 3}));
    // "A" has started a text, so the following "K" is taken as a letter.
    process("AK");
    EXPECT_EQ(typed(), "AK");
    // An assignment leading back to itself ends as a typed key.
    process("\x0C");
    // "J" is assigned to itself; following the assignment without end would hang process().
    x->char_keys[int{'J'}] = host_string_assign(x->char_keys[int{'J'}], "J", nullptr, 0);
    process("J");
    EXPECT_EQ(typed(), "J");
    // With the assignments off the key is typed.
    process("\x0C");
    x->key_assign_on = 0;
    process("K");
    EXPECT_EQ(typed(), "K");
}

TEST_F(Typed, EscapeEndsTheIdleRubberBandAndClearsTheTypedText)
{
    // Escape while command_depth is 0 must bring this back to 1 as well as empty the text.
    x->click_phase = 2;
    process("XYZ");
    ASSERT_EQ(typed(), "XYZ");
    process("\x1B");
    EXPECT_EQ(x->click_phase, 1);
    EXPECT_EQ(typed(), "");
    // Inside a command as well.
    x->command_depth = 1;
    process("AB\x1B");
    EXPECT_EQ(typed(), "");
    x->command_depth = 0;
}

TEST_F(Typed, SavedViewsAndTheLayerInversion)
{
    host_set_view_window(z, 0, 0, 639, 479, 0);
    // Acts without Enter. View numbers start at 1, so "S3" fills index 2, and "A4" below reads
    // index 3.
    process("S3");
    EXPECT_EQ(z->view_xmax[2], z->dwxmax);
    EXPECT_EQ(typed(), "");
    // Spans 639 by 479, the same extent as the window set above.
    z->view_xmin[3] = 1000;
    z->view_ymin[3] = 1000;
    z->view_xmax[3] = 1639;
    z->view_ymax[3] = 1479;
    process("A4");
    EXPECT_NEAR(z->dwxmin, 1000, 1);
    EXPECT_NEAR(z->dwxmax, 1639, 1);
    process("Q");
    EXPECT_EQ(g_typed_commands_seen.layer_ops, (std::vector<int>{2}));
    // After another letter "Q" is plain text; only on an empty line does it run the layer
    // operation.
    process("AQ");
    EXPECT_EQ(typed(), "AQ");
}

}  // namespace
