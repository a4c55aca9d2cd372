/*
 * Plugs the engine's text and value code expansion into the neighbours' hook table, as plain
 * functions taking an untyped context.
 */
#include "engine/api/text/text_hooks.h"

#include <string>

#include "engine/api/text/field_codes.h"
#include "engine/document/engine_neighbours.h"

namespace {

// Null text counts as empty, and 1 means out differs from the input. The context must be a
// CTovwinDoc pointer.
int TextHooksExpandCodes(const char* text, std::string& out, const void* context)
{
    const std::string in = text ? text : "";
    ExpandTextCodes(in, out, static_cast<const CTovwinDoc*>(context));
    return out != in ? 1 : 0;
}

int TextHooksExpandValues(const Cgyz* rec, const char* text, std::string& out, const void* context)
{
    const std::string in = text ? text : "";
    ExpandValueCode(rec, in, out, static_cast<const CTovwinDoc*>(context));
    return out != in ? 1 : 0;
}

}  // namespace

void InstallEngineTexts()
{
    EngineNeighbours& hooks = engine_neighbours();
    hooks.expand_text_codes = TextHooksExpandCodes;
    hooks.expand_value_code = TextHooksExpandValues;
}
