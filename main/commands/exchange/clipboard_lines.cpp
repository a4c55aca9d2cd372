/*
 * Splits clipboard text into lines, reads each as a relative, absolute or polar point and joins
 * the points with drawn lines. The whole text is parsed before the first line is written, so one
 * bad entry leaves the drawing untouched. While drawing, the drawing's origin stands at the base
 * point, and the shared base_x and base_y follow the last point reached.
 */
#include "main/commands/exchange/clipboard_lines.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "main/commands/command_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/input_source.h"
#include "platform/gfx/clipboard.h"

using namespace builtin_cmd;

namespace {

constexpr size_t kClipboardLinesLineLimit = 250;

// A plain decimal number filling the whole text.
bool number(const std::string& text, double* value)
{
    if (text.empty() || text.size() > 64) return false;
    // Checked before strtod, which would also accept "nan", "inf" and hexadecimal numbers.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' || c == ' '))
            return false;
    // strtod sets errno on overflow but does not clear it, so an older error would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    while (end != nullptr && *end == ' ') ++end;
    if (end == nullptr || *end != '\0' || errno != 0 || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// The origin moved for a run, put back however the run ends.
class OriginGuard {
public:
    // Must be made before the origin is moved, and the drawing must outlive it.
    explicit OriginGuard(ZumenRecord* z) : z_(z), x_(z->gentenx), y_(z->genteny) {}
    OriginGuard(const OriginGuard&) = delete;
    OriginGuard& operator=(const OriginGuard&) = delete;
    ~OriginGuard()
    {
        z_->gentenx = x_;
        z_->genteny = y_;
    }

private:
    ZumenRecord* z_;
    double x_, y_;
};

void refuse(const std::string& line)
{
    t()->play_error_sound();
    set_prompt(sj("座標の形でない行があるため、線を引きません：") + line.substr(0, 60));
    t()->prompt_wait_current();
}

}  // namespace

// A line feed is dropped and does not end a line, so "1,2\n3,4" becomes the single line "1,23,4".
std::vector<std::string> clipboard_point_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&] {
        if (!line.empty()) lines.push_back(line);
        line.clear();
    };
    for (char c : text) {
        if (c == '\n') continue;
        if (c == '_' || c == '\r' || c == '\0') {
            finish();
            if (c == '\0') return lines;
            continue;
        }
        // Characters past the limit are dropped, not carried into a new line.
        if (line.size() < kClipboardLinesLineLimit) line += c;
    }
    finish();
    return lines;
}

bool parse_typed_point(const std::string& line, TypedPoint* point)
{
    std::string text = line;
    TypedPoint p;
    if (!text.empty() && text[0] == '*') {
        p.mode = TypedPoint::kAbsolute;
        text.erase(0, 1);
    } else if (!text.empty() && text[0] == '/') {
        p.mode = TypedPoint::kPolar;
        text.erase(0, 1);
    }
    const size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return false;
    if (!number(text.substr(0, comma), &p.a) || !number(text.substr(comma + 1), &p.b)) return false;
    // Written after both numbers have passed, so a refused line leaves the caller's point as it
    // was.
    if (point != nullptr) *point = p;
    return true;
}

void paste_lines_from_text(bool ask_base)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    const std::string base_prompt = sj("基点");
    do {
        if (ask_base) {
            set_prompt(base_prompt);
            set_input(1, 1, 0);
            t()->host_get_point();
            // With a clicked base this is the normal way out of the loop.
            if (x->input_result != 1 || host_exit_requested()) return;
        } else {
            // The origin stands in for a click, so both ways share the call below.
            x->click_x = z->gentenx;
            x->click_y = z->genteny;
        }
        t()->set_base_point_from_click();
        std::string text;
        if (!platform::clipboard_get_text(text)) return;
        const std::vector<std::string> lines = clipboard_point_lines(text);
        std::vector<TypedPoint> points;
        for (const std::string& line : lines) {
            TypedPoint p;
            if (!parse_typed_point(line, &p)) {
                refuse(line);
                return;
            }
            points.push_back(p);
        }
        // Lives for one pass, so the origin is back before the next base point is asked for.
        const OriginGuard origin(z);
        z->gentenx = x->base_x;
        z->genteny = x->base_y;
        const double u = z->plot_scale > 0 ? z->plot_scale : 1;
        double px = x->base_x, py = x->base_y;
        bool have_previous = false;
        for (const TypedPoint& p : points) {
            double nx = 0, ny = 0;
            switch (p.mode) {
            case TypedPoint::kRelative:
                nx = px + p.a / u;
                // Typed y grows upwards and stored y downwards. At unit 2, "0,100" from y 300
                // gives 300 - 50 = 250.
                ny = py - p.b / u;
                break;
            case TypedPoint::kAbsolute:
                // Counts from the base point, where the origin now stands.
                nx = z->gentenx + p.a / u;
                ny = z->genteny - p.b / u;
                break;
            case TypedPoint::kPolar: {
                const double r = p.b * M_PI / 180.0;
                nx = px + std::cos(r) * p.a / u;
                ny = py - std::sin(r) * p.a / u;
                break;
            }
            }
            // Written as a negated test so that NaN is refused too. Lines already drawn stay.
            if (!(std::fabs(nx) <= 2147483647.0 && std::fabs(ny) <= 2147483647.0)) {
                t()->play_error_sound();
                break;
            }
            // The first point just sets the start, so three points give two lines.
            if (have_previous) {
                const int made = xtov_set_line(z, nullptr, 0, 0, px, py, nx, ny, z->active_layer, z->active_group,
                                               z->active_color, z->active_style);
                if (made >= 0) {
                    x->temp_offset_x = x->temp_offset_y = 0;
                    x->draw_mode_index = 3;
                    x->last_written = made;
                    t()->draw_current_primitive_temp();
                    x->changed_flag = 1;
                }
            }
            have_previous = true;
            px = nx;
            py = ny;
            x->base_x = px;
            x->base_y = py;
        }
        x->typed_text[0] = '\0';
    } while (ask_base);
}
