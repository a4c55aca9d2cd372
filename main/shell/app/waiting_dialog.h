// CDLGMatte: the modeless "please wait" window shown while the update
// command talks to the update server.  It has no buttons the user can use
// (its OK and cancel buttons stay hidden); it is created, left on the screen
// while the work runs, and destroyed.
//
// The window itself belongs to the window system: the main window installs
// a backend that shows and removes it.  Without a backend nothing is shown.
#pragma once

#include <string>

class WaitingDialogBackend {
public:
    virtual ~WaitingDialogBackend() = default;
    // Shows a modeless window over the parent (null: the main window) with
    // the caption and the one static text (CP932); returns a token for
    // close(), or null when nothing could be shown.
    virtual void* open(void* parent, const std::string& caption, const std::string& text) = 0;
    virtual void close(void* window) = 0;
};

// Installs a backend (not owned); null removes it.
void set_waiting_dialog_backend(WaitingDialogBackend* backend);

class CDLGMatte {
public:
    static constexpr int kTemplateId = 154;
    static constexpr int kTextId = 1014;

    explicit CDLGMatte(void* parent = nullptr) : parent_(parent) {}
    ~CDLGMatte() { destroy(); }
    CDLGMatte(const CDLGMatte&) = delete;
    CDLGMatte& operator=(const CDLGMatte&) = delete;

    // Shows the window; true when a backend showed it.  A second create
    // while it is shown changes nothing.
    bool create();
    void destroy();
    bool is_open() const { return window_ != nullptr; }

    // The caption, the static text and the hidden cancel button's label
    // (CP932).
    static std::string caption();
    static std::string text();
    static std::string cancel_label();

private:
    void* parent_;
    void* window_ = nullptr;
    WaitingDialogBackend* shown_by_ = nullptr;
};
