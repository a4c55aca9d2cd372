// The expression evaluator of typed numbers: tokens are the six operator
// characters "*", "/", "+", "-", "=", "^" and the runs of other bytes
// between them; numbers combine with the result strictly from left to
// right (no precedence, no parentheses), starting from 0 with a pending
// "+".  "=" ends the evaluation; "PAI" (any case) is the host's pi.  A
// division by zero leaves the result as it was, and a token that is not a
// number counts as 0 (plug-ins rely on both), but both are reported so that
// the caller can warn the user.
#pragma once

struct ExpressionResult {
    double value = 0.0;
    bool stopped_at_equals = false;  // an "=" ended the evaluation
    bool ignored_something = false;  // a division by zero, or a token not wholly a number
};

ExpressionResult evaluate_expression_full(const char* text);
// The value alone.
double evaluate_expression(const char* text);

// Slot 335: evaluates the host state's expression work text into the
// expression result and writes the result back into the work text in
// shortest form; plays the warning sound when something was ignored.
// Returns whether an "=" ended the evaluation.
bool evaluate_expression_work_text();
void evaluate_expression_text();
