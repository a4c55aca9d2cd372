/*
 * Converts layer flags to and from text and finds the next layer in use, working on its arguments
 * alone. Reading a file takes two steps: don_file_lines splits the bytes, then states_from_texts
 * turns the two lines into flags.
 */
#include "plugins/aids/kitpage_d/layer_state_text.h"

namespace kitpage_d {

std::string flags_text(const int32_t* flags)
{
    std::string t(kLayerCount, '0');
    for (int i = 0; i < kLayerCount; ++i)
        if (flags[i] == 1) t[i] = '1';
    return t;
}

void states_from_texts(LayerStates& states, const std::string& shown, const std::string& locked)
{
    states = LayerStates{};
    for (int i = 0; i < kLayerCount && i < static_cast<int>(shown.size()) && i < static_cast<int>(locked.size());
         ++i) {
        // The cast keeps bytes above 127 from becoming negative. Other digits are kept as numbers:
        // "7" stores 7, which flags_text later writes as "0".
        states.shown[i] = static_cast<unsigned char>(shown[i]) - '0';
        states.locked[i] = static_cast<unsigned char>(locked[i]) - '0';
    }
}

std::string don_file_text(const LayerStates& states)
{
    return flags_text(states.shown) + "\r\n" + flags_text(states.locked) + "\r\n";
}

bool don_file_lines(const std::string& bytes, std::string& shown, std::string& locked)
{
    constexpr size_t kDonLineLimit = 1024;
    std::string lines[2];
    size_t at = 0;
    int got = 0;
    while (got < 2 && at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kDonLineLimit) line.resize(kDonLineLimit);
        lines[got++] = line;
        // Without a final line feed this passes the end of the bytes and stops the loop.
        at = end + 1;
    }
    shown = lines[0];
    locked = lines[1];
    return got > 0;
}

int next_used_layer(const int32_t* exists, int from, bool upward)
{
    if (from < 0 || from >= kLayerCount) from = 0;
    for (int step = 1; step <= kLayerCount; ++step) {
        // The second modulo repairs negative remainders: from 3 downward, step 4 gives -1 and so
        // layer 255. Step 256 comes back to the start itself.
        const int n = ((upward ? from + step : from - step) % kLayerCount + kLayerCount) % kLayerCount;
        if (exists[n] != 0) return n;
    }
    return from;
}

}  // namespace kitpage_d
