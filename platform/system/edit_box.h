// The one-line edit box that value input places over the view: typed text
// in configurable colours and face, Enter and Esc end the typing instead of
// reaching the text, and the input method is closed or left as it is.  The
// shell installs the window-system backend; tests and headless tools use a
// scripted one.  Texts are CP932.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct EditBoxLook {
    unsigned text_color = 0xFFFFFF;  // 0x00BBGGRR
    unsigned back_color = 0;
    std::string face;                // CP932; empty: the default face, height 16, bold
    int height = 16;
    bool bold = true;
    // 0 leave the input method as it is, 1 close it, 2 open it (opening
    // cannot be forced: it is left enabled and the wish remembered).
    int ime_mode = 0;
    // A secret (a password): the box shows no character of it, and the
    // scripted backend records nothing of it.
    bool secret = false;
};

class EditBox {
public:
    virtual ~EditBox() = default;
    virtual void set_text(const std::string& text) = 0;
    // The text as CP932; a character without a CP932 form comes out as "?"
    // (typed_utf8 tells which it was).
    virtual std::string text() const = 0;
    // The text as typed, as UTF-8 (also the characters CP932 lacks).
    virtual std::string typed_utf8() const = 0;
    // The typing goes on after its end was refused (a character the text
    // cannot hold): the box keeps its text and its end key is 0 again.
    virtual void keep_typing() = 0;
    // 0 typing goes on, 1 ended with Enter, 2 ended with Esc.
    virtual int end_key() const = 0;
    // 2 when the input method is open (enabled), else 1.
    virtual int ime_state() const = 0;
    virtual void close_ime() = 0;
};

class EditBoxBackend {
public:
    virtual ~EditBoxBackend() = default;
    // A box at the view's pixel rectangle, shown, focused, its text
    // selected; null when it cannot be made.
    virtual std::unique_ptr<EditBox> create(int x, int y, int width, int height,
                                            const EditBoxLook& look) = 0;
};

// The backend in use (null: no edit box can be made).
void set_edit_box_backend(EditBoxBackend* backend);
EditBoxBackend* edit_box_backend();

// Answers each box from a queue of typed lines with their end key (1
// Enter, 2 Esc, or the code of a click that ended it); a box made with
// nothing queued ends at once with Esc, and a box whose end was refused
// (keep_typing) takes the next line.  Records the looks it was asked for.
class ScriptedEditBoxes : public EditBoxBackend {
public:
    struct Line {
        std::string text;  // CP932
        int end_key;
        std::string utf8;  // the line typed as UTF-8 (queue_utf8), empty: text
    };
    void queue(const std::string& text, int end_key = 1) { lines_.push_back({text, end_key, {}}); }
    // A line typed as UTF-8, with characters CP932 may lack.
    void queue_utf8(const std::string& utf8, int end_key = 1);
    // The next line, or Esc when none is queued.
    Line take();
    std::unique_ptr<EditBox> create(int x, int y, int width, int height,
                                    const EditBoxLook& look) override;
    size_t remaining() const { return lines_.size(); }
    struct Made {
        int x, y, width, height;
        EditBoxLook look;
        std::string initial_text;  // as set before the end (never for a secret box)
    };
    std::deque<Made> made;
    int ime_state = 1;  // what the boxes report

private:
    std::deque<Line> lines_;
};

}  // namespace platform
