/*
 * Turns UTF-8 message text into CP932 and keeps one last-error record per thread, so work on one
 * thread does not overwrite the error of another.
 */
#include "main/files/format/file_errors.h"

#include "platform/text/cp932.h"

namespace {

thread_local DrawingFileError g_last_error;

}  // namespace

std::string file_message(const char* utf8) { return platform::utf8_to_cp932(utf8); }

bool file_refuse(std::string* error, const char* utf8)
{
    if (error) *error = file_message(utf8);
    return false;
}

const DrawingFileError& drawing_file_last_error() { return g_last_error; }

void drawing_file_set_last_error(const DrawingFileError& error) { g_last_error = error; }
