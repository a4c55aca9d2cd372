#include "main/shell/bars/icon_pages.h"

#include <gtest/gtest.h>

#include "main/host/state/host_state.h"
#include "main/host/state/icon_buttons.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/view/shell_test_support.h"
#include "main/host/table/xval_fields.h"
#include "platform/text/cp932.h"
#include "platform/files/ini_file.h"
#include "platform/files/win_paths.h"

namespace {

TEST(IconPageMeasures, CellAndPagesComeFromThePicture)
{
    struct Case {
        int width, height;
        bool ok;
        int cell, small_icon, page_width, page_height, pages;
    } cases[] = {
        {2052, 257, true, 51, 48, 205, 256, 10},
        {291, 121, true, 24, 21, 97, 121, 3},
        {96, 121, false, 0, 0, 0, 0, 0},   // narrower than one page
        {100, 20, false, 0, 0, 0, 0, 0},   // cells below 4 pixels
        {97 * 40, 121, true, 24, 21, 97, 121, ICON_PAGES_MAX},  // more pages than the table holds
        {0, 0, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        IconPageMeasures m;
        EXPECT_EQ(icon_page_measures(c.width, c.height, m), c.ok) << c.width << "x" << c.height;
        if (!c.ok) continue;
        EXPECT_EQ(m.cell, c.cell);
        EXPECT_EQ(m.small_icon, c.small_icon);
        EXPECT_EQ(m.page_width, c.page_width);
        EXPECT_EQ(m.page_height, c.page_height);
        EXPECT_EQ(m.page_count, c.pages);
    }
}

class IconListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(install.start(), 1); }
    host_test::TempInstall install;
};

TEST_F(IconListTest, RoundTripKeepsQuotesCommasAndJapanese)
{
    IconButton* b = icon_button_reset(nullptr);
    b->name = host_string_assign(b->name, "SAMPLELINE", nullptr, 0);
    b->dll_file = host_string_assign(b->dll_file, "sample line.DLL", nullptr, 0);
    b->kind = 1;
    b->flag = 1;
    b->dll_folder = host_string_assign(b->dll_folder, "plugins\\aids\\", nullptr, 0);
    const std::string label = platform::utf8_to_cp932("線を \"引く\", 一本");
    b->label = host_string_assign(b->label, label.c_str(), nullptr, 0);
    b->keys[0] = host_string_assign(b->keys[0], "SLINE", nullptr, 0);
    b->keys[4] = host_string_assign(b->keys[4], ",\"", nullptr, 0);
    IconButton* list[2] = {b, nullptr};
    const std::string path = install.system + "T.CTL";
    ASSERT_EQ(icon_list_write(platform::to_stored_path(path).c_str(), list, 2), 1);

    IconButton* read[2] = {nullptr, nullptr};
    ASSERT_EQ(icon_list_read(platform::to_stored_path(path).c_str(), read, 2), 1);
    ASSERT_NE(read[0], nullptr);
    EXPECT_STREQ(read[0]->name, "SAMPLELINE");
    EXPECT_STREQ(read[0]->dll_file, "sample line.DLL");
    EXPECT_EQ(read[0]->kind, 1);
    EXPECT_EQ(read[0]->flag, 1);
    EXPECT_STREQ(read[0]->dll_folder, "plugins\\aids\\");
    EXPECT_EQ(std::string(read[0]->label), label);
    EXPECT_STREQ(read[0]->keys[0], "SLINE");
    EXPECT_STREQ(read[0]->keys[4], ",\"");
    // The empty button is written as a line of empty fields and read back empty.
    ASSERT_NE(read[1], nullptr);
    EXPECT_STREQ(read[1]->name, "");
    for (IconButton* p : {b, read[0], read[1]}) icon_button_free(p);
}

// A lead byte right before a quote is a character of its own: the quote
// after it still closes the text (or doubles one), so such a text reads
// back as it was written.
TEST_F(IconListTest, ALeadByteBeforeAQuoteDoesNotSwallowIt)
{
    IconButton* b = icon_button_reset(nullptr);
    for (const char* label : {"\x93", "a\xe8\"b", "\x82\xa0\x93"}) {
        b->label = host_string_assign(b->label, label, nullptr, 0);
        b->keys[0] = host_string_assign(b->keys[0], "J1", nullptr, 0);
        IconButton* read = icon_button_reset(nullptr);
        ASSERT_TRUE(icon_list_parse_line(icon_list_line(b), read)) << icon_list_line(b);
        EXPECT_STREQ(read->label, label);
        EXPECT_STREQ(read->keys[0], "J1");
        icon_button_free(read);
    }
    icon_button_free(b);
}

