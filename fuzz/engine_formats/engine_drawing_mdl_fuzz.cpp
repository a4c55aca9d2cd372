// MDL element lists and symbols come from files: any elements become
// records without harm, and those records go back into elements.
//
// Input: byte 0 the number of symbols (mod 4); then 16-byte elements, the
// first quarter of them given to the symbols in turn, the rest the list.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/mdl_library.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    CMdlDoc mdl;
    const int symbols = data[0] % 4;
    const std::size_t n = (size - 1) / 16;
    const std::size_t forSymbols = symbols ? n / 4 : 0;
    for (int s = 0; s < symbols; ++s) {
        MdlSymbol sym;
        sym.name = std::string("S") + static_cast<char>('0' + s);
        mdl.symbols.push_back(sym);
    }
    for (std::size_t k = 0; k < n; ++k) {
        MdlElement e;
        std::memcpy(e.bytes.data(), data + 1 + 16 * k, 16);
        if (k < forSymbols)
            mdl.symbols[k % static_cast<std::size_t>(symbols)].elements.push_back(e);
        else
            mdl.elements.push_back(e);
    }
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    int missing = 0;
    if (!MdlToRecords(*doc, mdl, &missing)) return 0;
    (void)record_dump(*doc);
    CMdlDoc back;
    FUZZ_CHECK(RecordsToMdl(*doc, back) == 1);
    return 0;
}
