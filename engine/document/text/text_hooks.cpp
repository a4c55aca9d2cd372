/*
 * Wraps the engine's text functions in plain functions that fit the hook table of
 * engine_neighbours(), with the document passed as an untyped context. InstallEngineTexts stores
 * the wrappers there, and calls made through those hooks before it has run do not reach them. No
 * state is kept here; apart from the cell counter, the wrappers answer 1 or 0.
 */
#include "engine/document/text/text_hooks.h"

#include <cstring>
#include <string>

#include "engine/document/text/field_codes.h"
#include "engine/text/text_fonts.h"
#include "engine/text/text_runs.h"
#include "engine/records/engine_neighbours.h"

namespace {

// The context must really be a CTovwinDoc or null, as the cast checks nothing. The result is 1
// only when expansion changed the text.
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

int TextHooksSplitCode(const char* text, int* before, int* codeLength)
{
    std::string head, code;
    int length = SplitTextControlCode(text ? text : "", &head, &code, nullptr);
    // The two halves of a character beyond the basic plane make one run.
    if (length > 0) {
        const int pair = SurrogatePairCodeLength(text + head.size());
        if (pair > 0) length = pair;
    }
    // Without a code the offset is 0 even if text was read, so callers must test the result first.
    if (before) *before = length > 0 ? static_cast<int>(head.size()) : 0;
    if (codeLength) *codeLength = length;
    return length > 0 ? 1 : 0;
}

int TextHooksCountCells(const Cgyz*, const char* shown) { return CountCodedTextCells(shown ? shown : ""); }

int TextHooksStoreRun(Cgyz* run, const char* part, int length, double scale)
{
    if (!run || !part || length < 0) return 0;
    Cgyz templ[4];
    // The run is both template and target, so its first four cells are copied before it is
    // overwritten; all four must be readable.
    std::memcpy(templ, run, sizeof templ);
    StoreCodedTextRun(std::string(part, static_cast<std::size_t>(length)), run, templ, scale);
    return PrimCellCount(run) >= 4 ? 1 : 0;
}

int TextHooksMeasure(const Cgyz* run, double scale, double* extent1, double* extent2)
{
    return MeasureTextRecord(&EngineTextDC(), run, scale, extent1, extent2) == 0 ? 1 : 0;
}

}  // namespace

void InstallEngineTexts()
{
    EngineNeighbours& hooks = engine_neighbours();
    hooks.expand_text_codes = TextHooksExpandCodes;
    hooks.expand_value_code = TextHooksExpandValues;
    hooks.split_text_control_code = TextHooksSplitCode;
    hooks.count_coded_text_cells = TextHooksCountCells;
    hooks.store_coded_text_run = TextHooksStoreRun;
    hooks.measure_text_record = TextHooksMeasure;
}
