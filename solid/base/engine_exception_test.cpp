// The three kinds of value the engine throws, caught in this program across
// the library boundary, and the limits of CExcept's texts.
#include "solid/base/engine_exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "solid/base/engine_messages.h"
#include "solid/base/solid_string.h"
#include "solid/geometry/vector3.h"

namespace {

// Checks which types the engine's throw functions produce and how CExcept fills, cuts and copies
// its fixed text fields. The first tests provoke a throw and catch it by type; the later ones
// build CExcept objects directly and measure the stored bytes. The cases share no changing state,
// so they may run in any order.
TEST(EngineException, CExceptFromTheLibraryIsCaughtAndCopied) {
    try {
        CVector().GetUnit();
        FAIL() << "no exception";
    } catch (const CExcept& caught) {
        // The checks below read this copy and not the caught object, so they cover the copy
        // constructor too.
        const CExcept e = caught;
        EXPECT_STREQ(e.message, SolidText::kZeroLength);
        EXPECT_GT(std::strlen(e.file), 0u);
        EXPECT_GT(e.line, 0);
    }
}

TEST(EngineException, CExceptIsCaughtByReferenceAndRaiseFillsAllFields) {
    try {
        RaiseExcept("message", "file.cpp", 42);
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), "message");
        EXPECT_STREQ(e.GetFile(), "file.cpp");
        EXPECT_EQ(e.GetLine(), 42);
        // Leaving here keeps the FAIL below for a run in which nothing was thrown.
        return;
    }
    FAIL() << "no exception";
}

TEST(EngineException, PlainTextFromTheLibraryIsCaughtAsConstCharPointer) {
    try {
        ThrowBadArgument();
    } catch (const char* text) {
        EXPECT_STREQ(text, SolidText::kBadArgument);
        return;
    }
    FAIL() << "no exception";
}

TEST(EngineException, StringObjectsFromTheLibraryAreCaughtByType) {
    try {
        ThrowIndexOverflow();
    } catch (const CString& text) {
        // There is no return here: control goes on to the second throw.
        EXPECT_EQ(text, SolidText::kIndexOverflow);
    }
    try {
        ThrowNoMemory();
    } catch (CString text) {
        EXPECT_EQ(text, SolidText::kNoMemory);
        return;
    }
    FAIL() << "no exception";
}

TEST(EngineException, LongTextsAreCutTo79Bytes) {
    const std::string hundred(100, 'm');
    const CExcept e(hundred.c_str(), hundred.c_str(), 7);
    EXPECT_EQ(std::strlen(e.message), 79u);
    EXPECT_EQ(std::string(e.message), hundred.substr(0, 79));
    EXPECT_EQ(std::strlen(e.file), 79u);
    // The temporary string dies at the end of this statement, which works because CExcept copies
    // the bytes. A text of 79 bytes is the longest kept whole, and the null file text becomes
    // empty.
    const CExcept exact(std::string(79, 'x').c_str(), nullptr, 0);
    EXPECT_EQ(std::strlen(exact.message), 79u);
    EXPECT_STREQ(exact.file, "");
}

TEST(EngineException, CutNeverSplitsADoubleByteCharacter) {
    // 78 single bytes, then 表 (0x95 0x5C): its lead byte would be byte 79.
    std::string text(78, 'a');
    text += "\x95\x5c";
    // The pair would need bytes 79 and 80, and the last one belongs to the terminator, so both are
    // dropped.
    const CExcept e(text.c_str(), "f", 1);
    EXPECT_EQ(std::strlen(e.message), 78u);
    // 77 single bytes and the same character fit exactly.
    std::string fits(77, 'a');
    fits += "\x95\x5c";
    const CExcept f(fits.c_str(), "f", 1);
    EXPECT_EQ(std::string(f.message), fits);
}

TEST(EngineException, CopyKeepsBothTextsAndTheLine) {
    const CExcept a(SolidText::kSamePoints, "line3.cpp", 12);
    CExcept b(a);
    EXPECT_STREQ(b.message, SolidText::kSamePoints);
    EXPECT_STREQ(b.file, "line3.cpp");
    EXPECT_EQ(b.line, 12);
    CExcept c;
    EXPECT_STREQ(c.message, "");
    c = a;
    // Compares all 80 bytes, so the zeros after the text have to match as well.
    EXPECT_EQ(std::memcmp(c.message, a.message, CExcept::kTextSize), 0);
    EXPECT_EQ(c.line, 12);
}

}  // namespace
