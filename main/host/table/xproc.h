// The host callback table Xproc: the plug-ins' only way to call the main
// program.  658 slots of function pointers; a slot number names one host
// service for ever (xproc_slots.def lists them with their prototypes).  The
// host fills the table once at start-up; StartDLL receives it as its first
// argument.  Slots whose service has not been built yet are null; nothing
// writes the table after it is filled (tests put fakes into it).
//
// Calling a slot:  table->host_add_line(...)  or, by number,
//                  xproc_slot<478>(table)(...)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "main/host/table/xval.h"

// A step function handed to the repeat service (slot 372).
using HostCommandStep = void (*)();

constexpr int XPROC_SLOTS = 658;

struct Xproc {
#define QV_SLOT(n, owner, name, ret, params) ret(*name) params;
#define QV_NULL_SLOT(n) void* null_slot_##n;
#include "main/host/table/xproc_slots.def"
#undef QV_SLOT
#undef QV_NULL_SLOT
};

static_assert(sizeof(Xproc) == XPROC_SLOTS * sizeof(void*), "one pointer per slot");
#define QV_SLOT(n, owner, name, ret, params)                    \
    static_assert(offsetof(Xproc, name) == (n) * sizeof(void*), \
                  "slot " #n " (" #name ") out of place");
#define QV_NULL_SLOT(n)                                                 \
    static_assert(offsetof(Xproc, null_slot_##n) == (n) * sizeof(void*), \
                  "empty slot " #n " out of place");
#include "main/host/table/xproc_slots.def"
#undef QV_SLOT
#undef QV_NULL_SLOT

// ---- argument sizes of the 32-bit interface ----
// 8 bytes for a double, 4 for an int or any pointer.
template <class T>
constexpr int xproc_arg_bytes_of()
{
    if constexpr (std::is_same_v<T, double>) {
        return 8;
    } else {
        static_assert(std::is_pointer_v<T> || (std::is_integral_v<T> && sizeof(T) <= 4),
                      "slot arguments are ints, pointers or doubles");
        return 4;
    }
}
template <class R, class... A>
constexpr int xproc_arg_bytes(R (*)(A...))
{
    return (0 + ... + xproc_arg_bytes_of<A>());
}

// ---- slots by number ----
template <int N>
struct XprocSlot;  // defined for every filled slot number
#define QV_SLOT(n, owner, name, ret, params)                                \
    template <>                                                             \
    struct XprocSlot<n> {                                                   \
        using type = ret(*) params;                                         \
        static constexpr const char* name_text = #name;                     \
        static type get(const Xproc* t) { return t->name; }                 \
        static void set(Xproc* t, type f) { t->name = f; }                  \
    };
#define QV_NULL_SLOT(n)
#include "main/host/table/xproc_slots.def"
#undef QV_SLOT
#undef QV_NULL_SLOT

template <int N>
typename XprocSlot<N>::type xproc_slot(const Xproc* table)
{
    return XprocSlot<N>::get(table);
}

// What the table says about one slot number.
struct XprocSlotInfo {
    int number;
    const char* name;  // null for an empty slot
    int arg_bytes;     // -1 for an empty slot
};

inline constexpr XprocSlotInfo kXprocSlotInfo[XPROC_SLOTS] = {
#define QV_SLOT(n, owner, name, ret, params) {n, #name, xproc_arg_bytes(static_cast<ret(*) params>(nullptr))},
#define QV_NULL_SLOT(n) {n, nullptr, -1},
#include "main/host/table/xproc_slots.def"
#undef QV_SLOT
#undef QV_NULL_SLOT
};

// The raw address held in slot n (null for an empty or unfilled slot, or a
// number outside the table).
inline void* xproc_slot_address(const Xproc* table, int n)
{
    if (table == nullptr || n < 0 || n >= XPROC_SLOTS) return nullptr;
    void* p = nullptr;
    std::memcpy(&p, reinterpret_cast<const char*>(table) + static_cast<size_t>(n) * sizeof(void*),
                sizeof p);
    return p;
}