TEST_F(IconListTest, LineEndsInsideATextDoNotSplitTheButton)
{
    IconButton* b = icon_button_reset(nullptr);
    b->name = host_string_assign(b->name, "C1", nullptr, 0);
    b->label = host_string_assign(b->label, "a\r\nb", nullptr, 0);
    EXPECT_EQ(icon_list_line(b).find('\n'), std::string::npos);
    icon_button_free(b);
}

TEST_F(IconListTest, ALineWithOneFieldEndsTheReading)
{
    const std::string path = install.system + "S.CTL";
    platform::test::write_text(path, "\"C1\",\"\",0,1,\"\",\"a\",\"J1\",\"\",\"\",\"\",\"\"\r\n\"ONLY\"\r\n"
                                     "\"C22\",\"\",0,1,\"\",\"b\",\"J22\",\"\",\"\",\"\",\"\"\r\n");
    IconButton* read[3] = {nullptr, nullptr, nullptr};
    ASSERT_EQ(icon_list_read(platform::to_stored_path(path).c_str(), read, 3), 1);
    EXPECT_STREQ(read[0]->name, "C1");
    EXPECT_STREQ(read[1]->name, "");  // reset, not used
    EXPECT_EQ(read[2], nullptr);
    for (IconButton* p : read) icon_button_free(p);
    IconButton* untouched[1] = {nullptr};
    EXPECT_EQ(icon_list_read(platform::to_stored_path(install.system + "NONE.CTL").c_str(), untouched, 1), 0);
    EXPECT_EQ(untouched[0], nullptr);
}

class LoadedPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.create();
        x = host_xval();
        ASSERT_NE(x, nullptr);
        ASSERT_FALSE(host_startup_failed());
    }
    void set_key(int index, int key, const char* text)
    {
        IconButton* b = x->icon_buttons[index];
        b->keys[key] = host_string_assign(b->keys[key], text, nullptr, 0);
    }
    shell_test::AppInstall app;
    Xval* x = nullptr;
};

