// engine_convert: a developer's tool for the engine's file formats.  Opens
// any file the engine reads (by its extension) and saves it in the format
// the output name's extension chooses, through the document's open and
// save, as the engine's C callers do.
//
//   engine_convert IN OUT
//
// It starts the engine as the engine library does when it is loaded: the
// application object (temporary folder, profile, the documents an import
// opens beside the drawing), the documents' views and the text services.
// Without them an import that builds drawings of its own (the partial
// drawings of an SXF file) has nowhere to put them and gives an empty
// drawing.
//
// It says what the open could not take whole (its open notices).  On
// failure it prints the engine's error number (0x10009: the file is not
// there, 0x10014: it is no file of its kind, 0x20008: the output cannot be
// made, ...) and ends with 1.
#include <cstdio>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/text/text_hooks.h"
#include "engine/document/tovwin_doc.h"
#include "engine/api/app/engine_formats.h"
#include "engine/view/mapping/view_installer.h"

namespace {

int EngineConvertFile(const std::string& in, const std::string& out)
{
    // The document is closed before the application's exit step.
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) {
        std::fprintf(stderr, "engine_convert: out of memory\n");
        return 1;
    }
    if (!doc->OnOpenDocument(in.c_str())) {
        std::fprintf(stderr, "engine_convert: %s: error 0x%X\n", in.c_str(), static_cast<unsigned>(doc->m_nLastError));
        return 1;
    }
    if (doc->m_nOpenNotice & kOpenNoticeDamaged)
        std::fprintf(stderr, "engine_convert: %s: damaged: only what is sound was opened\n", in.c_str());
    if (doc->m_nOpenNotice & kOpenNoticeBlocksUnexpanded)
        std::fprintf(stderr, "engine_convert: %s: block references left unexpanded (too large)\n", in.c_str());
    if (doc->m_nOpenNotice & kOpenNoticeExtendedData)
        std::fprintf(stderr, "engine_convert: %s: other programs' extended data left out\n", in.c_str());
    if (doc->m_nOpenNotice & kOpenNoticeEntitiesLeftOut)
        std::fprintf(stderr, "engine_convert: %s: entities of kinds without records left out\n", in.c_str());
    if (!doc->OnSaveDocument(out.c_str())) {
        std::fprintf(stderr, "engine_convert: %s: error 0x%X\n", out.c_str(), static_cast<unsigned>(doc->m_nLastError));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: engine_convert IN OUT\n");
        return 2;
    }
    // The engine started as the engine library starts it when it is loaded.
    InstallEngineView();
    InstallEngineTexts();
    theApp.InitInstance();
    // DWG and DXF through the engine's own converter, as the library has them.
    InstallEngineFormats();
    const int result = EngineConvertFile(argv[1], argv[2]);
    theApp.ExitInstance();
    return result;
}
