#include "main/shell/values/value_input.h"

#include "main/host/table/xval_fields.h"
#include "main/shell/panels/panels_test_support.h"
#include "main/shell/values/expression.h"
#include "main/shell/values/number_texts.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/view/screen_coordinates.h"
#include "platform/system/edit_box.h"

namespace panels_test {
namespace {

class ValueInput : public PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override
    {
        platform::set_edit_box_backend(nullptr);
        PanelSession::TearDown();
    }
    double ask(int kind, const char* typed)
    {
        x->message_input_kind = kind;
        boxes.queue(typed, 1);
        input_value_in_message_line(-1, 0, 0, 0);
        return x->snap_value;
    }
    platform::ScriptedEditBoxes boxes;
};

TEST_F(ValueInput, TypedExpressionsBecomeTheirValue)
{
    EXPECT_EQ(ask(1, "2+3*4"), 20);
    EXPECT_EQ(xval_text(x->prompt_text), "20");
    EXPECT_EQ(ask(1, "3=4"), 3);
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(ask(1, "1/0"), 1);
    EXPECT_EQ(sounds, 1);  // the ignored division is heard
    EXPECT_EQ(x->input_result, 1);
    // The box sits right of the label in the message line.
    xval_set_text(x->prompt_text2, "ab");
    ask(1, "1");
    EXPECT_EQ(boxes.made.back().x, 3 * x->txm_char_width[0]);
    EXPECT_EQ(boxes.made.back().look.ime_mode, 1);
}

TEST_F(ValueInput, EscapeKeepsTheTypedTextAndCancels)
{
    xval_set_text(x->prompt_text, "12");
    x->message_input_kind = 0;
    boxes.queue("99", 2);
    input_value_in_message_line(-1, 0, 0, 0);
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(xval_text(x->prompt_text), "12");
}

TEST_F(ValueInput, LayerAndGroupTexts)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 10, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 10, 2, 1, 1, 1);
    EXPECT_EQ(ask(4, "300"), 255);
    EXPECT_EQ(ask(4, "0"), 1);
    EXPECT_EQ(ask(4, "*"), 3);
    const double free10 = ask(4, "*10");
    EXPECT_GE(free10, 10);
    EXPECT_EQ(free10, find_free_layer(10));
    EXPECT_EQ(xval_text(x->prompt_text), std::to_string(static_cast<int>(free10)));
    EXPECT_EQ(ask(5, "40000"), 32000);
    struct Case {
        const char* text;
        void (*slot)();
        double value;
    } cases[] = {
        {"300", layer_value_from_text, 1}, {"0", layer_value_from_text, 1},
        {"200", layer_value_from_text, 200}, {"", layer_value_from_text, 1},
        {"*2", layer_value_from_text, 3}, {"32001", group_value_from_text, 1},
        {"32000", group_value_from_text, 32000},
    };
    for (const Case& c : cases) {
        xval_set_text(x->prompt_text, c.text);
        c.slot();
        EXPECT_EQ(x->snap_value, c.value) << c.text;
    }
}

TEST_F(ValueInput, SlashMeasuresUntilARightClick)
{
    const double unit = usable_unit_factor(z);
    s.click(100, 100).click(400, 500);
    EXPECT_DOUBLE_EQ(ask(2, "/"), 500 * unit);
    EXPECT_EQ(x->message_input_state, 2);
    // The next length prompt measures at once, without a box.
    s.click(0, 0).click(0, 30);
    const size_t boxes_before = boxes.made.size();
    x->message_input_kind = 2;
    input_value_in_message_line(-1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(x->snap_value, 30 * unit);
    EXPECT_EQ(boxes.made.size(), boxes_before);
    // A right click goes back to typing.
    s.right_click();
    boxes.queue("7", 1);
    input_value_in_message_line(-1, 0, 0, 0);
    EXPECT_EQ(x->snap_value, 7);
    EXPECT_EQ(x->message_input_state, 1);
}

TEST_F(ValueInput, WorkTextSlotWritesTheResultBack)
{
    xval_set_text(x->message_input_text, "1+2^2");
    evaluate_expression_text();
    EXPECT_EQ(x->message_input_value, 9);
    EXPECT_EQ(xval_text(x->message_input_text), "9");
}

}  // namespace
}  // namespace panels_test
