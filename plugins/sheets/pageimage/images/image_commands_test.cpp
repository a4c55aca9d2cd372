// BMAKE, MAKE_BMP_DATA and BMPKEEP as a user runs them: a click beside the
// panel starts the mode the settings file chose, then frames are drawn,
// selected and rendered into image files (read back with PIL), pictures
// pasted and stretched, and a drawing moved into another folder with its
// pictures.  The drawing lives in a folder of its own, "work".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/converters/exchange_install.h"
#include "main/fileops/open_save/open_save.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/pil_check_test_support.h"
#include "platform/system/file_dialog.h"
#include "platform/system/test_support.h"
#include "plugins/sheets/pageimage/images/image_rules.h"
#include "plugins/sheets/pageimage/pageimage_test_support.h"

namespace {

using namespace pageimage;
using pageimage_test::PageimageTest;
using plugin_test::seen;

// The words of one image element of the drawing.
struct Element {
    // Index of the element's head slot in the drawing's slot list; tests use it to reach the raw
    // words again and to compare positions.
    int index = -1;
    int x = 0, y = 0, width = 0, height = 0, slots = 0;
    int resolution = 0, flags = 0;
    // The colour sits in the low 24 bits with red in the lowest byte, so 0x800000FF is red; frames
    // also carry 0x80 in the top byte.
    int32_t colour_word = 0;
    int quality = 0, bits = 0;
    std::string name;
    int layer = 0;
};

// Shared fixture. A test queues its clicks on s first and then runs the command, which consumes
// them in order, so the queue has to match the prompts exactly: a missing or extra click shifts
// everything after it.
class ImageCommand : public PageimageTest {
protected:
    void SetUp() override
    {
        PageimageTest::SetUp();
        // The program's image, file-dialog and save services.
        Xproc* t = host_xproc();
        // The general fill comes first; the two checks after it supply the file dialog and save
        // services only where the slot is still null.
        exchange_fill_callback_slots(t);
        if (t->file_run_select_dialog == nullptr) t->file_run_select_dialog = &file_run_select_dialog;
        if (t->open_or_save_drawing == nullptr) t->open_or_save_drawing = &open_or_save_drawing;
        x->image_kit_on = 1;
        x->TAGMD = 1;  // area selection
        // Kept one level below the user folder so that tests can place files beside it and tell
        // inside from outside.
        work = s.install().user + "work/";
        platform::test::make_dir(work);
        set_folder(work, "plan.gyw");
        // Every layer starts visible and no single layer is singled out (-1). The BMPKEEP tests
        // switch these to hide elements.
        for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
        z->disp_layer_number = -1;
    }
    void TearDown() override
    {
        // The ImageKeep fixture registers its own member as the backend, so the pointer has to be
        // cleared here, before that member is destroyed with the fixture.
        platform::set_file_dialog_backend(nullptr);
        PageimageTest::TearDown();
    }
    // Gives the drawing a path without saving it. The folder must end in a slash, because the file
    // name is appended directly.
    void set_folder(const std::string& posix_folder, const std::string& file)
    {
        const std::string stored = platform::to_stored_path(posix_folder + file);
        std::snprintf(z->file_path, sizeof z->file_path, "%s", stored.c_str());
        std::snprintf(z->file_drive, sizeof z->file_drive, "%.2s", stored.c_str());
        // Takes everything after the two drive characters up to and including the last backslash:
        // for C:\a\work\plan.gyw the backslash is at 9, so 8 characters from index 2 give
        // \a\work\.
        const std::string dir = stored.substr(2, stored.rfind('\\') - 1);
        std::snprintf(z->file_dir, sizeof z->file_dir, "%s", dir.c_str());
    }
    // A picture of w x h pixels written by PIL (red on the left half).
    static bool picture(const std::string& path, int w, int h)
    {
        // The script is passed in single quotes and uses double quotes inside, and the path is
        // single-quoted too, so a path with an apostrophe would break the command.
        const std::string command = "/usr/bin/python3 -c 'import sys\nfrom PIL import Image\n"
                                    "im = Image.new(\"RGB\", (" + std::to_string(w) + ", " + std::to_string(h) +
                                    "), (255, 255, 255))\n"
                                    "im.paste((255, 0, 0), (0, 0, " + std::to_string(w / 2) + ", " +
                                    std::to_string(h) + "))\nim.save(sys.argv[1])' '" + path + "' 2>/dev/null";
        // Only exit status 0 counts, so a missing interpreter, a missing PIL or an unwritable path
        // all give false.
        return std::system(command.c_str()) == 0;
    }
    // An image element written as the commands write them.
    int element(const std::string& name, int ex, int ey, int w, int h, bool frame, int layer = 0)
    {
        // Appends at the end marker (0xFFFF) and returns the head's index. There is no check
        // against the list's capacity, so it suits only the few elements a test needs.
        int e = 0;
        while ((z->slot_array[0][e] & 0xFFFF) != 0xFFFF) ++e;
        // Three fixed slots plus the name at 12 bytes a slot, with one more so that a terminating
        // zero fits: shot.png (8 bytes) makes 4 slots, a 12-byte name makes 5.
        const int slots = 3 + static_cast<int>(name.size()) / 12 + 1;
        int32_t* const* a = z->slot_array;
        for (int k = 0; k < 3; ++k)
            for (int word = 0; word < 7; ++word) a[word][e + k] = 0;
        // Kind 15 in the high byte, layer in the low byte; elements() takes the two apart the same
        // way.
        a[0][e] = (15 << 8) | layer;
        a[1][e] = 1;
        a[2][e] = (1 << 8) | 1;
        a[3][e] = ex;
        a[4][e] = ey;
        a[0][e + 1] = 0xFE00;
        // The slot count lets a reader step over the whole element, so it has to agree with where
        // the end marker goes.
        a[1][e + 1] = slots;
        a[2][e + 1] = 1;
        a[4][e + 1] = 0xFFB0;
        a[5][e + 1] = w;
        a[6][e + 1] = h;
        a[0][e + 2] = 0xFE00;
        // A pasted image leaves the third slot's words at zero; the flag value 2 is what marks a
        // frame. The rest is 30 dots per inch, white, 24 bits and quality 16.
        if (frame) {
            a[1][e + 2] = 30;
            a[4][e + 2] = 2;
            a[5][e + 2] = static_cast<int32_t>(0x80FFFFFFu);
            a[6][e + 2] = (24 << 8) | 16;
        }
        host_xproc()->host_set_char_data(z, e + 3, name.c_str());
        // The old end marker was overwritten by the head, so a new one is needed straight after
        // the name or the next walk would run on into stale slots.
        a[0][e + slots] = 0xFFFF;
        return e;
    }
    // Walks the list and decodes each live image element in list order, independently of the
    // plugin's own readers, so a mistake there can't hide itself.
    std::vector<Element> elements() const
    {
        std::vector<Element> out;
        for (int i = 0; i + 3 < z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
            // Read as a signed 16-bit value, so continuation slots (0xFE00, which is -512) and
            // deleted heads come out at or below zero and are stepped over one slot at a time.
            const int16_t type = static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF);
            if (type <= 0 || ((z->slot_array[0][i] >> 8) & 0xFF) != 15 ||
                (z->slot_array[4][i + 1] & 0xFFFF) != 0xFFB0)
                continue;
            Element e;
            int32_t* const* a = z->slot_array;
            e.index = i;
            e.layer = a[0][i] & 0xFF;
            e.x = a[3][i];
            e.y = a[4][i];
            e.slots = a[1][i + 1];
            e.width = a[5][i + 1];
            e.height = a[6][i + 1];
            e.resolution = a[1][i + 2];
            e.flags = a[4][i + 2];
            e.colour_word = a[5][i + 2];
            e.quality = a[6][i + 2] & 0xFF;
            e.bits = (a[6][i + 2] >> 8) & 0xFF;
            // Six words a slot, two bytes a word, low byte first. The element's own slot count
            // bounds the loop in case no zero byte is found.
            for (int slot = i + 3; slot < i + e.slots; ++slot)
                for (int w = 1; w <= 6; ++w)
                    for (int b = 0; b < 2; ++b) {
                        const char c = static_cast<char>((a[w][slot] >> (8 * b)) & 0xFF);
                        // Leaves all three nested loops at the first zero byte; a break would end
                        // only the innermost one.
                        if (c == '\0') goto named;
                        e.name += c;
                    }
        named:
            out.push_back(e);
            // Together with the loop's own increment this lands on the slot after the element.
            i += e.slots - 1;
        }
        return out;
    }
    // The section name has to equal the command name, since each command reads its own section.
    // Lines must carry their own CR LF.
    void settings_of(const char* command, const std::string& lines)
    {
        write_settings("pageimage", std::string("[") + command + "]\r\n" + lines);
    }
    // The point lies beside the panel, so the click starts the chosen mode instead of pressing a
    // control.
    void leave_panel() { s.click(600, 470); }
    // Two opposite corners of a selection area wide enough to enclose every element the selecting
    // tests place.
    void select_all() { s.click(-100, -100).click(900, 700); }
    // Uses lstat, so a symbolic link counts as present even when its target is not.
    bool exists(const std::string& path) const
    {
        struct stat st{};
        return ::lstat(path.c_str(), &st) == 0;
    }

