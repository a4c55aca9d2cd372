#include "platform/system/edit_box.h"

namespace platform {

namespace {

EditBoxBackend* g_edit_box_backend = nullptr;

class ScriptedBox final : public EditBox {
public:
    ScriptedBox(ScriptedEditBoxes::Line line, ScriptedEditBoxes::Made* record, int ime)
        : line_(std::move(line)), record_(record), ime_(ime)
    {
    }
    void set_text(const std::string& text) override
    {
        if (record_ != nullptr && !record_->look.secret) record_->initial_text = text;
        initial_ = text;
    }
    // The typed line replaces the text it was given; "\x01" keeps it.
    std::string text() const override { return line_.text == "\x01" ? initial_ : line_.text; }
    int end_key() const override { return line_.end_key; }
    int ime_state() const override { return ime_; }
    void close_ime() override { ime_ = 1; }

private:
    ScriptedEditBoxes::Line line_;
    ScriptedEditBoxes::Made* record_;
    std::string initial_;
    int ime_;
};

}  // namespace

void set_edit_box_backend(EditBoxBackend* backend) { g_edit_box_backend = backend; }
EditBoxBackend* edit_box_backend() { return g_edit_box_backend; }

std::unique_ptr<EditBox> ScriptedEditBoxes::create(int x, int y, int width, int height,
                                                   const EditBoxLook& look)
{
    Line line{"", 2};
    if (!lines_.empty()) {
        line = lines_.front();
        lines_.pop_front();
    }
    made.push_back({x, y, width, height, look, ""});
    return std::make_unique<ScriptedBox>(line, &made.back(), ime_state);
}

}  // namespace platform
