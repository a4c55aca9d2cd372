// The document's long-name tables: pairs of a short name (at most 31 bytes,
// what a record's 32-byte name field holds) and the long name behind it.
// Each table is kept twice, sorted by short and by long name, in the
// multibyte order of code page 932 (case-sensitive; a double-byte character
// compares as one unit).
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/cstring/cstring_compat.h"

struct LongNamePair {
    platform::CString shortName;
    platform::CString longName;
};

// The pairs of one table in their order, reached by their place as in an
// array.  They are kept in runs of a few hundred, so that a pair added or
// taken away in the middle moves the pairs of its run only: an import of
// tens of thousands of names in any order costs each name the same.
class LongNameTable {
public:
    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = LongNamePair;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const LongNamePair*, LongNamePair*>;
        using reference = std::conditional_t<Const, const LongNamePair&, LongNamePair&>;
        using Table = std::conditional_t<Const, const LongNameTable, LongNameTable>;

        Iterator() = default;
        Iterator(Table* table, std::size_t index) : table_(table), index_(index) {}
        operator Iterator<true>() const { return Iterator<true>(table_, index_); }

        reference operator*() const { return (*table_)[index_]; }
        pointer operator->() const { return &(*table_)[index_]; }
        reference operator[](difference_type n) const { return (*table_)[index_ + static_cast<std::size_t>(n)]; }
        Iterator& operator++() { ++index_; return *this; }
        Iterator operator++(int) { Iterator was = *this; ++index_; return was; }
        Iterator& operator--() { --index_; return *this; }
        Iterator operator--(int) { Iterator was = *this; --index_; return was; }
        Iterator& operator+=(difference_type n) { index_ += static_cast<std::size_t>(n); return *this; }
        Iterator& operator-=(difference_type n) { index_ -= static_cast<std::size_t>(n); return *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }
        std::size_t index() const { return index_; }

    private:
        Table* table_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using value_type = LongNamePair;
    using size_type = std::size_t;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    LongNamePair& operator[](std::size_t i);
    const LongNamePair& operator[](std::size_t i) const;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    void clear();
    void push_back(const LongNamePair& pair) { insert(end(), pair); }
    // Puts the pair before the one at `at` (at the end for end()).
    iterator insert(const_iterator at, const LongNamePair& pair);
    iterator erase(const_iterator at);
    // The place of the first pair for which before (true for a first part
    // of the pairs, false for the rest) is false, found by halving over the
    // runs and then within one: as std::partition_point, without reaching
    // each pair through its place.
    template <class Before>
    std::size_t PartitionPoint(Before before) const
    {
        std::size_t lo = 0, hi = runs_.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (before(std::as_const(runs_[mid].back()))) lo = mid + 1;
            else hi = mid;
        }
        if (lo == runs_.size()) return size_;
        const std::vector<LongNamePair>& run = runs_[lo];
        std::size_t in = 0, out = run.size();
        while (in < out) {
            const std::size_t mid = in + (out - in) / 2;
            if (before(run[mid])) in = mid + 1;
            else out = mid;
        }
        return (lo == 0 ? 0 : ends_[lo - 1]) + in;
    }
    // Takes away every pair the test holds for; how many went.
    template <class Test>
    std::size_t erase_if(Test test)
    {
        std::vector<LongNamePair> kept;
        kept.reserve(size_);
        for (std::vector<LongNamePair>& run : runs_)
            for (LongNamePair& pair : run)
                if (!test(std::as_const(pair))) kept.push_back(std::move(pair));
        const std::size_t gone = size_ - kept.size();
        Assign(std::move(kept));
        return gone;
    }

private:
    // The run holding place i and the place within it (i < size).
    std::pair<std::size_t, std::size_t> Locate(std::size_t i) const;
    void Assign(std::vector<LongNamePair> pairs);
    void Recount(std::size_t fromRun);

    std::vector<std::vector<LongNamePair>> runs_;
    std::vector<std::size_t> ends_;  // the place after the last pair of each run
    std::size_t size_ = 0;
};

// Buffers that receive a long name.
constexpr int kLongNameBufferBytes = 257;
constexpr int kLongNameMaxBytes = 256;

// Name kinds of the long-name operations.
constexpr int kLongNamePackage = 1;  // package record, name at byte 32
constexpr int kLongNameBlockRef = 2; // block reference record, name at byte 32
constexpr int kLongNameFont = 3;     // text record, font name at byte 160
constexpr int kLongNameBlock = 4;    // block definition name

// Compares two texts character by character (a double-byte character as one
// 16-bit unit): negative, 0 or positive.
int CompareMbcs(const char* a, const char* b);
// Index of a pair whose short (by_long false) or long name equals the key,
// trying the entry after hint first; -1 when there is none.
int SearchNamePairs(const LongNameTable& table, const char* key, bool by_long, int hint);
// Adds the pair to both tables in their orders (after equal keys).
void InsertNamePair(LongNameTable& by_short, LongNameTable& by_long, const LongNamePair& pair);