    // POSIX path with a trailing slash; file names are appended as they are.
    std::string work;
};

// ---- BMAKE ----

TEST_F(ImageCommand, BmakeDrawsFramesInEitherCornerOrder)
{
    // The panel shows 256 colours and large degradation: a new frame still
    // has 24 bits and the standard quality.
    settings_of("BMAKE", "c_mode=0\r\nprt_dpi=30\r\nimg_code=3\r\nbmp_name=.\\shot\r\nbit8pix=8\r\nquality_type=2\r\n"
                         "base_color=65280\r\n");
    leave_panel();
    // From (100, 300) to (354, 427) is 254 by 127 units, and the next pair, (354, 600) to (100,
    // 473), spans the same size, so the two frames may differ only in y.
    s.click(100, 300).click(354, 427);  // lower left, then upper right
    s.click(354, 600).click(100, 473);  // upper right, then lower left
    // The first right click ends the drawing mode and returns to the panel; the second ends the
    // command.
    s.right_click(600, 470).right_click(600, 470);
    run_page_command("BMAKE");
    const std::vector<Element> frames = elements();
    ASSERT_EQ(frames.size(), 2u);
    for (const Element& f : frames) {
        EXPECT_EQ(f.x, 100);
        EXPECT_EQ(f.width, 254);
        EXPECT_EQ(f.height, 127);
        EXPECT_EQ(f.flags, 2);
        EXPECT_EQ(f.resolution, 30);
        // The setting 65280 is 0x00FF00; the frame stores it with 0x80 added in the top byte.
        EXPECT_EQ(f.colour_word, static_cast<int32_t>(0x8000FF00u));
        EXPECT_EQ(f.quality, 16);
        EXPECT_EQ(f.bits, 24);
        EXPECT_EQ(f.name, "shot.png");
        // Three fixed slots and one for the eight bytes of the name.
        EXPECT_EQ(f.slots, 4);
        EXPECT_EQ(f.layer, 0);
        // The name's character data, then the end of the list.
        EXPECT_EQ(z->slot_array[0][f.index + 3] & 0xFFFF, 0xFE00);
        EXPECT_EQ(z->slot_array[1][f.index + 2] & 0xFFFF, 30);
    }
    EXPECT_EQ(frames[0].y, 300);
    EXPECT_EQ(frames[1].y, 473);
    // The second frame starts at its index and takes 4 slots, so the list must end exactly there.
    EXPECT_EQ(z->slot_array[0][frames[1].index + 4] & 0xFFFF, 0xFFFF);
}

