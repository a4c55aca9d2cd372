// Heap blocks and the untracked string builder.
//
// Every builder below makes the new text in a fresh block before it releases
// the old one, so a text or suffix that points into the old block is read
// safely.  When the heap is exhausted the old block is released and the
// result is null.
#include "main/base/basic_utils.h"

#include <cstdlib>
#include <cstring>

void* host_alloc_zeroed(void* block, int size)
{
    host_free_checked(block);
    return std::calloc(size > 0 ? static_cast<size_t>(size) : 1u, 1);
}

void* host_free_checked(void* block)
{
    if (block != nullptr && block != HOST_UNSET_BLOCK) std::free(block);
    return nullptr;
}

void* host_free(void* block)
{
    if (block != nullptr) std::free(block);
    return nullptr;
}

void* host_realloc_zeroed(void* block, int n)
{
    size_t size = n < 0 ? 1u : static_cast<size_t>(n) + 1u;
    void* grown = std::realloc(block, size);
    if (grown == nullptr) {
        std::free(block);
        return nullptr;
    }
    std::memset(grown, 0, size);
    return grown;
}

char* host_string_build(char* block, const char* text, const char* suffix, int size)
{
    if (text == nullptr) {
        // A zeroed buffer of size bytes, or nothing; the suffix is ignored.
        if (size < 1) {
            std::free(block);
            return nullptr;
        }
        void* grown = std::realloc(block, static_cast<size_t>(size));
        if (grown == nullptr) {
            std::free(block);
            return nullptr;
        }
        std::memset(grown, 0, static_cast<size_t>(size));
        return static_cast<char*>(grown);
    }
    size_t text_len = std::strlen(text);
    size_t suffix_len = suffix != nullptr ? std::strlen(suffix) : 0;
    char* made = static_cast<char*>(std::malloc(text_len + suffix_len + 1));
    if (made != nullptr) {
        std::memcpy(made, text, text_len);
        if (suffix_len != 0) std::memcpy(made + text_len, suffix, suffix_len);
        made[text_len + suffix_len] = '\0';
    }
    std::free(block);
    return made;
}
