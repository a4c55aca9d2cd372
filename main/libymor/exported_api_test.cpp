// The exported drawing API, through the shared library's C interface only:
// every name is exported, the argument sizes match the callback table, and
// every handle function given a handle that cannot be locked returns its
// failure value and changes nothing.
#include "main/libymor/ymor_api.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "main/host/table/xproc.h"

namespace {

// Finds the shared library by asking which loaded object contains ymor_open, so the test needs no
// path of its own. Each successful call adds a reference that the caller gives back with dlclose.
void* library()
{
    Dl_info info{};
    // dladdr reports failure with 0, unlike many calls of this kind.
    if (dladdr(reinterpret_cast<void*>(&ymor_open), &info) == 0) return nullptr;
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so the names are looked up
    // in the very copy this test is linked with.
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

TEST(ExportedApi, EveryFunctionIsExportedByItsPlainName)
{
    void* lib = library();
    ASSERT_NE(lib, nullptr);
    std::set<std::string> names;
    for (const ExportedApiEntry& e : kExportedApi) {
        names.insert(e.name);
        // dlsym looks for the exact symbol, so a function is found only if it is exported with C
        // linkage. The loop goes on after a failure, and the printed name tells which entry is
        // absent.
        EXPECT_NE(dlsym(lib, e.name), nullptr) << e.name;
    }
    // The set holds a name once even if the table lists it twice, so this counts distinct names.
    // Adding an export means changing this number, and the next one too for a ymor_ name.
    EXPECT_EQ(names.size(), 221u);
    int handle_functions = 0;
    // With a start of 0, rfind can match only at the beginning, which makes it a prefix test. The
    // comparison adds 1 for ymor_open and 0 for xtov_read.
    for (const std::string& n : names) handle_functions += n.rfind("ymor_", 0) == 0;
    EXPECT_EQ(handle_functions, 86);
    // The C++ functions of the library stay inside it.
    EXPECT_EQ(dlsym(lib, "_Z9ymor_openv"), nullptr);
    // Gives back the reference taken in library(); the library itself stays loaded because the
    // test is linked with it.
    dlclose(lib);
}

// Pairs the two tables by name. An export without a slot, or a slot without an export, is passed
// over silently.
TEST(ExportedApi, ArgumentSizesMatchTheCallbackTable)
{
    int checked = 0;
    for (const ExportedApiEntry& e : kExportedApi) {
        for (const XprocSlotInfo& s : kXprocSlotInfo) {
            // Slots may have no name, and strcmp must not be given null, so that test comes first.
            if (s.name == nullptr || std::strcmp(s.name, e.name) != 0) continue;
            EXPECT_EQ(e.arg_bytes, s.arg_bytes) << e.name;
            ++checked;
        }
    }
    // Without a lower limit the test would also pass if no names matched and nothing was compared.
    EXPECT_GT(checked, 150);
    // The decorated name of the 32-bit export "_ymor_line_set@40".
    for (const ExportedApiEntry& e : kExportedApi) {
        if (std::strcmp(e.name, "ymor_line_set") == 0) {
            // The number after the @ is the size of the arguments in bytes: a 4-byte handle, a
            // 4-byte int and four 8-byte doubles make 4 + 4 + 32 = 40.
            EXPECT_EQ(e.arg_bytes, 40);
        }
    }
}

// A handle function called with a handle that cannot be locked.
struct FailureCase {
    const char* name;
    // Returns double so that int and double results fit one table; small ints convert exactly, so
    // comparing with == is sound. Functions that return a pointer are turned into 0 for null and 1
    // otherwise.
    std::function<double(ZumenHandle)> call;
    // The value differs by function: mostly 0 or -1, but 1 for ymor_new, where 0 means success.
    double failure;
};

TEST(ExportedApi, HandleFunctionsGiveTheirFailureValueForAHandleThatCannotBeLocked)
{
    // The 7s and the text in buffer are marks: a function that writes or clears an output before
    // it has locked the handle changes them, and the checks after the loop show it.
    double d[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    int n[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    char buffer[64] = "unchanged";
    const double values[4] = {1, 2, 3, 4};
    HostDC dc = nullptr;
    // The lambdas hold references to the arrays above, so the table must not outlive this
    // function. Each takes just the handle; the other arguments are fixed here.
    const std::vector<FailureCase> cases = {
        {"ymor_close", [&](ZumenHandle h) { return ymor_close(h); }, 0},
        {"ymor_lock", [&](ZumenHandle h) { return ymor_lock(h) == nullptr ? 0 : 1; }, 0},
        {"ymor_unlock", [&](ZumenHandle h) { return ymor_unlock(h); }, 0},
        {"ymor_new", [&](ZumenHandle h) { return ymor_new(h); }, 1},
        {"ymor_yoyaku", [&](ZumenHandle h) { return ymor_yoyaku(h, 0, 1); }, -1},
        {"ymor_delete_primitive", [&](ZumenHandle h) { return ymor_delete_primitive(h, 0); }, -1},
        {"ymor_move_primitive", [&](ZumenHandle h) { return ymor_move_primitive(h, 0, 1); }, -1},
        {"ymor_gpack", [&](ZumenHandle h) { return ymor_gpack(h, 0, 1, 0); }, -1},
        {"ymor_gntrn", [&](ZumenHandle h) { return ymor_gntrn(h, 0, 1, 2); }, 0},
        {"ymor_line_set", [&](ZumenHandle h) { return ymor_line_set(h, 0, 0, 0, 1, 1); }, -1},
        {"ymor_en_set", [&](ZumenHandle h) { return ymor_en_set(h, 0, 0, 0, 1, 0, 360); }, -1},
        {"ymor_moji_set", [&](ZumenHandle h) { return ymor_moji_set(h, 0, "A", 0, 0, 0, 1, 1, 0, 0, 0); }, -1},
        {"ymor_moji_change", [&](ZumenHandle h) { return ymor_moji_change(h, 0, "A", 0); }, -1},
        {"ymor_getchar", [&](ZumenHandle h) { return ymor_getchar(h, 0, buffer); }, -1},
        {"ymor_set_val", [&](ZumenHandle h) { return ymor_set_val(h, "max", 0, 1); }, 0},
        {"ymor_get_val", [&](ZumenHandle h) { return ymor_get_val(h, "max", 0); }, 0.0},
        {"ymor_init_array", [&](ZumenHandle h) { return ymor_init_array(h, "pen_color", 0, 0, 1); }, 0},
        {"ymor_get_array", [&](ZumenHandle h) { return ymor_get_array(h, "pen_color", d, 0, 1); }, 0},
        {"ymor_set_array", [&](ZumenHandle h) { return ymor_set_array(h, "pen_color", values, 0, 1); }, 0},
        {"ymor_search_array", [&](ZumenHandle h) { return ymor_search_array(h, "pen_color", 0, 0, 1); }, -1},
        {"ymor_set_active", [&](ZumenHandle h) { return ymor_set_active(h, 1, 1, 1, 1); }, -1},
        {"ymor_function", [&](ZumenHandle h) { return ymor_function(h, "Delete_Pen", 0); }, -1.0},
        {"ymor_get_aki", [&](ZumenHandle h) { return ymor_get_aki(h, "LINK", 0); }, -1},
        {"ymor_make_layer_exist", [&](ZumenHandle h) { return ymor_make_layer_exist(h, 0); }, 0},
        {"ymor_delete_delimit_code", [&](ZumenHandle h) { return ymor_delete_delimit_code(h, 0, 1); }, -1},
        {"ymor_layer_name", [&](ZumenHandle h) { return ymor_layer_name(h, 0, buffer, 0); }, 0},
        {"ymor_layer_group", [&](ZumenHandle h) { return ymor_layer_group(h, 0, buffer, 0); }, 0},
        {"ymor_read_layer_file", [&](ZumenHandle h) { return ymor_read_layer_file(h, "X.LAY", 1); }, 0},
        {"ymor_write_layer_file", [&](ZumenHandle h) { return ymor_write_layer_file(h, "X.LAY"); }, 0},
        {"ymor_set_string", [&](ZumenHandle h) { return ymor_set_string(h, "ANK", 0, "X"); }, 0},
        {"ymor_get_string", [&](ZumenHandle h) { return ymor_get_string(h, "ANK", 0, buffer); }, 0},
        {"ymor_set_execpath", [&](ZumenHandle h) { return ymor_set_execpath(h, "C:\\"); }, -1},
        {"ymor_set_open_file", [&](ZumenHandle h) { return ymor_set_open_file(h, "a", "b", "c", "d", "e"); }, 0},
        {"ymor_get_last_file_name", [&](ZumenHandle h) { return ymor_get_last_file_name(h, buffer); }, 0},
        {"ymor_test", [&](ZumenHandle h) { return ymor_test(h, 5); }, -1},
        {"ymor_make_window_d", [&](ZumenHandle h) { return ymor_make_window_d(h, 0, 0, 0, 1, 1, 0, 0, 1, 1); }, 0},
        {"ymor_fn_gcx", [&](ZumenHandle h) { return ymor_fn_gcx(h, 5); }, 0.0},
        {"ymor_fn_gcy", [&](ZumenHandle h) { return ymor_fn_gcy(h, 5); }, 0.0},
        {"ymor_fn_mcx", [&](ZumenHandle h) { return ymor_fn_mcx(h, 5); }, 0},
        {"ymor_fn_mcy", [&](ZumenHandle h) { return ymor_fn_mcy(h, 5); }, 0},
        {"ymor_fn_mcl", [&](ZumenHandle h) { return ymor_fn_mcl(h, 5); }, 0.0},
        {"ymor_fn_mcxr", [&](ZumenHandle h) { return ymor_fn_mcxr(h, 5); }, 0.0},
        {"ymor_fn_mcyr", [&](ZumenHandle h) { return ymor_fn_mcyr(h, 5); }, 0.0},
        {"ymor_disp_bscale", [&](ZumenHandle h) { return ymor_disp_bscale(h, dc, "Create"); }, -1},
        {"ymor_gdisp", [&](ZumenHandle h) { return ymor_gdisp(h, dc, 0, 13, 0); }, -1},
        {"ymor_gdisp_one", [&](ZumenHandle h) { return ymor_gdisp_one(h, dc, 0, 13); }, 0},
        {"ymor_paint_all_layer", [&](ZumenHandle h) { return ymor_paint_all_layer(h, dc, 0, 13); }, 0},
        {"ymor_paint_layer", [&](ZumenHandle h) { return ymor_paint_layer(h, dc, 0, 13, 0, 1, 1); }, 0},
        {"ymor_paint_group", [&](ZumenHandle h) { return ymor_paint_group(h, dc, 0, 13, -1, 0); }, -1},
        {"ymor_gdisp_paint_by_zudat", [&](ZumenHandle h) { return ymor_gdisp_paint_by_zudat(h, dc, 0, 13); }, 0},
        {"ymor_gdisp_paint_by_marker", [&](ZumenHandle h) { return ymor_gdisp_paint_by_marker(h, dc, 0, 13); }, 0},
        {"ymor_set_layer", [&](ZumenHandle h) { return ymor_set_layer(h, 0, 1, 1); }, 0},
        {"ymor_draw_text_origin", [&](ZumenHandle h) { return ymor_draw_text_origin(h, dc, 0, 13); }, 0},
        {"ymor_gsearch", [&](ZumenHandle h) { return ymor_gsearch(h, 0, 0, 0, 1, 1, n, n + 1, d); }, -1},
        {"ymor_search_point", [&](ZumenHandle h) { return ymor_search_point(h, 0, 0, 0, 1, 1, n, n + 1, d, d + 1, d + 2); }, -1},
        {"ymor_search_cross", [&](ZumenHandle h) { return ymor_search_cross(h, 0, 0, 0, 1, d, d + 1, d + 2, n, n + 1); }, 0},
        {"ymor_inside_group", [&](ZumenHandle h) { return ymor_inside_group(h, 0, 0, 1, 0); }, -1},
        {"ymor_search_data", [&](ZumenHandle h) { return ymor_search_data(h, 0, 2, -1, -1, -1, -1); }, -1},
        {"ymor_search_keyword", [&](ZumenHandle h) { return ymor_search_keyword(h, 0, "A"); }, -1},
        {"ymor_gatrn", [&](ZumenHandle h) { return ymor_gatrn(h, 0, 0, 0, 1, 1); }, -1},
        {"ymor_gcltrn", [&](ZumenHandle h) { return ymor_gcltrn(h, 0, 0, 0, 1, 1, 0, 0); }, -1},
        {"ymor_gptrn", [&](ZumenHandle h) { return ymor_gptrn(h, 0, 0, 0, 1, 1); }, -1},
        {"ymor_gsegm", [&](ZumenHandle h) { return ymor_gsegm(h, 0, 1); }, -1},
        {"ymor_gdxdy", [&](ZumenHandle h) { return ymor_gdxdy(h, 0, 1, 1); }, 0},
        {"ymor_gbig", [&](ZumenHandle h) { return ymor_gbig(h, 0, 0, 0, 2, 2); }, 0},
        {"ymor_grota", [&](ZumenHandle h) { return ymor_grota(h, 0, 0, 0, 90); }, 0},
        {"ymor_gpint", [&](ZumenHandle h) { return ymor_gpint(h, 0, 1, 1, 0, 0, 1, 1); }, 0},
        {"ymor_gbaketu", [&](ZumenHandle h) { return ymor_gbaketu(h, 0); }, -1},
        {"ymor_gmxmn", [&](ZumenHandle h) { return ymor_gmxmn(h, 0, d, d + 1, d + 2, d + 3); }, 0},
        {"ymor_sort_polyline", [&](ZumenHandle h) { return ymor_sort_polyline(h, 0, 0, 1, n, n + 1); }, -1},
        {"ymor_kiritori_by_rect", [&](ZumenHandle h) { return ymor_kiritori_by_rect(h, 0, 0, 0, 0, 1, 1, 0); }, 0},
        {"ymor_kiritori_by_circle", [&](ZumenHandle h) { return ymor_kiritori_by_circle(h, 0, 0, 0, 0, 1, 0); }, 0},
        {"ymor_get_text_4point", [&](ZumenHandle h) { return ymor_get_text_4point(h, 0, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7); }, -1},
        {"ymor_set_text_font", [&](ZumenHandle h) { return ymor_set_text_font(h, 0, "X"); }, 0},
        {"ymor_get_text_font", [&](ZumenHandle h) { return ymor_get_text_font(h, 0, buffer); }, 0},
        {"ymor_get_font", [&](ZumenHandle h) { return ymor_get_font(h, 0, buffer); }, 0},
        {"ymor_cboard_copy", [&](ZumenHandle h) { return ymor_cboard_copy(h, 0); }, -1},
        {"ymor_cboard_paste", [&](ZumenHandle h) { return ymor_cboard_paste(h, 0); }, -1},
        {"ymor_dimconv_write", [&](ZumenHandle h) { return ymor_dimconv_write(h, "Z:\\nowhere\\x.gyw", 0); }, 0},
        {"ymor_dimconv_read", [&](ZumenHandle h) { return ymor_dimconv_read(h, "Z:\\nowhere\\x.gyw", 0); }, 0},
        {"ymor_read", [&](ZumenHandle h) { return ymor_read(h, "Z:\\nowhere\\x.gyw", 0); }, 0},
        {"ymor_write", [&](ZumenHandle h) { return ymor_write(h, "Z:\\nowhere\\x.gyw", 0, 0); }, 0},
        {"ymor_link_tovfont", [&](ZumenHandle h) { return ymor_link_tovfont(h, nullptr, "LINK") == nullptr ? 0 : 1; }, 0},
    };
    ZumenHandle closed = ymor_open();
    ASSERT_NE(closed, nullptr);
    // The handle has to be really closed, as it serves below as a handle that was once valid. Its
    // first use there is a second ymor_close, which must give 0 instead of 1.
    ASSERT_EQ(ymor_close(closed), 1);
    // The cast gives both elements the same type; a bare nullptr beside a ZumenHandle would leave
    // the list without a type to deduce. With 83 cases this makes 166 calls.
    for (ZumenHandle bad : {static_cast<ZumenHandle>(nullptr), closed}) {
        for (const FailureCase& c : cases) EXPECT_EQ(c.call(bad), c.failure) << c.name;
    }
    // Checked once after all calls, so a failure here does not tell which function wrote; run the
    // cases singly to find it.
    for (double v : d) EXPECT_EQ(v, 7.0);  // outputs untouched
    for (int v : n) EXPECT_EQ(v, 7);
    EXPECT_STREQ(buffer, "unchanged");
    // Two-handle forms: either handle that cannot be locked.
    ZumenHandle good = ymor_open();
    // These take two handles and do not fit the one-handle call of FailureCase, so they are tried
    // here with the bad handle on either side.
    EXPECT_EQ(ymor_equ(good, nullptr), 0);
    EXPECT_EQ(ymor_equ(nullptr, good), 0);
    EXPECT_EQ(ymor_bridge(nullptr, 0, 0, good, 0), -1);
    EXPECT_EQ(ymor_bridge(good, 0, 0, nullptr, 0), -1);
    // The target was unlocked again.
    ASSERT_NE(ymor_lock(good), nullptr);
    // This one unlock balances the lock just above, and 0 is taken as the sign that the failed
    // bridge calls left no lock behind. A bad handle gives 0 as well, which is why the lock has to
    // succeed first.
    EXPECT_EQ(ymor_unlock(good), 0);
    ymor_close(good);
    // Every handle function of the library is in the table above or among
    // the two-handle forms and ymor_open.
    std::set<std::string> listed = {"ymor_open", "ymor_equ", "ymor_bridge"};
    // The 83 cases and the three names above make 86, the number of ymor_ names expected in the
    // first test.
    for (const FailureCase& c : cases) listed.insert(c.name);
    for (const ExportedApiEntry& e : kExportedApi) {
        if (std::strncmp(e.name, "ymor_", 5) == 0) {
            // A set counts a name as 0 or 1, so a newly exported ymor_ function without a case
            // fails here under its own name.
            EXPECT_EQ(listed.count(e.name), 1u) << e.name;
        }
    }
}

// The counterpart of the failure table: the same kind of calls on an open drawing must give their
// success values, so that failure values alone cannot satisfy the tests.
TEST(ExportedApi, HandleFormsWorkOnALockableDrawing)
{
    ZumenHandle h = ymor_open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(ymor_new(h), 0);
    const int i = ymor_line_set(h, 0, 10, 20, 30, 40);
    // A failed write gives -1. The test stops here in that case, since the extents and the count
    // below depend on this line.
    ASSERT_GE(i, 0);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    EXPECT_EQ(ymor_gmxmn(h, 0, &x0, &y0, &x1, &y1), 1);
    // The line runs from (10, 20) to (30, 40), so the smallest x is 10 and the largest y is 40.
    EXPECT_EQ(x0, 10);
    EXPECT_EQ(y1, 40);
    // Here 0 is success and -1 failure, while ymor_gmxmn above gives 1 for success and 0 for
    // failure.
    EXPECT_EQ(ymor_set_active(h, 3, 4, 5, 6), 0);
    ZumenRecord* z = ymor_lock(h);
    ASSERT_NE(z, nullptr);
    // The first of the four values passed to ymor_set_active is the layer, hence 3.
    EXPECT_EQ(z->active_layer, 3);
    // One line is stored at index 0, so the end of the data, searched from 0, is 1.
    EXPECT_EQ(xtov_search_dend(z, 0), 1);
    ymor_unlock(h);
    EXPECT_EQ(ymor_close(h), 1);
}

TEST(ExportedApi, StrokeFontLinkByWord)
{
    ZumenHandle h = ymor_open();
    TovFontHandle fonts = tovfont_open();
    ASSERT_NE(fonts, nullptr);
    // The word is accepted in small letters here, while the failure table uses capitals.
    StrokeFontStore* store = ymor_link_tovfont(h, fonts, "link");
    EXPECT_NE(store, nullptr);
    ZumenRecord* z = ymor_lock(h);
    EXPECT_EQ(z->font_store, store);
    ymor_unlock(h);
    // Unlinking answers with null, the same value as a failed call, so the result alone does not
    // prove that it worked.
    EXPECT_EQ(ymor_link_tovfont(h, fonts, "UNLINK"), nullptr);
    // The record is locked afresh, as the pointer from the earlier lock is not to be used after
    // its unlock.
    z = ymor_lock(h);
    EXPECT_EQ(z->font_store, store);  // the field keeps its value
    // Unlinking left the field set, so it is cleared by hand before the fonts are closed;
    // otherwise the drawing would still point to their store when it is closed itself.
    z->font_store = nullptr;
    ymor_unlock(h);
    EXPECT_EQ(tovfont_close(fonts), 1);
    ymor_close(h);
}

}  // namespace