TEST_F(ImageCommand, BmakeTurnsAResolutionOfZeroInto300AtTheFirstClick)
{
    settings_of("BMAKE", "c_mode=0\r\nprt_dpi=0\r\nimg_code=3\r\n");
    s.click(600, 470);  // the resolution becomes 300, the panel stays
    leave_panel();
    s.click(100, 300).click(354, 427).right_click(600, 470).right_click(600, 470);
    run_page_command("BMAKE");
    const std::vector<Element> frames = elements();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].resolution, 300);
    // No bmp_name was written, so the default .\PZQ applies; type 3 adds .png and making the path
    // relative drops the leading dot.
    EXPECT_EQ(frames[0].name, "PZQ.png");
}

TEST_F(ImageCommand, BmakeTakesAllSettingsFromAPickedFrame)
{
    // The frame gets values that all differ from the defaults, so each setting checked below can
    // only have come from the pick.
    const int f = element("ref\\x.jpg", 100, 300, 254, 127, true);
    z->slot_array[1][f + 2] = 123;
    z->slot_array[5][f + 2] = static_cast<int32_t>(0x800000FFu);  // red
    z->slot_array[6][f + 2] = (8 << 8) | 2;                       // no degradation, 256 colours
    settings_of("BMAKE", "c_mode=0\r\nref_type=2\r\nimg_code=3\r\n");
    const auto button = plugin_test::panel_cell(13, 8, 11);
    // The button asks for a frame, the second click lies 2 units inside the frame's corner, and
    // the pick returns to the panel, so a single right click ends the command.
    s.click(button.x, button.y).click(102, 302).right_click(600, 470);
    run_page_command("BMAKE");
    EXPECT_EQ(setting("pageimage", "BMAKE", "prt_dpi", -1), 123);
    // Only the low 24 bits are taken over: 0x800000FF becomes 255.
    EXPECT_EQ(setting("pageimage", "BMAKE", "base_color", -1), 255);
    // The panel stores a choice, not the frame's quality value: 2 in the frame corresponds to
    // choice 0, while the standard 16 seen in new frames is choice 1.
    EXPECT_EQ(setting("pageimage", "BMAKE", "quality_type", -1), 0);
    EXPECT_EQ(setting("pageimage", "BMAKE", "bit8pix", -1), 8);
    EXPECT_EQ(setting("pageimage", "BMAKE", "img_code", -1), 1);
    // The folder and base name go into bmp_name without the extension, which is kept apart as
    // img_code 1 for .jpg.
    EXPECT_NE(settings("pageimage").find("bmp_name=ref\\x"), std::string::npos) << settings("pageimage");
}

