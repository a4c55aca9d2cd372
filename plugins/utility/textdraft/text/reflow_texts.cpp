// The reflow of BUNEDI: the texts of a selection block collected, ordered
// into their source lines, and written again as lines of a fixed number of
// full-width character positions from the top-left text's place.
#include <string>
#include <utility>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_bytes.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/reflow.h"

namespace textdraft {

namespace {

// One collected source text.
struct ReflowItem {
    int kind = 5;
    int x = 0, y = 0;
    int width = 0, height = 0, spacing = 0;
    int slant = 0;
    std::string text;  // of even length
    // Index of the source line, from 0, filled in by PassageWriter::run.
    int line = 0;
    int layer = 0, group = 0, colour = 0;
};

constexpr char kFullStop[] = "\x81\x42";       // 。
constexpr char kComma[] = "\x81\x41";          // 、
constexpr char kIdeographicSpace[] = "\x81\x40";  // 全角空白
// A line holds at most this many bytes, so that it fits one text.
constexpr size_t kLineBytes = 1022;

// Takes the texts out of the drawing as it reads them: after this call the items are the sole
// source for the rewrite. Reading stops at the end mark of the block or at the limit, and texts
// beyond the limit are left untouched.
std::vector<ReflowItem> collect(int first)
{
    ZumenRecord* z = plugkit::drawing();
    std::vector<ReflowItem> items;
    for (int i = first + 1; i >= 0 && i <= z->mat; ++i) {
        const int t = plugkit::type16(i);
        if (t == -1) break;
        if (t <= 0 || !plugkit::is_text(z, i)) continue;
        ReflowItem r;
        double cx[4] = {}, cy[4] = {};
        plugkit::host<&Xproc::xtov_get_text_4point>(z, i, &cx[0], &cy[0], &cx[1], &cy[1], &cx[2], &cy[2], &cx[3],
                                                    &cy[3]);
        r.kind = utilkit::kind_of(i);
        r.x = static_cast<int>(cx[0]);
        r.y = static_cast<int>(cy[0]);
        r.width = plugkit::text_width(z, i);
        r.height = plugkit::text_height(z, i);
        r.spacing = plugkit::text_spacing(z, i);
        r.slant = plugkit::text_slant(z, i);
        // The layer sits in the low byte of its slot and the colour in the second byte of another,
        // hence the masks and the shift.
        r.layer = z->slot_array[0][i] & 0xFF;
        r.group = z->slot_array[1][i];
        r.colour = (z->slot_array[2][i] >> 8) & 0xFF;
        r.text = utilkit::text_of(i);
        // run() cuts the text two bytes at a time, so an odd length would leave half a pair at the
        // end.
        if (r.text.size() % 2 != 0) {
            // A single-byte text gets a blank in front; a damaged
            // double-byte one loses its lone last byte.
            if (r.kind == plugkit::kSingleByteText)
                r.text = " " + r.text;
            else
                r.text.pop_back();
        }
        // All that the rewrite needs has been copied by now. The text is hidden while it still
        // exists and then deleted.
        utilkit::show_text(i, false);
        plugkit::host<&Xproc::delete_primitive_current>(i);
        items.push_back(std::move(r));
        if (items.size() >= static_cast<size_t>(kReflowMostTexts)) break;
    }
    return items;
}

// Print millimetres into drawing units: 5 mm at a scale of 100 and a unit factor of 1 are 500
// units. A unit factor that is not positive counts as 1.
double to_units(double print_mm)
{
    const double unit = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1;
    return print_mm * plugkit::drawing_scale() / unit;
}

// Lays the items out again. run() orders them, settles the measures and feeds characters into b_;
// write() turns b_ into a text of the drawing, and end_line() or new_line() moves the position
// down. The settings and items are held by reference and must outlive the writer.
class PassageWriter {
public:
    PassageWriter(const ReflowSettings& s, std::vector<ReflowItem>& items, int end) : s_(s), items_(items), place_(end)
    {
    }

