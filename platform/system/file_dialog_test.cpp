/*
 * Checks the filter parser against a table of texts, then drives the dialog entry point first
 * without a backend and then with the recording one.
 */
#include "platform/system/file_dialog.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace {

using platform::FileDialogFilter;

std::string sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

TEST(FileDialogFilter, SplitsLabelsAndPatterns)
{
    // The expected values use plain pairs, which compare with ==; FileDialogFilter declares no
    // such operator, so the loop below copies each entry into a pair first.
    struct Case {
        std::string filter;
        std::vector<std::pair<std::string, std::vector<std::string>>> expected;
    } cases[] = {
        {sj("TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|All(*.*)|*.*||"),
         {{"TOV(gyp,gyw)", {"*.gyp", "*.gyw"}}, {sj("α(gyw)"), {"*.gyw"}}, {"All(*.*)", {"*.*"}}}},
        {"ALL|*.*||", {{"ALL", {"*.*"}}}},
        {"ALL|*.*", {{"ALL", {"*.*"}}}},            // no final bars
        {"A|*.a||B|*.b||", {{"A", {"*.a"}}}},       // "||" ends it
        {"Empty||X|*.x||", {{"X", {"*.x"}}}},       // a label without patterns is dropped
        {sj("ポ|*.p||"), {{sj("ポ"), {"*.p"}}}},    // ポ's second byte is "|"
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::vector<std::string>>> got;
        for (const FileDialogFilter& f : platform::split_file_dialog_filter(c.filter))
            got.emplace_back(f.label, f.patterns);
        // The filter is shown as UTF-8 so that a failing case is readable in the test output.
        EXPECT_EQ(got, c.expected) << platform::cp932_to_utf8(c.filter);
    }
}

TEST(FileDialog, RecordingBackendAnswersFromItsQueueAndTheDefaultCancels)
{
    platform::FileDialogRequest request;
    request.title = "T";
    // The old entry proves that a cancelled dialog empties the vector rather than leaving an
    // earlier choice in it.
    std::vector<std::string> chosen{"stale"};
    EXPECT_FALSE(platform::show_file_dialog(request, chosen));
    EXPECT_TRUE(chosen.empty());

    platform::RecordingFileDialog dialog;
    platform::set_file_dialog_backend(&dialog);
    dialog.queue_choice({"/tmp/a.gyw", "/tmp/b.gyw"});
    dialog.queue_cancel();
    EXPECT_TRUE(platform::show_file_dialog(request, chosen));
    EXPECT_EQ(chosen, (std::vector<std::string>{"/tmp/a.gyw", "/tmp/b.gyw"}));
    EXPECT_FALSE(platform::show_file_dialog(request, chosen));
    EXPECT_FALSE(platform::show_file_dialog(request, chosen));  // an empty queue cancels
    // Three calls reached the recording backend, cancelled ones included; the first call of the
    // test came before it was installed and is not counted.
    EXPECT_EQ(dialog.shown.size(), 3u);
    EXPECT_EQ(dialog.shown[0].title, "T");
    // The backend is a local object that the global pointer does not own, so it is uninstalled
    // before it goes out of scope.
    platform::set_file_dialog_backend(nullptr);
}

}  // namespace
