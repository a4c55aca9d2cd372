// Draws the icon pages of the pop-up menu and the cursor pictures of the
// system folder, and writes their button list:
//
//   PopUpA.BMP  pages of 4 x 5 buttons, cells of 19 pixels (a 16 x 16
//               face at 2, 2 inside each cell: the size the icon-page
//               editor and the tool-bar strips take)
//               (page 0: drawing and view commands and the two commands
//               of the sample plug-in, page 1: the snap modes, zoom
//               and pan by clicks, undo, redo and the undo settings,
//               page 2: the page numbers, then one
//               page per standard plug-in with its commands built so far,
//               the layer tools, the built-in editing commands, then the
//               aids: kitpage_a's line modes, snap modes and erasing, and
//               the text tools of kitpage_f, lettrow, lettrow2 and
//               clipcols, the layers and view page of kitpage_d, whirla,
//               DRAGVIEW and tierbook, the construction page of
//               SPANRULE, BOWL and BLKLINK, the utility plug-ins textdraft's,
//               chamfill's and laytools' pages, then the detail
//               plug-ins' page (SANSYA, STEELFIG, PIERSEC, BEAMJOINT,
//               GUSSET, SURABU, MASS) and one page per sheet plug-in
//               (durira, pageimage, Netpick, plot_batch; picshow and PICOUT
//               share one); each plug-in button showing the command's own
//               picture)
//   PopUpA.CTL  the buttons' commands, one line each (CP932)
//   Gpatt.BMP   cursor pictures of 32 x 32 side by side
//
// Built on request (target qv_make_popup_pages) and run by hand; its output
// is kept in data/system/STD_SYS:
//
//   cmake --build build/dev --target qv_make_popup_pages
//   build/dev/tools/qv_make_popup_pages data/system/STD_SYS
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "plugins/aids/BLKLINK/blklink_commands.h"
#include "plugins/aids/BOWL/bowl_commands.h"
#include "plugins/aids/DRAGVIEW/dragview_commands.h"
#include "plugins/aids/SPANRULE/spanrule_commands.h"
#include "plugins/aids/clipcols/clipcols_commands.h"
#include "plugins/aids/kitpage_a/kitpage_a_commands.h"
#include "plugins/aids/kitpage_d/kitpage_d_commands.h"
#include "plugins/aids/kitpage_f/kitpage_f_commands.h"
#include "plugins/aids/lettrow/lettrow_commands.h"
#include "plugins/aids/lettrow2/lettrow2_commands.h"
#include "plugins/aids/tierbook/tierbook_commands.h"
#include "plugins/aids/whirla/whirla_commands.h"
#include "plugins/detail/beamjoint/splice_command.h"
#include "plugins/detail/gusset/gusset_command.h"
#include "plugins/detail/piersec/rc_commands.h"
#include "plugins/detail/sansya/sansya_commands.h"
#include "plugins/detail/steelfig/section_command.h"
#include "plugins/detail/surabu/slab_command.h"
#include "plugins/detail/mass/mass_commands.h"
#include "plugins/sheets/durira/durira_commands.h"
#include "plugins/sheets/netpick/netpick_commands.h"
#include "plugins/sheets/pageimage/pageimage_commands.h"
#include "plugins/sheets/picout/picout_commands.h"
#include "plugins/sheets/picshow/picshow_commands.h"
#include "plugins/sheets/plot_batch/plot_batch_commands.h"
#include "plugins/standard/arccut/arccut_commands.h"
#include "plugins/standard/drawcmds/drawcmds_commands.h"
#include "plugins/standard/editcmds/editcmds_commands.h"
#include "plugins/utility/chamfill/chamfill_commands.h"
#include "plugins/utility/laytools/laytools_commands.h"
#include "plugins/utility/textdraft/textdraft_commands.h"

