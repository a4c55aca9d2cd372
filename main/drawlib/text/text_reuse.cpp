// The fonts and measured extents kept between texts while a display runs.
#include "main/drawlib/text/text_reuse.h"

#include <cstring>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/gfx/image_dc.h"

namespace {

// Past these no more fonts are kept, and the extents are dropped and kept
// afresh.
constexpr std::size_t kTextReuseMaxFonts = 512;
constexpr std::size_t kTextReuseMaxExtents = 1 << 16;

// What one thread keeps. The fonts map owns its fonts; kept_fonts holds the same pointers so that
// a release can tell them from unkept ones, and the two must change together.
struct TextReuseKept {
    // Number of scopes alive on this thread; 0 means nothing is kept.
    int depth = 0;
    std::unordered_map<std::string, platform::Font*> fonts;
    std::unordered_set<const platform::Font*> kept_fonts;
    std::unordered_map<std::string, std::pair<int, int>> extents;

    void drop_fonts()
    {
        for (auto& [key, font] : fonts) platform::delete_object(font);
        fonts.clear();
        kept_fonts.clear();
    }
};

TextReuseKept& text_reuse_kept()
{
    // One instance per thread, so no locking is needed. A kept font must be released on the thread
    // that got it: another thread's kept_fonts does not know it, and the release would delete it.
    thread_local TextReuseKept kept;
    return kept;
}

std::string text_reuse_font_key(const platform::LogFont& lf)
{
    // The raw bytes are the key, so bytes behind the face name's terminator count as well. The
    // fixed length lets text_reuse_extent append the text without ambiguity.
    return std::string(reinterpret_cast<const char*>(&lf), sizeof lf);
}

}  // namespace

TextReuseScope::TextReuseScope() { ++text_reuse_kept().depth; }

TextReuseScope::~TextReuseScope()
{
    TextReuseKept& k = text_reuse_kept();
    // An inner scope only counts down (2 to 1). The outermost one deletes the fonts, so a pointer
    // got inside must not be used after it.
    if (--k.depth > 0) return;
    k.drop_fonts();
    k.extents.clear();
}

platform::Font* text_reuse_font(const platform::LogFont& lf)
{
    TextReuseKept& k = text_reuse_kept();
    if (k.depth <= 0) return platform::create_font(lf);
    std::string key = text_reuse_font_key(lf);
    auto it = k.fonts.find(key);
    if (it != k.fonts.end()) return it->second;
    // Kept fonts may be in the caller's hands: past the limit new ones are
    // simply not kept.
    platform::Font* font = platform::create_font(lf);
    // A failed creation is not kept, so the next request tries again. A font past the limit is
    // absent from kept_fonts and is deleted by its release.
    if (font == nullptr || k.fonts.size() >= kTextReuseMaxFonts) return font;
    k.fonts.emplace(std::move(key), font);
    k.kept_fonts.insert(font);
    return font;
}

void text_reuse_release(platform::Font* font)
{
    if (font == nullptr) return;
    if (text_reuse_kept().kept_fonts.count(font) != 0) return;
    platform::delete_object(font);
}

bool text_reuse_extent(DrawDC* dc, platform::Font* font, const char* text, int* cx, int* cy)
{
    if (dc == nullptr || text == nullptr) return false;
    TextReuseKept& k = text_reuse_kept();
    // The type must be exactly ImageDC; a derived class measures anew. The key needs the font's
    // logical font, hence the null check.
    const bool memo = k.depth > 0 && font != nullptr && typeid(*dc) == typeid(platform::ImageDC);
    std::string key;
    if (memo) {
        key = text_reuse_font_key(font->log_font());
        key.append(text);
        auto it = k.extents.find(key);
        if (it != k.extents.end()) {
            *cx = it->second.first;
            *cy = it->second.second;
            return true;
        }
    }
    platform::Font* old = dc->select_font(font);
    platform::Size size;
    const bool ok = dc->text_extent(text, static_cast<int>(std::strlen(text)), &size);
    // The caller's font goes back before the result is looked at, so dc does not hold on to this
    // font after a failure either. On failure cx and cy stay as they were.
    dc->select_font(old);
    if (!ok) return false;
    *cx = size.cx;
    *cy = size.cy;
    if (memo) {
        if (k.extents.size() >= kTextReuseMaxExtents) k.extents.clear();
        k.extents.emplace(std::move(key), std::make_pair(size.cx, size.cy));
    }
    return true;
}
