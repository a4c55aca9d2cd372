// The JW-CAD drivers of the open and save dispatch: jwc drawings through
// the jwc converter, jww drawings through the jww reader and writer.
#include <new>

#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kJwcErrOpenNotJwc = 0x10002;
constexpr int kJwcErrOpenFailed = 0x10001;
constexpr int kJwcErrSaveFailed = 0x20001;
constexpr int kJwcErrSaveNoMemory = 0x20002;

}  // namespace

int OpenJwDrawing(CTovwinDoc& doc, const char* path, int jww)
{
    if (jww) {
        try {
            CJwwDoc reader;
            reader.m_pDoc = &doc;
            return reader.ReadJww(platform::resolve_stored_path(path ? path : "").c_str());
        } catch (const std::bad_alloc&) {
            doc.m_nLastError = kJwcErrOpenNotJwc;
        }
        return 0;
    }
    try {
        CJwcDoc jwc;
        jwc.m_pDoc = &doc;
        if (jwc.ReadJwc(platform::resolve_stored_path(path ? path : "").c_str())) return 1;
        doc.m_nLastError = jwc.m_bRefused ? kJwcErrOpenNotJwc : kJwcErrOpenFailed;
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kJwcErrOpenNotJwc;
    }
    return 0;
}

int SaveJwDrawing(CTovwinDoc& doc, const char* path, int jww)
{
    if (jww) {
        try {
            CJwwDoc writer;
            writer.m_pDoc = &doc;
            return writer.WriteJww(platform::resolve_stored_path(path ? path : "").c_str());
        } catch (const std::bad_alloc&) {
            doc.m_nLastError = kJwcErrSaveNoMemory;
        }
        return 0;
    }
    try {
        CJwcDoc jwc;
        jwc.m_pDoc = &doc;
        if (jwc.WriteJwc(platform::resolve_stored_path(path ? path : "").c_str())) return 1;
        doc.m_nLastError = kJwcErrSaveFailed;
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kJwcErrSaveNoMemory;
    }
    return 0;
}
