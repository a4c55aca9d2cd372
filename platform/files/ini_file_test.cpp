#include "platform/files/ini_file.h"

#include "platform/files/file_system.h"
#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>

namespace platform {
namespace {

const char kSample[] =
    "; settings of the program\n"
    "[CONFIG]\n"
    "mru_size=8\n"
    "  Name = \"  quoted value  \" \n"
    "odd line without equals\n"
    "; a comment = not a key\n"
    "\n"
    "[Screen]\n"
    "width=1024\n"
    "\n"
    "\n";

TEST(IniFile, ReadsSectionsAndKeysIgnoringCase)
{
    IniFile f;
    f.parse(kSample);
    EXPECT_EQ(f.get("config", "MRU_SIZE", "x"), "8");
    EXPECT_EQ(f.get("Config", "name", "x"), "  quoted value  ");
    EXPECT_EQ(f.get("SCREEN", "Width", "x"), "1024");
    EXPECT_EQ(f.get("CONFIG", "; a comment", "none"), "none");
    EXPECT_EQ(f.get("CONFIG", "odd line without equals", "none"), "none");
    EXPECT_EQ(f.get("missing", "width", "fb"), "fb");
    EXPECT_EQ(f.get("Screen", "missing", "fb"), "fb");
    EXPECT_EQ(f.find("Screen", "missing"), nullptr);
    ASSERT_NE(f.find("screen", "width"), nullptr);
    EXPECT_EQ(*f.find("screen", "width"), "1024");
    EXPECT_EQ(f.section_names(), (std::vector<std::string>{"CONFIG", "Screen"}));
    EXPECT_EQ(f.key_names("config"), (std::vector<std::string>{"mru_size", "Name"}));
}

TEST(IniFile, ValueTrimmingAndQuotes)
{
    struct Case {
        const char* line;
        const char* value;
    } cases[] = {
        {"k=plain", "plain"},
        {"k =  spaced \t", "spaced"},
        {"k=\"quoted\"", "quoted"},
        {"k=\" keep blanks \"", " keep blanks "},
        {"k=\"\"", ""},
        {"k=\"", "\""},
        {"k=\"a\" b", "\"a\" b"},
        {"k=\"\"x\"\"", "\"x\""},            // one pair only
        {"k=a=b", "a=b"},                     // first "=" splits
        {"k=", ""},
        {"k=\x95\x5C\x8E\xA6", "\x95\x5C\x8E\xA6"},  // 表示: CP932 bytes kept
    };
    for (const Case& c : cases) {
        IniFile f;
        f.parse(std::string("[s]\n") + c.line + "\n");
        EXPECT_EQ(f.get("s", "k", "missing"), c.value) << c.line;
    }
}

TEST(IniFile, GetInt)
{
    struct Case {
        const char* value;  // null: key missing
        int expected;
    } cases[] = {
        {nullptr, -7},  // fallback
        {"42", 42},
        {"  42  ", 42},
        {"+42", 42},
        {"-42", -42},
        {"12abc", 12},
        {"abc", 0},  // no digits: 0, not the fallback
        {"", 0},
        {"-", 0},
        {"0x1F", 31},
        {"0XfF", 255},
        {"-0x10", -16},
        {"0x", 0},
        {"\"15\"", 15},
        {"2147483647", 2147483647},
        {"4294967295", -1},  // wraps like the Win32 reader
        {"3.9", 3},
    };
    for (const Case& c : cases) {
        IniFile f;
        f.parse(c.value ? std::string("[S]\nK=") + c.value + "\n" : std::string("[S]\n"));
        EXPECT_EQ(f.get_int("s", "k", -7), c.expected) << (c.value ? c.value : "(missing)");
    }
}

TEST(IniFile, RewriteKeepsEverythingElseByteForByte)
{
    IniFile f;
    f.parse(kSample);
    f.set("config", "MRU_SIZE", "12");     // existing: spelling and place kept
    f.set("CONFIG", "new_key", "v");        // new: end of section, before the blank line
    f.set("screen", "height", "768");       // new: before the two trailing blank lines
    f.set("Added", "x", "1");               // new section at the end
    EXPECT_EQ(f.text(),
              "; settings of the program\r\n"
              "[CONFIG]\r\n"
              "mru_size=12\r\n"
              "  Name = \"  quoted value  \" \r\n"
              "odd line without equals\r\n"
              "; a comment = not a key\r\n"
              "new_key=v\r\n"
              "\r\n"
              "[Screen]\r\n"
              "width=1024\r\n"
              "height=768\r\n"
              "\r\n"
              "\r\n"
              "[Added]\r\n"
              "x=1\r\n");
    EXPECT_EQ(f.get_int("CONFIG", "mru_size", 0), 12);
    EXPECT_EQ(f.get("added", "X", ""), "1");

    // Reading the CR LF text gives the same document.
    IniFile g;
    g.parse(f.text());
    EXPECT_EQ(g.text(), f.text());
}

TEST(IniFile, UnchangedDocumentIsWrittenAsRead)
{
    // Only the line ends change (to CR LF); a missing last line end is added.
    IniFile f;
    f.parse("a\r\n[s]\r\nk=v\n;x\r\n  [ t ]  \nz");
    EXPECT_EQ(f.text(), "a\r\n[s]\r\nk=v\r\n;x\r\n  [ t ]  \r\nz\r\n");
    EXPECT_EQ(f.section_names(), (std::vector<std::string>{"s", "t"}));
}

TEST(IniFile, ShiftJisNamesCompareTrailBytesExactly)
{
    // 0x8941 and 0x8961 differ only by what would be the case of 'A'/'a'
    // in the trail byte: they are different characters.
    IniFile f;
    f.parse("[\x89\x41]\nk=first\n[\x89\x61]\nk=second\n"
            "[\x83\x5D]\nk=third\n");  // trail byte 0x5D is "]"
    EXPECT_EQ(f.get("\x89\x41", "k", ""), "first");
    EXPECT_EQ(f.get("\x89\x61", "k", ""), "second");
    EXPECT_EQ(f.get("\x83\x5D", "K", ""), "third");
}

TEST(IniFile, DuplicatesFirstWins)
{
    IniFile f;
    f.parse("[s]\nk=1\nk=2\n[S]\nk=3\nj=4\n");
    EXPECT_EQ(f.get("s", "k", ""), "1");
    EXPECT_EQ(f.get("s", "j", "none"), "none");  // only the first section is read
    EXPECT_EQ(f.section_names(), (std::vector<std::string>{"s"}));
    f.set("s", "K", "9");
    EXPECT_EQ(f.text(), "[s]\r\nk=9\r\nk=2\r\n[S]\r\nk=3\r\nj=4\r\n");
    // Removing a key removes every copy in the section, so no older copy
    // shows through.
    f.remove_key("S", "k");
    EXPECT_EQ(f.find("s", "k"), nullptr);
    EXPECT_EQ(f.text(), "[s]\r\n[S]\r\nk=3\r\nj=4\r\n");
    // Removing a section removes all sections of the name.
    f.remove_section("s");
    EXPECT_EQ(f.text(), "");
}

TEST(IniFile, RemoveKeyAndSection)
{
    IniFile f;
    f.parse("[a]\nx=1\ny=2\n; note\n[b]\nz=3\n");
    f.remove_key("A", "X");
    f.remove_key("a", "missing");
    f.remove_key("missing", "x");
    EXPECT_EQ(f.text(), "[a]\r\ny=2\r\n; note\r\n[b]\r\nz=3\r\n");
    f.remove_section("A");
    EXPECT_EQ(f.text(), "[b]\r\nz=3\r\n");
}

TEST(IniFile, KeysBeforeTheFirstSectionAreNotKeys)
{
    IniFile f;
    f.parse("k=v\n[s]\n");
    EXPECT_EQ(f.find("", "k"), nullptr);
    f.set("s", "k", "w");
    EXPECT_EQ(f.text(), "k=v\r\n[s]\r\nk=w\r\n");
}

TEST(IniFile, LineBreaksCannotInjectLines)
{
    IniFile f;
    f.set("s", "k", "value\r\n[evil]\r\nx=1");
    f.set("s\n[t]", "j\nk", "1");
    EXPECT_EQ(f.text(), "[s]\r\nk=value\r\nj=1\r\n");
    EXPECT_EQ(f.section_names(), (std::vector<std::string>{"s"}));
}

TEST(IniFile, LoadSaveAtomically)
{
    test::ScratchFolder tmp;
    std::string path = tmp / "TOV_V3.INI";
    IniFile f;
    EXPECT_FALSE(f.load(path));  // missing: empty document
    EXPECT_EQ(f.path(), path);
    EXPECT_TRUE(f.section_names().empty());
    f.set("CONFIG", "mru_size", "8");
    ASSERT_TRUE(f.save());
    EXPECT_EQ(test::read_text(path), "[CONFIG]\r\nmru_size=8\r\n");

    test::write_text(path, "; keep\n[CONFIG]\nmru_size=8\n");
    IniFile g;
    ASSERT_TRUE(g.load(path));
    g.set("config", "mru_size", "16");
    ASSERT_TRUE(g.save());
    EXPECT_EQ(test::read_text(path), "; keep\r\n[CONFIG]\r\nmru_size=16\r\n");

    // Only the file itself is in the folder: no temporary file left.
    int count = 0;
    DIR* d = ::opendir(tmp.path().c_str());
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') ++count;
    ::closedir(d);
    EXPECT_EQ(count, 1);

    IniFile unnamed;
    EXPECT_FALSE(unnamed.save());
    EXPECT_FALSE(g.save_as(tmp / "missing/x.ini"));
}

TEST(IniFile, ProfileCalls)
{
    test::ScratchFolder tmp;
    std::string path = tmp / "plugin.ini";
    EXPECT_EQ(ini_read_string(path, "s", "k", "def"), "def");
    EXPECT_EQ(ini_read_int(path, "s", "k", 5), 5);
    // Removing from a missing file makes no file.
    EXPECT_TRUE(ini_write_string(path, "s", "k", nullptr));
    EXPECT_TRUE(ini_write_string(path, "s", nullptr, nullptr));
    EXPECT_FALSE(file_exists(path));

    ASSERT_TRUE(ini_write_string(path, "Sec", "Key", "12"));
    ASSERT_TRUE(ini_write_string(path, "sec", "other", "x"));
    ASSERT_TRUE(ini_write_string(path, "two", "a", "b"));
    EXPECT_EQ(ini_read_int(path, "SEC", "KEY", 0), 12);
    EXPECT_EQ(ini_read_string(path, "sec", "OTHER", ""), "x");
    ASSERT_TRUE(ini_write_string(path, "sec", "key", nullptr));  // null value: remove key
    EXPECT_EQ(test::read_text(path), "[Sec]\r\nother=x\r\n[two]\r\na=b\r\n");
    ASSERT_TRUE(ini_write_string(path, "SEC", nullptr, "ignored"));  // null key: remove section
    EXPECT_EQ(test::read_text(path), "[two]\r\na=b\r\n");
}

TEST(IniFile, UnreadableFileIsNotReplaced)
{
    // A file that exists but cannot be read must not be replaced by one
    // holding only the new key.  Root reads everything, so then the check
    // runs in a child that drops to an unprivileged user.
    test::ScratchFolder tmp;
    std::string folder = tmp / "shared";
    ::mkdir(folder.c_str(), 0777);
    ::chmod(folder.c_str(), 0777);
    ::chmod(tmp.path().c_str(), 0755);
    std::string path = folder + "/locked.ini";
    test::write_text(path, "[s]\nk=1\n");
    ::chmod(path.c_str(), 0222);
    auto attempt = [&] { return ini_write_string(path, "s", "j", "2"); };
    if (::geteuid() == 0) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            ::_exit(attempt() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        EXPECT_FALSE(attempt());
    }
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(test::read_text(path), "[s]\nk=1\n");
}

// The one line reader, by the two rules where they differ and where they
// agree.
TEST(IniLines, TheTwoRules)
{
    using K = IniLine::Kind;
    struct Case {
        const char* line;
        K profile_kind;
        const char* profile_name;
        const char* profile_value;
        K cache_kind;
        const char* cache_name;
        const char* cache_value;
    } cases[] = {
        {"[Sec]", K::Section, "Sec", "", K::Section, "Sec", ""},
        {"  [ Sec ]  ", K::Section, "Sec", "", K::Other, "", ""},      // blanks before "["
        {"[open", K::Other, "", "", K::Section, "open", ""},           // no "]"
        {"[ab]cd", K::Section, "ab", "", K::Section, "ab", ""},
        {"[]", K::Section, "", "", K::Section, "]", ""},
        {"[x]y]", K::Section, "x]y", "", K::Section, "x]y", ""},
        {"key=value", K::Key, "key", "value", K::Key, "key", "value"},
        {"  name = value ", K::Key, "name", "value", K::Key, "name", " value "},
        {"k=\"quoted\"", K::Key, "k", "quoted", K::Key, "k", "\"quoted\""},
        {"\"x=y\"=z", K::Key, "\"x", "y\"=z", K::Key, "x=y", "z"},  // "=" inside quotes
        {"; note = 1", K::Other, "", "", K::Other, "", ""},
        {"no equals", K::Other, "", "", K::Other, "", ""},
        {"=lost", K::UnnamedKey, "", "lost", K::UnnamedKey, "", "lost"},
        {"k=a\rb", K::Key, "k", "a", K::Key, "k", "a"},                // a CR ends what is read
        {"\x95\x5c=\x8e\xa6", K::Key, "\x95\x5c", "\x8e\xa6", K::Key, "\x95\x5c", "\x8e\xa6"},
        {"\x81=v", K::Other, "", "", K::Other, "", ""},               // "=" taken as a trail byte
    };
    for (const Case& c : cases) {
        const IniLine p = ini_read_line(c.line, IniRules::Profile);
        EXPECT_EQ(p.kind, c.profile_kind) << c.line;
        EXPECT_EQ(p.name, c.profile_name) << c.line;
        EXPECT_EQ(p.value, c.profile_value) << c.line;
        const IniLine q = ini_read_line(c.line, IniRules::Cache);
        EXPECT_EQ(q.kind, c.cache_kind) << c.line;
        EXPECT_EQ(q.name, c.cache_name) << c.line;
        EXPECT_EQ(q.value, c.cache_value) << c.line;
    }
}

TEST(IniLines, KeyLinesCountOnlyAfterTheFirstHeader)
{
    for (IniRules rules : {IniRules::Profile, IniRules::Cache}) {
        const auto lines = ini_read_lines("k=1\r\n[S]\nk=2\r\nlast=3", rules);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].kind, IniLine::Other);
        EXPECT_EQ(lines[0].raw, "k=1");
        EXPECT_EQ(lines[1].kind, IniLine::Section);
        EXPECT_EQ(lines[2].kind, IniLine::Key);
        EXPECT_EQ(lines[2].value, "2");
        EXPECT_EQ(lines[3].name, "last");
    }
}

}  // namespace
}  // namespace platform
