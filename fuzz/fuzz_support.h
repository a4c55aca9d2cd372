// What several fuzz targets share: a drawing kept for the whole process, and
// a scratch file for readers that take a path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "main/base/basic_utils.h"
#include "main/drawlib/store/drawing_store.h"
#include "platform/files/file_system.h"

// Stops the run with the failed condition named, so that a finding says
// which promise of the reader it broke.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,   \
                         __LINE__);                                                        \
            __builtin_trap();                                                              \
        }                                                                                  \
    } while (0)

namespace fuzz {

// A drawing that a target reads into, input after input.  Opening a drawing
// allocates its slot arrays and 512 layer-name strings, which costs more
// than reading most inputs; fresh() instead puts the same drawing back into
// the state of a newly opened one: every byte of the record copied from an
// untouched drawing opened at start, the blocks the record owns (those
// ymor_close frees) kept and their contents copied, pens and images
// released.  So each input sees the same drawing, whatever came before.
class ReusedDrawing {
public:
    ReusedDrawing()
        : pristine_handle_(ymor_open()), work_handle_(ymor_open()),
          pristine_(ymor_lock(pristine_handle_)), work_(ymor_lock(work_handle_))
    {
    }
    ReusedDrawing(const ReusedDrawing&) = delete;
    ReusedDrawing& operator=(const ReusedDrawing&) = delete;

    ZumenRecord* fresh()
    {
        ZumenRecord* w = work_;
        const ZumenRecord* p = pristine_;
        xtov_release_pens(w);
        xtov_release_images(w);
        // The blocks the work drawing owns.
        int32_t* slots[ZUMEN_SLOT_WORDS];
        std::memcpy(slots, w->slot_array, sizeof slots);
        const int max = w->max;
        int32_t* layer_stack[10];
        std::memcpy(layer_stack, w->layer_stack, sizeof layer_stack);
        uint8_t* gyp_header_keep = w->gyp_header_keep;
        void* spare_block = w->spare_block;
        ActiveAttributes* active_stack = w->active_stack;
        char* names[ZUMEN_LAYERS];
        char* group_names[ZUMEN_LAYERS];
        std::memcpy(names, w->layer_name, sizeof names);
        std::memcpy(group_names, w->layer_group_name, sizeof group_names);
        int32_t* cache_size = w->image_cache_size;
        int32_t* cache_time = w->image_cache_time;
        void** cache_image = w->image_cache_image;
        char** cache_name = w->image_cache_name;
        const int32_t cache_capacity = w->image_cache_capacity;

        std::memcpy(static_cast<void*>(w), p, sizeof *w);

        w->pen_width_mili_ptr = p->pen_width_mili_ptr == p->pen_width_mili_white
                                    ? w->pen_width_mili_white
                                    : w->pen_width_mili;
        std::memcpy(w->layer_stack, layer_stack, sizeof layer_stack);
        for (int i = 0; i < 10; ++i)
            if (w->layer_stack[i] != nullptr && p->layer_stack[i] != nullptr)
                std::memcpy(w->layer_stack[i], p->layer_stack[i], 1024);
        w->gyp_header_keep = gyp_header_keep;
        if (gyp_header_keep != nullptr && p->gyp_header_keep != nullptr)
            std::memcpy(gyp_header_keep, p->gyp_header_keep, 1028);
        w->spare_block = host_free(spare_block);
        w->active_stack = active_stack;
        if (active_stack != nullptr && p->active_stack != nullptr)
            std::memcpy(active_stack, p->active_stack, 16 * sizeof(ActiveAttributes));
        for (int l = 0; l < ZUMEN_LAYERS; ++l) {
            w->layer_name[l] = same_text(names[l], p->layer_name[l])
                                   ? names[l]
                                   : host_string_build(names[l], p->layer_name[l], nullptr, 0);
            w->layer_group_name[l] =
                same_text(group_names[l], p->layer_group_name[l])
                    ? group_names[l]
                    : host_string_build(group_names[l], p->layer_group_name[l], nullptr, 0);
        }
        w->image_cache_size = cache_size;
        w->image_cache_time = cache_time;
        w->image_cache_image = cache_image;
        w->image_cache_name = cache_name;
        w->image_cache_capacity = cache_capacity;
        w->image_cache_count = 0;

        // The slot arrays at the first size, holding what the untouched
        // drawing holds.
        std::memcpy(w->slot_array, slots, sizeof slots);
        w->max = max;
        xtov_set_end(w, p->max);
        const size_t words = static_cast<size_t>(p->max) + ZUMEN_ARRAY_EXTRA;
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
            std::memcpy(w->slot_array[k], p->slot_array[k], words * sizeof(int32_t));
        w->max = p->max;
        w->mau = p->mau;
        w->mat = p->mat;
        w->last_end = p->last_end;
        return w;
    }

private:
    static bool same_text(const char* a, const char* b)
    {
        return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
    }

    ZumenHandle pristine_handle_;
    ZumenHandle work_handle_;
    ZumenRecord* pristine_;
    ZumenRecord* work_;
};

// A file in the process's private temporary folder holding the bytes, for
// readers that open a path.
inline std::string scratch_file(std::string_view name, const uint8_t* data, size_t size)
{
    const std::string path = platform::private_temp_folder() + std::string(name);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace fuzz
