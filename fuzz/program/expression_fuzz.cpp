// Fuzz target of the expression evaluator of typed numbers: any bytes are
// a text to evaluate (left to right, operators, numbers, "PAI").
#include <cstddef>
#include <cstdint>
#include <string>

#include "main/shell/values/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ExpressionResult r = evaluate_expression_full(text.c_str());
    (void)r;
    return 0;
}
