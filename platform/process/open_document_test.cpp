#include "platform/process/open_document.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "platform/system/test_support.h"

namespace {

TEST(OpenDocument, HandsOnlyExistingAbsolutePathsToTheOpener)
{
    std::vector<std::string> opened;
    platform::set_document_opener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    platform::test::ScratchFolder tmp;
    platform::test::write_text(tmp / "help; rm -rf x.txt", "x");
    EXPECT_TRUE(platform::open_document(tmp / "help; rm -rf x.txt"));
    EXPECT_FALSE(platform::open_document(tmp / "missing.txt"));
    EXPECT_FALSE(platform::open_document("relative.txt"));
    EXPECT_FALSE(platform::open_document(""));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], tmp / "help; rm -rf x.txt");  // one argument, as it stands
    platform::set_document_opener(nullptr);
}

// The desktop's opener as the program meets it: "xdg-open" of a PATH of
// the test's own, which answers as the real one does without a viewer for
// PDF ("no method available", status 3), fails otherwise, or keeps running
// with the viewer it started.
TEST(OpenDocument, WaitingTellsADesktopWithoutAViewerFromOneThatStarted)
{
    platform::test::ScratchFolder tmp;
    platform::test::write_text(tmp / "manual.pdf", "%PDF-1.4\n");
    const char* const path_before = std::getenv("PATH");
    const std::string kept = path_before != nullptr ? path_before : "";
    const struct {
        const char* script;
        platform::DocumentOpening result;
        const char* said;
    } cases[] = {
        {"echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", platform::DocumentOpening::kNoViewer,
         "xdg-open: no method available for opening '"},
        {"echo broken >&2; exit 4", platform::DocumentOpening::kFailed, "broken\n"},
        {"exit 0", platform::DocumentOpening::kStarted, ""},
        {"exec /bin/sleep 5", platform::DocumentOpening::kStarted, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        platform::test::write_text(tmp / "xdg-open", std::string("#!/bin/sh\n") + c.script + "\n");
        ASSERT_EQ(::chmod((tmp / "xdg-open").c_str(), 0755), 0);
        ::setenv("PATH", tmp.path().c_str(), 1);
        std::string said;
        const platform::DocumentOpening got = platform::open_document_waiting(tmp / "manual.pdf", &said);
        ::setenv("PATH", kept.c_str(), 1);
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    }
    // No opener at all.
    ::setenv("PATH", (tmp / "none").c_str(), 1);
    EXPECT_EQ(platform::open_document_waiting(tmp / "manual.pdf"), platform::DocumentOpening::kNoViewer);
    ::setenv("PATH", kept.c_str(), 1);
    EXPECT_EQ(platform::open_document_waiting(tmp / "missing.pdf"), platform::DocumentOpening::kFailed);
}

}  // namespace
