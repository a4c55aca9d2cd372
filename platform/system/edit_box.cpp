/*
 * Holds the installed edit box backend and implements the scripted one. Each scripted box is given
 * its line when created, before any text is set, and reports that line as already typed. Boxes
 * point back to their ScriptedEditBoxes for further lines and records, so it must outlive them.
 */
#include "platform/system/edit_box.h"

#include "platform/text/cp932.h"

namespace platform {

namespace {

EditBoxBackend* g_edit_box_backend = nullptr;

class ScriptedBox final : public EditBox {
public:
    ScriptedBox(ScriptedEditBoxes* boxes, ScriptedEditBoxes::Line line, ScriptedEditBoxes::Made* record, int ime)
        : boxes_(boxes), line_(std::move(line)), record_(record), ime_(ime)
    {
    }
    void set_text(const std::string& text) override
    {
        // A secret text stays out of the record, but initial_ still needs it for the "\x01"
        // answer.
        if (record_ != nullptr && !record_->look.secret) record_->initial_text = text;
        initial_ = text;
    }
    // The typed line replaces the text it was given; "\x01" keeps it.
    std::string text() const override { return line_.text == "\x01" ? initial_ : line_.text; }
    std::string typed_utf8() const override { return line_.utf8.empty() ? cp932_to_utf8(text()) : line_.utf8; }
    // The next line brings its own end key, so this box's typing has ended again at once.
    void keep_typing() override { line_ = boxes_->take(); }
    int end_key() const override { return line_.end_key; }
    int ime_state() const override { return ime_; }
    void close_ime() override { ime_ = 1; }

private:
    ScriptedEditBoxes* boxes_;
    ScriptedEditBoxes::Line line_;
    ScriptedEditBoxes::Made* record_;
    std::string initial_;
    int ime_;
};

}  // namespace

void set_edit_box_backend(EditBoxBackend* backend) { g_edit_box_backend = backend; }
EditBoxBackend* edit_box_backend() { return g_edit_box_backend; }

void ScriptedEditBoxes::queue_utf8(const std::string& utf8, int end_key)
{
    // The original is kept beside the converted text, so typed_utf8() can return characters that
    // CP932 lacks.
    lines_.push_back({utf8_to_cp932(utf8), end_key, utf8});
}

ScriptedEditBoxes::Line ScriptedEditBoxes::take()
{
    Line line{"", 2, {}};
    if (!lines_.empty()) {
        line = lines_.front();
        lines_.pop_front();
    }
    return line;
}

std::unique_ptr<EditBox> ScriptedEditBoxes::create(int x, int y, int width, int height,
                                                   const EditBoxLook& look)
{
    Line line = take();
    made.push_back({x, y, width, height, look, ""});
    // The box keeps a pointer into made; push_back on a deque leaves earlier elements in place,
    // where a vector could move them.
    return std::make_unique<ScriptedBox>(this, line, &made.back(), ime_state);
}

}  // namespace platform
