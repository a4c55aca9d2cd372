// CStatic1D<T> and CDynamic1D<T>: the engine's owned arrays of values.
//
// An array holds an element count and an owned block of count elements.
// CStatic1D keeps its count; CDynamic1D can be resized (keeping the first
// elements) and filled.  Element access takes the indexes 0 .. count - 1;
// any other index throws a CString holding SolidText::kIndexOverflow, and a
// failed allocation a CString holding SolidText::kNoMemory (see
// engine_exception.h).  Any library that needs arrays of these names uses
// this header (extending it where needed), never a second definition.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "solid/base/engine_exception.h"

template <class T>
class CStatic1D {
public:
    CStatic1D() : count(0), data(nullptr) {}
    // n elements, each a copy of fill; n <= 0 gives an empty array.
    explicit CStatic1D(int n, const T& fill = T()) : count(0), data(nullptr) {
        data = Make(n, &fill, nullptr, 0);
        count = n > 0 ? n : 0;
    }
    CStatic1D(const CStatic1D& other) : count(0), data(nullptr) {
        data = Make(other.count, nullptr, other.data, other.count);
        count = other.count;
    }
    CStatic1D& operator=(const CStatic1D& other) {
        if (this == &other) return *this;
        T* copy = Make(other.count, nullptr, other.data, other.count);
        Release(data, count);
        data = copy;
        count = other.count;
        return *this;
    }
    virtual ~CStatic1D() { Release(data, count); }

    int GetSize() const { return count; }
    T& operator[](int i) { return At(i); }
    const T& operator[](int i) const { return At(i); }
    T& At(int i) {
        if (i < 0 || i >= count) ThrowIndexOverflow();
        return data[i];
    }
    const T& At(int i) const {
        if (i < 0 || i >= count) ThrowIndexOverflow();
        return data[i];
    }
    // Every element becomes a copy of value.
    void Fill(const T& value) {
        for (int i = 0; i < count; ++i) data[i] = value;
    }

protected:
    // A block of n elements: copies of the first `keep` elements of old,
    // then copies of *fill (keep >= n when fill is null); null for n <= 0.  Throws the engine's texts and
    // leaves nothing behind when an allocation or a copy fails.
    static T* Make(int n, const T* fill, const T* old, int keep) {
        if (n <= 0) return nullptr;
        void* raw = ::operator new(sizeof(T) * static_cast<std::size_t>(n), std::nothrow);
        if (!raw) ThrowNoMemory();
        T* block = static_cast<T*>(raw);
        int made = 0;
        try {
            for (; made < n; ++made) {
                if (old && made < keep)
                    ::new (static_cast<void*>(block + made)) T(old[made]);
                else
                    ::new (static_cast<void*>(block + made)) T(*fill);
            }
        } catch (const std::bad_alloc&) {
            Release(block, made);
            ThrowNoMemory();
        } catch (...) {
            Release(block, made);
            throw;
        }
        return block;
    }
    static void Release(T* block, int n) {
        if (!block) return;
        std::destroy_n(block, n);
        ::operator delete(static_cast<void*>(block));
    }

    int count;
    T* data;
};

template <class T>
class CDynamic1D : public CStatic1D<T> {
public:
    CDynamic1D() = default;
    explicit CDynamic1D(int n, const T& fill = T()) : CStatic1D<T>(n, fill) {}
    CDynamic1D(const CDynamic1D& other) = default;
    CDynamic1D& operator=(const CDynamic1D& other) = default;
    ~CDynamic1D() override = default;

    // n elements: the first min(n, count) kept, the rest copies of fill;
    // n <= 0 empties the array.  On a failure the array is unchanged.
    void SetSize(int n, const T& fill = T()) {
        T* block = this->Make(n, &fill, this->data, this->count);
        this->Release(this->data, this->count);
        this->data = block;
        this->count = n > 0 ? n : 0;
    }
};
