// A private folder for what one run of a program fetches: made below the
// user's temporary folder ($TMPDIR, else /tmp) as "<prefix>XXXXXX" (mode
// 0700), holding a lock file for as long as the run keeps the area, and
// removed with everything in it when the area goes.  Making one first
// removes the areas of the same prefix that runs of this user left behind
// when they ended without removing theirs (killed, or their machine went
// down): those whose lock nobody holds.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class FetchArea {
public:
    FetchArea() = default;
    ~FetchArea() { remove(); }
    FetchArea(const FetchArea&) = delete;
    FetchArea& operator=(const FetchArea&) = delete;

    // False when no area could be made.  The prefix may not hold "/".
    bool make(std::string_view prefix);
    // The area's folder with a trailing "/", empty before make.
    const std::string& folder() const { return folder_; }
    void remove();

    // The areas of the prefix left behind (no lock held) in the base folder
    // are removed; how many.  make() calls it; tests call it directly.
    static int sweep(std::string_view prefix);
    // The base folder: $TMPDIR when it is absolute, else /tmp.
    static std::string base_folder();

private:
    std::string folder_;
    int lock_fd_ = -1;
};

}  // namespace platform
