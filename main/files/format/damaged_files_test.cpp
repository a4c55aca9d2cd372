// Damaged drawing files, names that lead to something that is no drawing
// file, running out of memory and read-only targets: every one is refused
// with a message and leaves the drawing (or the old file) as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "main/files/format/codec/le_bytes.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/files_test_support.h"
#include "main/files/format/codec/gyp_header.h"
#include "main/files/format/gyw_file.h"
#include "main/files/format/header_conversion.h"
#include "platform/process/sanitizer_build.h"
#include "platform/text/cp932.h"


namespace {

using namespace files_test;

std::string damaged_files_sjis(const char* damaged_files_utf8) { return platform::utf8_to_cp932(damaged_files_utf8); }
std::string damaged_files_utf8(const std::string& cp932) { return platform::cp932_to_utf8(cp932); }

// A drawing with one line, as the reads below must leave it.
struct Target {
    Drawing d;
    std::string before;
    Target()
    {
        add_line(d.get(), 1, 2, 3, 4);
        d->plot_scale = 0.5;
        before = dump(d.get());
    }
    bool untouched() const { return dump(d.get()) == before && d->plot_scale == 0.5; }
};

std::string written(const char* extension)
{
    Drawing src;
    src->control_text_write = 0;
    add_line(src.get(), 0, 0, 1000, 500);
    add_arc(src.get(), 100, 100, 50, 0, 90);
    std::string bytes;
    EXPECT_TRUE(xtov_write_bytes(src.get(), extension, 0, 0, bytes));
    return bytes;
}

int read_bytes(ZumenRecord* z, const char* extension, const std::string& bytes, std::string* error)
{
    return xtov_read_bytes(z, extension, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                           0, nullptr, error);
}

TEST(DamagedHeaders, GywNumbersOutOfRangeRefuseTheFile)
{
    const std::string good = written(".gyw");
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Case {
        const char* what;
        int offset;
        double value;
        double version;
        const char* field;  // nullptr: the file is read
    } cases[] = {
        {"unit NaN", 8, nan, 5, "単位"},
        {"unit infinite", 8, inf, 5, "単位"},
        {"unit 1e308", 8, 1e308, 5, "単位"},
        {"unit 0", 8, 0, 5, "単位"},
        {"unit negative", 8, -0.001, 5, "単位"},
        {"origin NaN", 16, nan, 5, "原点"},
        {"origin 1e300", 24, 1e300, 5, "原点"},
        {"mesh pitch infinite", 360, inf, 5, "メッシュ間隔"},
        {"window NaN", 376, nan, 4, "表示範囲"},
        {"print scale NaN", 472, nan, 5, "印刷縮尺"},
        {"saved view NaN", 560 + 8 * 13, nan, 5, "登録した表示範囲"},
        {"format number NaN", 0, nan, nan, "版番号"},
        // A negative format number does not hide the fields every format
        // has: such a unit was read, written and then refused.
        {"unit wild, format number negative", 8, -2.68e154, -2.68e154, "単位"},
        {"origin NaN, format number negative", 16, nan, -1, "原点"},
        // Values that stand for a default, and fields the format does not
        // read, are no reason to refuse.
        {"mesh pitch 0 (default)", 360, 0, 5, nullptr},
        {"print scale -1 (default)", 472, -1, 5, nullptr},
        {"a saved view of a format-4 file is not read", 560, nan, 4, nullptr},
        {"unit of a large site drawing", 8, 1000, 5, nullptr},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        auto put = [&](int offset, double v) {
            le_doubles_to_bytes(&v, 1, reinterpret_cast<uint8_t*>(bytes.data()) + offset);
        };
        put(0, c.version);
        put(c.offset, c.value);
        Target t;
        std::string error;
        const int result = read_bytes(t.d.get(), ".GYW", bytes, &error);
        if (!c.field) {
            EXPECT_EQ(result, 1) << c.what << ": " << damaged_files_utf8(error);
            continue;
        }
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_TRUE(t.untouched()) << c.what;
        EXPECT_NE(error.find(damaged_files_sjis(c.field)), std::string::npos) << c.what << ": " << damaged_files_utf8(error);
    }
}

TEST(DamagedHeaders, GypNumbersOutOfRangeRefuseTheFile)
{
    const std::string good = written(".gyp");
    struct Case {
        const char* what;
        int word;
        uint8_t bytes[4];
        const char* field;
    } cases[] = {
        {"unit 0 (exponent byte 0)", 1, {0x6F, 0x12, 0x03, 0x00}, "単位"},
        {"unit 1.7e38", 1, {0xFF, 0xFF, 0x7F, 0xFF}, "単位"},
        {"origin 1.7e38", 2, {0xFF, 0xFF, 0x7F, 0xFF}, "原点"},
        {"unit 1 (fine)", 1, {0x00, 0x00, 0x00, 0x81}, nullptr},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        std::memcpy(bytes.data() + 4 * c.word, c.bytes, 4);
        Target t;
        std::string error;
        const int result = read_bytes(t.d.get(), ".GYP", bytes, &error);
        if (!c.field) {
            EXPECT_EQ(result, 1) << c.what << ": " << damaged_files_utf8(error);
            continue;
        }
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_TRUE(t.untouched()) << c.what;
        EXPECT_NE(error.find(damaged_files_sjis(c.field)), std::string::npos) << c.what << ": " << damaged_files_utf8(error);
    }
}

TEST(DamagedFiles, NamesOfSpecialFilesAreRefusedWithoutWaiting)
{
    Folder f;
    ASSERT_EQ(::symlink("/dev/zero", f.posix("zero.dxf").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/urandom", f.posix("random.gyw").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", f.posix("zero.gyp").c_str()), 0);
    ASSERT_EQ(::mkfifo(f.posix("pipe.dxf").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(f.posix("folder.gyw").c_str(), 0700), 0);
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"zero.dxf", "特殊なファイル"},
        {"random.gyw", "特殊なファイル"},
        {"zero.gyp", "特殊なファイル"},
        {"pipe.dxf", "特殊なファイル"},
        {"folder.gyw", "フォルダです"},
        {"missing.dxf", "見つかりません"},
    };
    for (const Case& c : cases) {
        Target t;
        EXPECT_EQ(xtov_read(t.d.get(), f.stored(c.name).c_str(), 0), 0) << c.name;
        EXPECT_TRUE(t.untouched()) << c.name;
        const std::string message = drawing_file_last_error().message;
        EXPECT_NE(message.find(damaged_files_sjis(c.message)), std::string::npos) << c.name << ": " << damaged_files_utf8(message);
    }
    // The header preview does not wait on a pipe either.
    ASSERT_EQ(::mkfifo(f.posix("pipe.gyw").c_str(), 0600), 0);
    EXPECT_EQ(xfc_read_mem(f.stored("pipe.gyw").c_str(), nullptr, nullptr, nullptr, nullptr), 0);

