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

struct KeptIconvEntry {
    std::string to, from;
    KeptIconv kept{reinterpret_cast<iconv_t>(-1), false};
    bool known = false;  // iconv_open succeeded

    ~KeptIconvEntry()
    {
        if (known) iconv_close(kept.cd);
    }
};

bool kept_iconv_probe_ascii(iconv_t cd)
{
    char in[128];
    for (int i = 0; i < 128; ++i) in[i] = static_cast<char>(i);
    char out[512];
    char* src = in;
    std::size_t left = sizeof in;
    char* dst = out;
    std::size_t room = sizeof out;
    bool same = iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1) && left == 0 &&
                iconv(cd, nullptr, nullptr, &dst, &room) != static_cast<std::size_t>(-1) &&
                static_cast<std::size_t>(dst - out) == sizeof in && std::memcmp(in, out, sizeof in) == 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return same;
}

struct KeptIconvCache {
    // Most recently used last.
    std::vector<std::unique_ptr<KeptIconvEntry>> entries;

    KeptIconvEntry& find(const char* to, const char* from)
    {
        for (std::size_t i = entries.size(); i-- > 0;) {
            KeptIconvEntry& e = *entries[i];
            if (e.to == to && e.from == from) {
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
        e->kept.cd = iconv_open(to, from);
        e->known = e->kept.cd != reinterpret_cast<iconv_t>(-1);
        if (e->known) e->kept.ascii_same = kept_iconv_probe_ascii(e->kept.cd);
        entries.push_back(std::move(e));
        return *entries.back();
    }
};

}  // namespace

KeptIconv* kept_iconv(const char* to, const char* from)
{
    thread_local KeptIconvCache cache;
    KeptIconvEntry& e = cache.find(to, from);
    if (!e.known) return nullptr;
    iconv(e.kept.cd, nullptr, nullptr, nullptr, nullptr);
    return &e.kept;
}

bool is_plain_ascii(const char* bytes, std::size_t size)
{
    unsigned char any = 0;
    for (std::size_t i = 0; i < size; ++i) any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

}  // namespace platform