TEST_F(ImageCommand, BmakeRendersSelectedFramesIntoTheirFiles)
{
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent check is skipped";
    // A line across the frame, a third of the way from its corner (stored
    // y grows downward, as on the screen).
    host_xproc()->host_add_line(z, nullptr, 0, 0, 342, 500, 342, 0, 1, 1, 1);
    element("shot.png", 100, 300, 254, 127, true);
    // This frame asks for 24 bits like the PNG, yet the TIFF is expected to be bilevel (PIL mode
    // 1) whatever the frame's depth.
    element("grey.tif", 100, 300, 254, 127, true);
    const int depth = element("pal.bmp", 100, 300, 254, 127, true);
    // Lowers the depth to 8 bits and leaves the quality at 16; the file should then be a palette
    // image.
    z->slot_array[6][depth + 2] = (8 << 8) | 16;
    element("photo.jpg", 100, 300, 254, 127, true);
    settings_of("BMAKE", "c_mode=2\r\n");
    leave_panel();
    select_all();
    s.right_click(600, 470).right_click(600, 470);
    run_page_command("BMAKE");
    struct Case {
        const char* name;
        const char* format;
        const char* mode;
    } cases[] = {{"shot.png", "PNG", "RGB"}, {"grey.tif", "TIFF", "1"}, {"pal.bmp", "BMP", "P"},
                 {"photo.jpg", "JPEG", "RGB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 254 x 127 units at 30 dots per inch: 300 x 150 pixels; the line
        // lies 42 units from the corner's side, on row 50.
        const auto d = pil_check::decode(work + c.name, {{150, 20}, {150, 50}});
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.width, 300);
        EXPECT_EQ(d.height, 150);
        // The first sample is background and the second lies on the line. The limits are loose
        // because JPEG does not keep exact values.
        EXPECT_GT(d.pixels[0][0], 200);
        EXPECT_LT(d.pixels[1][0], 100);
    }
    // The BMP's colour depth as its header gives it.
    EXPECT_EQ(static_cast<unsigned char>(platform::test::read_text(work + "pal.bmp").at(28)), 8);
}

TEST_F(ImageCommand, BmakeWritesNothingOutsideTheDrawingsFolder)
{
    const std::string outside = s.install().user + "outside.png";
    // The link's target does not exist yet, so a renderer that followed the link would create
    // outside.png, which is checked afterwards.
    ASSERT_EQ(::symlink(outside.c_str(), (work + "link.png").c_str()), 0);
    for (const char* name : {"..\\..\\escape.png", "C:\\elsewhere\\escape.png", "\\\\server\\share\\x.png", "link.png"})
        element(name, 100, 300, 254, 127, true);
    // An acceptable name behind the four refused ones shows that a refusal skips one frame and
    // does not stop the run.
    element("sub.png", 100, 300, 254, 127, true);
    settings_of("BMAKE", "c_mode=2\r\n");
    leave_panel();
    select_all();
    for (int n = 0; n < 4; ++n) s.click(600, 470);  // each refusal waits for a click
    s.right_click(600, 470).right_click(600, 470);
    // Counted as a difference, because earlier steps may already have sounded a warning.
    const int warnings = seen().warnings;
    run_page_command("BMAKE");
    EXPECT_EQ(seen().warnings, warnings + 4);
    ASSERT_EQ(seen().messages.size(), 4u);
    EXPECT_NE(seen().messages[0].find("\x82\xCD\x82\xB1\x82\xCC\x90}\x96\xCA\x82\xCC\x83t\x83H\x83\x8B\x83_\x81[\x82\xCC"
                                      "\x8AO\x82\xC5\x82\xB7" /* はこの図面のフォルダーの外です */),
              std::string::npos);
    EXPECT_FALSE(exists(outside));
    EXPECT_FALSE(exists(s.install().user + "escape.png"));
    EXPECT_TRUE(exists(work + "sub.png"));
}

