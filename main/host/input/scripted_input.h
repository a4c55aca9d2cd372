// An input source that plays a script: clicks at world points, keys as the
// view's key handlers put them into the type-ahead buffer, command strings,
// and the quit request.  Tests and tools drive commands with it (see
// scripted_session.h); when the script is used up, a wait that needs one
// more event requests the exit, so a command never waits for ever.
//
// Events come in script order: keys at once; a click, a command string or
// the quit only after the keys before them have been taken; a pointer event
// only after a wait has seen the one before it (a press or a release also
// once the pending input was cleared, as an edit box does).  Besides whole
// clicks the pointer moves, and a button is pressed, held for a number of
// pump steps and released, so that rubber bands and repeated steps of a
// held button can be played.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "main/host/input/input_source.h"

class ScriptedInput final : public HostInputSource {
public:
    // A press and its release at a world point of the current drawing,
    // converted to the view's pixels when the press is taken (button 1
    // left, 2 right).
    void click(double world_x, double world_y, int button = 1, bool shift = false,
               bool ctrl = false);
    // The same at a screen position in pixels.
    void click_pixel(int x, int y, int button = 1, bool shift = false, bool ctrl = false);
    // The pointer moved to a world point, without a button change.
    void move(double world_x, double world_y);
    // A press (held until the release) and the release, at world points.
    void press(double world_x, double world_y, int button = 1, bool shift = false, bool ctrl = false);
    void release(double world_x, double world_y, int button = 1);
    // Nothing happens for n steps of the message pump (a button stays held,
    // the pointer rests).
    void pause(int steps);
    // One key byte (13 Enter, 27 Esc, 28..31 arrows ...), or a run of bytes
    // typed one after the other.
    void key(int byte);
    void type(std::string_view bytes);
    // A function key (prefix 255) or Ctrl key (prefix 254) with its code.
    void key_pair(int prefix, int code);
    // A command string ("J96_") queued as a menu item or button queues it
    // (it replaces the keys still waiting).
    void command_string(std::string_view text);
    // The window system's quit request.
    void quit();

    // Lets go of a button still held when a command ended on its press (the
    // release not taken yet), so the next command does not take the held
    // button as a new click.
    void settle();

    // Events not taken yet; whether a wait found the script used up.
    size_t remaining() const { return events_.size(); }
    bool ran_out() const { return ran_out_; }
    void clear();

    bool pending() override;
    void dispatch_one(bool wait) override;

private:
    struct Event {
        enum Kind { Press, PressPixel, Release, Move, PressHeld, ReleaseWorld, Pause, Key, KeyPair, Command, Quit };
        explicit Event(Kind k) : kind(k) {}
        Kind kind;
        double wx = 0, wy = 0;  // world point (Press, Move)
        int px = 0, py = 0;     // pixels (PressPixel, Release)
        int button = 1;
        bool shift = false, ctrl = false;
        int a = 0, b = 0;  // key bytes
        std::string text;
    };
    // One event of `kind` at a world point.
    void push_world(Event::Kind kind, double world_x, double world_y, int button, bool shift, bool ctrl);
    std::deque<Event> events_;
    bool ran_out_ = false;
    bool pointer_unseen_ = false;  // the last pointer event has not been waited on yet
    bool unseen_is_button_ = false;  // ... and it was a press or a release
};
