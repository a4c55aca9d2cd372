// pageimage: books of pages in one drawing (page frames, per-page layers,
// page operations and numbering, page printing, navigation, a table of
// contents), and the image, search, label-sheet and panel-picture commands
// registered beside them.
#include <iterator>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/sheets/pageimage/images/image_paste.h"
#include "plugins/sheets/pageimage/pages/page_book.h"
#include "plugins/sheets/pageimage/pageimage_commands.h"
#include "plugins/sheets/pageimage/pageimage_run.h"

namespace {

// The command count is taken from the table by std::size, so a row added to kCommands is counted
// here without an edit.
const plugkit::PluginFacts kPageimageFacts = {
    2.23, "\x83""C\x83\x81\x81[\x83W\x93\x5C\x82\xE8\x95t\x82\xAF\x81@\x83y\x81[\x83W\x8A\xC7\x97\x9D"
    /* イメージ貼り付け　ページ管理 */,
    "\x83""C\x83\x81\x81[\x83W\x93\x5C\x82\xE8\x95t\x82\xAF\x81@\x83y\x81[\x83W\x8A\xC7\x97\x9D\x81@\x96\xDA\x8E\x9F\x81@"
    "\x95\xB6\x8E\x9A\x8C\x9F\x8D\xF5\x81@\x83""A\x83""C\x83R\x83\x93\x92\x8A\x8Fo"
    /* イメージ貼り付け　ページ管理　目次　文字検索　アイコン抽出 */,
    pageimage::kCommands, static_cast<int>(std::size(pageimage::kCommands)), false};

// True when the mode text equals `word` over its whole length, with only ASCII a-z folded to
// capitals; other bytes must match exactly. For the word "Pageing", a mode of "PAGEING" matches,
// "Page" fails at index 4 where the text runs out, and "Pageing2" passes the loop but fails the
// final length test.
bool pageimage_mode_is(const char* word)
{
    const std::string& m = pageimage::mode_text();
    size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= m.size()) return false;
        char a = m[i], b = word[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return i == m.size();
}

}  // namespace

void StartDLL(Xproc* table, Xval* state)
{
    plugkit::plugin_start(table, state, kPageimageFacts);
    // The mode text and the active grid are shared with the page commands, so both are reset at
    // each start: nothing from an earlier start carries over, and an empty mode matches no mode
    // word in USSR.
    pageimage::mode_text().clear();
    pageimage::set_active_grid(nullptr);
}

// Only to learn when the program is asked to close in a page command's loop.
void HostServices(const PluginHostServices* services) { plugkit::keep_host_services(services); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR()
{
    // The two tests are independent: the first looks at the mode text, the second at the running
    // command, so neither may become the `else` of the other.
    if (pageimage_mode_is("Pageing")) pageimage::follow_view_in_pick();
    if (plugkit::running("MAKE_BMP_DATA")) pageimage::paste_rubber_band_draw();
}

void UDRAW() { pageimage::follow_view(); }

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(pageimage::kCommands, pageimage::kPictures, command_name);
}

// The cast marks the unused parameter as used, and the comma then runs the command; the bodies
// below follow the same form.
QV_PLUGIN_COMMAND(PAGEH) { (void)command_name, pageimage::run_pageh(); }

QV_PLUGIN_COMMAND(PAGESAIDAI) { (void)command_name, pageimage::run_pagesaidai(); }

QV_PLUGIN_COMMAND(SAVESUB) { (void)command_name, pageimage::run_savesub(); }

QV_PLUGIN_COMMAND(SAVEICON) { (void)command_name; }

QV_PLUGIN_COMMAND(PAGEING) { (void)command_name, pageimage::run_pageing(); }

QV_PLUGIN_COMMAND(PAGEINDEX) { (void)command_name, pageimage::run_pageindex(); }

QV_PLUGIN_COMMAND(FINDING) { (void)command_name, pageimage::run_finding(); }

QV_PLUGIN_COMMAND(FINDOBJ) { (void)command_name, pageimage::run_findobj(); }

QV_PLUGIN_COMMAND(SHEET) { (void)command_name, pageimage::run_sheet(); }

QV_PLUGIN_COMMAND(BMAKE) { (void)command_name, pageimage::run_bmake(); }

QV_PLUGIN_COMMAND(MAKE_BMP_DATA) { (void)command_name, pageimage::run_make_bmp_data(); }

QV_PLUGIN_COMMAND(BMPKEEP) { (void)command_name, pageimage::run_bmpkeep(); }