TEST_F(ImageCommand, BmakeChangesSelectedFramesByTheirSwitches)
{
    element("a.png", 100, 300, 254, 127, true);
    element("sub\\b.png", 100, 300, 254, 127, true);
    element("pasted.png", 100, 300, 254, 127, false);
    // Remembers the old slot positions, which are needed after the run to show that the changed
    // frames were rewritten elsewhere.
    const std::vector<Element> before = elements();
    // Only the name switch: the old extensions stay.
    settings_of("BMAKE", "c_mode=1\r\nch_name_sw=1\r\nch_ext_sw=0\r\nset_dpi_sw=1\r\nprt_dpi=60\r\nch_bit8pix_sw=0\r\n"
                         "ch_quality_sw=0\r\nbmp_name=.\\renamed\r\nimg_code=0\r\n");
    leave_panel();
    select_all();
    s.right_click(600, 470).right_click(600, 470);
    run_page_command("BMAKE");
    std::vector<Element> after = elements();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].name, "pasted.png");  // pasted images are left alone
    EXPECT_EQ(after[1].name, "renamed.png");
    // The name switch replaces the folder as well as the base name, so sub\b.png loses its folder
    // and ends up with the same name as the first frame.
    EXPECT_EQ(after[2].name, "renamed.png");
    EXPECT_EQ(after[1].resolution, 60);
    // The changed frames come after everything else; their old slots are
    // deleted.
    EXPECT_GT(after[1].index, before[2].index);
    // A deleted head keeps its place in the list but its type is no longer positive, which is why
    // elements() passes over it.
    EXPECT_LE(static_cast<int16_t>(z->slot_array[0][before[0].index] & 0xFFFF), 0);

    // Only the extension switch: the folder and base name stay.
    settings_of("BMAKE", "c_mode=1\r\nch_name_sw=0\r\nch_ext_sw=1\r\nset_dpi_sw=0\r\nch_bit8pix_sw=1\r\nbit8pix=16\r\n"
                         "ch_quality_sw=0\r\nbmp_name=.\\other\r\nimg_code=0\r\n");
    // Added at the end of the list after the first run, so it is also the last to be rewritten and
    // back() finds it.
    element("sub\\c.png", 100, 300, 254, 127, true);
    leave_panel();
    s.click(-100, -100).click(900, 700);
    s.right_click(600, 470).right_click(600, 470);
    run_page_command("BMAKE");
    after = elements();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after.back().name, "sub\\c.bmp");
    EXPECT_EQ(after.back().bits, 16);
    // The resolution switch is off, so the frame keeps the 30 it was made with although other
    // words of it change.
    EXPECT_EQ(after.back().resolution, 30);
}

// The states ("1" live, "2" greyed) of the panel controls of a key, as a
// poll found them.
std::string states_of(const std::string& controls, int key)
{
    std::string out;
    // The spaces on both sides keep a key from matching part of a longer one: 30 does not match
    // k301.
    const std::string mark = " k" + std::to_string(key) + " ";
    size_t at = 0;
    while (at < controls.size()) {
        const size_t end = controls.find('\n', at);
        const std::string line = controls.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A control's line begins with its state, so the first word is added; the result has one
        // digit for each control of the key, in panel order.
        if (line.find(mark) != std::string::npos) out += line.substr(0, line.find(' '));
        // Handles a last line without a newline; without the break, end + 1 would wrap to 0 and
        // the loop would start over.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

TEST_F(ImageCommand, BmakeGreysWhatTheModeDoesNotUse)
{
    settings_of("BMAKE", "c_mode=2\r\nimg_code=3\r\n");
    const auto frame_mode = plugin_test::panel_cell(13, 16, 0);
    // The click on the mode button changes the panel while it stays open, which gives one poll
    // before the click and one after it.
    s.click(frame_mode.x, frame_mode.y).right_click(600, 470);
    // Emptied first so that entry 0 is this run's opening state.
    seen().panel_polls.clear();
    run_page_command("BMAKE");
    ASSERT_EQ(seen().panel_polls.size(), 2u);
    // Image creation: the type buttons, the name field and the DPI row
    // are greyed; frame creation: live, and the change switches greyed.
    EXPECT_EQ(states_of(seen().panel_polls[0].controls, 510), "222222");
    EXPECT_EQ(states_of(seen().panel_polls[1].controls, 510), "111111");
    EXPECT_EQ(states_of(seen().panel_polls[0].controls, 301).find('1'), std::string::npos);
    EXPECT_EQ(states_of(seen().panel_polls[1].controls, 301).find('2'), std::string::npos);
    EXPECT_EQ(states_of(seen().panel_polls[1].controls, 535), "2222");
    // The mode switched to on the panel is saved even though no frame was drawn.
    EXPECT_EQ(setting("pageimage", "BMAKE", "c_mode", -1), 0);
}

// ---- MAKE_BMP_DATA ----

class ImagePaste : public ImageCommand {
protected:
    void SetUp() override
    {
        // The base set-up creates the work folder, so it has to run before the picture is written
        // there.
        ImageCommand::SetUp();
        if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: no picture to paste";
        ASSERT_TRUE(picture(work + "photo.png", 400, 200));
    }
};

TEST_F(ImagePaste, EachClickPlacesOneMoreCopyAtItsNaturalSize)
{
    // At 400 dots per inch the 400 pixels are one inch, 25.4 mm; with a scale of 0.001 that is
    // 25400 drawing units, and the 200 rows make 12700.
    z->plot_scale = 0.001;
    settings_of("MAKE_BMP_DATA", "c_mode=0\r\nprt_dpi=400\r\nimg_code=3\r\nbmp_name=.\\photo\r\nmake_method_radio=0\r\n");
    leave_panel();
    s.click(200, 300).click(320, 310).right_click(600, 470).right_click(600, 470);
    run_page_command("MAKE_BMP_DATA");
    const std::vector<Element> images = elements();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].x, 200);
    EXPECT_EQ(images[0].y, 300);
    EXPECT_EQ(images[1].x, 320);
    EXPECT_EQ(images[1].y, 310);
    for (const Element& e : images) {
        EXPECT_EQ(e.width, 25400);
        EXPECT_EQ(e.height, 12700);
        // A pasted image carries no frame flag, resolution or colour, so its resolution has to be
        // worked out from its size later.
        EXPECT_EQ(e.flags, 0);
        EXPECT_EQ(e.resolution, 0);
        EXPECT_EQ(e.colour_word, 0);
        EXPECT_EQ(e.name, "photo.png");
    }
}

