/*
 * Runs the converters from file to file: read, decode, convert, write, with 1 for success and 0
 * for failure at any step. The jwc to Gyw direction plans first and then streams slots through a
 * GywFileSink into a ReplacingFile; the other builds the jwc bytes in memory and writes them at
 * once. In both, commit is the last step and is reached only when the writing before it succeeded.
 */
#include "jwbridge/entries/file_conversions.h"

#include <new>
#include <vector>

#include "jwbridge/entries/gyw_file_sink.h"
#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/jwc_image.h"
#include "platform/files/regular_file_read.h"
#include "platform/storage/stream_files.h"
#include "platform/files/win_paths.h"

namespace {

bool FcvRead(const char* stored, std::string& bytes)
{
    if (!stored) return false;
    return platform::read_regular_file(platform::resolve_stored_path(stored), 1ull << 32, bytes) ==
           platform::FileReadStatus::kOk;
}

// The && chain fixes the order: commit is not called unless open and write_at both succeeded.
bool FcvWrite(const char* stored, const std::string& bytes)
{
    if (!stored) return false;
    platform::ReplacingFile file;
    return file.open(platform::resolve_stored_path(stored)) && file.write_at(0, bytes.data(), bytes.size()) &&
           file.commit();
}

}  // namespace

int jwc_to_gyw_file(const JwcImage& jwc, const JwcToGywOptions& options, const std::string& posix_target)
{
    if (posix_target.empty()) return 0;
    JwcGywPlan plan;
    // Planned before the file is opened, so a drawing that does not fit fails without touching the
    // destination.
    if (!jwc_to_gyw_plan(jwc, options, plan)) return 0;
    platform::ReplacingFile file;
    if (!file.open(posix_target)) return 0;
    GywFileSink sink(file, plan.header, plan.slots + 1);
    jwc_to_gyw_emit(jwc, options, plan, sink);
    // put returns nothing, so the outcome of the emitted slots is known only here, and it must be
    // checked before commit.
    if (!sink.finish()) {
        file.abort();
        return 0;
    }
    return file.commit() ? 1 : 0;
}

int jwbridge_gyw_file_to_jwc(const char* source, const char* target, const GywToJwcOptions& options)
{
    try {
        GywImage gyw;
        {
            // The file's words become the image's arrays in place.
            if (!source) return 0;
            std::vector<int32_t> words;
            std::size_t size = 0;
            if (platform::read_regular_file_words(platform::resolve_stored_path(source), 1ull << 32, words,
                                                  &size) != platform::FileReadStatus::kOk)
                return 0;
            if (!take_gyw_file_words(words, size, gyw)) return 0;
        }
        JwcImage jwc;
        if (!gyw_to_jwc(gyw, options, jwc)) return 0;
        // Empties the Gyw arrays before jwc_image_bytes builds its output, which lowers the peak
        // memory.
        gyw = GywImage();
        return FcvWrite(target, jwc_image_bytes(jwc)) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int jwbridge_jwc_file_to_gyw(const char* source, const char* target, const JwcToGywOptions& options)
{
    try {
        JwcImage jwc;
        {
            // The inner scope frees the file's bytes before the conversion begins.
            std::string bytes;
            if (!FcvRead(source, bytes)) return 0;
            if (!read_jwc_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), jwc)) return 0;
        }
        // A null target becomes an empty path, which jwc_to_gyw_file refuses.
        return jwc_to_gyw_file(jwc, options, target ? platform::resolve_stored_path(target) : std::string());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