namespace {

constexpr int kCell = 19;
constexpr int kPageWidth = 4 * kCell + 1;
constexpr int kPageHeight = 5 * kCell + 1;

// What a button shows: a short Japanese label, or a drawn figure.
enum class Figure { None, Line, TwoPoints, Box, Arrows, Digits, Cross, Dot, Grid, Free, Angle, Arc, Text, Center, Divide };

struct Button {
    std::string command;   // "C22", or a plug-in export
    std::string dll_file;  // plug-in only
    int kind = 0;
    int flag = 1;
    std::string folder;
    std::string label;     // menu label (UTF-8, or CP932 with label_cp932)
    bool label_cp932 = false;
    std::string key1, key2, key3;
    std::string face;      // text drawn on the button (UTF-8)
    Figure figure = Figure::None;
    QColor colour = QColor(0, 0, 128);
    const uint32_t* picture = nullptr;  // a 16 x 16 button picture drawn as the face
};

// The page of a standard plug-in: the page-turn button, then its commands
// that are built, in the order the plug-in registers them.  A plug-in with
// no command built yet gets no page.
template <int N>
void add_standard_page(std::vector<Button>& all, const char* plugin, const stdcmd::StandardCommand (&commands)[N],
                       const plugkit::CommandPictures<stdcmd::StandardCommand, N>& pictures)
{
    if (std::none_of(std::begin(commands), std::end(commands), [](const auto& c) { return c.built; })) return;
    const size_t first = all.size();
    Button turn;
    turn.command = "C1";
    turn.label = "ページ送り";
    turn.key1 = "J1";
    turn.face = "頁";
    all.push_back(turn);
    for (int i = 0; i < N && all.size() < first + 20; ++i) {
        const stdcmd::StandardCommand& c = commands[i];
        if (!c.built) continue;
        Button b;
        b.command = c.name;
        b.dll_file = std::string(plugin) + ".DLL";
        b.kind = 1;
        b.flag = 0;
        b.folder = "plugins\\standard\\";
        b.label = c.label;
        b.label_cp932 = true;
        b.key1 = c.key1;
        b.key2 = c.key2 != nullptr ? c.key2 : "";
        b.picture = pictures.icons[i].pixels;
        all.push_back(b);
    }
    while (all.size() < first + 20) all.push_back(Button{});
}

// The built commands of a plug-in of a group's folder, appended to a page.
template <int N>
void add_plugin_commands(std::vector<Button>& all, const char* plugin, const plugkit::PluginCommand (&commands)[N],
                       const plugkit::CommandPictures<plugkit::PluginCommand, N>& pictures,
                       const char* folder = "plugins\\aids\\")
{
    for (int i = 0; i < N; ++i) {
        const plugkit::PluginCommand& c = commands[i];
        if (!c.built) continue;
        Button b;
        b.command = c.name;
        b.dll_file = std::string(plugin) + ".DLL";
        b.kind = 1;
        b.flag = c.flag;
        b.folder = folder;
        b.label = c.label;
        b.label_cp932 = true;
        b.key1 = c.key1;
        b.key2 = c.key2 != nullptr ? c.key2 : "";
        b.key3 = c.key3 != nullptr ? c.key3 : "";
        b.picture = pictures.icons[i].pixels;
        all.push_back(b);
    }
}

Button builtin(int n, const char* label, const char* face, int flag = 1, Figure figure = Figure::None,
               QColor colour = QColor(0, 0, 128))
{
    Button b;
    b.command = "C" + std::to_string(n);
    b.label = label;
    b.key1 = "J" + std::to_string(n);
    b.face = face;
    b.flag = flag;
    b.figure = figure;
    b.colour = colour;
    return b;
}

std::vector<Button> buttons()
{
    std::vector<Button> all;
    // Page 0: drawing and view.
    all.push_back(builtin(1, "ページ送り", "頁"));
    Button line;
    line.command = "SAMPLELINE";
    line.dll_file = "sampleline.DLL";
    line.kind = 1;
    line.flag = 0;
    line.folder = "plugins\\aids\\";
    line.label = "サンプル線";
    line.key1 = "SAMPLELINE";
    line.key2 = "SLINE";
    line.face = "線";
    line.figure = Figure::Line;
    all.push_back(line);
    // The sample's second command: a line between two points the user
    // clicks (snapped by the snap mode).
    Button two = line;
    two.command = "SAMPLE2P";
    two.label = "サンプル線（２点指示）";
    two.key1 = "SAMPLE2P";
    two.key2 = "SLINE2";
    two.figure = Figure::TwoPoints;
    all.push_back(two);
    all.push_back(builtin(22, "再描画", "再"));
    all.push_back(builtin(24, "全体表示", "全"));
    all.push_back(builtin(25, "窓拡大", "窓", 1, Figure::Box));
    all.push_back(builtin(175, "拡大", "拡"));
    all.push_back(builtin(176, "縮小", "縮"));
    all.push_back(builtin(27, "前画面", "前"));
    all.push_back(builtin(171, "右へ", "→", 1, Figure::None, QColor(0, 96, 0)));
    all.push_back(builtin(172, "左へ", "←", 1, Figure::None, QColor(0, 96, 0)));
    all.push_back(builtin(173, "上へ", "↑", 1, Figure::None, QColor(0, 96, 0)));
    all.push_back(builtin(174, "下へ", "↓", 1, Figure::None, QColor(0, 96, 0)));
    all.push_back(builtin(102, "グリッド", "格", 1, Figure::Grid));
    all.push_back(builtin(28, "スナップバー", "ス"));
    all.push_back(builtin(94, "メニュー移動", "移"));
    all.push_back(builtin(262, "メニューを閉じる", "閉"));
    all.push_back(builtin(39, "新規図面", "新", 0));
    all.push_back(builtin(258, "上書き保存", "保", 0));
    all.push_back(builtin(40, "終了", "終", 0, Figure::None, QColor(160, 0, 0)));
    // Page 1: the snap modes (button n of the snap bar's list).
    all.push_back(builtin(1, "ページ送り", "頁"));
    const struct {
        int n;
        const char* label;
        const char* face;
    } snaps[13] = {{10, "グリッド点", "格"},       {6, "端点・中心点", "端"},   {7, "垂線（基点から）", "垂"},
                   {8, "線上の最近点", "近"},     {9, "角度", "角"},           {5, "線の交点", "交"},
                   {83, "中点", "中"},             {93, "円の中心", "心"},      {122, "円と線の交点", "円"},
                   {123, "円どうしの交点", "弧"}, {121, "接点", "接"},         {178, "任意の交点", "任"},
                   {179, "交点または端点", "点"}};
    for (const auto& s : snaps) all.push_back(builtin(s.n, s.label, s.face, 1, Figure::Dot, QColor(128, 0, 128)));
    // Zoom and pan by clicks in the drawing (a right click ends them).
    all.push_back(builtin(76, "クリックで拡大", "＋", 1, Figure::None, QColor(0, 96, 0)));
    all.push_back(builtin(77, "クリックで縮小", "－", 1, Figure::None, QColor(0, 96, 0)));
    all.push_back(builtin(31, "パン", "パ", 1, Figure::None, QColor(0, 96, 0)));
    // Undo (with Shift held: redo), redo and the undo settings.
    all.push_back(builtin(111, "元に戻す（Shiftでやり直し）", "戻", 0, Figure::None, QColor(128, 64, 0)));
    all.push_back(builtin(204, "やり直し", "進", 0, Figure::None, QColor(128, 64, 0)));
    all.push_back(builtin(112, "アンドゥの設定", "ア", 0, Figure::None, QColor(128, 64, 0)));
    // Page 2: the page numbers.
    all.push_back(builtin(1, "ページ送り", "頁"));
    for (int k = 0; k < 16; ++k) {
        Button b = builtin(135 + k, "ページ", "", 1, Figure::Digits);
        b.face = std::to_string(k + 1);
        all.push_back(b);
    }
    all.push_back(builtin(264, "拡張ポップアップ", "拡"));
    all.push_back(builtin(274, "ポップアップ", "ポ"));
    all.push_back(builtin(275, "ポップアップ固定", "固"));
    // From page 3: the standard plug-ins.
    add_standard_page(all, "drawcmds", drawcmds::kCommands, drawcmds::kPictures);
    add_standard_page(all, "arccut", arccut::kCommands, arccut::kPictures);
    add_standard_page(all, "editcmds", editcmds::kCommands, editcmds::kPictures);
    // Last page: the layer tools.
    const size_t layers = all.size();
    all.push_back(builtin(1, "ページ送り", "頁"));
    const QColor layer_colour(0, 96, 96);
    all.push_back(builtin(18, "全レイヤ表示（Shiftで全ロック）", "表", 1, Figure::None, layer_colour));
    all.push_back(builtin(4, "全レイヤ非表示（Shiftで全ロック解除）", "隠", 1, Figure::None, layer_colour));
    all.push_back(builtin(19, "クリックでレイヤ表示", "示", 1, Figure::None, layer_colour));
    all.push_back(builtin(20, "クリックでレイヤ非表示", "非", 1, Figure::None, layer_colour));
    all.push_back(builtin(180, "レイヤロック", "錠", 1, Figure::None, layer_colour));
    // Moving between drawings: the file manager, the jump strip, the
    // previous and next drawing of the jump list.
    const QColor files_colour(96, 64, 0);
    all.push_back(builtin(37, "ファイル管理", "管", 0, Figure::None, files_colour));
    all.push_back(builtin(78, "ジャンプリスト", "跳", 0, Figure::None, files_colour));
    all.push_back(builtin(268, "前の図面へ", "◀", 0, Figure::None, files_colour));
    all.push_back(builtin(269, "次の図面へ", "▶", 0, Figure::None, files_colour));
    while (all.size() < layers + 20) all.push_back(Button{});
    // The built-in editing commands.
    const size_t editing = all.size();
    all.push_back(builtin(1, "ページ送り", "頁"));
    const QColor edit_colour(128, 0, 0);
    all.push_back(builtin(11, "線消去", "消", 0, Figure::Line, edit_colour));
    all.push_back(builtin(16, "直前の線を消去", "直", 0, Figure::None, edit_colour));
    all.push_back(builtin(61, "消去（範囲・切取）", "除", 0, Figure::Box, edit_colour));
    all.push_back(builtin(63, "ｱｸﾃｨﾌﾞ属性のｾｯﾄ", "属", 0, Figure::None, edit_colour));
    all.push_back(builtin(85, "レイヤ表示（番号で）", "表", 0, Figure::None, layer_colour));
    all.push_back(builtin(86, "レイヤ非表示（番号で）", "非", 0, Figure::None, layer_colour));
    all.push_back(builtin(33, "原点の設定", "原", 0, Figure::Cross, edit_colour));
    all.push_back(builtin(34, "作図スケール", "尺", 0, Figure::None, edit_colour));
    all.push_back(builtin(103, "メッシュの設定", "網", 0, Figure::Grid, edit_colour));
    all.push_back(builtin(101, "データの修復", "修", 0, Figure::None, edit_colour));
    all.push_back(builtin(114, "測定", "測", 0, Figure::TwoPoints, edit_colour));
    // Exchange with other drawings and programs.
    const QColor exchange_colour(0, 64, 128);
    all.push_back(builtin(201, "クリップボードへ複写", "複", 0, Figure::None, exchange_colour));
    all.push_back(builtin(202, "クリップボードから貼付", "貼", 0, Figure::None, exchange_colour));
    all.push_back(builtin(100, "ＤＸＦ変換", "Ｄ", 0, Figure::None, exchange_colour));
    all.push_back(builtin(277, "ハイパーリンク", "リ", 0, Figure::None, exchange_colour));
    // Setting up the program: the icon pages and the keys.
    const QColor setup_colour(0, 96, 0);
    all.push_back(builtin(134, "アイコンページの編集", "編", 0, Figure::None, setup_colour));
    all.push_back(builtin(107, "キー割付", "鍵", 0, Figure::None, setup_colour));
    while (all.size() < editing + 20) all.push_back(Button{});
    // The aids: kitpage_a's page, the text tools, the layers and view page;
    // then the utility plug-in textdraft and the detail plug-ins; a page whose
    // commands are none of them built yet is left out.
    using PageFiller = void (*)(std::vector<Button>&);
    const PageFiller group_pages[] = {
        [](std::vector<Button>& v) { add_plugin_commands(v, "kitpage_a", kitpage_a::kCommands, kitpage_a::kPictures); },
        [](std::vector<Button>& v) {
             add_plugin_commands(v, "kitpage_f", kitpage_f::kCommands, kitpage_f::kPictures);
             add_plugin_commands(v, "lettrow", lettrow::kCommands, lettrow::kPictures);
             add_plugin_commands(v, "lettrow2", lettrow2::kCommands, lettrow2::kPictures);
            add_plugin_commands(v, "clipcols", clipcols::kCommands, clipcols::kPictures);
        },
        // Layers and the view: the layer state memories, turning the whole
        // drawing, panning by dragging (the middle button's "DRAGVIEW_"
        // finds this button), the layer-name table and renumbering by name.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "kitpage_d", kitpage_d::kCommands, kitpage_d::kPictures);
            add_plugin_commands(v, "whirla", whirla::kCommands, whirla::kPictures);
            add_plugin_commands(v, "DRAGVIEW", dragview::kCommands, dragview::kPictures);
            add_plugin_commands(v, "tierbook", tierbook::kCommands, tierbook::kPictures);
        },
        // Construction: the construction lines of SPANRULE, the arc tools
        // of BOWL and the reference figures of BLKLINK.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "SPANRULE", spanrule::kCommands, spanrule::kPictures);
            add_plugin_commands(v, "BOWL", bowl::kCommands, bowl::kPictures);
            add_plugin_commands(v, "BLKLINK", blklink::kCommands, blklink::kPictures);
        },
        // The utility plug-in for texts.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "textdraft", textdraft::kCommands, textdraft::kPictures, "plugins\\utility\\");
        },
        // The utility plug-in for corners and drawing aids.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "chamfill", chamfill::kCommands, chamfill::kPictures, "plugins\\utility\\");
        },
        // The utility plug-in for layers, colours and the view, and its
        // line division panel, which is on this button only.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "laytools", laytools::kCommands, laytools::kPictures, "plugins\\utility\\");
            add_plugin_commands(v, "laytools", laytools::kUnregistered, laytools::kUnregisteredPictures,
                                "plugins\\utility\\");
        },
        // The detail plug-ins: SANSYA's area drawings, STEELFIG's steel
        // sections, PIERSEC's reinforced-concrete sections, BEAMJOINT's
        // beam splices, GUSSET's gusset-plate connections, SURABU's slab
        // reinforcement and MASS's person marks, line directions and
        // program start.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "SANSYA", sansya::kCommands, sansya::kPictures, "plugins\\detail\\");
            add_plugin_commands(v, "STEELFIG", steelfig::kCommands, steelfig::kPictures, "plugins\\detail\\");
            add_plugin_commands(v, "PIERSEC", piersec::kCommands, piersec::kPictures, "plugins\\detail\\");
            add_plugin_commands(v, "BEAMJOINT", beamjoint::kCommands, beamjoint::kPictures, "plugins\\detail\\");
            add_plugin_commands(v, "GUSSET", gusset::kCommands, gusset::kPictures, "plugins\\detail\\");
            add_plugin_commands(v, "SURABU", surabu::kCommands, surabu::kPictures, "plugins\\detail\\");
            add_plugin_commands(v, "MASS", mass::kCommands, mass::kPictures, "plugins\\detail\\");
        },
        // The sheet plug-ins, one page each.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "durira", durira::kCommands, durira::kPictures, "plugins\\sheets\\");
        },
        // The sheet plug-in pageimage: books of pages and their table of
        // contents.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "pageimage", pageimage::kCommands, pageimage::kPictures, "plugins\\sheets\\");
        },
        // The sheet plug-in Netpick: drawings on FTP servers and folders.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "Netpick", netpick::kCommands, netpick::kPictures, "plugins\\sheets\\");
        },
        // The sheet plug-in plot_batch: a folder of drawings printed or
        // converted in one run.
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "plot_batch", plot_batch::kCommands, plot_batch::kPictures, "plugins\\sheets\\");
        },
        // The image viewer (picshow) and the print image file (PICOUT).
        [](std::vector<Button>& v) {
            add_plugin_commands(v, "picshow", picshow::kCommands, picshow::kPictures, "plugins\\sheets\\");
            add_plugin_commands(v, "PICOUT", picout::kCommands, picout::kPictures, "plugins\\sheets\\");
        },
    };
    for (PageFiller fill : group_pages) {
        const size_t first = all.size();
        all.push_back(builtin(1, "ページ送り", "頁"));
        fill(all);
        if (all.size() == first + 1) {
            all.pop_back();
            continue;
        }
        while (all.size() < first + 20) all.push_back(Button{});
    }
    return all;
}