TEST_F(ImagePaste, TheDroppedFileIsTakenByItsButton)
{
    z->plot_scale = 0.001;
    // The string is replaced through the host's own assign call, which takes the old pointer and
    // returns the one to keep.
    x->view_strings[0] = host_xproc()->host_string_assign(x->view_strings[0],
                                                          platform::to_stored_path(work + "photo.png").c_str(),
                                                          nullptr, 0);
    // The settings name a file that does not exist, with another type, so the right result can
    // come only from the dropped path.
    settings_of("MAKE_BMP_DATA", "c_mode=0\r\nprt_dpi=400\r\nimg_code=0\r\nbmp_name=.\\none\r\n");
    const auto drop = plugin_test::panel_cell(12, 31, 4);
    s.click(drop.x, drop.y);
    leave_panel();
    s.click(200, 300).right_click(600, 470).right_click(600, 470);
    run_page_command("MAKE_BMP_DATA");
    const std::vector<Element> images = elements();
    ASSERT_EQ(images.size(), 1u);
    // The dropped path was absolute; the element stores it relative to the drawing's folder.
    EXPECT_EQ(images[0].name, "photo.png");
    EXPECT_EQ(images[0].width, 25400);
}

TEST_F(ImagePaste, ARightClickDuringTheDragLeavesNothing)
{
    settings_of("MAKE_BMP_DATA", "c_mode=0\r\nprt_dpi=400\r\nimg_code=3\r\nbmp_name=.\\photo\r\n");
    leave_panel();
    // The first right click comes where the placement point is expected, so no copy may remain in
    // the list.
    s.right_click(600, 470).right_click(600, 470);
    run_page_command("MAKE_BMP_DATA");
    EXPECT_TRUE(elements().empty());
}

TEST_F(ImagePaste, AMissingPictureSoundsTheWarningAndWritesNothing)
{
    settings_of("MAKE_BMP_DATA", "c_mode=0\r\nprt_dpi=400\r\nimg_code=3\r\nbmp_name=.\\none\r\n");
    leave_panel();
    // One right click is enough here: the missing picture ends the mode at once and leaves the
    // panel open.
    s.right_click(600, 470);
    const int warnings = seen().warnings;
    run_page_command("MAKE_BMP_DATA");
    EXPECT_EQ(seen().warnings, warnings + 1);
    EXPECT_TRUE(elements().empty());
}

TEST_F(ImagePaste, TwoPointsToTheLowerLeftMirrorTheFrameWithPositiveFactors)
{
    settings_of("MAKE_BMP_DATA",
                "c_mode=0\r\nimg_code=3\r\nbmp_name=.\\photo\r\nmake_method_radio=1\r\nbmp_hirei_mode=0\r\n");
    leave_panel();
    // The second point is left of and below the first, so both directions are negative. The
    // element must still store its lower left corner (300, 200) and a positive 200 by 100.
    s.click(500, 300).click(300, 200).right_click(600, 470).right_click(600, 470);
    run_page_command("MAKE_BMP_DATA");
    const std::vector<Element> images = elements();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].x, 300);
    EXPECT_EQ(images[0].y, 200);
    EXPECT_EQ(images[0].width, 200);
    EXPECT_EQ(images[0].height, 100);
}

TEST_F(ImagePaste, KeepingTheAspectAPointFarRightTakesTheSmallVerticalRatio)
{
    settings_of("MAKE_BMP_DATA",
                "c_mode=0\r\nimg_code=3\r\nbmp_name=.\\photo\r\nmake_method_radio=1\r\nbmp_hirei_mode=1\r\n");
    leave_panel();
    // The natural frame is 401 x 201 units; 20.1 up is a tenth of it.
    s.click(100, 300).click(900, 320.1).right_click(600, 470).right_click(600, 470);
    run_page_command("MAKE_BMP_DATA");
    const std::vector<Element> images = elements();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].x, 100);
    EXPECT_EQ(images[0].y, 300);
    // The pointer gives about 2 across (800 of 401) and 0.1 up (20.1 of 201). The smaller ratio
    // wins, so 40.1 by 20.1 is cut to 40 by 20.
    EXPECT_EQ(images[0].width, 40);
    EXPECT_EQ(images[0].height, 20);
}

