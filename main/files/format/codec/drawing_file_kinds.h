// The kinds of drawing files and the extension keys that name them: the
// table the engine's open and save and the program's file services both
// read, so that the two agree on what a file of an extension is.
//
// The engine tells the kind of a path from its extension (from the last
// dot of the file name, the dot included) upper-cased: the keys of its
// registry's kinds are tested in order, and the first key the extension
// contains decides (".GYPGYX" is a Gyp file).  A save tests the kinds of a
// save rank above 0 (the archive kinds) after every other kind, lowest rank
// first.  The engine's registry of drawing formats
// (engine/api/app/drawing_format_list.cpp) gives each kind its reader and
// writer, in this table's order.  The program's format chooser offers the
// extensions of the kinds it opens and saves (an extension names a kind when
// it is one of its keys, ignoring case).
//
// Standard library only.
#pragma once

#include <cstddef>
#include <string_view>

struct DrawingFileKind {
    // The kind's name, for lists, messages and look-ups ("Gyz", "DXF").
    const char* name = "";
    // Its extension keys, upper case, space separated ("SFC P21").
    const char* keys = "";
    // 0: a save tests the keys in the table's order; above 0: after every
    // kind of rank 0, lowest rank first.
    int saveRank = 0;
};

namespace drawing_file_kinds {

inline constexpr DrawingFileKind kGyp{"Gyp", "GYP"};
inline constexpr DrawingFileKind kGyw{"Gyw", "GYW"};
inline constexpr DrawingFileKind kMdl{"MDL", "MDL"};
inline constexpr DrawingFileKind kDxf{"DXF", "DXF"};
inline constexpr DrawingFileKind kDwg{"DWG", "DWG"};
inline constexpr DrawingFileKind kJwc{"JWC", "JWC"};
inline constexpr DrawingFileKind kJww{"JWW", "JWW"};
// The archive kinds: the plain archive, the compound Gyz file and the
// protected Gys file; a save tests GYX, then GYS, then GYZ.
inline constexpr DrawingFileKind kGyx{"Gyx", "GYX", 1};
inline constexpr DrawingFileKind kSxf{"SXF", "SFC P21"};
inline constexpr DrawingFileKind kOm3{"OM3", "OM3"};
inline constexpr DrawingFileKind kGyz{"Gyz", "GYZ", 3};
inline constexpr DrawingFileKind kGys{"Gys", "GYS", 2};

// Every kind in the order an open tests its keys.
inline constexpr const DrawingFileKind* kAll[] = {&kGyp, &kGyw, &kMdl, &kDxf, &kDwg, &kJwc,
                                                  &kJww, &kGyx, &kSxf, &kOm3, &kGyz, &kGys};

// Whether word (any ASCII case: only A-Z fold, as platform/text/ascii_case.h
// folds; this leaf includes nothing of the platform) is one of the kind's
// keys.
constexpr bool HasKey(const DrawingFileKind& kind, std::string_view word)
{
    const std::string_view keys = kind.keys;
    std::size_t at = 0;
    while (at < keys.size()) {
        std::size_t end = keys.find(' ', at);
        if (end == std::string_view::npos) end = keys.size();
        const std::string_view key = keys.substr(at, end - at);
        bool same = key.size() == word.size();
        for (std::size_t i = 0; same && i < key.size(); ++i) {
            char c = word[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            same = c == key[i];
        }
        if (same) return true;
        at = end + 1;
    }
    return false;
}

// The kind whose key an extension (".dwg", its dot included) is, ignoring
// case; null for none.
constexpr const DrawingFileKind* KindOfExtension(std::string_view extension)
{
    if (extension.size() < 2 || extension[0] != '.') return nullptr;
    for (const DrawingFileKind* kind : kAll)
        if (HasKey(*kind, extension.substr(1))) return kind;
    return nullptr;
}

}  // namespace drawing_file_kinds
