// The conversions through the descriptors each thread keeps: the same
// results as a fresh descriptor gives, whatever ran before on the thread
// (other directions, a failed conversion left in mid-sequence) and on
// other threads at the same time.
#include "platform/text/kept_iconv.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/text/code_pages.h"
#include "platform/text/cp932.h"

namespace platform {
namespace {

enum class KeptIconvWay { kToUtf8, kFromUtf8, kExact, kFromPage };

struct KeptIconvCase {
    const char* what;
    KeptIconvWay way;
    const char* page;  // for kExact and kFromPage
    std::string in;
    bool ok;
    std::string out;
    std::size_t bad_offset = 0;
};

const std::vector<KeptIconvCase>& kept_iconv_cases()
{
    static const std::vector<KeptIconvCase> cases = {
        {"ascii to utf-8", KeptIconvWay::kToUtf8, "", "Room 101 \\~", true, "Room 101 \\~"},
        {"ascii from utf-8", KeptIconvWay::kFromUtf8, "", "WALLS", true, "WALLS"},
        {"empty", KeptIconvWay::kToUtf8, "", "", true, ""},
        {"nul is ascii", KeptIconvWay::kFromUtf8, "", std::string("a\0b", 3), true, std::string("a\0b", 3)},
        {"half-width kana", KeptIconvWay::kToUtf8, "", "\xB1\xB2", true, "\xEF\xBD\xB1\xEF\xBD\xB2"},
        {"kana back", KeptIconvWay::kFromUtf8, "", "\xE3\x81\x82\xEF\xBD\xB1", true, "\x82\xA0\xB1"},
        {"kanji", KeptIconvWay::kToUtf8, "", "A\x90\x7D\x96\xCA", true, "A\xE5\x9B\xB3\xE9\x9D\xA2"},
        {"kanji back", KeptIconvWay::kFromUtf8, "", "\xE5\x9B\xB3\xE9\x9D\xA2 1", true, "\x90\x7D\x96\xCA 1"},
        {"unmappable", KeptIconvWay::kFromUtf8, "", "a\xF0\x9F\x98\x80" "b", false, "a?b", 1},
        {"hangul unmappable", KeptIconvWay::kFromUtf8, "", "\xED\x95\x9C", false, "?", 0},
        {"invalid utf-8", KeptIconvWay::kFromUtf8, "", "a\xE5\x9B" "b", false, "a?b", 1},
        {"unassigned pair", KeptIconvWay::kToUtf8, "", "\x85\x40" "A", false, "\xEF\xBF\xBD" "A", 0},
        {"lone lead at end", KeptIconvWay::kToUtf8, "", "A\x82", false, "A\xEF\xBF\xBD", 1},
        {"exact ascii", KeptIconvWay::kExact, "CP1252", "plain", true, "plain"},
        {"exact euro", KeptIconvWay::kExact, "CP1252", "\xE2\x82\xAC", true, "\x80"},
        {"exact lacks kanji", KeptIconvWay::kExact, "CP1252", "x\xE5\x9B\xB3", false, ""},
        {"exact invalid", KeptIconvWay::kExact, "CP1252", "x\xE5", false, ""},
        // ASCII is not its own conversion in every code page.
        {"ascii to utf-16", KeptIconvWay::kExact, "UTF-16LE", "AB", true, std::string("A\0B\0", 4)},
        {"unknown page", KeptIconvWay::kExact, "NO-SUCH-PAGE-9", "A", false, ""},
        // A shifting code page: a failure in the middle of a kanji run
        // leaves no shift state behind for the next string.
        {"shift fails", KeptIconvWay::kExact, "ISO-2022-JP", "\xE5\x9B\xB3\xF0\x9F\x98\x80", false, ""},
        {"shift after failure", KeptIconvWay::kExact, "ISO-2022-JP", "\xE5\x9B\xB3", true, "\x1B$B?^\x1B(B"},
        {"shift ascii", KeptIconvWay::kExact, "ISO-2022-JP", "A", true, "A"},
        {"from cp1252", KeptIconvWay::kFromPage, "CP1252", "\x80x", true, "\xE2\x82\xAC" "x"},
        {"from utf-16", KeptIconvWay::kFromPage, "UTF-16LE", std::string("A\0", 2), true, "A"},
        {"from unknown page", KeptIconvWay::kFromPage, "NO-SUCH-PAGE-9", "A", false, ""},
    };
    return cases;
}

// Empty when the case holds, else what went wrong.
std::string kept_iconv_run(const KeptIconvCase& c)
{
    std::string out = "left over";
    bool ok = false;
    std::size_t bad = 0;
    switch (c.way) {
    case KeptIconvWay::kToUtf8: {
        const ConvertResult r = cp932_to_utf8(c.in, out);
        ok = r.ok;
        bad = r.bad_offset;
        break;
    }
    case KeptIconvWay::kFromUtf8: {
        const ConvertResult r = utf8_to_cp932(c.in, out);
        ok = r.ok;
        bad = r.bad_offset;
        break;
    }
    case KeptIconvWay::kExact: ok = utf8_to_code_page_exact(c.in, c.page, out); break;
    case KeptIconvWay::kFromPage: ok = code_page_to_utf8(c.in, c.page, out); break;
    }
    if (ok != c.ok) return std::string(c.what) + ": ok is " + (ok ? "true" : "false");
    if (out != c.out) return std::string(c.what) + ": got \"" + out + "\"";
    if (!ok && bad != c.bad_offset) return std::string(c.what) + ": bad offset " + std::to_string(bad);
    return {};
}

TEST(KeptIconv, EveryCaseInTurnAndAgain)
{
    // Twice over: the second round runs on descriptors the first one left.
    for (int round = 0; round < 2; ++round)
        for (const KeptIconvCase& c : kept_iconv_cases()) EXPECT_EQ(kept_iconv_run(c), "") << "round " << round;
}

TEST(KeptIconv, DirectionsInterleavedOnOneThread)
{
    // Each case between a kanji each way, so that every conversion follows
    // one of the other direction.
    const KeptIconvCase to{"kanji", KeptIconvWay::kToUtf8, "", "\x90\x7D", true, "\xE5\x9B\xB3"};
    const KeptIconvCase from{"kanji back", KeptIconvWay::kFromUtf8, "", "\xE5\x9B\xB3", true, "\x90\x7D"};
    for (const KeptIconvCase& c : kept_iconv_cases()) {
        EXPECT_EQ(kept_iconv_run(to), "") << "before " << c.what;
        EXPECT_EQ(kept_iconv_run(c), "");
        EXPECT_EQ(kept_iconv_run(from), "") << "after " << c.what;
    }
}

TEST(KeptIconv, TwoThreadsAtOnce)
{
    std::vector<std::string> faults[2];
    auto work = [](std::vector<std::string>& found, bool backwards) {
        const auto& cases = kept_iconv_cases();
        for (int round = 0; round < 200; ++round)
            for (std::size_t i = 0; i < cases.size(); ++i) {
                const std::string f = kept_iconv_run(cases[backwards ? cases.size() - 1 - i : i]);
                if (!f.empty() && found.size() < 5) found.push_back(f);
            }
    };
    std::thread a(work, std::ref(faults[0]), false), b(work, std::ref(faults[1]), true);
    a.join();
    b.join();
    EXPECT_TRUE(faults[0].empty()) << faults[0].front();
    EXPECT_TRUE(faults[1].empty()) << faults[1].front();
}

TEST(KeptIconv, AsciiSameOnlyWhereEveryAsciiByteIsItself)
{
    EXPECT_TRUE(KeptIconv("UTF-8", "CP932").ascii_same());
    EXPECT_TRUE(KeptIconv("CP932", "UTF-8").ascii_same());
    const KeptIconv utf16("UTF-16LE", "UTF-8");
    ASSERT_TRUE(utf16);
    EXPECT_FALSE(utf16.ascii_same());
    EXPECT_FALSE(KeptIconv("UTF-8", "NO-SUCH-PAGE-9"));
    EXPECT_TRUE(is_plain_ascii("Room 101", 8));
    EXPECT_FALSE(is_plain_ascii("Room\x80", 5));
    EXPECT_TRUE(is_plain_ascii("", 0));
}

// Converts in the destructor of a thread's object, after the thread's kept
// descriptors may already be closed.
struct KeptIconvLateUser {
    std::string* out;
    ~KeptIconvLateUser() { *out = cp932_to_utf8("\x90\x7D"); }
};

TEST(KeptIconv, ConversionsWhileTheThreadEnds)
{
    std::string late_before, late_after;
    std::thread t([&] {
        // One made before the first conversion is destroyed after the
        // cache, one made after it before the cache.
        thread_local KeptIconvLateUser before{&late_before};
        (void)before;
        EXPECT_EQ(cp932_to_utf8("A\x82\xA0"), "A\xE3\x81\x82");
        thread_local KeptIconvLateUser after{&late_after};
        (void)after;
    });
    t.join();
    EXPECT_EQ(late_before, "\xE5\x9B\xB3");
    EXPECT_EQ(late_after, "\xE5\x9B\xB3");
}

TEST(KeptIconv, ManyDirectionsOnOneThreadStayCorrect)
{
    // More directions than the thread keeps: the oldest are closed and
    // opened again when they come back.
    const char* pages[] = {"CP1250", "CP1251", "CP1252", "CP1253", "CP1254", "CP1255", "CP1256",
                           "CP1257", "CP1258", "ISO-8859-2", "ISO-8859-5", "ISO-8859-7", "KOI8-R",
                           "CP936", "CP949", "CP950", "BIG5", "EUC-JP", "CP932"};
    for (int round = 0; round < 3; ++round)
        for (const char* page : pages) {
            std::string out;
            ASSERT_TRUE(utf8_to_code_page_exact("Layer 7", page, out)) << page;
            EXPECT_EQ(out, "Layer 7") << page;
            ASSERT_TRUE(code_page_to_utf8("Layer 7", page, out)) << page;
            EXPECT_EQ(out, "Layer 7") << page;
        }
}

}  // namespace
}  // namespace platform
