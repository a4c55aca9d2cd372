/*
 * Stores name pairs as one sequence cut into runs and searches it by halving. A place in the
 * sequence is turned into a run and an offset through ends_, so each change must leave runs_,
 * ends_ and size_ in agreement, and no run may stay empty, because PartitionPoint reads the last
 * pair of a run. The table does not sort by itself: InsertNamePair picks the places with
 * CompareMbcs, and SearchNamePairs depends on that same order.
 */
#include "engine/support/long_name_table.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "platform/text/cp932.h"

namespace {

// The next character of a text as one unit, advancing the pointer.
unsigned NextUnit(const unsigned char*& p)
{
    unsigned c = *p++;
    // A lead byte right before the closing zero stays a unit of its own, so the pointer does not
    // step over the end. The bytes 0x83 0x41 give 0x8341.
    if (platform::cp932_is_lead(static_cast<unsigned char>(c)) && *p != 0) c = (c << 8) | *p++;
    return c;
}

const char* KeyOf(const LongNamePair& pair, bool by_long)
{
    return by_long ? pair.longName.GetString() : pair.shortName.GetString();
}

// Pairs of a run as it is made; a run twice as long is cut in two.
constexpr std::size_t kLongNameRunPairs = 256;

}  // namespace

std::pair<std::size_t, std::size_t> LongNameTable::Locate(std::size_t i) const
{
    // Finds the first run whose end lies beyond i. With ends 256 and 300, place 255 is run 0
    // offset 255, and place 256 is run 1 offset 0.
    const auto run = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), i) - ends_.begin());
    return {run, i - (run == 0 ? 0 : ends_[run - 1])};
}

// Changing the name a table is sorted by through this reference would break the order the searches
// need.
LongNamePair& LongNameTable::operator[](std::size_t i)
{
    const auto [run, at] = Locate(i);
    return runs_[run][at];
}

const LongNamePair& LongNameTable::operator[](std::size_t i) const
{
    const auto [run, at] = Locate(i);
    return runs_[run][at];
}

void LongNameTable::clear()
{
    runs_.clear();
    ends_.clear();
    size_ = 0;
}

void LongNameTable::Recount(std::size_t fromRun)
{
    // Builds on the end before fromRun, which must be right already, and needs ends_ to be as long
    // as runs_.
    for (std::size_t r = fromRun; r < runs_.size(); ++r) ends_[r] = (r == 0 ? 0 : ends_[r - 1]) + runs_[r].size();
}

void LongNameTable::Assign(std::vector<LongNamePair> pairs)
{
    clear();
    // 600 pairs give runs of 256, 256 and 88 with the ends 256, 512 and 600; no pairs give no run
    // at all.
    for (std::size_t i = 0; i < pairs.size(); i += kLongNameRunPairs) {
        const std::size_t n = std::min(kLongNameRunPairs, pairs.size() - i);
        runs_.emplace_back(std::make_move_iterator(pairs.begin() + static_cast<std::ptrdiff_t>(i)),
                           std::make_move_iterator(pairs.begin() + static_cast<std::ptrdiff_t>(i + n)));
        ends_.push_back(i + n);
    }
    size_ = pairs.size();
}

LongNameTable::iterator LongNameTable::insert(const_iterator at, const LongNamePair& pair)
{
    const std::size_t i = at.index() < size_ ? at.index() : size_;
    if (runs_.empty()) {
        runs_.emplace_back();
        ends_.push_back(0);
    }
    // Locate has no answer for the place after the last pair, so appending goes to the end of the
    // last run.
    std::size_t run = runs_.size() - 1, offset = runs_.back().size();
    if (i < size_) std::tie(run, offset) = Locate(i);
    std::vector<LongNamePair>& pairs = runs_[run];
    pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(offset), pair);
    // At 512 pairs the run is cut into two of 256, which bounds how many pairs one insertion
    // moves.
    if (pairs.size() >= 2 * kLongNameRunPairs) {
        std::vector<LongNamePair> second(std::make_move_iterator(pairs.begin() + kLongNameRunPairs),
                                         std::make_move_iterator(pairs.end()));
        pairs.resize(kLongNameRunPairs);
        // This may move the runs in memory, so the reference pairs must not be used from here on.
        // The 0 put into ends_ is filled in by Recount.
        runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(run) + 1, std::move(second));
        ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(run) + 1, 0);
    }
    ++size_;
    Recount(run);
    return {this, i};
}

LongNameTable::iterator LongNameTable::erase(const_iterator at)
{
    const std::size_t i = at.index();
    if (i >= size_) return end();
    const auto [run, offset] = Locate(i);
    std::vector<LongNamePair>& pairs = runs_[run];
    pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(offset));
    // An emptied run has no last pair for PartitionPoint to read, so it goes together with its
    // end.
    if (pairs.empty()) {
        runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(run));
        ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(run));
    }
    --size_;
    // If a run was removed, the one that followed now has its number, and counting starts there.
    Recount(run);
    return {this, i};
}

int CompareMbcs(const char* a, const char* b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(a);
    const auto* q = reinterpret_cast<const unsigned char*>(b);
    // Characters the two texts have the same are passed over byte by byte;
    // from the first that differs they are compared as units.
    for (;;) {
        const unsigned char c = *p;
        if (c != *q) break;
        if (c == 0) return 0;
        // Both bytes must agree before the pair is passed; otherwise the pointers stay on the lead
        // byte, so that the whole character is compared below.
        if (platform::cp932_is_lead(c)) {
            if (p[1] == 0 || p[1] != q[1]) break;
            p += 2;
            q += 2;
        } else {
            ++p;
            ++q;
        }
    }
    for (;;) {
        unsigned u = NextUnit(p);
        unsigned v = NextUnit(q);
        // Units order differently from bytes: the single 0xB1 comes before 0x83 0x41, as 0xB1 is
        // less than 0x8341.
        if (u != v) return u < v ? -1 : 1;
        if (u == 0) return 0;
    }
}

int SearchNamePairs(const LongNameTable& table, const char* key, bool by_long, int hint)
{
    int n = static_cast<int>(table.size());
    if (n == 0) return -1;
    // Passing the last result as hint walks through equal keys: with matches at 10 to 12, hint 10
    // gives 11. After 12 the search below starts again at 10, so a caller must notice the return.
    if (hint >= 0 && hint + 1 < n && CompareMbcs(KeyOf(table[static_cast<std::size_t>(hint) + 1], by_long), key) == 0)
        return hint + 1;
    // by_long must name the order this table is sorted in, or the halving can miss a key that is
    // there.
    const std::size_t at =
        table.PartitionPoint([&](const LongNamePair& pair) { return CompareMbcs(KeyOf(pair, by_long), key) < 0; });
    if (at == table.size() || CompareMbcs(KeyOf(table[at], by_long), key) != 0) return -1;
    return static_cast<int>(at);
}

void InsertNamePair(LongNameTable& by_short, LongNameTable& by_long, const LongNamePair& pair)
{
    auto place = [&pair](LongNameTable& table, bool by_long) {
        const char* key = KeyOf(pair, by_long);
        // Equal keys count as before, so a duplicate is kept and lands behind the earlier ones.
        const std::size_t at =
            table.PartitionPoint([&](const LongNamePair& p) { return CompareMbcs(key, KeyOf(p, by_long)) >= 0; });
        table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), pair);
    };
    // Both tables take a copy of the pair; adding it to one only would let searches by short and
    // by long name disagree.
    place(by_short, false);
    place(by_long, true);
}
