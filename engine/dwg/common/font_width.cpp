#include "engine/dwg/common/font_width.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/support/mbcs_strings.h"
#include "platform/files/file_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

// A FontWidth file is a few kilobytes; anything far larger is no such file.
constexpr uint64_t kFontWidthFileLimit = 4u << 20;

// A value of the file as read (at most 1023 bytes of a decimal, 511 of a
// name), cut without splitting a double-byte character.
std::string fontwidth_cut(const std::string& value, int n)
{
    if (static_cast<int>(value.size()) <= n) return value;
    std::string out(static_cast<size_t>(n) + 1, '\0');
    CopyMbcsString(out.data(), value.c_str(), n);
    out.resize(std::strlen(out.c_str()));
    return out;
}

void fontwidth_read_double(const platform::IniFile& ini, const char* section, const char* key, double& field)
{
    const std::string* v = ini.find(section, key);
    if (!v || v->empty()) return;
    field = std::atof(fontwidth_cut(*v, 1023).c_str());
}

std::string fontwidth_stem(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

const DwgFontWidth* fontwidth_find(const std::vector<std::unique_ptr<DwgFontWidth>>& items,
                                   const std::string& name, std::string DwgFontWidth::*field)
{
    for (const auto& item : items)
        if (platform::equal_ascii_nocase((*item).*field, name)) return item.get();
    return nullptr;
}

}  // namespace

DwgFontWidth::DwgFontWidth()
{
    for (double& w : widths) w = 1.0;
}

DwgFontWidth::DwgFontWidth(const DwgFontWidthRow& row)
    : bShape(row.bShape),
      bBigfont(row.bBigfont),
      bDBC(row.bDBC),
      name(platform::utf8_to_cp932(row.name)),
      FontFile(row.fontFile),
      Typeface(row.typeface),
      TrueType(platform::utf8_to_cp932(row.trueType)),
      Height(row.height),
      Width(row.width),
      Base(row.base),
      Bottom(row.bottom),
      Mid(row.mid),
      Top(row.top)
{
    for (int i = 0; i < 256; ++i) widths[i] = row.widths[i];
}

int DwgFontWidth::Load(const std::string& path)
{
    std::string text;
    if (platform::read_regular_file(path, kFontWidthFileLimit, text) != platform::FileReadStatus::kOk) return -1;
    platform::IniFile ini;
    ini.parse(text);
    name = fontwidth_cut(platform::utf8_to_cp932(fontwidth_stem(path)), 511);
    bShape = ini.get_int("Flags", "bShape", bShape);
    bBigfont = ini.get_int("Flags", "bBigfont", bBigfont);
    bDBC = ini.get_int("Flags", "bDBC", bDBC);
    FontFile = fontwidth_cut(ini.get("File", "FontFile", ""), 511);
    Typeface = fontwidth_cut(ini.get("File", "Typeface", ""), 511);
    TrueType = fontwidth_cut(ini.get("File", "TrueType", ""), 511);
    fontwidth_read_double(ini, "Default", "Height", Height);
    fontwidth_read_double(ini, "Default", "Width", Width);
    fontwidth_read_double(ini, "Origin", "Top", Top);
    fontwidth_read_double(ini, "Origin", "Mid", Mid);
    fontwidth_read_double(ini, "Origin", "Bottom", Bottom);
    fontwidth_read_double(ini, "Origin", "Base", Base);
    static const char kHex[] = "0123456789ABCDEF";
    for (int row = 0; row < 16; ++row) {
        const char key[3] = {kHex[row], '0', '\0'};
        const std::string* v = ini.find("WidthDetail", key);
        if (!v) continue;
        double values[16];
        for (double& d : values) d = 1.0;
        ParseCommaDoubles(fontwidth_cut(*v, 1023).c_str(), values, 16);
        for (int i = 0; i < 16; ++i) widths[row * 16 + i] = values[i];
    }
    return 0;
}

double DwgFontWidth::GetOrigin(int index) const
{
    switch (index) {
    case 0: return Base;
    case 1: return Bottom;
    case 2: return Mid;
    case 3: return Top;
    default: return 0.0;
    }
}

int DwgFontWidthList::LoadFolder(const char* folder)
{
    const size_t length = folder ? std::strlen(folder) : 0;
    // A path that does not fit the 260-byte buffer is refused.
    if (length == 0 || length > 259) {
        LoadBuiltIn();
        return count();
    }
    std::string posix = platform::resolve_stored_path(folder);
    if (!platform::is_directory(posix)) {
        LoadBuiltIn();
        return count();
    }
    if (!posix.empty() && posix.back() != '/') posix += '/';
    for (const platform::DirEntry& entry : platform::list_matching(posix + "*.ini")) {
        if (entry.is_dir) continue;
        auto item = std::unique_ptr<DwgFontWidth>(new (std::nothrow) DwgFontWidth());
        if (!item) break;
        if (item->Load(posix + entry.name) == 0) items_.push_back(std::move(item));
    }
    return count();
}

int DwgFontWidthList::LoadBuiltIn()
{
    int n = 0;
    const DwgFontWidthRow* rows = DwgFontWidthBuiltInRows(&n);
    for (int i = 0; i < n; ++i) {
        auto item = std::unique_ptr<DwgFontWidth>(new (std::nothrow) DwgFontWidth(rows[i]));
        if (!item) return -1;
        items_.push_back(std::move(item));
    }
    return count();
}

const DwgFontWidth* DwgFontWidthList::FindByName(const std::string& name) const
{
    return fontwidth_find(items_, name, &DwgFontWidth::name);
}

const DwgFontWidth* DwgFontWidthList::FindByFontFile(const std::string& name) const
{
    if (const DwgFontWidth* f = fontwidth_find(items_, name, &DwgFontWidth::FontFile)) return f;
    return FindByName(name);
}

const DwgFontWidth* DwgFontWidthList::FindByTypeface(const std::string& name) const
{
    return fontwidth_find(items_, name, &DwgFontWidth::Typeface);
}

const DwgFontWidth* DwgFontWidthList::FindByTrueType(const std::string& name) const
{
    return fontwidth_find(items_, name, &DwgFontWidth::TrueType);
}

double MeasureTextWidthFactor(const DwgFontWidth* main, const DwgFontWidth* big, double height, double factor,
                              int vertical, int halfWidth, const char* text)
{
    if (!main || !text || !*text) return 0.0;
    double sum = 0;
    int singles = 0, doubles = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        if (platform::cp932_is_lead(*p) && p[1]) {
            sum += (big ? big->Width : main->Width) * factor;
            ++doubles;
            p += 2;
            continue;
        }
        const bool kana = *p >= 0xA1 && *p <= 0xDF;
        sum += ((kana && big) ? big->widths[*p] : main->widths[*p]) * factor;
        ++singles;
        ++p;
    }
    const double result = height * sum;
    const double divisor = (halfWidth == 0 || (main->bShape && vertical)) ? singles + doubles
                                                                         : 0.5 * singles + doubles;
    return divisor > 0 ? result / divisor : 0.0;
}