    // Nor is anything written into them.
    Drawing d;
    add_line(d.get(), 0, 0, 1, 1);
    for (const char* name : {"pipe.dxf", "folder.gyw", "zero.gyp"}) {
        EXPECT_EQ(xtov_write(d.get(), f.stored(name).c_str(), 0, 0), 0) << name;
        EXPECT_FALSE(drawing_file_last_error().message.empty()) << name;
    }
    struct stat st;
    ASSERT_EQ(::lstat(f.posix("zero.gyp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(DamagedFiles, ReadOnlyFileIsNotReplaced)
{
    Folder f;
    Drawing old_drawing;
    add_line(old_drawing.get(), 0, 0, 10, 10);
    ASSERT_EQ(xtov_write(old_drawing.get(), f.stored("plan.gyw").c_str(), 0, 0), 1);
    const std::string old_bytes = f.read("plan.gyw");
    ASSERT_EQ(::chmod(f.posix("plan.gyw").c_str(), 0444), 0);
    ASSERT_EQ(::symlink("plan.gyw", f.posix("link.gyw").c_str()), 0);

    Drawing d;
    add_line(d.get(), 5, 5, 50, 50);
    for (const char* name : {"plan.gyw", "PLAN.GYW", "link.gyw"}) {
        EXPECT_EQ(xtov_write(d.get(), f.stored(name).c_str(), 0, 0), 0) << name;
        EXPECT_NE(drawing_file_last_error().message.find(damaged_files_sjis("読み取り専用")), std::string::npos)
            << name << ": " << damaged_files_utf8(drawing_file_last_error().message);
    }
    EXPECT_EQ(f.read("plan.gyw"), old_bytes);
    struct stat st;
    ASSERT_EQ(::stat(f.posix("plan.gyw").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);

    // A file the owner may write is replaced as always, and the error is
    // cleared.
    ASSERT_EQ(::chmod(f.posix("plan.gyw").c_str(), 0644), 0);
    EXPECT_EQ(xtov_write(d.get(), f.stored("plan.gyw").c_str(), 0, 0), 1);
    EXPECT_NE(f.read("plan.gyw"), old_bytes);
    EXPECT_TRUE(drawing_file_last_error().message.empty());
}

#if !QV_ADDRESS_SANITIZER
// Reads a file in a child process whose address space is limited to what
// it uses now plus `headroom` bytes.  The child ends with 0 when the read
// was refused with a message about memory and the drawing stayed as it was.
int read_with_memory_limit(const std::string& stored, size_t headroom)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0) ::_exit(10);
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + headroom;
        const struct rlimit rl = {limit, limit};
        if (::setrlimit(RLIMIT_AS, &rl) != 0) ::_exit(11);
        Target t;
        if (xtov_read(t.d.get(), stored.c_str(), 0) != 0) ::_exit(12);
        if (!t.untouched()) ::_exit(13);
        if (drawing_file_last_error().message.find(damaged_files_sjis("メモリが足りない")) == std::string::npos)
            ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    if (WIFSIGNALED(status)) return 100 + WTERMSIG(status);  // an abort is a failure
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}
#endif

TEST(DamagedFiles, RunningOutOfMemoryIsARefusal)
{
#if QV_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves; "
                    "the Release pass runs this test";
#else
    Folder f;
    // A Gyw file of 1.1 GB (sparse on disk): its bytes alone do not fit.
    const std::string head = written(".gyw").substr(0, GYW_HEADER_BYTES);
    f.write("huge.gyw", head);
    ASSERT_EQ(::truncate(f.posix("huge.gyw").c_str(), 4096 + 28LL * 40000000), 0);
    // A DXF file of some 40 MB whose bytes fit but whose groups do not.
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    dxf.reserve(48u << 20);
    char line[160];
    for (int i = 0; dxf.size() < (40u << 20); ++i) {
        const int n = std::snprintf(line, sizeof line,
                                    "0\nLINE\n8\n1\n10\n%d.5\n20\n%d.25\n11\n%d.5\n21\n%d.25\n", i % 997,
                                    i % 991, i % 983, i % 977);
        dxf.append(line, static_cast<size_t>(n));
    }
    dxf += "0\nENDSEC\n0\nEOF\n";
    f.write("big.dxf", dxf);
    dxf = std::string();
    EXPECT_EQ(read_with_memory_limit(f.stored("huge.gyw"), 256u << 20), 0);
    EXPECT_EQ(read_with_memory_limit(f.stored("big.dxf"), 64u << 20), 0);
#endif
}

}  // namespace
