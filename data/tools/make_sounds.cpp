// Writes the program's two short sounds into the system folder:
//
//   musi.wav    the error sound: two falling low tones (0.18 s)
//   musi2.wav   the notice sound: one soft high tone (0.1 s)
//
// 16-bit mono PCM at 22050 Hz, faded in and out so that they do not click.
// Built on request (target qv_make_sounds) and run by hand; its output is
// kept in data/system/STD_SYS:
//
//   cmake --build build/dev --target qv_make_sounds
//   build/dev/tools/qv_make_sounds data/system/STD_SYS
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Tone {
    double hz;
    double seconds;
    double volume;  // 0..1
};

// The tones one after the other, each faded in and out over 5 ms.
std::vector<int16_t> samples(const std::vector<Tone>& tones)
{
    std::vector<int16_t> out;
    for (const Tone& t : tones) {
        const int n = static_cast<int>(t.seconds * kRate);
        const int fade = kRate / 200;
        for (int i = 0; i < n; ++i) {
            double envelope = 1.0;
            if (i < fade) envelope = static_cast<double>(i) / fade;
            if (n - 1 - i < fade) envelope = static_cast<double>(n - 1 - i) / fade;
            // A little of the octave makes the tone less thin.
            const double phase = 2 * kPi * t.hz * i / kRate;
            const double v = (0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase)) * envelope * t.volume;
            out.push_back(static_cast<int16_t>(std::lround(v * 32767)));
        }
    }
    return out;
}

void put16(std::ofstream& f, uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

void put32(std::ofstream& f, uint32_t v)
{
    put16(f, static_cast<uint16_t>(v & 0xFFFF));
    put16(f, static_cast<uint16_t>(v >> 16));
}

bool write_wave(const std::string& path, const std::vector<int16_t>& pcm)
{
    std::ofstream f(path, std::ios::binary);
    const uint32_t data_bytes = static_cast<uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + data_bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, data_bytes);
    for (int16_t s : pcm) put16(f, static_cast<uint16_t>(s));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <system folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = write_wave(folder + "musi.wav", samples({{392, 0.08, 0.5}, {294, 0.10, 0.5}}));
    ok = write_wave(folder + "musi2.wav", samples({{1175, 0.10, 0.35}})) && ok;
    return ok ? 0 : 1;
}
