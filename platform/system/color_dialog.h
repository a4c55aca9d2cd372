// The colour dialog: the user picks an RGB colour starting from one.  The
// shell installs the window-system backend; tests use the recording one.
#pragma once

#include <deque>
#include <vector>

namespace platform {

class ColorDialogBackend {
public:
    virtual ~ColorDialogBackend() = default;
    // True with the chosen colour (0x00BBGGRR) when confirmed.
    virtual bool choose(unsigned start, unsigned& chosen) = 0;
};

void set_color_dialog_backend(ColorDialogBackend* backend);
// The colour the user chose, or the start colour when cancelled or when no
// backend is installed.
unsigned choose_color(unsigned start);

// Answers from a queue (an empty queue cancels) and records the start
// colours.
class RecordingColorDialog : public ColorDialogBackend {
public:
    void queue_choice(unsigned color) { choices_.push_back(color); }
    bool choose(unsigned start, unsigned& chosen) override
    {
        starts.push_back(start);
        if (choices_.empty()) return false;
        chosen = choices_.front();
        choices_.pop_front();
        return true;
    }
    std::vector<unsigned> starts;

private:
    std::deque<unsigned> choices_;
};

}  // namespace platform
