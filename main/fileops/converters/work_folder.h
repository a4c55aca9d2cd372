// The work files of one conversion live in a folder of their own: made fresh
// (mkdtemp, mode 0700) inside the host's private temporary folder for each
// call and removed with everything in it when the call ends, so a work file
// left by an earlier run can never be taken for this call's result and no
// other user can put one there.
#pragma once

#include <string>

#include "platform/files/owned_files.h"

// Names of the work files inside the folder.
namespace work_names {
inline constexpr const char* kWork1 = "~XXXX_WORK_XXXX.GYW";
inline constexpr const char* kWork2 = "~XXXX_WORK2_XXXX.GYW";
}  // namespace work_names

class ConversionWorkFolder {
public:
    ConversionWorkFolder();
    ~ConversionWorkFolder();
    ConversionWorkFolder(const ConversionWorkFolder&) = delete;
    ConversionWorkFolder& operator=(const ConversionWorkFolder&) = delete;

    // False when no folder could be made (every conversion fails then).
    bool ok() const { return !posix_.empty(); }
    // The stored path of a file in the folder.
    std::string stored(const std::string& name) const;
    const std::string& posix() const { return posix_; }

private:
    std::string posix_;   // ends in "/"
    std::string stored_;  // ends in "\"
    platform::FileIdentity identity_;
};
