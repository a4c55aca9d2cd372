#include "plugins/aids/lettrow/text_join.h"

#include <cmath>

namespace lettrow {

namespace {

bool angles_agree(int32_t head, int32_t candidate)
{
    double d = std::fmod((static_cast<double>(head) - candidate) / 1000000.0, 360.0);
    if (d < 0) d += 360.0;
    return d <= 30 || d >= 330;
}

// P1 .. P4 are indexes 0 .. 3.
bool joins(const JoinText& h, const JoinText& c)
{
    if (!angles_agree(h.angle, c.angle)) return false;
    const double m = h.half_height;
    return h.x[0] <= c.x[3] + m && c.x[0] - m <= h.x[3] && c.y[1] + m <= h.y[0] && h.y[1] <= c.y[0] - m;
}

}  // namespace

JoinResult join_texts(std::vector<JoinText>& texts, size_t cap)
{
    const size_t n = texts.size();
    JoinResult r;
    r.state.assign(n, kFree);
    r.text.assign(n, std::string());
    r.head_of.resize(n);
    for (size_t k = 0; k < n; ++k) r.head_of[k] = k;
    for (size_t h = 0; h < n; ++h) {
        if (r.state[h] != kFree) continue;
        r.state[h] = kHead;
        JoinText& head = texts[h];
        std::string joined = head.text;
        bool full = false;
        for (size_t j = h + 1; j < n;) {
            if (r.state[j] != kFree || !joins(head, texts[j])) {
                ++j;
                continue;
            }
            const JoinText& c = texts[j];
            if (joined.size() + c.text.size() > cap) {
                full = true;
                ++j;
                continue;
            }
            if (c.x[0] <= head.x[0]) {
                head.x[0] = c.x[0], head.y[0] = c.y[0];
                head.x[1] = c.x[1], head.y[1] = c.y[1];
                joined = c.text + joined;
            } else {
                head.x[2] = c.x[2], head.y[2] = c.y[2];
                head.x[3] = c.x[3], head.y[3] = c.y[3];
                joined += c.text;
            }
            r.state[j] = kJoined;
            r.head_of[j] = h;
            j = h + 1;
        }
        r.text[h] = joined;
        if (!full) continue;
        r.capped = true;
        for (size_t j = h + 1; j < n; ++j)
            if (r.state[j] == kFree && joins(head, texts[j])) r.state[j] = kLeft;
    }
    return r;
}

}  // namespace lettrow