TEST_F(ImagePaste, ADpiChangeResizesAndRenamesPastedImages)
{
    z->plot_scale = 0.001;
    // The new extension leads to this file, and its pixel size is what the new width is computed
    // from.
    ASSERT_TRUE(picture(work + "photo.jpg", 400, 200));
    element("photo.png", 100, 300, 25400, 12700, false);
    element("photo.png", 700, 300, 25400, 12700, true);  // a frame: skipped by the pick
    settings_of("MAKE_BMP_DATA", "c_mode=1\r\nprt_dpi=200\r\nch_dpi_sw=1\r\nch_ext_sw=1\r\nch_name_sw=0\r\nimg_code=1\r\n");
    leave_panel();
    s.click(102, 302).right_click(600, 470).right_click(600, 470);
    run_page_command("MAKE_BMP_DATA");
    const std::vector<Element> images = elements();
    ASSERT_EQ(images.size(), 2u);
    // The changed image was rewritten at the end of the list, so the untouched frame now comes
    // first.
    EXPECT_EQ(images[0].flags, 2);
    EXPECT_EQ(images[1].name, "photo.jpg");
    // 400 pixels at 200 dots per inch are two inches, 50.8 mm, which is 50800 units at this scale:
    // twice the old width.
    EXPECT_EQ(images[1].width, 50800);
    EXPECT_EQ(images[1].height, 25400);
    EXPECT_EQ(images[1].resolution, 200);
}

TEST_F(ImagePaste, AChangeToAMissingFileWarnsAndStillRenames)
{
    element("photo.png", 100, 300, 2000, 1000, false);
    settings_of("MAKE_BMP_DATA", "c_mode=1\r\nprt_dpi=200\r\nch_dpi_sw=1\r\nch_ext_sw=1\r\nch_name_sw=0\r\nimg_code=4\r\n");
    leave_panel();
    // The extra click beside the panel answers the message about the missing file.
    s.click(102, 302).click(600, 470).right_click(600, 470).right_click(600, 470);
    run_page_command("MAKE_BMP_DATA");
    ASSERT_FALSE(seen().messages.empty());
    EXPECT_EQ(seen().messages.back(), "\x8Cx\x8D\x90\x81""F\x91\xCE\x89\x9E\x82\xB7\x82\xE9\x83t\x83@\x83""C\x83\x8B"
                                      "[photo.gif]\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B");
    const std::vector<Element> images = elements();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].name, "photo.gif");
    EXPECT_EQ(images[0].width, 2000);  // no size without the picture
}

TEST_F(ImagePaste, FittingTheHeightFollowsThePicture)
{
    ASSERT_TRUE(picture(work + "small.png", 100, 50));
    // The height of 300 is deliberately out of proportion: the picture is 2 to 1, so a width of
    // 2000 has to bring it to 1000.
    element("small.png", 100, 300, 2000, 300, false);
    settings_of("MAKE_BMP_DATA", "c_mode=2\r\nedit_mode=200\r\n");
    leave_panel();
    s.click(102, 302).right_click(600, 470).right_click(600, 470);
    run_page_command("MAKE_BMP_DATA");
    const std::vector<Element> images = elements();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 2000);
    EXPECT_EQ(images[0].height, 1000);
}

// Global because the host's slot takes a plain function pointer, which can't carry state. It
// outlives a test, so users must clear it first.
std::vector<std::string> g_opened;
int recording_open_document(const char* folder, const char* name, int mode)
{
    g_opened.push_back(std::string(folder) + "|" + name + "|" + std::to_string(mode));
    return 33;
}

TEST_F(ImagePaste, EditingHandsOnlyImageFilesToTheDesktop)
{
    host_xproc()->host_open_document = &recording_open_document;
    g_opened.clear();
    element("photo.png", 100, 300, 200, 100, false);
    // The extension decides: this element names no image type, so it must give a warning and never
    // reach the recorder.
    element("x.sh", 500, 300, 200, 100, false);
    settings_of("MAKE_BMP_DATA", "c_mode=2\r\nedit_mode=204\r\n");
    leave_panel();
    s.click(102, 302).click(600, 470).click(502, 302).right_click(600, 470);
    const int warnings = seen().warnings;
    run_page_command("MAKE_BMP_DATA");
    ASSERT_EQ(g_opened.size(), 1u);
    // The whole path is passed in the first argument and the second stays empty.
    EXPECT_EQ(g_opened[0], platform::to_stored_path(work + "photo.png") + "||1");
    EXPECT_EQ(seen().warnings, warnings + 1);
}

// ---- BMPKEEP ----

class ImageKeep : public ImageCommand {
protected:
    void SetUp() override
    {
        ImageCommand::SetUp();
        if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: no pictures to move";
        // Both folders are siblings of work, so elements reach them as ..\target and ..\other.
        target = s.install().user + "target/";
        other = s.install().user + "other/";
        platform::test::make_dir(target);
        platform::test::make_dir(other);
        platform::set_file_dialog_backend(&dialogs);
    }
    // Stands in for the file dialog and answers from a queue. It is registered by address, so it
    // must stay alive until TearDown clears the backend.
    platform::RecordingFileDialog dialogs;
    std::string target, other;
};

