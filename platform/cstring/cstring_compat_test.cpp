// The shared Shift-JIS string: searches step over double-byte characters.
#include "platform/cstring/cstring_compat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::CString;

// 表 is 0x95 0x5C: its trail byte is a backslash.  ソ is 0x83 0x5C.
// ア is 0x83 0x41: its trail byte is 'A'.
const char kHyou[] = "\x95\x5c";  // 表
const char kSo[] = "\x83\x5c";    // ソ
const char kA[] = "\x83\x41";     // ア

TEST(CStringCompat, ConstructionAndLength) {
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString("abc").GetLength(), 3);
    EXPECT_EQ(CString("abcdef", 2), "ab");
    EXPECT_EQ(CString('x', 3), "xxx");
    EXPECT_EQ(CString('x', 0), "");
    CString s("a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    CString t = "q";
    t = 'z';
    EXPECT_EQ(t, "z");
}

TEST(CStringCompat, AppendAndIndex) {
    CString s("ab");
    s += "cd";
    s += 'e';
    s += CString("f");
    EXPECT_EQ(s, "abcdef");
    EXPECT_EQ(CString("x") + "y" + 'z' + CString("w"), "xyzw");
    EXPECT_EQ('a' + CString("b"), "ab");
    EXPECT_EQ("a" + CString("b"), "ab");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s[5], 'f');
    EXPECT_EQ(s.GetAt(6), 0);
    EXPECT_EQ(s.GetAt(-1), 0);
    s.SetAt(0, 'A');
    s.SetAt(99, 'B');
    EXPECT_STREQ(static_cast<const char*>(s), "Abcdef");
}