void draw_button(QPainter& p, int x, int y, const Button& b)
{
    // A raised square inside the cell's grid lines.
    const QRect inner(x + 1, y + 1, kCell - 1, kCell - 1);
    p.fillRect(inner, QColor(236, 236, 236));
    p.setPen(QColor(255, 255, 255));
    p.drawLine(x + 1, y + 1, x + kCell - 1, y + 1);
    p.drawLine(x + 1, y + 1, x + 1, y + kCell - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(x + 1, y + kCell - 1, x + kCell - 1, y + kCell - 1);
    p.drawLine(x + kCell - 1, y + 1, x + kCell - 1, y + kCell - 1);
    if (b.command.empty()) return;
    if (b.picture != nullptr) {
        // The picture in the cell's face; its top-left colour is
        // transparent.
        constexpr int side = plugkit::kIconSide, at = 2;
        for (int py = 0; py < side; ++py)
            for (int px = 0; px < side; ++px) {
                const uint32_t c = b.picture[py * side + px];
                if (c == b.picture[0]) continue;
                p.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
                p.drawPoint(x + at + px, y + at + py);
            }
        return;
    }
    const QRect face(x + 2, y + 2, kCell - 3, kCell - 3);
    switch (b.figure) {
    case Figure::Line:
        p.setPen(QPen(QColor(0, 0, 0), 2));
        p.drawLine(x + 4, y + kCell - 5, x + kCell - 5, y + 4);
        return;
    case Figure::TwoPoints:
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.drawLine(x + 5, y + kCell - 6, x + kCell - 6, y + 5);
        p.fillRect(x + 3, y + kCell - 8, 4, 4, QColor(200, 0, 0));
        p.fillRect(x + kCell - 8, y + 3, 4, 4, QColor(200, 0, 0));
        return;
    case Figure::Box:
        p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DashLine));
        p.drawRect(x + 4, y + 5, kCell - 10, kCell - 11);
        break;
    case Figure::Grid:
        p.setPen(QColor(0, 128, 128));
        for (int i = 5; i < kCell - 3; i += 4)
            for (int j = 5; j < kCell - 3; j += 4) p.drawPoint(x + i, y + j);
        break;
    case Figure::Dot:
        p.setPen(QPen(b.colour, 1));
        p.drawEllipse(QPoint(x + kCell - 5, y + kCell - 5), 2, 2);
        break;
    default: break;
    }
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(b.figure == Figure::Digits ? (b.face.size() > 1 ? 11 : 14) : 14);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(b.figure == Figure::Digits ? QColor(0, 0, 0) : b.colour);
    p.drawText(face, Qt::AlignCenter, QString::fromStdString(b.face));
}

