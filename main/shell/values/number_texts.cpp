#include "main/shell/values/number_texts.h"

#include <cstdlib>

#include "main/host/state/host_state.h"
#include "main/shell/pointing/pick_services.h"

namespace {

int g_free_kind = 0;

int free_from(int kind, int start)
{
    return kind == 1 ? find_free_layer(start) : find_free_group(start);
}

// Shared by the two readings: clamp (the message line) or reset to 1
// (slots 308 and 309) a number outside the range.
void value_from_text(int kind, bool clamp)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const int high = kind == 1 ? 255 : 32000;
    const char* text = x->prompt_text;
    if (text[0] == '\0') {
        x->snap_value = 1;
        return;
    }
    if (text[0] == '*') {
        x->snap_value = std::atoi(text + 1);
        g_free_kind = kind;
        free_number_for_value();
        return;
    }
    const int n = std::atoi(text);
    if (clamp) {
        x->snap_value = n < 1 ? 1 : (n > high ? high : n);
    } else {
        x->snap_value = n < 1 || n > high ? 1 : n;
    }
}

}  // namespace

void set_free_number_kind(int kind) { g_free_kind = kind; }
int free_number_kind() { return g_free_kind; }

void free_number_for_value()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (g_free_kind != 1 && g_free_kind != 2) return;
    const int found = free_from(g_free_kind, static_cast<int>(x->snap_value));
    x->snap_value = found > 0 ? found : -1;
}

void layer_or_group_value_from_text(int kind) { value_from_text(kind, true); }
void layer_value_from_text() { value_from_text(1, false); }
void group_value_from_text() { value_from_text(2, false); }
