#include "main/shell/values/expression.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(Expression, EvaluatesStrictlyLeftToRight)
{
    struct Case {
        const char* text;
        double value;
        bool equals, ignored;
    } cases[] = {
        {"2+3*4", 20, false, false},   {"-5", -5, false, false},     {"*5", 0, false, false},
        {"2^10", 1024, false, false},  {"10/0", 10, false, true},    {"2 3", 2, false, true},
        {"3=4", 3, true, false},       {"1.5e2", 150, false, false}, {"abc", 0, false, true},
        {"", 0, false, false},         {"7 ", 7, false, false},      {"1+=", 1, true, false},
    };
    for (const Case& c : cases) {
        const ExpressionResult r = evaluate_expression_full(c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.stopped_at_equals, c.equals) << c.text;
        EXPECT_EQ(r.ignored_something, c.ignored) << c.text;
    }
    EXPECT_DOUBLE_EQ(evaluate_expression("PAI*2"), 2 * M_PI);
    EXPECT_DOUBLE_EQ(evaluate_expression("pai"), M_PI);
    EXPECT_EQ(evaluate_expression(nullptr), 0);
}

}  // namespace