TEST_F(LoadedPagesTest, ShippedPagesLoad)
{
    const FloatBar* popup = x->popup_bar;
    EXPECT_EQ(popup->button_pitch, 19);
    EXPECT_EQ(popup->button_image_size, 16);
    // Eight pages of the program and the standard plug-ins, four of the
    // aids, one of textdraft, one of chamfill, one of laytools, one of the
    // detail plug-ins, one of durira, one of pageimage, one of Netpick, one
    // of plot_batch, one of picshow and PICOUT.
    EXPECT_EQ(popup->page_count, 21);
    EXPECT_EQ(popup->button_count, 420);
    EXPECT_EQ(icon_button_by_command("c1"), 0);
    EXPECT_EQ(icon_button_by_command("SAMPLELINE"), 1);
    EXPECT_EQ(find_icon_button("sline"), 1);
    // A page per standard plug-in with commands: drawcmds from page 3,
    // arccut from page 4, each after its page-turn button; the J-code and
    // the keyword find them.
    EXPECT_EQ(find_icon_button("J60"), 61);
    EXPECT_EQ(find_icon_button("box"), 61);
    EXPECT_EQ(find_icon_button("J84"), 81);
    EXPECT_EQ(find_icon_button("ARCP"), 90);
    EXPECT_EQ(x->icon_buttons[81]->kind, 1);
    EXPECT_STREQ(x->icon_buttons[81]->dll_file, "arccut.DLL");
    // The detail plug-in SANSYA on its page, after its page-turn button,
    // then the sheet plug-in durira with the commands it has so far.
    EXPECT_EQ(find_icon_button("SANSYA"), 301);
    EXPECT_EQ(find_icon_button("SANKYUU"), 302);
    // pageimage's label sheets, image and page commands on the page after
    // them.
    EXPECT_EQ(find_icon_button("ATENA"), 341);
    EXPECT_EQ(find_icon_button("BMP"), 342);
    EXPECT_EQ(find_icon_button("BMAKE"), 343);
    EXPECT_EQ(find_icon_button("PAGEING"), 344);
    EXPECT_EQ(icon_button_by_command("FINDING"), 347);
    EXPECT_EQ(find_icon_button("FINDTEXT"), 347);
    EXPECT_EQ(icon_button_by_command("FINDOBJ"), 348);
    EXPECT_EQ(find_icon_button("SAVESUB"), 349);
    EXPECT_EQ(x->icon_buttons[349]->flag, 1);  // it runs inside another command
    EXPECT_EQ(find_icon_button("PAGESAIDAI"), 350);
    EXPECT_EQ(find_icon_button("BMPKEEP"), 351);
    EXPECT_EQ(x->icon_buttons[351]->flag, 1);
    // Netpick's FTP selector on the page after them.
    EXPECT_EQ(find_icon_button("FTPSELFILE"), 361);
    EXPECT_STREQ(x->icon_buttons[361]->dll_file, "Netpick.DLL");
    // plot_batch's batch print and conversion on the last page.
    EXPECT_EQ(find_icon_button("PLOT_BATCH"), 381);
    EXPECT_EQ(find_icon_button("FILECONVERT"), 382);
    EXPECT_STREQ(x->icon_buttons[381]->dll_file, "plot_batch.DLL");
    // The image viewer and the print image file on the page after it.
    EXPECT_EQ(find_icon_button("IMAGEVIEW"), 401);
    EXPECT_STREQ(x->icon_buttons[401]->dll_file, "picshow.DLL");
    EXPECT_EQ(find_icon_button("PICOUT"), 402);
    EXPECT_STREQ(x->icon_buttons[402]->dll_file, "PICOUT.DLL");
    EXPECT_STREQ(x->icon_buttons[301]->dll_file, "SANSYA.DLL");
    // STEELFIG's and PIERSEC's section commands on the same page.
    EXPECT_EQ(find_icon_button("HKOU"), 303);
    EXPECT_STREQ(x->icon_buttons[303]->dll_file, "STEELFIG.DLL");
    EXPECT_EQ(find_icon_button("RCCMS"), 304);
    EXPECT_EQ(find_icon_button("RCHARI"), 305);
    EXPECT_STREQ(x->icon_buttons[305]->dll_file, "PIERSEC.DLL");
    // BEAMJOINT's splices and GUSSET's connections after them.
    EXPECT_EQ(find_icon_button("HTUGITE"), 306);
    EXPECT_STREQ(x->icon_buttons[306]->dll_file, "BEAMJOINT.DLL");
    EXPECT_EQ(find_icon_button("GUSSET"), 307);
    EXPECT_STREQ(x->icon_buttons[307]->dll_file, "GUSSET.DLL");
    // SURABU's slab reinforcement and MASS's five commands last; the
    // direction display may run while another command waits.
    EXPECT_EQ(find_icon_button("SURABU"), 308);
    EXPECT_STREQ(x->icon_buttons[308]->dll_file, "SURABU.DLL");
    EXPECT_EQ(find_icon_button("mashito"), 309);
    EXPECT_EQ(find_icon_button("masmuki"), 310);
    EXPECT_EQ(find_icon_button("masexec"), 311);
    EXPECT_EQ(find_icon_button("mascount"), 312);
    EXPECT_EQ(find_icon_button("masmukidisp"), 313);
    EXPECT_STREQ(x->icon_buttons[313]->dll_file, "MASS.DLL");
    EXPECT_EQ(x->icon_buttons[313]->flag, 1);
    EXPECT_EQ(find_icon_button("DURIRA"), 321);
    EXPECT_EQ(find_icon_button("NOBASHI"), 322);
    EXPECT_EQ(find_icon_button("MIRU"), 323);
    EXPECT_EQ(find_icon_button("WAKU"), 324);
    EXPECT_EQ(find_icon_button("SEIKEI"), 325);
    EXPECT_EQ(find_icon_button("LINEPAN"), 326);
    EXPECT_EQ(find_icon_button("EASYBOX"), 327);
    EXPECT_EQ(find_icon_button("DATATEXT"), 328);
    EXPECT_STREQ(x->icon_buttons[321]->dll_file, "durira.DLL");
    // The layer tools have a page of their own, so that typing their
    // J-codes finds them too.
    EXPECT_EQ(find_icon_button("J18"), 121);
    EXPECT_EQ(find_icon_button("J20"), 124);
    EXPECT_EQ(find_icon_button("J180"), 125);
    // The icon-page editor and the key assignment have buttons of their own.
    EXPECT_EQ(find_icon_button("J134"), 156);
    EXPECT_EQ(find_icon_button("J107"), 157);
    // The aids: kitpage_a's page, then the text tools.  Its snap and erase
    // J-codes keep finding the built-in buttons of the earlier pages; its
    // keywords find its own.
    EXPECT_EQ(find_icon_button("SNC"), 170);
    EXPECT_EQ(find_icon_button("J93"), 28);
    EXPECT_EQ(find_icon_button("DELA"), 176);
    EXPECT_EQ(find_icon_button("J61"), 143);
    EXPECT_STREQ(x->icon_buttons[176]->dll_file, "kitpage_a.DLL");
    EXPECT_EQ(find_icon_button("TMODIFY"), 181);
    EXPECT_EQ(find_icon_button("CLIPCOLS"), 188);
    // The layers and view page: the middle button's "DRAGVIEW_" finds
    // DRAGVIEW's button there.
    EXPECT_EQ(find_icon_button("LSTORE"), 201);
    EXPECT_EQ(find_icon_button("ROTATEALL"), 202);
    EXPECT_EQ(find_icon_button("WHIRLALLBACK"), 203);
    EXPECT_EQ(find_icon_button("DRAGVIEW"), 204);
    EXPECT_STREQ(x->icon_buttons[204]->dll_file, "DRAGVIEW.DLL");
    EXPECT_EQ(find_icon_button("Tierbook"), 205);
    EXPECT_EQ(find_icon_button("LChange"), 206);
    // The construction page after the layers and view page: the
    // construction lines of SPANRULE in their order, then BOWL's arc tools
    // and BLKLINK's reference figures.
    {
        const char* construction[] = {"SPANRULE", "ENCENTER", "SUI2", "BOXLINE", "FOOTLINE", "TLINE"};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(find_icon_button(construction[k]), 221 + k) << construction[k];
            EXPECT_STREQ(x->icon_buttons[221 + k]->dll_file, "SPANRULE.DLL");
            EXPECT_STREQ(x->icon_buttons[221 + k]->dll_folder, "plugins\\aids\\");
        }
        EXPECT_STREQ(x->icon_buttons[220]->name, "C1");
        EXPECT_EQ(find_icon_button("BOWLINE"), 227);
        EXPECT_STREQ(x->icon_buttons[227]->dll_file, "BOWL.DLL");
        EXPECT_EQ(find_icon_button("ARCPIN"), 228);
        const char* references[] = {"BLKLINK", "BLKLINK-DEF", "BLKLINK-REF", "BLKLINK-UPDATE",
                                    "BLKLINK-DEL", "BLKLINK-JUMP", "BLKLINK-FINAL"};
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(find_icon_button(references[k]), 229 + k) << references[k];
            EXPECT_STREQ(x->icon_buttons[229 + k]->dll_file, "BLKLINK.DLL");
        }
    }
    // Then the text commands of the utility plug-in textdraft, found by
    // their keywords.
    EXPECT_EQ(find_icon_button("TOORISIN"), 241);
    EXPECT_EQ(find_icon_button("DIM"), 242);
    EXPECT_EQ(find_icon_button("SIAGE"), 247);
    EXPECT_EQ(find_icon_button("TATEGUI"), 248);
    EXPECT_EQ(find_icon_button("CHGT"), 249);
    EXPECT_EQ(find_icon_button("MOJIEDI"), 252);
    EXPECT_EQ(find_icon_button("BUNEDI"), 254);
    EXPECT_STREQ(x->icon_buttons[248]->dll_file, "textdraft.DLL");
    EXPECT_STREQ(x->icon_buttons[252]->dll_file, "textdraft.DLL");
    EXPECT_STREQ(x->icon_buttons[252]->dll_folder, "plugins\\utility\\");
    // The page of the utility plug-in chamfill after it.
    EXPECT_EQ(find_icon_button("MENTORI"), 261);
    EXPECT_STREQ(x->icon_buttons[261]->dll_file, "chamfill.DLL");
    EXPECT_STREQ(x->icon_buttons[261]->dll_folder, "plugins\\utility\\");
    EXPECT_EQ(find_icon_button("CUTA"), 262);
    EXPECT_EQ(find_icon_button("V3PAINT"), 263);
    EXPECT_EQ(find_icon_button("INCRE"), 264);
    EXPECT_EQ(find_icon_button("FIGDIV"), 265);
    EXPECT_STREQ(x->icon_buttons[265]->dll_file, "chamfill.DLL");
    // The layer tools of the utility plug-in laytools on the page after.
    EXPECT_EQ(find_icon_button("HIKIDASI"), 281);
    EXPECT_EQ(find_icon_button("CHKOBJ"), 286);
    EXPECT_EQ(find_icon_button("HIPERLNK"), 287);
    EXPECT_EQ(find_icon_button("LAYCHANGE"), 290);
    EXPECT_STREQ(x->icon_buttons[290]->dll_file, "laytools.DLL");
    // The line division panel, registered by no plug-in, on its button only.
    EXPECT_EQ(find_icon_button("DIV_LINE"), 291);
    EXPECT_STREQ(x->icon_buttons[291]->dll_folder, "plugins\\utility\\");
    EXPECT_EQ(x->snap_bar->page_count, 13);
    // The cursor pictures are squares as high as the strip.
    EXPECT_EQ(cursor_picture_bar()->page_width, 32);
    EXPECT_EQ(cursor_picture_bar()->page_count, 5);
}

