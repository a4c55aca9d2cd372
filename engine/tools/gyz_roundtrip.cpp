// gyz_roundtrip: a developer's tool for the engine's files.  Opens a drawing
// of any extension the open dispatch knows (Gyz, Gyx, Gys, Gyw, Gyp ...)
// into an engine document, prints the record dump, and saves it under the
// output name by that name's extension.
//
//   gyz_roundtrip [--passwords FILE] [--profile GYZCAD.INI] [--add-layouts A,B,..]
//                 [--image FILE DPI [--mono]] IN [OUT]
//
// --image draws the drawing's paper into a picture file at DPI dots per
// inch (its extension names the format: .tif, .png, .bmp, .jpg), in colour
// or, with --mono, in black and white.
// --add-layouts gives the document paper layouts of those names (the next
// free numbers, A3 landscape) before it is saved.
// The passwords of protected (Gys) files are read from FILE, never taken
// from the command line: its first line is the open password, its second
// the edit password (either may be empty); they serve both the input and
// the output.  The profile gives the key-wrapping key of files protected
// by an edit password alone ([Security] FileKeyWrappingKey).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/api/app/engine_formats.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/crypto/secret_bytes.h"

namespace {

int RoundtripUsage()
{
    std::fprintf(stderr,
                 "usage: gyz_roundtrip [--passwords FILE] [--profile GYZCAD.INI] [--add-layouts A,B,..]\n"
                 "                     [--image FILE DPI [--mono]] IN [OUT]\n");
    return 2;
}

bool RoundtripReadPasswords(const std::string& file, std::string& open, std::string& edit)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::getline(in, open);
    std::getline(in, edit);
    for (std::string* s : {&open, &edit})
        if (!s->empty() && s->back() == '\r') s->pop_back();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string in, out, passwords, profile, layouts, image;
    int imageDpi = 0, imageMono = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--passwords" && i + 1 < argc) {
            passwords = argv[++i];
        } else if (arg == "--profile" && i + 1 < argc) {
            profile = argv[++i];
        } else if (arg == "--add-layouts" && i + 1 < argc) {
            layouts = argv[++i];
        } else if (arg == "--image" && i + 2 < argc) {
            image = argv[++i];
            imageDpi = std::atoi(argv[++i]);
            if (imageDpi <= 0 || imageDpi > 2400) return RoundtripUsage();
        } else if (arg == "--mono") {
            imageMono = 1;
        } else if (!arg.empty() && arg[0] == '-') {
            return RoundtripUsage();
        } else if (in.empty()) {
            in = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            return RoundtripUsage();
        }
    }
    if (in.empty()) return RoundtripUsage();
    if (!profile.empty() && !theApp.LoadSecuritySettings(profile.c_str()))
        std::fprintf(stderr, "gyz_roundtrip: %s holds no key-wrapping key\n", profile.c_str());
    std::string open, edit;
    if (!passwords.empty() && !RoundtripReadPasswords(passwords, open, edit)) {
        std::fprintf(stderr, "gyz_roundtrip: cannot read %s\n", passwords.c_str());
        return 1;
    }
    InstallEngineFormats();
    // Pictures are drawn through the document's view.
    if (!image.empty()) InstallEngineView();
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) {
        std::fprintf(stderr, "gyz_roundtrip: out of memory\n");
        return 1;
    }
    doc->SetSuppliedPasswords(open, edit);
    const int opened = doc->OnOpenDocument(in.c_str());
    doc->SetSuppliedPasswords("", "");
    if (!opened) {
        std::fprintf(stderr, "gyz_roundtrip: %s: error 0x%X\n", in.c_str(), static_cast<unsigned>(doc->m_nLastError));
        return 1;
    }
    if (doc->m_bSecured) std::fprintf(stderr, "gyz_roundtrip: %s is locked (no edit password)\n", in.c_str());
    if (doc->m_nOleItemsLeftOut > 0)
        std::fprintf(stderr, "gyz_roundtrip: %d embedded objects were left out\n", doc->m_nOleItemsLeftOut);
    std::fputs(record_dump(*doc).c_str(), stdout);
    if (!passwords.empty()) doc->SetSecurePasswords(open, edit);
    platform::wipe_memory(open.data(), open.size());
    platform::wipe_memory(edit.data(), edit.size());
    if (!image.empty() && doc->WriteImage(image.c_str(), imageMono ? 1 : 2, imageDpi, 1) != 1) {
        std::fprintf(stderr, "gyz_roundtrip: cannot write %s: error 0x%X\n", image.c_str(),
                     static_cast<unsigned>(doc->m_nLastError));
        return 1;
    }
    if (out.empty()) return 0;
    // A drawing read from a file without layouts has no layout numbers yet.
    if (!layouts.empty() && doc->m_nLayoutLimit == 0) doc->InitLayoutLimits();
    for (std::size_t at = 0; !layouts.empty() && at <= layouts.size();) {
        const std::size_t comma = std::min(layouts.find(',', at), layouts.size());
        const std::string name = layouts.substr(at, comma - at);
        int number = -1;
        if (doc->AddLayout(&number, name.c_str(), 0, 4, 0, 0, 0, 0, 29700, 1, 1, 0, 0, 0, 0, 10, 10, 0, 0, 14850,
                           10500, 29700, 21000) < 0) {
            std::fprintf(stderr, "gyz_roundtrip: no free layout for %s\n", name.c_str());
            return 1;
        }
        at = comma + 1;
    }
    if (!doc->OnSaveDocument(out.c_str())) {
        std::fprintf(stderr, "gyz_roundtrip: cannot write %s: error 0x%X\n", out.c_str(),
                     static_cast<unsigned>(doc->m_nLastError));
        return 1;
    }
    return 0;
}