    void run();

private:
    const ReflowSettings& s_;
    std::vector<ReflowItem>& items_;
    int place_;          // where the next text is written behind
    // Stays -1 until a text has been written; hang_on_last needs it to find the text before.
    int last_written_ = -1;
    std::string b_;      // the text being built
    int c_ = 0, n_ = 0;  // bytes of the line, line counter
    // p_ is the width used so far on the line, b0_ the offset at which b_ begins and y_ the offset
    // of the line, the last two measured from x0_ and y0_.
    double p_ = 0, b0_ = 0, y_ = 0;
    // Character width, height, spacing and line pitch. Width and spacing are those of a full-width
    // character; write() halves them for single-byte texts.
    double l_ = 0, h_ = 0, g_ = 0, e_ = 0;
    // A group_ of -1 lets the texts keep the groups they came with.
    int x0_ = 0, y0_ = 0, group_ = -1;
    size_t bytes_per_line_ = 0;

    void write(const ReflowItem& item);
    void end_line();
    void new_line();
    void hang_on_last(const std::string& mark);
};

// Writes b_ with the attributes of `item` but the common size. It does not clear b_; the callers
// do that.
void PassageWriter::write(const ReflowItem& item)
{
    if (b_.empty()) return;
    ZumenRecord* z = plugkit::drawing();
    const bool single = item.kind == plugkit::kSingleByteText;
    const int group = group_ >= 0 ? group_ : item.group;
    const int at = plugkit::host<&Xproc::host_add_text>(
        z, static_cast<HostDC>(nullptr), -place_, b_.c_str(), item.kind, x0_ + b0_, y0_ + y_, single ? l_ / 2 : l_, h_,
        single ? g_ / 2 : g_, 0.0, item.slant * 1e-6, 0, item.layer, group, item.colour, 1);
    if (at >= 0) {
        // The next text goes behind this one, which keeps the written texts in reading order. If
        // the host adds nothing, the place stays where it was.
        place_ = at;
        last_written_ = at;
        utilkit::show_text(at, true);
        plugkit::modified() = 1;
    }
}

void PassageWriter::end_line()
{
    b_.clear();
    p_ = 0;
    b0_ = 0;
    c_ = 0;
    ++n_;
    y_ += e_;
}

// Moves down like end_line but leaves b_ alone; run() calls it where b_ has already been written
// and cleared.
void PassageWriter::new_line()
{
    ++n_;
    c_ = 0;
    p_ = 0;
    b0_ = 0;
    y_ += e_;
}

// Appends a mark to the text written last, so that a line does not begin with it.
void PassageWriter::hang_on_last(const std::string& mark)
{
    if (last_written_ < 0) return;
    const std::string joined = utilkit::text_of(last_written_) + mark;
    if (!utilkit::fits_one_text(joined.size())) return;
    utilkit::change_text(last_written_, joined);
}

void PassageWriter::run()
{
    if (items_.empty()) return;
    // Source lines: a text lower than the current line by more than its
    // height starts the next one.
    for (size_t i = 0; i < items_.size(); ++i)
        for (size_t j = i + 1; j < items_.size(); ++j)
            if (items_[j].y < items_[i].y) std::swap(items_[i], items_[j]);
    int line_y = items_[0].y, line = 0;
    bool pitch_found = false;
    size_t first_line_bytes = 0;
    for (ReflowItem& item : items_) {
        // The comparison is with the first text of the current line. At height 20 and line_y 200,
        // a text at 215 stays on the line and one at 230 starts the next.
        if (item.y - item.height > line_y) {
            if (!pitch_found) {
                // The pitch comes from the first two source lines alone; later distances do not
                // change it.
                e_ = item.y - items_[0].y;
                pitch_found = true;
            }
            line_y = item.y;
            ++line;
        }
        if (!pitch_found) first_line_bytes += item.text.size();
        item.line = line;
    }
    // Sorts by x within a line. Line numbers rise through the vector after the sort by y, so the
    // inner loop can stop at the first other number.
    for (size_t i = 0; i < items_.size(); ++i)
        for (size_t j = i + 1; j < items_.size() && items_[j].line == items_[i].line; ++j)
            if (items_[j].x < items_[i].x) std::swap(items_[i], items_[j]);

    // Taken after both sorts: the leftmost text of the first line supplies the position and the
    // sizes that the settings leave open.
    const ReflowItem& top = items_[0];
    const bool top_single = top.kind == plugkit::kSingleByteText;
    // Two bytes for a full-width position, so a count of 10 gives 20 bytes.
    bytes_per_line_ = s_.kanji_moji_sw == 1 ? static_cast<size_t>(2 * s_.kanji_mojisuu) : first_line_bytes;
    l_ = s_.kanji_width_sw == 1 ? to_units(s_.kanji_width_vv) : top.width * (top_single ? 2 : 1);
    h_ = s_.kanji_height_sw == 1 ? to_units(s_.kanji_height_vv) : top.height;
    g_ = s_.mojikan_sw == 1 ? to_units(s_.mojikan_dist) : top.spacing * (top_single ? 2 : 1);
    // One source line gives no pitch: the height and the line spacing.
    if (s_.gyoukan_sw == 1 || !pitch_found) e_ = h_ + to_units(s_.gyoukan_dist);
    if (s_.group_sw == 1) group_ = plugkit::host<&Xproc::find_free_group>(1);
    x0_ = top.x;
    y0_ = top.y;

    for (size_t k = 0; k < items_.size(); ++k) {
        const ReflowItem& item = items_[k];
        for (size_t at = 0; at < item.text.size(); at += 2) {
            b_ += item.text.substr(at, 2);
            c_ += 2;
            p_ += g_ + l_;
            // c_ == 2 means the mark is the first character of its line, and n_ > 0 that a line
            // has gone before. The line then starts over as if the mark had not been read.
            if (n_ > 0 && c_ == 2 && (b_ == kFullStop || b_ == kComma)) {
                hang_on_last(b_);
                b_.clear();
                p_ = 0;
                b0_ = 0;
                c_ = 0;
                continue;
            }
            // The space is taken off and read again as the start of the next line. This cannot
            // loop, because end_line empties b_ and the full stop is no longer in front of the
            // space.
            if (b_.size() >= 4 && b_.compare(b_.size() - 4, 4, std::string(kFullStop) + kIdeographicSpace) == 0) {
                b_.resize(b_.size() - 2);
                at -= 2;  // the space begins the next line (unsigned: wraps and comes back)
                write(item);
                end_line();
                continue;
            }
            // c_ counts the whole line, which may consist of several texts, while b_ is the
            // current text alone; whichever limit is reached first ends the line.
            if (static_cast<size_t>(c_) < bytes_per_line_ && b_.size() < kLineBytes) continue;
            write(item);
            end_line();
        }
        const ReflowItem* next = k + 1 < items_.size() ? &items_[k + 1] : nullptr;
        // Neighbours alike in kind, layer, group and colour go on filling b_, so they merge into
        // one text. A difference, or the end of the items, forces a write.
        if (next != nullptr && next->kind == item.kind && next->layer == item.layer && next->group == item.group &&
            next->colour == item.colour)
            continue;
        write(item);
        b_.clear();
        // The next text continues on the same line where this one stopped, unless a rule below
        // resets it.
        b0_ = p_;
        // Rule one looks ahead to the next text. A line already begun is ended first, then the
        // blank lines are added: with 2 set, y_ moves three pitches in all, or two if the line was
        // still empty.
        if (s_.kaigyou_sw[0] == 1 && next != nullptr && next->colour == s_.kaigyou_color[0]) {
            if (p_ != 0) new_line();
            n_ += s_.kaigyou_gyou[0];
            y_ += e_ * s_.kaigyou_gyou[0];
        }
        if (s_.kaigyou_sw[0] == 1 && item.colour == s_.kaigyou_color[0]) new_line();
        // Rule two breaks before its colour in the same way and rule three after it.
        if (s_.kaigyou_sw[1] == 1 && next != nullptr && next->colour == s_.kaigyou_color[1]) {
            if (p_ != 0) new_line();
            n_ += s_.kaigyou_gyou[1];
            y_ += e_ * s_.kaigyou_gyou[1];
        }
        if (s_.kaigyou_sw[2] == 1 && item.colour == s_.kaigyou_color[2]) new_line();
    }
}

}  // namespace

int reflow_texts(int first, int end, const ReflowSettings& s)
{
    // Collecting deletes the sources before the writer adds anything, so old and new texts do not
    // mix. The result counts the collected texts, not the lines written.
    std::vector<ReflowItem> items = collect(first);
    PassageWriter writer(s, items, end);
    writer.run();
    return static_cast<int>(items.size());
}

}  // namespace textdraft