QImage pages_picture(const std::vector<Button>& all)
{
    const int pages = static_cast<int>((all.size() + 19) / 20);
    QImage image(pages * kPageWidth, kPageHeight, QImage::Format_RGB888);
    image.fill(QColor(96, 96, 96));  // the grid lines between cells
    QPainter p(&image);
    for (size_t i = 0; i < all.size(); ++i) {
        const int page = static_cast<int>(i) / 20, in_page = static_cast<int>(i) % 20;
        draw_button(p, page * kPageWidth + (in_page % 4) * kCell, (in_page / 4) * kCell, all[i]);
    }
    return image;
}

QImage cursor_pictures()
{
    // The pointer tracker lays a picture over the view with exclusive or:
    // black leaves the view as it is and white inverts it, so the pictures
    // are white lines on black.
    constexpr int side = 32;
    QImage image(5 * side, side, QImage::Format_RGB888);
    image.fill(QColor(0, 0, 0));
    QPainter p(&image);
    p.setPen(QColor(255, 255, 255));
    // 0 arrow with its tip a tenth in (the pointer of a click prompt),
    // 1 cross-hair around the centre (typed input), 2 box, 3 arrow, 4 circle
    const QPoint pointer[] = {{3, 3}, {3, 23}, {8, 18}, {13, 27}, {16, 25}, {11, 17}, {18, 17}};
    p.drawPolygon(pointer, 7);
    p.drawLine(side + 16, 4, side + 16, 12);
    p.drawLine(side + 16, 20, side + 16, 28);
    p.drawLine(side + 4, 16, side + 12, 16);
    p.drawLine(side + 20, 16, side + 28, 16);
    p.drawRect(2 * side + 8, 8, 16, 16);
    const QPoint arrow[] = {{3 * side + 4, 4}, {3 * side + 4, 26}, {3 * side + 10, 20}, {3 * side + 16, 28},
                            {3 * side + 19, 26}, {3 * side + 13, 18}, {3 * side + 21, 18}};
    p.drawPolygon(arrow, 7);
    p.drawEllipse(QPoint(4 * side + 16, 16), 10, 10);
    return image;
}

std::string quoted_bytes(const std::string& cp932)
{
    std::string out = "\"";
    for (char c : cp932) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string quoted(const std::string& utf8) { return quoted_bytes(platform::utf8_to_cp932(utf8)); }

bool write_list(const std::string& path, const std::vector<Button>& all)
{
    std::ofstream f(path, std::ios::binary);
    for (const Button& b : all) {
        const std::string label = b.label_cp932 ? quoted_bytes(b.label) : quoted(b.label);
        f << quoted(b.command) << ',' << quoted(b.dll_file) << ',' << b.kind << ',' << b.flag << ','
          << quoted(b.folder) << ',' << label << ',' << quoted(b.key1) << ',' << quoted(b.key2) << ','
          << quoted(b.key3) << ",\"\",\"\"\r\n";
    }
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <system folder>\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const std::string folder = std::string(argv[1]) + "/";
    const std::vector<Button> all = buttons();
    bool ok = pages_picture(all).save(QString::fromStdString(folder + "PopUpA.BMP"), "BMP");
    ok = cursor_pictures().save(QString::fromStdString(folder + "Gpatt.BMP"), "BMP") && ok;
    ok = write_list(folder + "PopUpA.CTL", all) && ok;
    return ok ? 0 : 1;
}