TEST(CStringCompat, CompareBytesUnsigned) {
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_EQ(CString("abc").Compare("abd"), -1);
    EXPECT_EQ(CString("abc").Compare("ab"), 1);
    EXPECT_EQ(CString("ab").Compare("abc"), -1);
    EXPECT_EQ(CString(kHyou).Compare("z"), 1);  // 0x95 above 'z'
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    // The trail byte 'A' of ア is not folded.
    EXPECT_NE(CString(kA).CompareNoCase("\x83\x61"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("b") >= CString("b"));
    EXPECT_TRUE(CString("a") != "b");
    EXPECT_TRUE("a" == CString("a"));
}

TEST(CStringCompat, FindStepsOverDoubleByteCharacters) {
    const CString path = CString("C:") + kHyou + "\\x";
    // The trail byte 0x5C of 表 is not a backslash.
    EXPECT_EQ(path.Find('\\'), 4);
    EXPECT_EQ(path.ReverseFind('\\'), 4);
    EXPECT_EQ(CString(kSo).Find('\\'), -1);
    EXPECT_EQ(CString(kA).Find('A'), -1);
    EXPECT_EQ(CString(kA).Find("A"), -1);
    // Substring matches only at character boundaries: "\x5c\x83" spans the
    // trail byte of 表 and the lead byte of ソ.
    const CString two = CString(kHyou) + kSo;
    EXPECT_EQ(two.Find("\x5c\x83"), -1);
    EXPECT_EQ(two.Find(kSo), 2);
    EXPECT_EQ(CString("abcabc").Find("bc", 2), 4);
    EXPECT_EQ(CString("abcabc").Find('a', 1), 3);
    EXPECT_EQ(CString("abc").Find("", 1), 1);
    EXPECT_EQ(CString("abc").Find('c', 9), -1);
    // A start inside a double-byte character moves on to the next one.
    EXPECT_EQ((CString(kSo) + "\\").Find('\\', 1), 2);
    EXPECT_EQ((CString("a") + kA + "A").FindOneOf("A"), 3);
    EXPECT_EQ((CString("ab") + kHyou).FindOneOf(kHyou), 2);
}

TEST(CStringCompat, MidLeftRightClamp) {
    const CString s("hello");
    EXPECT_EQ(s.Mid(1, 3), "ell");
    EXPECT_EQ(s.Mid(3), "lo");
    EXPECT_EQ(s.Mid(-2, 2), "he");
    EXPECT_EQ(s.Mid(4, 100), "o");
    EXPECT_EQ(s.Mid(9), "");
    EXPECT_EQ(s.Mid(1, -1), "");
    EXPECT_EQ(s.Left(2), "he");
    EXPECT_EQ(s.Left(99), "hello");
    EXPECT_EQ(s.Right(3), "llo");
    EXPECT_EQ(s.Right(-1), "");
    EXPECT_EQ(CString("aabbc").SpanIncluding("ab"), "aabb");
    EXPECT_EQ(CString("key=value").SpanExcluding("=;"), "key");
    EXPECT_EQ(CString("key").SpanExcluding("="), "key");
}

TEST(CStringCompat, CaseTrimAndReverse) {
    CString s = CString("ab") + kA + "cd";
    s.MakeUpper();
    EXPECT_EQ(s, CString("AB") + kA + "CD");
    s.MakeLower();
    EXPECT_EQ(s, CString("ab") + kA + "cd");  // ア's trail 'A' untouched
    CString r = CString("x") + kHyou + "y";
    r.MakeReverse();
    EXPECT_EQ(r, CString("y") + kHyou + "x");
    CString t("  \tab c \r\n");
    t.TrimLeft();
    EXPECT_EQ(t, "ab c \r\n");
    t.TrimRight();
    EXPECT_EQ(t, "ab c");
    CString u = CString("xx") + kSo + "xx";
    u.TrimRight('x');
    u.TrimLeft('x');
    EXPECT_EQ(u, kSo);
    CString v = CString(kSo);
    v.TrimRight('\\');  // the trail byte is not a backslash
    EXPECT_EQ(v, kSo);
}

TEST(CStringCompat, ReplaceRemoveInsertDelete) {
    CString s = CString("a\\") + kHyou + "\\b";
    EXPECT_EQ(s.Replace('\\', '/'), 2);
    EXPECT_EQ(s, CString("a/") + kHyou + "/b");
    CString t("one two one");
    EXPECT_EQ(t.Replace("one", "1"), 2);
    EXPECT_EQ(t, "1 two 1");
    EXPECT_EQ(t.Replace("", "x"), 0);
    CString u = CString(kHyou) + kSo;
    EXPECT_EQ(u.Replace("\x5c\x83", "!"), 0);
    CString w = CString("a\\") + kSo + "\\";
    EXPECT_EQ(w.Remove('\\'), 2);
    EXPECT_EQ(w, CString("a") + kSo);
    CString x("ace");
    EXPECT_EQ(x.Insert(1, 'b'), 4);
    EXPECT_EQ(x.Insert(99, "fg"), 6);
    EXPECT_EQ(x.Insert(-5, "_"), 7);
    EXPECT_EQ(x, "_abcefg");
    EXPECT_EQ(x.Delete(0), 6);
    EXPECT_EQ(x.Delete(3, 99), 3);
    EXPECT_EQ(x.Delete(9, 1), 3);
    EXPECT_EQ(x, "abc");
}

TEST(CStringCompat, FormatAndBuffers) {
    CString s;
    s.Format("%d-%s-%.2f", 12, "ab", 1.5);
    EXPECT_EQ(s, "12-ab-1.50");
    s.AppendFormat("[%c]", 'z');
    EXPECT_EQ(s, "12-ab-1.50[z]");
    s.Format("%s", std::string(1000, 'q').c_str());
    EXPECT_EQ(s.GetLength(), 1000);
    CString b;
    char* p = b.GetBuffer(10);
    p[0] = 'h';
    p[1] = 'i';
    p[2] = 0;
    b.ReleaseBuffer();
    EXPECT_EQ(b, "hi");
    char* q = b.GetBufferSetLength(3);
    q[2] = '!';
    b.ReleaseBuffer(3);
    EXPECT_EQ(b, "hi!");
}

TEST(CStringCompat, ThrownAndCaughtByType) {
    try {
        throw CString("error text");
    } catch (const CString& e) {
        EXPECT_EQ(e, "error text");
        return;
    }
    FAIL() << "not caught";
}

}  // namespace
