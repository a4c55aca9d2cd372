// An engine drawing whose gradient fill the engine makes on opening, opened
// through the program's open path with the real engine library: the bands
// of the gradient are cut to the filled region and its hole by the solid
// engine's planar booleans, and the drawing the user sees is the same
// whether those booleans run through their overlay or by the rim method
// they stand in for.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>
#include <algorithm>
#include <regex>
#include <string>

#include "main/fileops/converters/converter_routes.h"
#include "main/fileops/converters/converter_test_support.h"
#include "main/fileops/converters/file_conversion.h"

namespace {

using converter_test::ConverterHost;

// The solid engine the test install lays beside the program, held open so
// that the engine library's own load finds it, and its switch between the
// planar booleans' overlay and their rim method (and the count of the
// booleans the overlay settled).
class SolidEngineSwitch {
public:
    explicit SolidEngineSwitch(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL))
    {
        if (!handle_) return;
        // An earlier test of the same program may have loaded the solid
        // engine from another folder: the engine library then binds to
        // that copy by its name, so the switch is taken from the copy the
        // name finds.
        const std::string name = path.substr(path.rfind('/') + 1);
        bound_ = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
        void* from = bound_ ? bound_ : handle_;
        set_ = reinterpret_cast<void (*)(bool)>(dlsym(from, "_ZN6planar14SetRimBooleansEb"));
        settled_ = reinterpret_cast<std::size_t (*)()>(dlsym(from, "_ZN6planar14OverlaySettledEv"));
    }
    ~SolidEngineSwitch()
    {
        if (set_) set_(false);
        if (bound_) dlclose(bound_);
        if (handle_) dlclose(handle_);
    }
    SolidEngineSwitch(const SolidEngineSwitch&) = delete;
    SolidEngineSwitch& operator=(const SolidEngineSwitch&) = delete;
    bool usable() const { return set_ && settled_; }
    void rim_method(bool on) const { set_(on); }
    std::size_t settled() const { return settled_(); }

private:
    void* handle_;
    void* bound_ = nullptr;
    void (*set_)(bool) = nullptr;
    std::size_t (*settled_)() = nullptr;
};

// The drawing as the user sees it, whatever order its records come in:
// each group of records (a filled polygon: its lines and the text that
// carries its fill colour) as its lines, each from its lesser end with its
// attributes, and its colour, in order; the groups in order.  (The group
// numbers follow the order, and where a rim starts, and so where its
// colour's text stands, is not seen.)
std::string SeenDrawing(const std::string& dump)
{
    std::map<std::string, std::vector<std::string>> groups;
    const std::regex line(R"(^line (layer=\S+) group=(\S+) (color=\S+ style=\S+ link=\S+) \((\S+),(\S+)\)-\((\S+),(\S+)\)$)");
    const std::regex colour(R"(^text (layer=\S+) group=(\S+) (color=\S+ style=\S+ link=\S+) at=\S+ (.*)$)");
    std::vector<std::string> rest;
    for (std::size_t at = 0, end; at < dump.size(); at = end + 1) {
        end = dump.find('\n', at);
        if (end == std::string::npos) end = dump.size();
        const std::string row = dump.substr(at, end - at);
        std::smatch m;
        if (std::regex_match(row, m, line)) {
            std::string a = "(" + m[4].str() + "," + m[5].str() + ")", b = "(" + m[6].str() + "," + m[7].str() + ")";
            if (b < a) std::swap(a, b);
            groups[m[2]].push_back(m[1].str() + " " + m[3].str() + " " + a + "-" + b);
        } else if (std::regex_match(row, m, colour)) {
            groups[m[2]].push_back(m[1].str() + " " + m[3].str() + " fill " + m[4].str());
        } else {
            rest.push_back(row);
        }
    }
    std::vector<std::string> seen;
    for (auto& [group, rows] : groups) {
        std::sort(rows.begin(), rows.end());
        std::string g;
        for (const std::string& r : rows) g += r + "\n";
        seen.push_back(g);
    }
    std::sort(seen.begin(), seen.end());
    std::sort(rest.begin(), rest.end());
    std::string out;
    for (const std::string& g : seen) out += g + "\n";
    for (const std::string& r : rest) out += r + "\n";
    return out;
}

class EngineGradientOpen : public ConverterHost {
protected:
    // The drawing of a file opened through the open path, its points in
    // drawing units to three places.
    std::string open_dump(const std::string& name)
    {
        files_test::Drawing d;
        if (converter_read_write(d.get(), files.stored(name).c_str(), 0, 0) != 1) return "";
        const double S = d->header[1], ox = d->header[2], oy = d->header[3];
        const std::string dump = files_test::dump(d.get());
        const std::regex point(R"(\((-?[0-9.e+]+),(-?[0-9.e+]+)\))");
        std::string out;
        auto last = dump.cbegin();
        for (std::sregex_iterator it(dump.begin(), dump.end(), point), end; it != end; ++it) {
            char text[96];
            std::snprintf(text, sizeof text, "(%.3f,%.3f)", (std::stod((*it)[1]) - ox) * S, -(std::stod((*it)[2]) - oy) * S);
            out.append(last, (*it)[0].first);
            out += text;
            last = (*it)[0].second;
        }
        out.append(last, dump.cend());
        return out;
    }
};

TEST_F(EngineGradientOpen, TheBandsOfAGradientAreCutAsTheRimMethodCutsThem)
{
    put_real_engine();
    const SolidEngineSwitch solid(install.program + std::string(QV_SOLIDCORE_LIBRARY).substr(std::string(QV_SOLIDCORE_LIBRARY).rfind('/') + 1));
    ASSERT_TRUE(solid.usable());
    const std::string sample = files.posix("gradient.gyx");
    ASSERT_EQ(std::system(("'" + std::string(QV_GYZ_SAMPLES) + "' gradient '" + sample + "'").c_str()), 0);

    const std::size_t before = solid.settled();
    const std::string overlay = open_dump("gradient.gyx");
    ASSERT_FALSE(overlay.empty());
    // Every band met the star and the hole through the overlay.
    EXPECT_GE(solid.settled() - before, 51u);
    solid.rim_method(true);
    const std::string rim = open_dump("gradient.gyx");
    solid.rim_method(false);
    EXPECT_EQ(SeenDrawing(overlay), SeenDrawing(rim));

    // The bands fill the star without its hole: no corner of a band lies
    // inside the hole, and the bands' corners reach the star's tips.
    const std::regex point(R"(\((-?[0-9.]+),(-?[0-9.]+)\))");
    int inside_hole = 0, tips = 0, points = 0;
    for (std::sregex_iterator it(overlay.begin(), overlay.end(), point), end; it != end; ++it) {
        const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
        ++points;
        if (std::fabs(x) < 19.999 && std::fabs(y) < 19.999) ++inside_hole;
        if (std::fabs(std::hypot(x, y) - 100.0) < 1e-3) ++tips;
    }
    EXPECT_GT(points, 500) << overlay;
    EXPECT_EQ(inside_hole, 0) << overlay;
    EXPECT_GE(tips, 12) << overlay;
    EXPECT_TRUE(install.messages.shown.empty());
}

}  // namespace
