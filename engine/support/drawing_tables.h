// The engine's tables of pens and brushes that its view draws with: the pen
// for colour c and pen style s (0..4 the cosmetic styles solid, dash, dot,
// dash-dot, dash-dot-dot; 5 the null pen) is element c x 6 + s of the pen
// table, the brush
// for colour c element c of the brush table.  Both are made empty when the
// library is loaded (before any exported function runs); the view creates
// the pens and brushes it needs, and whatever a table still holds is
// released when it is cleared or the library is unloaded.
#pragma once

#include <array>
#include <memory>

#include "platform/gfx/device_context.h"

constexpr int kEngineColourCount = 263;
constexpr int kEnginePenStyleCount = 6;
constexpr int kEnginePenCount = kEngineColourCount * kEnginePenStyleCount;  // 1578

template <class Object, int N>
class EngineGdiTable {
public:
    static constexpr int kSize = N;

    // The object at the index; null when it is empty or the index is
    // outside the table.
    Object* At(int index) const { return InRange(index) ? items_[static_cast<std::size_t>(index)].get() : nullptr; }
    // Puts the object at the index, releasing the one it held; an index
    // outside the table releases the object given.  0 then, else 1.
    int Set(int index, std::unique_ptr<Object> object)
    {
        if (!InRange(index)) return 0;
        items_[static_cast<std::size_t>(index)] = std::move(object);
        return 1;
    }
    // Releases every object held.
    void Clear()
    {
        for (auto& item : items_) item.reset();
    }
    // Number of elements that hold an object.
    int HeldCount() const
    {
        int n = 0;
        for (const auto& item : items_) n += item ? 1 : 0;
        return n;
    }

private:
    static bool InRange(int index) { return index >= 0 && index < N; }
    std::array<std::unique_ptr<Object>, N> items_;
};

using EnginePenTable = EngineGdiTable<platform::Pen, kEnginePenCount>;
using EngineBrushTable = EngineGdiTable<platform::Brush, kEngineColourCount>;

// Element of the pen table for a colour and a pen style: -1 when either is
// outside the table.
inline int EnginePenIndex(int colour, int style)
{
    if (colour < 0 || colour >= kEngineColourCount || style < 0 || style >= kEnginePenStyleCount) return -1;
    return colour * kEnginePenStyleCount + style;
}

extern EnginePenTable g_EnginePens;
extern EngineBrushTable g_EngineBrushes;