TEST_F(LoadedPagesTest, FindIconButtonTakesTheLastKeySlotThatMatches)
{
    set_key(5, 0, "ZZ1");
    set_key(2, 2, "zz1");
    EXPECT_EQ(find_icon_button("ZZ1"), 2);
    set_key(3, 0, "QQ");
    set_key(7, 0, "QQ");
    EXPECT_EQ(find_icon_button("qq"), 3);
    // The plug-in filter passes only buttons of that DLL.
    xval_set_text(x->find_dll_folder, "plugins\\aids\\");
    xval_set_text(x->find_dll_file, "sampleline.DLL");
    EXPECT_EQ(find_icon_button("QQ"), -1);
    EXPECT_EQ(find_icon_button("SLINE"), 1);
    EXPECT_EQ(find_icon_button("nothing"), -1);
}

TEST_F(LoadedPagesTest, PagesWrapAndCyclingSkipsDisabledPages)
{
    FloatBar* popup = x->popup_bar;
    const int shipped = popup->page_count;
    popup->page_count = 3;
    EXPECT_EQ(floatbar_set_page(4, -1), 2);
    EXPECT_EQ(floatbar_set_page(4, 3), 0);
    popup->page_count = 6;
    const int enabled[6] = {1, 0, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) popup->page_enabled[i] = enabled[i];
    popup->page = 0;
    EXPECT_EQ(floatbar_cycle_page(4, 1), 2);
    EXPECT_EQ(floatbar_cycle_page(4, 2), 0);
    for (int i = 0; i < 6; ++i) popup->page_enabled[i] = 0;
    EXPECT_EQ(floatbar_cycle_page(4, 1), 0);
    popup->page_count = shipped;
}

