// A converter library for the tests of the converter binding.  Its
// "Convert" copies the source file to the target (with the ".DIM" and ".LAY"
// files beside it), its engine entries keep the path read and copy it on
// write.  The environment steers it:
//   QV_FAKE_CONVERTER      "copy" (default), "nothing" (answers success but
//                          writes nothing), "fail" (copies but answers 1),
//                          "readfail" (the engine's read fails)
//   QV_FAKE_CONVERTER_LOG  a file each call appends one line to
//   QV_FAKE_CONVERTER_NOTICE  the number "GyzGetOpenNotice" answers (0)
//   QV_FAKE_CONVERTER_SAVE_NOTICE  the number "GyzGetSaveNotice" answers (0)
// Built without entries (QV_FAKE_NO_ENTRIES) it exports nothing the program
// looks for.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#ifndef QV_FAKE_NO_ENTRIES
namespace {

std::string mode()
{
    const char* m = std::getenv("QV_FAKE_CONVERTER");
    return m != nullptr ? m : "copy";
}

// "Z:\a\b" -> "/a/b"
std::string posix_of(const char* stored)
{
    std::string s = stored != nullptr ? stored : "";
    if (s.size() >= 2 && s[1] == ':') s = s.substr(2);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string stem_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

void log_line(const std::string& line)
{
    const char* file = std::getenv("QV_FAKE_CONVERTER_LOG");
    if (file == nullptr) return;
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
}

bool copy_file(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return static_cast<bool>(out);
}

// Copies the file and the companions beside it.
bool copy_drawing(const std::string& from, const std::string& to)
{
    if (!copy_file(from, to)) return false;
    for (const char* ext : {".DIM", ".LAY"})
        if (exists(stem_of(from) + ext)) copy_file(stem_of(from) + ext, stem_of(to) + ext);
    return true;
}

// "<source> <target> dim=<1 when the source's .DIM exists>"
std::string describe(const std::string& from, const std::string& to)
{
    return from + " " + to + " dim=" + (exists(stem_of(from) + ".DIM") ? "1" : "0") +
           " file=" + (exists(from) ? "1" : "0");
}

}  // namespace

// The fake's document: the path it read.
struct GyzDocument {
    std::string path;
};

extern "C" {

__attribute__((visibility("default"))) int Convert(const char* source, const char* target)
{
    const std::string from = posix_of(source), to = posix_of(target);
    log_line("Convert " + describe(from, to));
    const std::string m = mode();
    if (m == "nothing") return 0;
    const bool copied = copy_drawing(from, to);
    if (m == "fail") return 1;
    return copied ? 0 : 1;
}

__attribute__((visibility("default"))) int GyzGetOpenNotice()
{
    const char* n = std::getenv("QV_FAKE_CONVERTER_NOTICE");
    return n != nullptr ? std::atoi(n) : 0;
}

__attribute__((visibility("default"))) int GyzGetSaveNotice()
{
    const char* n = std::getenv("QV_FAKE_CONVERTER_SAVE_NOTICE");
    return n != nullptr ? std::atoi(n) : 0;
}

__attribute__((visibility("default"))) int GyzSetInitPath(const char* path)
{
    log_line(std::string("GyzSetInitPath ") + posix_of(path));
    return 0;
}

__attribute__((visibility("default"))) int GyzLoadProfile()
{
    log_line("GyzLoadProfile");
    return 1;
}

__attribute__((visibility("default"))) GyzDocument* GyzNew()
{
    log_line("GyzNew");
    return new GyzDocument;
}

__attribute__((visibility("default"))) int GyzRead(GyzDocument* document, const char* path)
{
    if (document == nullptr) return 0;
    const std::string from = posix_of(path);
    log_line("GyzRead " + describe(from, from));
    if (mode() == "readfail" || !exists(from)) return 0;
    document->path = from;
    return 1;
}

__attribute__((visibility("default"))) int GyzSetValue(GyzDocument* document, int code, int index, double value)
{
    if (document == nullptr) return 0;
    char line[128];
    std::snprintf(line, sizeof line, "GyzSetValue %d %d %g", code, index, value);
    log_line(line);
    return 1;
}

__attribute__((visibility("default"))) int GyzWrite(GyzDocument* document, const char* path)
{
    if (document == nullptr) return 0;
    const std::string to = posix_of(path);
    log_line("GyzWrite " + to);
    if (mode() == "nothing") return 1;
    return copy_file(document->path, to) ? 1 : 0;
}

__attribute__((visibility("default"))) int GyzDelete(GyzDocument* document)
{
    if (document == nullptr) return 0;
    log_line("GyzDelete");
    delete document;
    return 1;
}

}  // extern "C"
#else
extern "C" __attribute__((visibility("default"))) int NotAConverter() { return 0; }
#endif
