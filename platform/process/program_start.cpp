/*
 * Starts other programs from argument lists and decides which names and files qualify as a
 * document or a program. start_program checks the file, converts the arguments and then calls
 * either the installed starter or spawn_detached, which returns without waiting for the child to
 * end. split_arguments and is_document_name work on text alone and touch no file.
 */
#include "platform/process/program_start.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

extern char** environ;

namespace platform {

namespace {

using Starter = std::function<bool(const std::string&, const std::vector<std::string>&)>;

Starter& starter()
{
    static Starter f;
    return f;
}

}  // namespace

bool spawn_detached(const std::string& program, const std::vector<std::string>& args,
                    bool search_path)
{
    // The spawn calls take pointers to writable characters, so the arguments are copied here. All
    // copies are in place before the first pointer is taken; growing the vector afterwards could
    // move the strings and leave the pointers dangling.
    std::vector<std::string> strings;
    strings.push_back(program);
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int r = search_path
                      ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                      : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (r != 0) return false;
    // The started program outlives this call; it is reaped in the background.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void run_in_place_of_this_process(const std::string& posix_path)
{
    // The path itself serves as argument zero. When execv succeeds it does not return, so no
    // destructor or exit handler of this process runs.
    char* const argv[] = {const_cast<char*>(posix_path.c_str()), nullptr};
    ::execv(posix_path.c_str(), argv);
}

bool is_program_file(const std::string& posix_path)
{
    struct stat st;
    if (posix_path.empty() || ::stat(posix_path.c_str(), &st) != 0) return false;
    // A folder can carry the execute bit too, hence the test of the file type. stat follows links,
    // so a link to a program counts as one.
    return S_ISREG(st.st_mode) && ::access(posix_path.c_str(), X_OK) == 0;
}

std::vector<std::string> split_arguments(std::string_view text)
{
    std::vector<std::string> args;
    std::string current;
    bool in_quotes = false;
    // Set once an argument has begun, even if it is still empty: a pair of quotes yields an empty
    // argument, while a run of blanks yields none.
    bool have = false;
    for (char c : text) {
        if (c == '"') {
            in_quotes = !in_quotes;
            have = true;
        } else if (!in_quotes && (c == ' ' || c == '\t')) {
            if (have) args.push_back(current);
            current.clear();
            have = false;
        } else {
            current += c;
            have = true;
        }
    }
    // The last argument has no blank to end it. A quote left open ends here too, so "a b without
    // its closing quote is the one argument a b.
    if (have) args.push_back(current);
    return args;
}

bool start_program(const std::string& posix_path, const std::vector<std::string>& cp932_args)
{
    if (!is_program_file(posix_path)) return false;
    std::vector<std::string> args;
    for (const std::string& a : cp932_args) args.push_back(cp932_to_utf8(a));
    // The starter gets the converted arguments, so a test sees the same UTF-8 texts a real program
    // would.
    if (starter()) return starter()(posix_path, args);
    return spawn_detached(posix_path, args, false);
}

bool is_document_name(std::string_view name)
{
    static const char* const kTypes[] = {
        "txt", "text", "csv", "htm", "html", "pdf", "png", "jpg", "jpeg", "gif", "bmp",
        "tif", "tiff", "svg", "wav", "mp3", "mp4", "rtf", "doc", "docx", "xls", "xlsx",
        "ppt", "pptx", "odt", "ods", "odp", "odg"};
    // The folder part is cut off first, so that a dot in it is not taken for an extension:
    // "a.txt/run" leaves "run", which has none and is refused.
    const size_t slash = name.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot + 1 >= base.size()) return false;
    const std::string_view ext = base.substr(dot + 1);
    return std::any_of(std::begin(kTypes), std::end(kTypes),
                       [&](const char* t) { return equal_ascii_nocase(ext, t); });
}

void set_program_starter(Starter f) { starter() = std::move(f); }

}  // namespace platform
