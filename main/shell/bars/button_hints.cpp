/*
 * Borrows the message line for the name of the icon page button under the pointer and gives it
 * back afterwards. Each pointer move becomes a button index, and only a change of index replaces
 * or ends the hint. The state is kept in file-wide variables, and the hint counts as showing only
 * while the message line still holds exactly the text put there.
 */
#include "main/shell/bars/button_hints.h"

#include "main/host/state/host_state.h"
#include "main/host/table/xval.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/surface/message_line.h"

namespace {

int g_hint_button = -1;       // the button whose name is shown, or -1
std::string g_hint_shown;     // the text shown for it
std::string g_hint_replaced;  // what the message line showed before

const char* hint_part(const char* s) { return s != nullptr ? s : ""; }

// True while the message line shows the hint (nothing else replaced it).
bool hint_on_screen()
{
    const char* now = message_line_remembered();
    return g_hint_button >= 0 && now != nullptr && g_hint_shown == now;
}

}  // namespace

std::string button_hint_text(int index)
{
    const Xval* x = host_xval();
    if (x == nullptr || index < 0 || index >= icon_buttons_in_use()) return {};
    const IconButton* b = x->icon_buttons[index];
    if (b == nullptr || hint_part(b->label)[0] == '\0') return {};
    std::string text = hint_part(b->label);
    // Two spaces go before the first key and one before the second, as in "サンプル線  SAMPLELINE
    // SLINE"; a null or empty key adds nothing.
    for (int k = 0; k < 2; ++k)
        if (hint_part(b->keys[k])[0] != '\0') text += (k == 0 ? "  " : " ") + std::string(b->keys[k]);
    return text;
}

void button_hint_follow_pointer(int x, int y)
{
    const Xval* xv = host_xval();
    if (xv == nullptr) return;
    const FloatBar* bar = xv->popup_bar;
    int index = -1;
    if (bar != nullptr && bar->on_screen == 1 && floatbar_contains(bar, x, y) == 1) {
        index = popup_button_at(x, y, nullptr);
        if (button_hint_text(index).empty()) index = -1;
    }
    // Moves within one button stop here, so a message shown meanwhile is not covered by the hint
    // again.
    if (index == g_hint_button) return;
    // Taken before the index and text change, because hint_on_screen() compares against both.
    const bool showing = hint_on_screen();
    if (index < 0) {
        button_hint_end();
        return;
    }
    g_hint_button = index;
    const char* now = message_line_remembered();
    // From button to button the line holds the previous hint, not the prompt, so the saved text is
    // kept.
    if (!showing) g_hint_replaced = now != nullptr ? now : "";
    g_hint_shown = button_hint_text(index);
    message_line_show(g_hint_shown.c_str());
}

void button_hint_end()
{
    // Must run before the index is cleared, since hint_on_screen() is false for -1.
    if (hint_on_screen()) message_line_show(g_hint_replaced.empty() ? nullptr : g_hint_replaced.c_str());
    g_hint_button = -1;
}

void button_hint_reset()
{
    g_hint_button = -1;
    g_hint_shown.clear();
    g_hint_replaced.clear();
}
