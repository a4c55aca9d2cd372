#include "platform/text/kept_iconv.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// A thread seldom uses more than a handful of directions; beyond this many
// the one used longest ago is closed.
constexpr std::size_t kKeptIconvMax = 16;

const iconv_t kKeptIconvNone = reinterpret_cast<iconv_t>(-1);

bool kept_iconv_probe_ascii(iconv_t cd)
{
    char in[128];
    for (int i = 0; i < 128; ++i) in[i] = static_cast<char>(i);
    char out[512];
    char* src = in;
    std::size_t left = sizeof in;
    char* dst = out;
    std::size_t room = sizeof out;
    const bool same = iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1) && left == 0 &&
                      iconv(cd, nullptr, nullptr, &dst, &room) != static_cast<std::size_t>(-1) &&
                      static_cast<std::size_t>(dst - out) == sizeof in && std::memcmp(in, out, sizeof in) == 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return same;
}

struct KeptIconvEntry {
    std::string to, from;
    iconv_t cd = kKeptIconvNone;  // kKeptIconvNone: iconv knows no such conversion
    bool ascii_same = false;

    ~KeptIconvEntry()
    {
        if (cd != kKeptIconvNone) iconv_close(cd);
    }
};

struct KeptIconvCache {
    // Most recently used last.
    std::vector<std::unique_ptr<KeptIconvEntry>> entries;

    KeptIconvEntry& find(const char* to, const char* from)
    {
        for (std::size_t i = entries.size(); i-- > 0;) {
            KeptIconvEntry& e = *entries[i];
            if (std::strcmp(e.to.c_str(), to) == 0 && std::strcmp(e.from.c_str(), from) == 0) {
                if (i + 1 != entries.size()) {
                    std::unique_ptr<KeptIconvEntry> moved = std::move(entries[i]);
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                    entries.push_back(std::move(moved));
                }
                return *entries.back();
            }
        }
        if (entries.size() >= kKeptIconvMax) entries.erase(entries.begin());
        auto e = std::make_unique<KeptIconvEntry>();
        e->to = to;
        e->from = from;
        e->cd = iconv_open(to, from);
        if (e->cd != kKeptIconvNone) e->ascii_same = kept_iconv_probe_ascii(e->cd);
        entries.push_back(std::move(e));
        return *entries.back();
    }
};

// Plain pointers and flags of the thread (nothing to destroy, so they can
// be read at any time, also while the thread's objects are destroyed);
// the reaper, made with the cache, frees it when the thread ends.
thread_local KeptIconvCache* kept_iconv_cache = nullptr;
thread_local bool kept_iconv_gone = false;

struct KeptIconvReaper {
    ~KeptIconvReaper()
    {
        delete kept_iconv_cache;
        kept_iconv_cache = nullptr;
        kept_iconv_gone = true;
    }
};

KeptIconvCache* kept_iconv_thread_cache()
{
    if (kept_iconv_gone) return nullptr;
    if (!kept_iconv_cache) {
        thread_local KeptIconvReaper reaper;
        (void)reaper;
        kept_iconv_cache = new KeptIconvCache;
    }
    return kept_iconv_cache;
}

}  // namespace

KeptIconv::KeptIconv(const char* to, const char* from)
{
    if (KeptIconvCache* cache = kept_iconv_thread_cache()) {
        const KeptIconvEntry& e = cache->find(to, from);
        cd_ = e.cd;
        ascii_same_ = e.ascii_same;
        if (cd_ != kKeptIconvNone) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return;
    }
    cd_ = iconv_open(to, from);
    own_ = cd_ != kKeptIconvNone;
}

KeptIconv::~KeptIconv()
{
    if (own_) iconv_close(cd_);
}

bool is_plain_ascii(const char* bytes, std::size_t size)
{
    unsigned char any = 0;
    for (std::size_t i = 0; i < size; ++i) any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

}  // namespace platform
