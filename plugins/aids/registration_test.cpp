// The registration scan of the aids plug-ins (what the icon-page
// editor sees when it loads them with "UPLOAD") and their pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/host/runner/plugin_runner.h"
#include "main/host/state/icon_buttons.h"
#include "platform/process/shared_library.h"
#include "platform/text/cp932.h"
#include "plugins/aids/aids_test_support.h"

namespace {

using aids_test::AidsTest;

struct Registration {
    const char* name;
    int flag;
    const char* label;  // UTF-8
    const char* key1;
    const char* key2;
    const char* key3;
};

const std::vector<Registration> kKitpageA = {
    {"hukusenMode", 0, "hukusenMode", "J2", "PLINE", ""},
    {"TansenMode", 0, "TansenMode", "J3", "LINE", ""},
    {"SnapFree", 1, "SnapFree", "J10", "SNF", ""},
    {"SnapEdgePoint", 1, "SnapEdgePoint", "J6", "SNE", ""},
    {"SnapShotDown", 1, "SnapShotDown", "J7", "SNP", ""},
    {"SnapOnLine", 1, "SnapOnLine", "J8", "SNL", ""},
    {"SnapAxisLock", 1, "SnapAxisLock", "J9", "SNH", ""},
    {"SnapCrossLineLine", 1, "SnapCrossLineLine", "J5", "SNILL", ""},
    {"SnapCenterOfLine", 1, "SnapCenterOfLine", "J83", "SNM", ""},
    {"SnapCenterOfArc", 1, "SnapCenterOfArc", "J93", "SNC", ""},
    {"SnapCrossArcAndLine", 1, "SnapCrossArcAndLine", "J122", "SNILC", ""},
    {"SnapCrossArcAndArc", 1, "SnapCrossArcAndArc", "J123", "SNICC", ""},
    {"SnapTangentPointOnArcFromGSX", 1, "SnapTangentPointOnArcFromGSX", "J121", "SNT", ""},
    {"SnapAnyCross", 1, "SnapAnyCross", "J178", "SNI", ""},
    {"SnapAnyEdgeAndCross", 1, "SnapAnyEdgeAndCross", "J179", "SNN", ""},
    {"DELA", 0, "広域削除", "J61", "DELA", ""},
    {"DEL1", 1, "単騎削除", "J11", "DEL", ""},
    {"MATTA", 1, "キャンセル", "J16", "CANCEL", ""},
};
const std::vector<Registration> kKitpageF = {
    {"C108", 0, "文字サイズ変更", "J108", "TMODIFY", ""},
    {"C36", 0, "数字入力(コード文字・英数字)", "J36", "TEXTL", "ANK"},
    {"C98", 0, "漢字入力(コード文字・漢字)", "J98", "TEXTK", "KANJI"},
    {"C133", 0, "コード文字の線分化", "J133", "T2LINE", ""},
};
const std::vector<Registration> kLettrow = {
    {"LETTROWT", 0, "文字列整列", "lettrowt", "", ""},
    {"ASMTEXT", 0, "自動文字列結合", "asmtext", "", ""},
};
const std::vector<Registration> kLettrow2 = {
    {"LETTROWT2", 0, "文字列化", "LETTROWT2", "LETTROWT2", ""},
};
const std::vector<Registration> kClipcols = {
    {"CLIPCOLS", 0, "Read text Data CLIPCOLS", "CLIPCOLS", "", ""},
};
const std::vector<Registration> kWhirla = {
    {"whirlall", 0, "全体回転", "ROTATEALL", "ROTATEALL", ""},
    {"whirlallback", 0, "全体回転を元に戻す", "WHIRLALLBACK", "WHIRLALLBACK", ""},
};
const std::vector<Registration> kKitpageD = {
    {"C125", 0, "レイヤ状態保存", "J125", "LSTORE", ""},
};
const std::vector<Registration> kDragview = {
    {"DRAGVIEW", 1, "ぐりぐりパンニング", "DRAGVIEW", "", ""},
};
const std::vector<Registration> kSpanrule = {
    {"SPANRULE", 0, "無限線", "SPANRULE", "", ""},
    {"ENCENTER", 0, "円の中心にクロス", "ENCENTER", "", ""},
    {"SUI2", 0, "垂直Ｎ等分線", "SUI2", "", ""},
    {"BOXLINE", 0, "垂直Ｎ等分ＢＯＸ矢印", "BOXLINE", "", ""},
    {"FOOTLINE", 0, "垂線の足を逆に書く", "FOOTLINE", "", ""},
    {"TLINE", 0, "反対側の端点からせんを引く", "TLINE", "", ""},
};
const std::vector<Registration> kBowl = {
    {"BOWLINE", 0, "円弧の線分化", "BOWLINE", "", ""},
    {"ARCPIN", 0, "円弧のピンセット", "ARCPIN", "", ""},
};
const std::vector<Registration> kBlklink = {
    {"BLKLINK", 0, "参照図形の作成と更新", "BLKLINK", "", ""},
    {"BLKLINK_DEF", 0, "定義図形の作成", "BLKLINK-DEF", "", ""},
    {"BLKLINK_REF", 0, "参照図形の作成", "BLKLINK-REF", "", ""},
    {"BLKLINK_UPDATE", 0, "参照図形の更新", "BLKLINK-UPDATE", "", ""},
    {"BLKLINK_DEL", 0, "展開図形の削除", "BLKLINK-DEL", "", ""},
    {"BLKLINK_JUMP", 0, "定義図形の編集", "BLKLINK-JUMP", "", ""},
    {"BLKLINK_FINAL", 0, "参照図形の確定", "BLKLINK-FINAL", "", ""},
};
const std::vector<Registration> kTierbook = {
    {"Tierbook", 1, "レイヤ名の管理", "Tierbook", "", ""},
    {"LChange", 0, "レイヤの入れ替え", "LChange", "", ""},
};

struct Plugin {
    const char* name;
    const std::vector<Registration>* table;
    double version;
    const char* title;  // UTF-8
};
const Plugin kPlugins[] = {
    {"kitpage_a", &kKitpageA, 102.269, "TOV-Quorvel Outside Command"},
    {"kitpage_f", &kKitpageF, 1.231, "KITPAGE_F.DLL"},
    {"lettrow", &kLettrow, 1.231, "文字列整列"},
    {"lettrow2", &kLettrow2, 1.231, "文字列整列"},
    {"clipcols", &kClipcols, 102.251, "TOV-Quorvel Outside Command"},
    {"kitpage_d", &kKitpageD, 1.231, "TOV-V3 USER MAKING"},
    {"whirla", &kWhirla, 1.231, "Ｖ３標準コマンド８"},
    {"DRAGVIEW", &kDragview, 1.131, "TOV-Quorvel サンプルコマンド"},
    {"tierbook", &kTierbook, 102.317, "TOV-Quorvel Outside Command"},
    {"SPANRULE", &kSpanrule, 1.231, "TOV-Quorvel サンプルコマンド"},
    {"BOWL", &kBowl, 2.231, "TOV-Quorvel サンプルコマンド"},
    {"BLKLINK", &kBlklink, 102.251, "TOV-Quorvel Outside Command"},
};

std::string text(const char* s) { return s != nullptr ? s : ""; }

TEST_F(AidsTest, TheScanFindsEveryRegistrationInOrderWithItsPicture)
{
    for (const Plugin& p : kPlugins) {
        SCOPED_TRACE(p.name);
        IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
        const std::string dll = std::string("plugins\\aids\\") + p.name + ".DLL";
        const int count = host_load_plugin_button_images(dll.c_str(), buttons);
        // No "LoadBitmap Error" or any other message: every command has its picture.
        EXPECT_TRUE(s.install().messages.shown.empty());
        EXPECT_EQ(x->error_flag, 0);
        ASSERT_EQ(count, static_cast<int>(p.table->size()));
        EXPECT_DOUBLE_EQ(x->plugin_version, p.version);
        EXPECT_EQ(std::string(x->plugin_title), platform::utf8_to_cp932(p.title));
        for (int i = 0; i < count; ++i) {
            const Registration& r = (*p.table)[i];
            const IconButton* b = buttons[i];
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(text(b->name), r.name);
            EXPECT_EQ(text(b->label), platform::utf8_to_cp932(r.label)) << r.name;
            EXPECT_EQ(text(b->keys[0]), r.key1);
            EXPECT_EQ(text(b->keys[1]), r.key2);
            EXPECT_EQ(text(b->keys[2]), r.key3);
            EXPECT_EQ(b->flag, r.flag) << r.name;
            EXPECT_EQ(b->kind, 1);
            EXPECT_EQ(text(b->dll_file), std::string(p.name) + ".so");
        }
        for (IconButton* b : buttons) icon_button_free(b);
    }
}

TEST(AidsPictures, EveryRegisteredCommandHasATransparentCorneredPicture)
{
    for (const Plugin& p : kPlugins) {
        platform::SharedLibrary library;
        ASSERT_TRUE(library.open(plugin_test::built_plugin("aids", p.name))) << library.error();
        auto picture = reinterpret_cast<PluginIconFn>(library.symbol("CommandIcon16"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture("NO_SUCH_COMMAND"), nullptr);
        for (const Registration& r : *p.table) {
            const uint32_t* pixels = picture(r.name);
            ASSERT_NE(pixels, nullptr) << r.name;
            EXPECT_EQ(pixels[0], 0x00FF00FFu) << r.name;  // the transparent colour
            int drawn = 0;
            for (int i = 0; i < QV_ICON_PIXELS; ++i) drawn += pixels[i] != pixels[0];
            EXPECT_GT(drawn, 40) << r.name;
        }
    }
}

}  // namespace
