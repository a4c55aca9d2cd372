// IMAGEVIEW as a user runs it: image files opened through the window's
// document route while it waits replace the drawing's content with one
// image element at 400 dots per inch.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "main/shell/app/document_object.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/kit_image.h"
#include "platform/imaging/kit_writers.h"
#include "platform/system/test_support.h"
#include "plugins/sheets/image_services_test_support.h"
#include "plugins/sheets/sheets_test_support.h"

namespace {

// What the command's waits and drawing calls saw.
struct ViewSeen {
    std::deque<std::string> opens;  // a path opened through the window before each wait ("" none)
    int whole_views = 0, element_draws = 0;
    int checkpoints = 0;
    int first_checkpoint_type = 0;  // the type word of slot 0 at the first checkpoint
};
ViewSeen g_view;
int (*g_view_wait)() = nullptr;
void (*g_view_whole)() = nullptr;
void (*g_view_draw)() = nullptr;
int (*g_view_checkpoint)(int) = nullptr;

int view_wait_opening()
{
    if (!g_view.opens.empty()) {
        const std::string path = g_view.opens.front();
        g_view.opens.pop_front();
        if (!path.empty()) document_on_open(path.c_str());
    }
    return g_view_wait();
}
void view_counting_whole()
{
    ++g_view.whole_views;
    if (g_view_whole != nullptr) g_view_whole();
}
void view_counting_draw()
{
    ++g_view.element_draws;
    if (g_view_draw != nullptr) g_view_draw();
}
int view_counting_checkpoint(int mode)
{
    if (g_view.checkpoints++ == 0) g_view.first_checkpoint_type = host_current_drawing()->slot_array[0][0] & 0xFFFF;
    return g_view_checkpoint(mode);
}

class ImageView : public sheets_test::SheetsTest {
protected:
    ImageView() : SheetsTest({"picshow"}) {}
    void SetUp() override
    {
        SheetsTest::SetUp();
        images = std::make_unique<sheets_test::ImageServices>();
        z->plot_scale = 0.001;
        z->print_scale = 1;
        g_view = ViewSeen{};
        Xproc* t = host_xproc();
        g_view_wait = t->host_wait_input_loop;
        g_view_whole = t->host_view_whole_drawing;
        g_view_draw = t->host_draw_current_primitive;
        g_view_checkpoint = t->undo_save_generation;
        t->host_wait_input_loop = view_wait_opening;
        t->host_view_whole_drawing = view_counting_whole;
        t->host_draw_current_primitive = view_counting_draw;
        t->undo_save_generation = view_counting_checkpoint;
    }
    void TearDown() override
    {
        images.reset();
        Xproc* t = host_xproc();
        t->host_wait_input_loop = g_view_wait;
        t->host_view_whole_drawing = g_view_whole;
        t->host_draw_current_primitive = g_view_draw;
        t->undo_save_generation = g_view_checkpoint;
        SheetsTest::TearDown();
    }
    // An image file of the size, as a stored path.
    std::string image(const std::string& name, int width, int height, platform::KitFormat format)
    {
        platform::MemHandle h = platform::kit_create_image(width, height, 24, 200, 100, 50);
        EXPECT_TRUE(platform::kit_save_image(h, folder / name, format));
        platform::kit_free_image(h);
        return platform::to_stored_path(folder / name);
    }
    // The viewer run with these opens before its waits, then ended.
    void view(std::initializer_list<std::string> opens)
    {
        for (const std::string& o : opens) g_view.opens.push_back(o);
        s.pause(static_cast<int>(opens.size()) + 2).right_click(5, 5);
        run("IMAGEVIEW", "picshow.DLL");
    }
    int32_t word(int w, int slot) const { return z->slot_array[w][slot]; }
    std::string element_name() const
    {
        char name[1100] = {};
        host_xproc()->host_get_char_data(z, 3, name);
        return name;
    }
    platform::test::ScratchFolder folder;
    std::unique_ptr<sheets_test::ImageServices> images;
};

TEST_F(ImageView, AnOpenedImageBecomesTheDrawingsOnlyElement)
{
    // Earlier content: a line.
    host_xproc()->xtov_line_set_d(z, nullptr, -1, 3, 1, 1, 1, 0, 0, 500, 500, 0);
    const int line_type = word(0, 0) & 0xFFFF;
    ASSERT_EQ(line_type & 0xFF, 3);
    x->changed_flag = 0;
    z->active_layer = 7;
    z->active_group = 12;
    const std::string pic = image("pic.png", 400, 200, platform::KitFormat::Png);
    view({pic});
    // Slot 0: kind 15 on the active layer, the active group.
    EXPECT_EQ(word(0, 0) & 0xFFFF, 15 * 256 + 7);
    EXPECT_EQ(word(1, 0), 12);
    EXPECT_EQ(word(2, 0), 3841);
    EXPECT_EQ(word(3, 0), 0);
    EXPECT_EQ(word(4, 0), 0);
    // Slot 1: 400 x 200 pixels at 400 dpi are 25.4 x 12.7 mm.
    const int name_slots = static_cast<int>(pic.size()) / 12 + 1;
    EXPECT_EQ(word(0, 1) & 0xFFFF, 0xFE00);
    EXPECT_EQ(word(1, 1), 3 + name_slots);
    EXPECT_EQ(word(2, 1), 1);
    EXPECT_EQ(word(4, 1) & 0xFFFF, 0xFFB0);
    EXPECT_EQ(word(5, 1), 25400);
    EXPECT_EQ(word(6, 1), 12700);
    // Slot 2: the resolution and the pixels.
    EXPECT_EQ(word(0, 2) & 0xFFFF, 0xFE00);
    EXPECT_EQ(word(1, 2), 400);
    EXPECT_EQ(word(2, 2), 400);
    EXPECT_EQ(word(3, 2), 200);
    EXPECT_EQ(word(4, 2), 1);
    EXPECT_EQ(element_name(), pic);
    EXPECT_EQ(word(0, 3 + name_slots) & 0xFFFF, 0xFFFF);
    // The drawing is named after the image; it is changed and shown whole.
    EXPECT_STREQ(z->file_name, "pic");
    EXPECT_STREQ(z->file_ext, ".GYW");
    EXPECT_EQ(std::string(z->file_path), pic.substr(0, pic.size() - 4) + ".GYW");
    EXPECT_EQ(g_view.whole_views, 1);
    EXPECT_EQ(plugin_test::seen().warnings, 0);
    // The checkpoint at the start kept the line for the undo; the one at
    // the end keeps the image.
    EXPECT_EQ(g_view.first_checkpoint_type, line_type);
    EXPECT_EQ(g_view.checkpoints, 2);
    EXPECT_EQ(plugin_test::seen().undo_generations, 1);
}

TEST_F(ImageView, TheSameImageAgainIsIgnoredUnlessALeftClickAsks)
{
    const std::string pic = image("pic.png", 40, 20, platform::KitFormat::Png);
    g_view.opens = {pic, "", pic, ""};
    s.pause(6).click(300, 300).pause(2).right_click(5, 5);
    run("IMAGEVIEW", "picshow.DLL");
    EXPECT_EQ(g_view.whole_views, 1);
    // The left click drew the element again in the view.
    EXPECT_EQ(g_view.element_draws, 1);
    EXPECT_EQ(element_name(), pic);
}

TEST_F(ImageView, CapitalExtensionsAreImagesAndOtherFilesOnlyWarn)
{
    const std::string bmp = image("SHOT.BMP", 8, 4, platform::KitFormat::Bmp);
    view({bmp});
    EXPECT_EQ(word(5, 1), 508);  // 8 pixels: 0.508 mm
    EXPECT_EQ(word(6, 1), 254);
    EXPECT_STREQ(z->file_name, "SHOT");
    EXPECT_EQ(plugin_test::seen().warnings, 0);
    // A text file and a broken picture: the warning sound, each once; the
    // drawing stays as it was.
    platform::test::write_text(folder / "notes.txt", "not an image");
    platform::test::write_text(folder / "broken.png", "not a picture");
    x->changed_flag = 0;
    view({platform::to_stored_path(folder / "notes.txt"), platform::to_stored_path(folder / "broken.png")});
    EXPECT_EQ(plugin_test::seen().warnings, 2);
    EXPECT_EQ(element_name(), bmp);
    EXPECT_STREQ(z->file_name, "SHOT");
    EXPECT_EQ(x->changed_flag, 0);
}

}  // namespace
