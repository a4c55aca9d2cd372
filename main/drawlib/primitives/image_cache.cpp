// The image cache of a drawing: loaded images kept with the file's path,
// size and modification time, oldest first, evicted when the cached files'
// sizes reach the limit and dropped when a file changes.
#include <cstring>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/image_cache.h"
#include "main/base/basic_utils.h"
#include "platform/files/file_system.h"
#include "platform/gfx/image_files.h"
#include "platform/files/win_paths.h"

namespace {

// The cache stores images as void pointers, so they must be cast back to their real type before
// deletion.
void release_image(void* image) { delete static_cast<platform::RasterImage*>(image); }

// The size is capped at 0x7FFFFFFF, and the two halves of the write time are folded together by
// XOR. The result can only be tested for equality; it says nothing about which file is newer.
// False means no information could be had for the path.
bool file_stamp(const char* path, int32_t* size, int32_t* time)
{
    platform::DirEntry info;
    if (!platform::file_info(platform::resolve_stored_path(path), info)) return false;
    *size = static_cast<int32_t>(info.size > 0x7FFFFFFF ? 0x7FFFFFFF : info.size);
    *time = static_cast<int32_t>(static_cast<uint32_t>(info.write_time ^ (info.write_time >> 32)));
    return true;
}

// Deletes the image, so pointers handed out for it become invalid. Later entries move down one
// place in all four arrays, which keeps them parallel and oldest first. The size is returned so
// that eviction can deduct it from its total.
int remove_entry(ZumenRecord* z, int n)
{
    const int size = z->image_cache_size[n];
    release_image(z->image_cache_image[n]);
    host_free(z->image_cache_name[n]);
    for (int k = n; k + 1 < z->image_cache_count; ++k) {
        z->image_cache_size[k] = z->image_cache_size[k + 1];
        z->image_cache_time[k] = z->image_cache_time[k + 1];
        z->image_cache_image[k] = z->image_cache_image[k + 1];
        z->image_cache_name[k] = z->image_cache_name[k + 1];
    }
    --z->image_cache_count;
    z->image_cache_image[z->image_cache_count] = nullptr;
    z->image_cache_name[z->image_cache_count] = nullptr;
    return size;
}

// Keeps at least 10 places free: with capacity 100, a count of 90 is still fine, while 91 leads to
// 200.
bool grow(ZumenRecord* z)
{
    if (z->image_cache_capacity - z->image_cache_count >= 10) return true;
    const int cap = z->image_cache_capacity + 100;
    auto grown = [&](void* old, int element) {
        void* block = host_alloc_zeroed(nullptr, cap * element);
        if (block && old) std::memcpy(block, old, static_cast<size_t>(z->image_cache_count) * element);
        return block;
    };
    auto* sizes = static_cast<int32_t*>(grown(z->image_cache_size, 4));
    auto* times = static_cast<int32_t*>(grown(z->image_cache_time, 4));
    auto* images = static_cast<void**>(grown(z->image_cache_image, sizeof(void*)));
    auto* names = static_cast<char**>(grown(z->image_cache_name, sizeof(char*)));
    // The old arrays are freed only once all four new ones exist, so a failed allocation leaves
    // the cache as it was.
    if (!sizes || !times || !images || !names) {
        host_free(sizes);
        host_free(times);
        host_free(images);
        host_free(names);
        return false;
    }
    host_free(z->image_cache_size);
    host_free(z->image_cache_time);
    host_free(z->image_cache_image);
    host_free(z->image_cache_name);
    z->image_cache_size = sizes;
    z->image_cache_time = times;
    z->image_cache_image = images;
    z->image_cache_name = names;
    z->image_cache_capacity = cap;
    return true;
}

}  // namespace

// The file is looked up on each call, so an image whose file is gone or changed is not returned
// even while it is still cached. The cache keeps ownership of the result.
platform::RasterImage* image_cache_find(ZumenRecord* z, const char* path)
{
    int32_t size = 0, time = 0;
    if (!file_stamp(path, &size, &time)) return nullptr;
    for (int n = 0; n < z->image_cache_count; ++n)
        if (host_compare_nocase(z->image_cache_name[n], path) == 0 && z->image_cache_time[n] == time &&
            z->image_cache_size[n] == size)
            return static_cast<platform::RasterImage*>(z->image_cache_image[n]);
    return nullptr;
}

bool image_cache_add(ZumenRecord* z, const char* path, platform::RasterImage* image)
{
    // Registered before an image can enter the cache, since the release code needs a function that
    // knows the image type.
    drawlib_set_image_releaser(release_image);
    int32_t size = 0, time = 0;
    if (!file_stamp(path, &size, &time)) return false;
    long long total = 0;
    for (int n = 0; n < z->image_cache_count;) {
        if (host_compare_nocase(z->image_cache_name[n], path) == 0) {
            // An unchanged entry for the path is kept and the new image refused; an outdated one
            // is removed, and n stays put because the next entry has moved into its place.
            if (z->image_cache_time[n] == time && z->image_cache_size[n] == size) return false;
            remove_entry(z, n);
            continue;
        }
        total += z->image_cache_size[n];
        ++n;
    }
    while (total >= z->image_cache_limit && z->image_cache_count > 0) total -= remove_entry(z, 0);
    // The new file's size is not part of the total, so one file above the limit can still be
    // cached. With a limit of 100 and entries of 60 and 50, the 60 goes and the new image joins
    // the 50.
    if (!grow(z)) return false;
    const int n = z->image_cache_count++;
    z->image_cache_size[n] = size;
    z->image_cache_time[n] = time;
    z->image_cache_image[n] = image;
    z->image_cache_name[n] = host_string_build(nullptr, path, nullptr, 0);
    return true;
}

// Compares pointers, not contents: it tells a caller whether the cache owns this very image.
bool image_cache_holds(const ZumenRecord* z, const platform::RasterImage* image)
{
    for (int n = 0; n < z->image_cache_count; ++n)
        if (z->image_cache_image[n] == image) return true;
    return false;
}

void xtov_image_cache_clear(ZumenRecord* z)
{
    // Set here too, because a clear may come before the first add.
    drawlib_set_image_releaser(release_image);
    if (z->image_cache_capacity > 0) xtov_release_images(z);
}
