// The colour dialog: the user picks an RGB colour starting from one, with
// sixteen custom colours offered beside the basic ones.  The shell installs
// the window-system backend; tests use the recording one.
#pragma once

#include <array>
#include <deque>
#include <vector>

namespace platform {

constexpr int kCustomColourCount = 16;

class ColorDialogBackend {
public:
    virtual ~ColorDialogBackend() = default;
    // True with the chosen colour (0x00BBGGRR) when confirmed.  `custom`
    // (kCustomColourCount colours, or null for the dialog's own) are the
    // custom colours the dialog offers.
    virtual bool choose(unsigned start, const unsigned* custom, unsigned& chosen) = 0;
};

void set_color_dialog_backend(ColorDialogBackend* backend);
// The colour the user chose, or the start colour when cancelled or when no
// backend is installed.
unsigned choose_color(unsigned start);
// The same with custom colours (kCustomColourCount of them); true when the
// user confirmed, with the colour in `chosen`.
bool choose_color(unsigned start, const unsigned* custom, unsigned& chosen);

// Answers from a queue (an empty queue cancels) and records the start
// colours and the custom colours offered (empty when none were).
class RecordingColorDialog : public ColorDialogBackend {
public:
    void queue_choice(unsigned color) { choices_.push_back(color); }
    bool choose(unsigned start, const unsigned* custom, unsigned& chosen) override
    {
        starts.push_back(start);
        std::vector<unsigned> offered;
        if (custom != nullptr) offered.assign(custom, custom + kCustomColourCount);
        customs.push_back(offered);
        if (choices_.empty()) return false;
        chosen = choices_.front();
        choices_.pop_front();
        return true;
    }
    std::vector<unsigned> starts;
    std::vector<std::vector<unsigned>> customs;

private:
    std::deque<unsigned> choices_;
};

}  // namespace platform