TEST_F(ImageKeep, TheDrawingAndItsPicturesFormOneFolder)
{
    ASSERT_TRUE(picture(work + "a.png", 40, 20));
    // Same name as the picture in work but a different size, so the two must not be merged; the
    // second one becomes a(2).png.
    ASSERT_TRUE(picture(other + "a.png", 60, 20));
    // Already in the target folder, and named B.PNG by its element, so it needs no copy and the
    // match has to ignore case.
    ASSERT_TRUE(picture(target + "b.png", 80, 20));
    ASSERT_TRUE(picture(work + "hidden.png", 10, 10));
    // A named pipe with an image extension: opening it for reading could block for ever, so it has
    // to be refused as not being a regular file.
    ASSERT_EQ(::mkfifo((work + "p.png").c_str(), 0600), 0);
    platform::test::write_text(work + "notes.txt", "x");
    const int line = host_xproc()->host_add_line(z, nullptr, 0, 0, 0, 10, 10, 0, 1, 1, 1);
    element("a.png", 0, 0, 40, 20, false);
    element("..\\other\\a.png", 0, 0, 60, 20, false);
    element("..\\target\\B.PNG", 0, 0, 80, 20, false);
    element("hidden.png", 0, 0, 10, 10, false, 5);
    element("p.png", 0, 0, 10, 10, false);
    element("notes.txt", 0, 0, 10, 10, false);
    element("frame.png", 0, 0, 10, 10, true);
    // Hides the layer of hidden.png, which must then be neither copied nor counted as a failure.
    z->disp_layer[5] = 0;
    // Chosen without an extension; the drawing is expected as plan.gyw.
    dialogs.queue_choice({target + "plan"});
    s.click(600, 470);  // the failures' message
    run_page_command("BMPKEEP");
    EXPECT_EQ(platform::test::read_text(target + "a.png"), platform::test::read_text(work + "a.png"));
    EXPECT_EQ(platform::test::read_text(target + "a(2).png"), platform::test::read_text(other + "a.png"));
    EXPECT_FALSE(exists(target + "p.png"));
    EXPECT_FALSE(exists(target + "notes.txt"));
    EXPECT_FALSE(exists(target + "hidden.png"));
    EXPECT_FALSE(exists(target + "frame.png"));
    EXPECT_TRUE(exists(target + "plan.gyw"));
    ASSERT_FALSE(seen().messages.empty());
    // The count of 2 covers p.png and notes.txt only; the hidden image and the frame are left out
    // on purpose.
    EXPECT_EQ(seen().messages.back(), "2\x8C\xC2\x82\xCC\x83""C\x83\x81\x81[\x83W\x82\xF0\x95\xA1\x8E\xCA\x82\xC5\x82"
                                      "\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B");
    const std::vector<Element> after = elements();
    ASSERT_EQ(after.size(), 7u);
    // The unmoved first, in their order, then the moved ones.
    std::vector<std::string> names;
    for (const Element& e : after) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"hidden.png", "p.png", "notes.txt", "frame.png", "a.png", "a(2).png",
                                               "B.PNG"}));
    for (size_t i = 4; i < after.size(); ++i) EXPECT_GT(after[i].index, line);
}

TEST_F(ImageKeep, OnlyTheSingleLayerShownIsMoved)
{
    ASSERT_TRUE(picture(other + "a.png", 40, 20));
    ASSERT_TRUE(picture(other + "b.png", 40, 20));
    element("..\\other\\a.png", 0, 0, 40, 20, false, 2);
    element("..\\other\\b.png", 0, 0, 40, 20, false, 0);
    // All layer flags are still on, so only this single-layer setting can hold back the image on
    // layer 0.
    z->disp_layer_number = 2;
    dialogs.queue_choice({target + "plan"});
    run_page_command("BMPKEEP");
    EXPECT_TRUE(exists(target + "a.png"));
    EXPECT_FALSE(exists(target + "b.png"));
    std::vector<std::string> names;
    for (const Element& e : elements()) names.push_back(e.name);
    // The image left alone keeps its old relative name and its place; the moved one is rewritten
    // behind it with a name relative to the new folder.
    EXPECT_EQ(names, (std::vector<std::string>{"..\\other\\b.png", "a.png"}));
    EXPECT_TRUE(seen().messages.empty());
}

TEST_F(ImageKeep, ACancelledDialogChangesNothing)
{
    ASSERT_TRUE(picture(work + "a.png", 40, 20));
    element("a.png", 0, 0, 40, 20, false);
    dialogs.queue_cancel();
    run_page_command("BMPKEEP");
    EXPECT_FALSE(exists(target + "a.png"));
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].name, "a.png");
}

}  // namespace
