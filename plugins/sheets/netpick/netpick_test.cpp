// FTPSELFILE as a user runs it: the selector left with the left button,
// then "登　録" or "呼び出し" on the action panel, against a real FTP
// server on 127.0.0.1 and against a local folder; the stored login stays
// protected in the settings file and the private transfer copies go.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "main/host/table/xproc_fill.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/crypto/user_secrets.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"
#include "platform/system/edit_box.h"
#include "platform/system/message_box.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "plugins/sheets/netpick/transfer_codec.h"
#include "plugins/sheets/sheets_test_support.h"
#include "setup/ftp/testing/ftp_test_server.h"

namespace {

std::string netpick_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the selector showed at every wait: its message and how many pixels
// of its preview differ from the view's background.
std::vector<std::string> g_netpick_prompts;
std::vector<int> g_netpick_preview_pixels;
int g_netpick_preview_top = 0;
int (*g_netpick_confirm_kept)(const char*) = nullptr;
int netpick_watch_confirm(const char* text)
{
    g_netpick_prompts.emplace_back(text != nullptr ? text : "");
    const Xval* x = host_xval();
    int drawn = 0;
    if (x->panel_bar != nullptr) {
        HostDC picture =
            x->panel_bar->image_dc != nullptr ? x->panel_bar->image_dc : offscreen_bitmap_dc(x->panel_bar->image);
        auto* dc = static_cast<platform::DeviceContext*>(picture);
        const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
        const uint32_t back = host_current_drawing()->back_color & 0xFFFFFF;
        for (int py = g_netpick_preview_top; dc != nullptr && py < g_netpick_preview_top + 4 * rh - 4; ++py)
            for (int px = 2; px < 2 + 12 * cw - 4; ++px) drawn += (dc->get_pixel(px, py) & 0xFFFFFF) != back;
    }
    g_netpick_preview_pixels.push_back(drawn);
    return g_netpick_confirm_kept(text);
}

class NetpickTest : public sheets_test::SheetsTest {
protected:
    NetpickTest() : SheetsTest({"Netpick"})
    {
        host_add_table_filler(open_save_fill_slots);
        open_save_fill_slots(host_xproc());
    }
    ~NetpickTest() override { host_remove_table_filler(open_save_fill_slots); }
    void SetUp() override
    {
        SheetsTest::SetUp();
        for (const char* v : {"XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const char* old = std::getenv(v);
            saved_.emplace_back(v, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        }
        setenv("XDG_DATA_HOME", (dir.path() + "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (dir.path() + "cache").c_str(), 1);
        platform::set_message_box_backend(&boxes);
        platform::set_edit_box_backend(&typed);
        std::filesystem::create_directories(dir.path() + "root/dir");
        std::random_device r;
        password = "pw";
        for (int i = 0; i < 12; ++i) password += static_cast<char>('a' + r() % 26);
        // A drawing of two lines, not yet saved anywhere.
        xtov_line_set(z, 0, 10, 10, 110, 10);
        xtov_line_set(z, 0, 10, 50, 110, 90);
        z->file_path[0] = z->file_drive[0] = z->file_dir[0] = z->file_name[0] = z->file_ext[0] = 0;
        original = s.dump();
    }
    void TearDown() override
    {
        platform::set_message_box_backend(nullptr);
        platform::set_edit_box_backend(nullptr);
        server.stop();
        for (auto& [v, old] : saved_) {
            if (old) setenv(v, old->c_str(), 1);
            else unsetenv(v);
        }
        SheetsTest::TearDown();
    }
    void start_server(ftp_test::ServerOptions options = {})
    {
        std::string why;
        ASSERT_TRUE(server.start(dir.path() + "root", "user", password, options, why)) << why;
        host = "127.0.0.1:" + std::to_string(server.port());
    }
    // The settings: the login, the selector's last path and its filters.
    void settings_for(const std::string& full, const std::string& stored_password, int passive = 1,
                      const std::string& more = "")
    {
        write_settings("Netpick", "[FTPSELFILE]\r\nftp_login_name=user\r\nftp_login_pass=" + stored_password +
                                      "\r\n[FTP-SECTION]\r\nfull_name=" + full + "\r\nfile_type_sw=2\r\nftp_passive=" +
                                      std::to_string(passive) + "\r\n" + more);
    }
    // Pixels of the view and of a cell of the action panel.
    plugin_test::PanelPoint action_cell(double column, double row) const
    {
        const ZumenRecord* d = s.drawing();
        const int cw = ::panel_cell_width(), rh = ::panel_row_height();
        int left = static_cast<int>(d->dvxmax) / 2 - 18 * cw + 2, top = static_cast<int>(d->dvymax) / 2 - 5 * rh / 2 + 2;
        screen_rect_clamp_to_view(&left, &top, 42 * cw, 7 * rh);
        return {left + (column + 0.5) * cw, top + (row + 0.5) * rh};
    }
    void click_pixel(const plugin_test::PanelPoint& p)
    {
        s.input().click_pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Leaves the selector with the left button, far from its panel.
    void accept_selector()
    {
        const ZumenRecord* d = s.drawing();
        s.input().click_pixel(static_cast<int>(d->dvxmax) - 12, static_cast<int>(d->dvymax) - 12);
    }
    void right_outside()
    {
        const ZumenRecord* d = s.drawing();
        s.input().click_pixel(static_cast<int>(d->dvxmax) - 12, static_cast<int>(d->dvymax) - 12, 2);
    }
    std::string protected_password() const
    {
        return platform::protect_user_secret(platform::SecretBytes(std::string_view(password)));
    }
    bool cache_empty() const
    {
        const std::string folder = dir.path() + "cache/quorvel/ftp";
        return !std::filesystem::exists(folder) || std::filesystem::is_empty(folder);
    }

    platform::test::ScratchFolder dir;
    ftp_test::FtpTestServer server;
    platform::RecordingMessageBox boxes;
    platform::ScriptedEditBoxes typed;
    std::string password, host, original;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(NetpickTest, StoresOnTheServerAndOpensBackPlainAndCompressed)
{
    start_server();
    const std::string ftp_path = host + "\\dir\\NAME.GYW";
    settings_for(ftp_path, protected_password());
    // The server offers no TLS: the user agrees once.
    boxes.queue_answer(1);
    accept_selector();
    click_pixel(action_cell(34, 1));  // 登　録
    run("FTPSELFILE", "Netpick.DLL");
    ASSERT_TRUE(std::filesystem::exists(dir.path() + "root/dir/NAME.GYW")) << server.log();
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_NE(platform::cp932_to_utf8(boxes.shown[0].text).find("暗号化に対応していません"), std::string::npos);
    EXPECT_EQ(std::string(s.drawing()->file_path), ftp_path);
    // The same drawing saved locally is the same file.
    const std::string local = dir.path() + "LOCAL.GYW";
    ASSERT_EQ(file_save_drawing(s.drawing(), platform::to_stored_path(local).c_str(), 0, -1.0, -1), 1);
    const std::string plain = netpick_read(dir.path() + "root/dir/NAME.GYW");
    EXPECT_EQ(plain.size(), netpick_read(local).size());
    EXPECT_EQ(plain.substr(0, 700), netpick_read(local).substr(0, 700));

    // Compressed: "NAME.GYW.ass", its first 4096 bytes those of the drawing;
    // the consent is remembered.
    settings_for(ftp_path, protected_password());
    {
        std::string text = settings("Netpick");
        write_settings("Netpick", text + "plain_ftp_ok_127_0_0_1_" + std::to_string(server.port()) + "=1\r\n");
    }
    accept_selector();
    click_pixel(action_cell(36, 0));  // 圧縮
    click_pixel(action_cell(34, 1));  // 登　録: "NAME.GYW" is there, so it asks first
    s.click(0, 0);
    run("FTPSELFILE", "Netpick.DLL");
    const std::string packed = netpick_read(dir.path() + "root/dir/NAME.GYW.ass");
    ASSERT_GT(packed.size(), 4096u + 276u) << (plugin_test::seen().panel_polls.empty() ? std::string() : platform::cp932_to_utf8(plugin_test::seen().panel_polls.back().controls));
    EXPECT_EQ(packed.substr(0, 4096), plain.substr(0, 4096));
    std::vector<uint8_t> back;
    ASSERT_EQ(netpick::expand_drawing_buffer(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), back),
              netpick::ExpandResult::Expanded);
    EXPECT_EQ(back.size(), plain.size());
    EXPECT_EQ(boxes.shown.size(), 1u);

    // Opened back from the compressed file into a new drawing.
    xtov_line_set(s.drawing(), 0, 500, 500, 600, 600);
    settings_for(ftp_path + ".ass", protected_password());
    {
        std::string text = settings("Netpick");
        write_settings("Netpick", text + "plain_ftp_ok_127_0_0_1_" + std::to_string(server.port()) + "=1\r\n");
    }
    accept_selector();
    click_pixel(action_cell(6, 1));  // 呼び出し
    run("FTPSELFILE", "Netpick.DLL");
    EXPECT_EQ(s.dump(), original);
    // Named after the drawing inside: a later store writes "NAME.GYW".
    EXPECT_EQ(std::string(s.drawing()->file_path), ftp_path);
    EXPECT_TRUE(cache_empty());
    // The password is kept protected, never in the clear.
    const std::string ini = netpick_read(settings_path("Netpick"));
    EXPECT_NE(ini.find("ftp_login_pass=QVSEC1:"), std::string::npos) << ini;
    EXPECT_EQ(ini.find(password), std::string::npos);
    for (const auto& m : typed.made) EXPECT_EQ(m.initial_text.find(password), std::string::npos);
}

TEST_F(NetpickTest, TheSelectorTellsAndPreviewsALocalDrawing)
{
    // Two drawings of the folder, one stored with its settings as control
    // texts and one without; the current drawing has no file.
    const std::string folder = dir.path() + "root/dir/";
    std::strcpy(s.drawing()->drawing_comment, platform::utf8_to_cp932("一階").c_str());
    for (const char* name : {"A.GYW", "B.GYW"}) {
        s.drawing()->control_text_write = name[0] == 'B';
        ASSERT_EQ(file_save_drawing(s.drawing(), platform::to_stored_path(folder + name).c_str(), 0, -1.0, -1), 1);
    }
    s.drawing()->file_path[0] = 0;
    s.drawing()->drawing_comment[0] = 0;
    write_settings("Netpick", "[FTP-SECTION]\r\nfull_name=" + platform::to_stored_path(folder) +
                                  "\r\nfile_type_sw=2\r\npreview_sw=1\r\n");
    // Folder rows 4 and file rows 7, the preview's four rows below them.
    const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
    const int rows = 4 + 7 + 8;
    g_netpick_preview_top = (4 + 7 + 4) * rh + 2;
    for (int line : {0, 1}) {
        const auto at = plugin_test::panel_pixel(rows, 8 * cw + 20, (4 + 4) * rh + 2 + (line + 0.5) * rh);
        s.input().click_pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    right_outside();
    Xproc* t = host_xproc();
    g_netpick_confirm_kept = t->prompt_wait_confirm;
    t->prompt_wait_confirm = &netpick_watch_confirm;
    g_netpick_prompts.clear();
    g_netpick_preview_pixels.clear();
    run("FTPSELFILE", "Netpick.DLL");
    t->prompt_wait_confirm = g_netpick_confirm_kept;
    // The selector's three waits (a right click outside ends the command).
    ASSERT_GE(g_netpick_prompts.size(), 3u);
    EXPECT_EQ(platform::cp932_to_utf8(g_netpick_prompts[0]), "ファイル選択");
    EXPECT_NE(platform::cp932_to_utf8(g_netpick_prompts[1]).find("本(埋込無) ｺﾒﾝﾄ[ 一階 ]"), std::string::npos)
        << platform::cp932_to_utf8(g_netpick_prompts[1]);
    EXPECT_NE(platform::cp932_to_utf8(g_netpick_prompts[2]).find("本(埋込有) ｺﾒﾝﾄ[ 一階 ]"), std::string::npos)
        << platform::cp932_to_utf8(g_netpick_prompts[2]);
    // A folder shows an empty preview; a chosen drawing shows its lines.
    EXPECT_EQ(g_netpick_preview_pixels[0], 0);
    EXPECT_GT(g_netpick_preview_pixels[1], 40);
    EXPECT_GT(g_netpick_preview_pixels[2], 40);
    EXPECT_NE(settings("Netpick").find("preview_sw=1"), std::string::npos);
    EXPECT_EQ(s.dump(), original);
}

TEST_F(NetpickTest, TheSelectorSortsByCountAndARightClickOnThePathDropsTheName)
{
    // A small drawing and a larger one (its settings stored with it).
    const std::string folder = dir.path() + "root/dir/";
    for (const char* name : {"A.GYW", "B.GYW"}) {
        s.drawing()->control_text_write = name[0] == 'B';
        ASSERT_EQ(file_save_drawing(s.drawing(), platform::to_stored_path(folder + name).c_str(), 0, -1.0, -1), 1);
    }
    s.drawing()->file_path[0] = 0;
    const auto listed = [&](const char* name) {
        return (std::filesystem::file_size(folder + name) - 4096) / 28 - 1;
    };
    ASSERT_GT(listed("B.GYW"), listed("A.GYW"));
    write_settings("Netpick", "[FTP-SECTION]\r\nfull_name=" + platform::to_stored_path(folder) +
                                  "\r\nfile_type_sw=2\r\n");
    const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
    const int rows = 4 + 7 + 4;
    auto click_cell = [&](double column, double row, int button = 1) {
        const auto at = plugin_test::panel_cell(rows, column, row);
        s.input().click_pixel(static_cast<int>(at.x), static_cast<int>(at.y), button);
    };
    click_cell(26, 4 + 3);  // "サイズ": the first click sorts descending
    const auto first_line = plugin_test::panel_pixel(rows, 8 * cw + 20, (4 + 4) * rh + 2 + 0.5 * rh);
    s.input().click_pixel(static_cast<int>(first_line.x), static_cast<int>(first_line.y));
    click_cell(10, 1, 2);  // a right click on the path: the folder alone
    right_outside();
    Xproc* t = host_xproc();
    g_netpick_confirm_kept = t->prompt_wait_confirm;
    t->prompt_wait_confirm = &netpick_watch_confirm;
    g_netpick_prompts.clear();
    g_netpick_preview_pixels.clear();
    run("FTPSELFILE", "Netpick.DLL");
    t->prompt_wait_confirm = g_netpick_confirm_kept;
    ASSERT_EQ(g_netpick_prompts.size(), 4u);
    // The first line after the sort is the larger drawing.
    const std::string info = platform::cp932_to_utf8(g_netpick_prompts[2]);
    EXPECT_NE(info.find("  " + std::to_string(listed("B.GYW")) + " 本(埋込有)"), std::string::npos) << info;
    // The selector keeps the path it ended with: the folder without the name.
    EXPECT_NE(settings("Netpick").find("full_name=" + platform::to_stored_path(folder) + "\r\n"), std::string::npos)
        << settings("Netpick");
}

TEST_F(NetpickTest, AWrongPasswordOpensNothingAndKeepsTheDrawing)
{
    start_server();
    const std::string ftp_path = host + "\\dir\\NAME.GYW";
    std::ofstream(dir.path() + "root/dir/NAME.GYW") << "x";
    settings_for(ftp_path, platform::protect_user_secret(platform::SecretBytes(std::string_view("wrong"))));
    boxes.queue_answer(1);
    accept_selector();
    click_pixel(action_cell(6, 1));  // 呼び出し: fails, the prompt waits for a click
    s.click(0, 0);
    right_outside();  // ends the command at the panel shown again
    run("FTPSELFILE", "Netpick.DLL");
    EXPECT_EQ(s.dump(), original);
    EXPECT_EQ(std::string(s.drawing()->file_path), "");
    EXPECT_GE(plugin_test::seen().warnings, 1);
    EXPECT_TRUE(cache_empty());
}

// A server that offers a drawing larger than "ftp_max_mib", or sends it at
// a trickle past "ftp_timeout": nothing opens, the drawing on screen stays,
// the message says why and no transfer copy is left.
TEST_F(NetpickTest, ADrawingTooLargeOrTooSlowOpensNothing)
{
    {
        std::ofstream big(dir.path() + "root/dir/BIG.GYW", std::ios::binary);
        big.seekp((2 << 20) - 1);
        big.put('x');
    }
    std::ofstream(dir.path() + "root/dir/SLOW.GYW") << std::string(20000, 's');
    struct Case {
        const char* name;
        int trickle;
        const char* limits;
        const char* says;
    };
    const Case cases[] = {
        {"BIG.GYW", 0, "ftp_max_mib=1\r\n", "大きすぎるため（1 MB まで）"},
        {"SLOW.GYW", 1000, "ftp_timeout=1\r\n", "時間内に終わらなかった"},
    };
    Xproc* t = host_xproc();
    static std::vector<std::string> waits;
    static int (*kept)(const char*) = nullptr;
    kept = t->prompt_wait_input;
    t->prompt_wait_input = [](const char* text) {
        waits.emplace_back(text != nullptr ? platform::cp932_to_utf8(text) : "");
        return kept(text);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.stop();
        ftp_test::ServerOptions options;
        options.trickle_bytes_per_second = c.trickle;
        start_server(options);
        waits.clear();
        const std::string ftp_path = host + "\\dir\\" + c.name;
        settings_for(ftp_path, protected_password(), 1,
                     c.limits + ("plain_ftp_ok_127_0_0_1_" + std::to_string(server.port()) + "=1\r\n"));
        accept_selector();
        click_pixel(action_cell(6, 1));  // 呼び出し: stops, the message waits for a click
        s.click(0, 0);
        s.click(0, 0);
        right_outside();
        run("FTPSELFILE", "Netpick.DLL");
        EXPECT_EQ(s.dump(), original);
        EXPECT_EQ(std::string(s.drawing()->file_path), "");
        bool said = false;
        for (const std::string& w : waits) said = said || w.find(c.says) != std::string::npos;
        EXPECT_TRUE(said) << (waits.empty() ? std::string("no message") : waits.back());
        EXPECT_TRUE(cache_empty());
    }
    t->prompt_wait_input = kept;
}

// One refresh of the selector against a server whose listings trickle is
// one action: it ends by its one deadline ("ftp_timeout") with the folder
// listed once, not once a pattern and again as LIST; the selector says why.
// Its 中止 ends a refresh that would take far longer, as soon as it is hit.
TEST_F(NetpickTest, ARefreshAgainstATricklingServerEndsByItsOneDeadlineOrItsStop)
{
    for (int i = 0; i < 40; ++i) std::ofstream(dir.path() + "root/dir/DRAWING" + std::to_string(i) + ".GYW") << "x";
    ftp_test::ServerOptions trickling;
    trickling.list_trickle_bytes_per_second = 100;  // some 4 kB of listing: 40 s
    start_server(trickling);
    Xproc* t = host_xproc();
    g_netpick_confirm_kept = t->prompt_wait_confirm;
    t->prompt_wait_confirm = &netpick_watch_confirm;
    const int rows = 4 + 7 + 4;
    struct RefreshCase {
        const char* what;
        const char* timeout;
        bool stop;
        const char* says;
    };
    // The stop first: the selector then opens where a fresh one does.
    const RefreshCase cases[] = {
        {"中止", "ftp_timeout=600\r\n", true, "一覧の読み込みを中止しました"},
        {"deadline", "ftp_timeout=3\r\n", false, "時間内に届かなかった"},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.what);
        settings_for(host + "\\dir\\", protected_password(), 1,
                     c.timeout + ("plain_ftp_ok_127_0_0_1_" + std::to_string(server.port()) + "=1\r\n"));
        g_netpick_prompts.clear();
        const size_t listed_before = server.log().size();
        if (c.stop) {
            // Hit while the selector's first refresh waits on the listing.
            const auto at = plugin_test::panel_cell(rows, 38, 2);
            s.input().click_pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        }
        right_outside();
        const auto begun = std::chrono::steady_clock::now();
        run("FTPSELFILE", "Netpick.DLL");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        EXPECT_LT(seconds, 15.0);  // not (1 + patterns) x 2 listings of 40 s
        const std::string log = server.log().substr(listed_before);
        size_t listings = 0;
        for (size_t at = log.find("MLSD"); at != std::string::npos; at = log.find("MLSD", at + 1)) ++listings;
        EXPECT_EQ(listings, 1u) << log;
        EXPECT_EQ(log.find("LIST"), std::string::npos) << log;
        bool said = false;
        for (const std::string& p : g_netpick_prompts) said = said || platform::cp932_to_utf8(p).find(c.says) != std::string::npos;
        EXPECT_TRUE(said) << (g_netpick_prompts.empty() ? std::string("no prompt")
                                                        : platform::cp932_to_utf8(g_netpick_prompts.back()));
    }
    t->prompt_wait_confirm = g_netpick_confirm_kept;
}

// Active mode (the default): a third party that reaches the data port
// before the server opens nothing; the message says so.
TEST_F(NetpickTest, ADataConnectionFromElsewhereOpensNothing)
{
    std::ofstream(dir.path() + "root/dir/NAME.GYW") << "x";
    ftp_test::ServerOptions third;
    third.hijack_from = "127.0.0.2";
    start_server(third);
    Xproc* t = host_xproc();
    static std::vector<std::string> waits;
    static int (*kept)(const char*) = nullptr;
    kept = t->prompt_wait_input;
    waits.clear();
    t->prompt_wait_input = [](const char* text) {
        waits.emplace_back(text != nullptr ? platform::cp932_to_utf8(text) : "");
        return kept(text);
    };
    settings_for(host + "\\dir\\NAME.GYW", protected_password(), 0,
                 "plain_ftp_ok_127_0_0_1_" + std::to_string(server.port()) + "=1\r\n");
    accept_selector();
    click_pixel(action_cell(6, 1));  // 呼び出し: refused, the message waits for a click
    s.click(0, 0);
    s.click(0, 0);
    right_outside();
    run("FTPSELFILE", "Netpick.DLL");
    t->prompt_wait_input = kept;
    EXPECT_EQ(s.dump(), original);
    EXPECT_EQ(std::string(s.drawing()->file_path), "");
    bool said = false;
    for (const std::string& w : waits) said = said || w.find("サーバー以外のところから") != std::string::npos;
    EXPECT_TRUE(said) << (waits.empty() ? std::string("no message") : waits.back());
    EXPECT_TRUE(cache_empty());
}

TEST_F(NetpickTest, ALocalFolderKeepsTheStoredFtpLoginAndRewritesAClearOne)
{
    const std::string stored_folder = platform::to_stored_path(dir.path());
    settings_for(stored_folder + "L.GYW", "legacy-clear");
    accept_selector();
    click_pixel(action_cell(34, 1));  // 登　録
    run("FTPSELFILE", "Netpick.DLL");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "L.GYW"));
    const std::string ini = netpick_read(settings_path("Netpick"));
    EXPECT_NE(ini.find("ftp_login_name=user"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("legacy-clear"), std::string::npos) << ini;
    const auto at = ini.find("ftp_login_pass=");
    ASSERT_NE(at, std::string::npos);
    const std::string stored = ini.substr(at + 15, ini.find('\r', at) - at - 15);
    platform::SecretBytes clear;
    ASSERT_EQ(platform::unprotect_user_secret(stored, clear), platform::SecretRead::Opened);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clear.data()), clear.size()), "legacy-clear");
}

TEST_F(NetpickTest, AChangedProtectedPasswordIsReportedAndEmpty)
{
    std::string stored = protected_password();
    stored[12] = stored[12] == 'A' ? 'B' : 'A';
    settings_for(platform::to_stored_path(dir.path()), stored);
    right_outside();
    run("FTPSELFILE", "Netpick.DLL");
    bool told = false;
    for (const std::string& m : plugin_test::seen().messages)
        told = told || platform::cp932_to_utf8(m) == "保存されたパスワードを読めませんでした。入力し直してください。";
    EXPECT_TRUE(told);
}

// ---- the server memories ("<Ｍ>") ----

// A setting's value in the Netpick file ("" when absent).
std::string netpick_setting(const std::string& ini, const std::string& key)
{
    const std::string line = "\n" + key + "=";
    const auto at = ini.find(line);
    if (at == std::string::npos) return "";
    const auto from = at + line.size();
    return ini.substr(from, ini.find('\r', from) - from);
}

// A stored password read back: clear text, or the protected form opened.
std::string netpick_password(const std::string& stored)
{
    if (stored.rfind("QVSEC1:", 0) != 0) return stored;
    platform::SecretBytes clear;
    if (platform::unprotect_user_secret(stored, clear) != platform::SecretRead::Opened) return "<unreadable>";
    return std::string(reinterpret_cast<const char*>(clear.data()), clear.size());
}

class ServerMemories : public NetpickTest {
protected:
    // The selector's rows with its default sizes, and the memories panel's.
    static constexpr int kSelectorRows = 4 + 7 + 4, kMemoryRows = 13;
    void open_memories()
    {
        const auto at = plugin_test::panel_cell(kSelectorRows, 33, 0);  // "<Ｍ>"
        s.input().click_pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    void memory_cell(double column, int memory, int button = 1)
    {
        const auto at = plugin_test::panel_cell(kMemoryRows, column, memory + 1);
        s.input().click_pixel(static_cast<int>(at.x), static_cast<int>(at.y), button);
    }
    // "<=" of a memory with a button, confirmed by a left click.
    void record_button(int memory, int button)
    {
        memory_cell(45, memory, button);
        accept_selector();
    }
    void seed(const std::string& memories)
    {
        const std::string folder = platform::to_stored_path(dir.path());
        write_settings("Netpick", "[FTPSELFILE]\r\nftp_login_name=user\r\nftp_login_pass=" + protected_password() +
                                      "\r\n[FTP-SECTION]\r\nfull_name=" + folder + "\r\nfile_type_sw=2\r\n" +
                                      memories);
    }
    std::string ini() { return netpick_read(settings_path("Netpick")); }
};

TEST_F(ServerMemories, RecordingKeepsThePathAndLoginWithTheProtectedPassword)
{
    // On a folder of the FTP server: the selector lists it with the login.
    start_server();
    const std::string ftp_folder = host + "\\dir\\";
    settings_for(ftp_folder, protected_password());
    boxes.queue_answer(1);  // the server offers no TLS: the user agrees
    open_memories();
    record_button(2, 1);  // 記録 into memory 2
    accept_selector();    // left click outside: memory 2 is taken over
    right_outside();      // the selector itself is left with the right button
    run("FTPSELFILE", "Netpick.DLL");
    const std::string text = ini();
    EXPECT_EQ(netpick_setting(text, "mem_num"), "2") << text;
    EXPECT_EQ(netpick_setting(text, "mem_char[2]"), ftp_folder) << text;
    EXPECT_EQ(netpick_setting(text, "mem_login_char[2]"), "user");
    const std::string stored = netpick_setting(text, "mem_passwd_char[2]");
    EXPECT_EQ(stored.rfind("QVSEC1:", 0), 0u) << "the password is kept protected";
    EXPECT_EQ(netpick_password(stored), password);
    EXPECT_EQ(text.find(password), std::string::npos);
    for (int i : {0, 1, 3, 11}) EXPECT_EQ(netpick_setting(text, "mem_char[" + std::to_string(i) + "]"), "") << i;
}

TEST_F(ServerMemories, ClearingAndOrphanPasswordsAndARightClickKeepingTheCurrentPath)
{
    seed("mem_num=3\r\nmem_char[0]=X:\\a\\\r\nmem_login_char[0]=bob\r\nmem_passwd_char[0]=secret0\r\n"
         "mem_passwd_char[1]=orphan\r\nmem_char[3]=Y:\\b\\\r\nmem_login_char[3]=eve\r\nmem_passwd_char[3]=keep3\r\n");
    open_memories();
    record_button(0, 2);  // 削除 of memory 0
    right_outside();      // leaves the memories keeping the current path
    right_outside();      // and the selector
    run("FTPSELFILE", "Netpick.DLL");
    const std::string text = ini();
    EXPECT_EQ(netpick_setting(text, "mem_char[0]"), "") << text;
    EXPECT_EQ(netpick_setting(text, "mem_login_char[0]"), "");
    EXPECT_EQ(netpick_setting(text, "mem_passwd_char[0]"), "") << "cleared with its memory";
    EXPECT_EQ(netpick_setting(text, "mem_passwd_char[1]"), "") << "no path and no login: the password goes";
    // The untouched memory stays, its clear password now protected.
    EXPECT_EQ(netpick_setting(text, "mem_char[3]"), "Y:\\b\\");
    EXPECT_EQ(netpick_setting(text, "mem_login_char[3]"), "eve");
    EXPECT_EQ(netpick_password(netpick_setting(text, "mem_passwd_char[3]")), "keep3");
    EXPECT_EQ(netpick_setting(text, "mem_num"), "3");
    // The right click kept the selector's path.
    EXPECT_EQ(netpick_setting(text, "full_name"), platform::to_stored_path(dir.path())) << text;
}

TEST_F(ServerMemories, ATypedPasswordIsStoredProtectedAndNeverShown)
{
    seed("mem_char[4]=Z:\\c\\\r\nmem_login_char[4]=ann\r\n");
    typed.queue("Z:\\c\\");
    typed.queue("typed-secret");
    open_memories();
    memory_cell(10, 4);  // the path of memory 4 (typed again as it was): memory 4 chosen
    memory_cell(38, 4);  // its password field
    accept_selector();   // taken over: Z:\c\ with ann
    right_outside();
    run("FTPSELFILE", "Netpick.DLL");
    std::string text = ini();
    EXPECT_EQ(netpick_setting(text, "mem_num"), "4") << text;
    EXPECT_EQ(netpick_password(netpick_setting(text, "mem_passwd_char[4]")), "typed-secret");
    EXPECT_EQ(text.find("typed-secret"), std::string::npos);
    EXPECT_EQ(netpick_setting(text, "full_name"), "Z:\\c\\") << text;
    // The password was never shown: its box is a secret one and no panel
    // control carries it.
    for (const auto& m : typed.made) EXPECT_EQ(m.initial_text.find("typed-secret"), std::string::npos);
    for (const auto& poll : plugin_test::seen().panel_polls)
        EXPECT_EQ(poll.controls.find("typed-secret"), std::string::npos);
}

// The mask field of a memory shows one "*" for every byte of its password
// (a two-byte character counts twice), nothing for none; the selector's own
// mask field does the same for the command's password.
TEST_F(ServerMemories, EveryMaskShowsOneStarPerPasswordByte)
{
    seed("mem_char[0]=X:\\a\\\r\nmem_login_char[0]=bob\r\nmem_passwd_char[0]=ab\r\n"
         "mem_char[1]=X:\\b\\\r\nmem_login_char[1]=cy\r\nmem_passwd_char[1]=secret7\r\n"
         "mem_char[2]=X:\\c\\\r\nmem_login_char[2]=di\r\nmem_passwd_char[2]=\x83p\x83X\r\n"
         "mem_char[3]=X:\\d\\\r\nmem_login_char[3]=ed\r\n");
    open_memories();
    right_outside();  // leaves the memories
    right_outside();  // and the selector
    run("FTPSELFILE", "Netpick.DLL");
    const auto& polls = plugin_test::seen().panel_polls;
    ASSERT_GE(polls.size(), 2u);
    // The memories panel's mask fields (key 253), row i + 1 for memory i.
    const std::string& memories = polls[1].texts;
    const std::pair<int, std::string> masks[] = {{1, "**"}, {2, "*******"}, {3, "****"}, {4, ""}, {12, ""}};
    for (const auto& [row, mask] : masks)
        EXPECT_NE(memories.find("r" + std::to_string(row) + " c34 k253 [" + mask + "]\n"), std::string::npos)
            << row << "\n" << memories;
}

TEST_F(ServerMemories, TheSelectorMasksTheLoginPasswordByteForByte)
{
    start_server();
    settings_for(host + "\\dir\\", protected_password());
    boxes.queue_answer(1);  // the server offers no TLS: the user agrees
    right_outside();
    run("FTPSELFILE", "Netpick.DLL");
    const auto& polls = plugin_test::seen().panel_polls;
    ASSERT_FALSE(polls.empty());
    ASSERT_EQ(password.size(), 14u);
    EXPECT_NE(polls[0].texts.find("r2 c21 k253 [**************]\n"), std::string::npos) << polls[0].texts;
    for (const auto& poll : polls) EXPECT_EQ(poll.texts.find(password), std::string::npos);
}

// The states of the controls with a key in a control-table dump: every
// control's "state rROW FIRST-LAST tTYPE kKEY" line.
std::vector<int> netpick_key_states(const std::string& controls, int key)
{
    std::vector<int> states;
    std::istringstream in(controls);
    for (std::string l; std::getline(in, l);) {
        int state = 0, row = 0, first = 0, last = 0, type = 0, k = 0;
        if (std::sscanf(l.c_str(), "%d r%d %d-%d t%d k%d", &state, &row, &first, &last, &type, &k) == 6 && k == key)
            states.push_back(state);
    }
    return states;
}

TEST_F(ServerMemories, TheDrivePageNotShownIsGreyed)
{
    struct Case {
        int page, shown;
    } cases[] = {{101, 101}, {102, 102}, {7, 101}};  // a stored page out of range shows the first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        seed("drv_page=" + std::to_string(c.page) + "\r\n");
        right_outside();
        plugin_test::seen().panel_polls.clear();
        run("FTPSELFILE", "Netpick.DLL");
        ASSERT_FALSE(plugin_test::seen().panel_polls.empty());
        const std::string& last = plugin_test::seen().panel_polls.back().controls;
        const std::vector<int> a_to_m = netpick_key_states(last, 101), n_to_z = netpick_key_states(last, 102);
        ASSERT_EQ(a_to_m.size(), 13u) << last;
        ASSERT_EQ(n_to_z.size(), 13u);
        for (int st : a_to_m) EXPECT_EQ(st == 1, c.shown == 101) << st;
        for (int st : n_to_z) EXPECT_EQ(st == 1, c.shown == 102) << st;
        EXPECT_EQ(netpick_setting(ini(), "drv_page"), std::to_string(c.shown));
    }
}


// The "Driv" stepper pages between the drive letters A-M and N-Z: a left
// click steps on, a right click back (wrapping round both ways); after
// each the page it shows has live buttons and the other page's are
// greyed, and the page shown last is stored.
TEST_F(ServerMemories, TheDriveStepperShowsOnePageAndGreysTheOther)
{
    seed("drv_page=101\r\n");
    const int buttons[] = {1, 1, 2, 2, 1};
    const auto at = plugin_test::panel_cell(kSelectorRows, 1, 0);  // "Driv"
    for (int b : buttons) s.input().click_pixel(static_cast<int>(at.x), static_cast<int>(at.y), b);
    right_outside();
    plugin_test::seen().panel_polls.clear();
    run("FTPSELFILE", "Netpick.DLL");
    const auto& polls = plugin_test::seen().panel_polls;
    ASSERT_EQ(polls.size(), std::size(buttons) + 1);
    int page = 101;
    for (size_t k = 0; k < polls.size(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<int> a_to_m = netpick_key_states(polls[k].controls, 101),
                               n_to_z = netpick_key_states(polls[k].controls, 102);
        ASSERT_EQ(a_to_m.size(), 13u) << polls[k].controls;
        ASSERT_EQ(n_to_z.size(), 13u);
        for (int st : a_to_m) EXPECT_EQ(st == 1, page == 101) << st;
        for (int st : n_to_z) EXPECT_EQ(st == 1, page == 102) << st;
        if (k < std::size(buttons)) page = page == 101 ? 102 : 101;  // two pages: either way is the other
    }
    EXPECT_EQ(page, 102);
    EXPECT_EQ(netpick_setting(ini(), "drv_page"), "102");
}

}  // namespace
