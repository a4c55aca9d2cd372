/*
 * Moves whole files between the kit and the platform as single strings, turning every platform
 * failure into an OdError.
 */
#include "engine/dwg/holder/my_services.h"

#include <cerrno>

#include "engine/exchange/od_error.h"
#include "platform/files/regular_file_read.h"
#include "platform/storage/stream_files.h"

std::string MyServices::readFile(const std::string& posix_path)
{
    std::string bytes;
    switch (platform::read_regular_file(posix_path, 0xFFFFFFFFull, bytes)) {
    case platform::FileReadStatus::kOk: return bytes;
    case platform::FileReadStatus::kMissing: throw OdError(eFileNotFound);
    case platform::FileReadStatus::kNoMemory: throw OdError(eOutOfMemory);
    default: throw OdError(eCantOpenFile);
    }
}

// The target is replaced only by the commit at the end; an empty string skips the loop and still
// commits.
void MyServices::writeFile(const std::string& posix_path, const std::string& bytes)
{
    platform::ReplacingFile out;
    if (!out.open(posix_path)) throw OdError(eFileWriteError);
    const size_t chunk = 1 << 16;
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        const size_t n = bytes.size() - at < chunk ? bytes.size() - at : chunk;
        // Tested before each chunk goes out: with 100000 set and 150000 bytes, the first 65536 are
        // written, then the second chunk would end at 131072 and the write is aborted.
        if (failWriteAfter >= 0 && static_cast<long long>(at + n) > failWriteAfter) {
            out.abort();
            throw OdError(eFileWriteError);
        }
        if (!out.write_at(at, bytes.data() + at, n)) throw OdError(eFileWriteError);
    }
    if (!out.commit()) throw OdError(eFileWriteError);
}

bool MyServices::AskPassword(const char*, bool, std::string* password)
{
    if (password) password->clear();
    return false;
}
