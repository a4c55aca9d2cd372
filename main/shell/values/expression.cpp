/*
 * Evaluates typed arithmetic in one pass from left to right, holding just a running value and the
 * operator waiting for its number. evaluate_expression_full does the work and reports what it had
 * to ignore; the other functions wrap it, either for the bare value or to replace the host state's
 * input text with its result.
 */
#include "main/shell/values/expression.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"

namespace {

// "=" is included so that it also ends the number before it.
bool is_operator(char c)
{
    return c == '*' || c == '/' || c == '+' || c == '-' || c == '=' || c == '^';
}

bool is_pai(const std::string& token)
{
    if (token.size() != 3) return false;
    // Setting bit 0x20 folds ASCII capitals to small letters. The token must be exactly three
    // bytes, so blanks beside the name prevent the match.
    return (token[0] | 0x20) == 'p' && (token[1] | 0x20) == 'a' && (token[2] | 0x20) == 'i';
}

// The token read as a decimal number; whole is false when bytes other than
// blanks were left over (or nothing was a number).
double read_number(const std::string& token, bool& whole)
{
    const char* begin = token.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    whole = end != begin;
    // A leading number still counts when other bytes follow: "12abc" gives 12 with whole false.
    // Trailing blanks are allowed, so "2 * 3" reads cleanly.
    for (const char* p = end; *p != '\0'; ++p) {
        if (*p != ' ' && *p != '\t') whole = false;
    }
    return value;
}

}  // namespace

ExpressionResult evaluate_expression_full(const char* text)
{
    ExpressionResult r;
    if (text == nullptr) return r;
    const std::string work(text);
    // Starting from 0 with "+" lets a leading sign work: "-5" is 0 - 5.
    char pending = '+';
    size_t i = 0;
    while (i < work.size()) {
        if (is_operator(work[i])) {
            if (work[i] == '=') {
                r.stopped_at_equals = true;
                break;
            }
            // A further operator replaces the waiting one, so "3*-2" is 3 - 2 = 1.
            pending = work[i];
            ++i;
            continue;
        }
        size_t j = i;
        while (j < work.size() && !is_operator(work[j])) ++j;
        const std::string token = work.substr(i, j - i);
        i = j;
        double number = 0.0;
        if (is_pai(token)) {
            number = host_pi_value();
        } else {
            bool whole = false;
            number = read_number(token, whole);
            if (!whole) r.ignored_something = true;
        }
        // Each number is applied at once: "2+3*4" gives 20, and "2^3^2" gives 64.
        switch (pending) {
        case '+': r.value += number; break;
        case '-': r.value -= number; break;
        case '*': r.value *= number; break;
        case '/':
            if (number == 0.0) {
                r.ignored_something = true;
            } else {
                r.value /= number;
            }
            break;
        case '^': r.value = std::pow(r.value, number); break;
        default: break;
        }
    }
    return r;
}

double evaluate_expression(const char* text) { return evaluate_expression_full(text).value; }

bool evaluate_expression_work_text()
{
    Xval* x = host_xval();
    if (x == nullptr) return false;
    const ExpressionResult r = evaluate_expression_full(x->message_input_text);
    x->message_input_value = r.value;
    char text[512];
    host_format_number_into(r.value, 1, text);
    // The text is overwritten only after it has been evaluated, and is cut to the field's size if
    // need be.
    std::snprintf(x->message_input_text, sizeof x->message_input_text, "%s", text);
    if (r.ignored_something) {
        Xproc* t = host_xproc();
        if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
    }
    return r.stopped_at_equals;
}

void evaluate_expression_text() { evaluate_expression_work_text(); }
