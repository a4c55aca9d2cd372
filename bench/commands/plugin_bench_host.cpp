#include "bench/commands/plugin_bench_host.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "main/host/table/xproc_fill.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/panels/panel_slots.h"
#include "platform/system/test_support.h"

namespace bench_plugins {
namespace {

std::string bench_program_folder()
{
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1);
}

void bench_free_undo(Xproc* t)
{
    if (t->undo_save_generation == nullptr) t->undo_save_generation = [](int) { return 0; };
}

}  // namespace

PluginBenchHost::PluginBenchHost(std::string group, std::string name, bool free_undo)
    : group_(std::move(group)), name_(std::move(name))
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    panels_install_hooks();
    host_add_table_filler(shell_fill_callback_slots);
    if (free_undo) host_add_table_filler(bench_free_undo);
    built_ = platform::test::read_text(bench_program_folder() + "plugins/" + group_ + "/" + name_ + ".so");
    ok_ = !built_.empty();
}

PluginBenchHost::~PluginBenchHost() { delete s; }

bool PluginBenchHost::restart()
{
    delete s;
    s = new host_test::ScriptedSession;
    if (!s->started()) return false;
    const std::string folder = s->install().program + "plugins/";
    platform::test::make_dir(folder);
    platform::test::make_dir(folder + group_);
    platform::test::write_text(folder + group_ + "/" + name_ + ".so", built_);
    Xval* x = host_xval();
    if (x->view_bitmap == nullptr) x->view_bitmap = offscreen_new_empty();
    if (x->view_bitmap->dc == nullptr) {
        x->view_bitmap->dc = &s->view();
        x->view_bitmap->width = s->view().width();
        x->view_bitmap->height = s->view().height();
    }
    return true;
}

void PluginBenchHost::write_settings(const std::string& file, const std::string& text)
{
    const std::string user = s->install().user + "plugins/";
    platform::test::make_dir(user);
    platform::test::make_dir(user + group_);
    platform::test::write_text(user + group_ + "/" + file, text);
}

void PluginBenchHost::run(const char* command)
{
    const std::string folder = "plugins\\" + group_ + "\\";
    s->run_request(command, 1, folder.c_str(), (name_ + ".DLL").c_str(), 0);
}

double PluginBenchHost::timed_run(const char* command)
{
    s->input().settle();
    host_xval()->cursor_x = host_xval()->cursor_y = 0;
    const auto t0 = std::chrono::steady_clock::now();
    run(command);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace bench_plugins
