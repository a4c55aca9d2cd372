/*
 * Carries out small requests on the current drawing and on path strings, with checks for null
 * arguments and a missing drawing or host state. The attribute and delete calls pass on to the
 * drawing store, while the two path calls share one splitter and differ in where the result goes:
 * host_path_part keeps it in a host string, host_split_path fills the caller's buffers.
 */
#include "main/shell/services/attribute_services.h"

#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/sjis_byte_class.h"
#include "main/base/host_strings.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "platform/text/ascii_case.h"

namespace {

// Parts are cut at 511 bytes by the splitter; these hold them.
constexpr int kPart = 512;

// Only the text is lowered, so head must be given in lower case. A text shorter than head fails at
// its terminating zero, before anything behind it is read.
bool attribute_services_starts_nocase(const char* text, const char* head)
{
    for (; *head != '\0'; ++text, ++head)
        if (platform::ascii_lower(static_cast<unsigned char>(*text)) != static_cast<unsigned char>(*head))
            return false;
    return true;
}

void attribute_services_copy_bounded(char* out, const std::string& text)
{
    // A joined drive and folder may pass 511 bytes; keep whole characters.
    size_t n = 0;
    while (n < text.size()) {
        const size_t len = sjis_byte_class(static_cast<unsigned char>(text[n])) == 2 && n + 1 < text.size() ? 2 : 1;
        // One byte is reserved for the final zero. At n = 510 a double-byte character would reach
        // 512, so the copy stops at 510 bytes instead of splitting it.
        if (n + len > static_cast<size_t>(kPart - 1)) break;
        n += len;
    }
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

void push_active_attributes() { xtov_push_pop_active(host_current_drawing(), 1, -1, -1, -1, -1); }
void pop_active_attributes() { xtov_push_pop_active(host_current_drawing(), -1, -1, -1, -1, -1); }

void push_pop_attributes(ZumenRecord* z, int operation, int layer, int group, int color, int style)
{
    if (z == nullptr) z = host_current_drawing();
    if (z == nullptr) return;
    xtov_push_pop_active(z, operation, layer, group, color, style);
}

int delete_primitive_current(int index)
{
    ZumenRecord* z = host_current_drawing();
    return z != nullptr ? xtov_delete_primitive(z, index) : 0;
}

char* host_path_part(const char* keyword, const char* path)
{
    Xval* x = host_xval();
    if (x == nullptr) return nullptr;
    // Emptying comes before the argument check, so a null argument yields an empty string and not
    // the previous result. The string belongs to the host and changes with the next call.
    x->path_part_text = host_string_assign(x->path_part_text, "", nullptr, 0);
    if (keyword == nullptr || path == nullptr) return x->path_part_text;
    char drive[kPart], folder[kPart], name[kPart], extension[kPart];
    host_split_path_into(path, drive, folder, name, extension);
    const char* part = nullptr;
    // Drive and folder need two letters to be told apart; a lone "d" matches neither and leaves
    // the result empty.
    if (attribute_services_starts_nocase(keyword, "dr")) part = drive;
    else if (attribute_services_starts_nocase(keyword, "di")) part = folder;
    else if (attribute_services_starts_nocase(keyword, "f") || attribute_services_starts_nocase(keyword, "n")) part = name;
    else if (attribute_services_starts_nocase(keyword, "e")) part = extension;
    if (part != nullptr) x->path_part_text = host_string_assign(x->path_part_text, part, nullptr, 0);
    return x->path_part_text;
}

int host_split_path(const char* path, char* folder, char* name)
{
    if (path == nullptr || folder == nullptr || name == nullptr) return 0;
    char drive[kPart], dir[kPart], base[kPart], extension[kPart];
    host_split_path_into(path, drive, dir, base, extension);
    attribute_services_copy_bounded(folder, std::string(drive) + dir);
    // A base of 511 bytes with ".gyw" makes 515, so the cut takes the extension away.
    attribute_services_copy_bounded(name, std::string(base) + extension);
    return 1;
}