TEST_F(LoadedPagesTest, PageFlagsOfTheSettingsEnablePages)
{
    main_view_destroy();
    const std::string ini = app.user_ini();
    platform::ini_write_string(ini, "CONFIG", "POPUP_PAGE_ON_OFF", "10");
    app.create();
    x = host_xval();
    EXPECT_EQ(x->popup_bar->page_enabled[0], 1);
    EXPECT_EQ(x->popup_bar->page_enabled[1], 0);
    EXPECT_EQ(x->popup_bar->page_enabled[2], 1);  // beyond the text: enabled
}

TEST_F(LoadedPagesTest, ACursorStripWithoutHeightIsRefused)
{
    FloatBar* bar = cursor_picture_bar();
    const std::string flat = app.install.system + "FLAT.BMP";
    platform::test::write_text(flat, shell_test::bmp24(8, 1, std::vector<uint32_t>(8, 0)));
    EXPECT_EQ(floatbar_load_picture_strip(flat.c_str(), bar, 0.0), 0);  // page width 0
    EXPECT_EQ(floatbar_load_picture_strip((app.install.system + "NONE.BMP").c_str(), bar, 1.0), 0);
}

TEST_F(LoadedPagesTest, ShowingABarDrawsItsPageAndHidingRestoresTheScreen)
{
    view_surface().image()->fill(0x123456);
    FloatBar* popup = x->popup_bar;
    popup->shown = 1;
    floatbar_show_at(4, 100, 100, 1);
    EXPECT_EQ(popup->on_screen, 1);
    EXPECT_EQ(popup->x, 100);
    platform::DeviceContext* dc = x->view_bitmap->dc;
    // Inside the first cell: the button face, not the screen colour.
    EXPECT_NE(dc->get_pixel(100 + 20, 100 + 20), 0x123456u);
    floatbar_show_at(4, 100, 100, -1);
    EXPECT_EQ(popup->on_screen, 0);
    EXPECT_EQ(dc->get_pixel(100 + 20, 100 + 20), 0x123456u);
}

}  // namespace
