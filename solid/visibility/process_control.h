// CProcessControle: nested progress, message watching and cancel for long
// engine operations.
//
// The caller makes one controller, optionally registers a progress window
// and passes the controller into the long operation.  The operation opens a
// level per stage (SetProcess) with a title and a number of steps, counts
// steps, lets the caller's window system run (WatchMessage) and stops when
// IsCancel reports 1; an inner level fills the current step of the level
// around it, and GetRatio gives the overall progress between 0 and 1.
//
// The engine itself has no window system: WatchMessage calls two hooks the
// caller installs.  The pump handles at most one pending event of the
// calling thread (a Qt caller passes platform::process_window_events(false)
// of platform/widgets/window_system.h); the notify hook stands for the
// synchronous message to the registered progress window, whose handler
// reads the ratios and titles and calls SetCancel when the user cancels.
// With no hook installed both do nothing.  Everything runs on the caller's
// thread: while the pump runs, the caller's windows must not touch the data
// the operation works on.
#pragma once

#include <functional>
#include <utility>

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"

// One process level: its title, number of steps, current step and the
// cumulative step weights (weights[0] = 0, weights[i] the sum of the first
// i step weights).  Owned by the controller.
struct SOLIDCORE_API INDICATOR {
    INDICATOR* next = nullptr;  // the enclosing level
    CString title;
    int total = 1;
    int counter = 0;
    int* weights = nullptr;  // total + 1 entries
};

class SOLIDCORE_API CProcessControle {
public:
    // Handles at most one pending event; true when one was handled.
    using MessagePump = std::function<bool()>;
    // The synchronous message to the progress window: window key and
    // message number (both message parameters are 0).
    using ProgressNotify = std::function<void(void* window, unsigned int message)>;

    CProcessControle();
    // A controller owns its levels: it is not copied.
    CProcessControle(const CProcessControle&) = delete;
    CProcessControle& operator=(const CProcessControle&) = delete;
    virtual ~CProcessControle();

    // Clears the cancel flag and closes all levels.
    void Initialize();
    // Opens a new innermost level (the cancel flag is cleared when no level
    // was open); a total below 1 is taken as 1.  weights, when given, holds
    // total step weights.
    void SetProcess(const CString& title, int total, const int* weights = nullptr);
    // Closes the innermost level.
    void ResetProcess();
    int GetDepth() const;

    // The innermost level (nothing happens when no level is open).
    void SetTitle(const CString& title);
    // Sets the number of steps (at least 1) and rebuilds the weights; the
    // counter stays, so a running stage may grow.
    void SetTotal(int total, const int* weights = nullptr);
    // One step on, never beyond total - 1.
    void IncrementCounter();
    // Ignored outside 0 .. total - 1.
    void SetCounter(int c);

    // Of level `level`: 1 (and below) the innermost, beyond the outermost
    // the outermost; an empty title and 0 with no level open.
    CString GetTitle(int level = 1) const;
    int GetTotal(int level = 1) const;
    int GetCounter(int level = 1) const;
    // Progress of one level: weights[counter] / weights[total].
    double GetRatio(int level) const;
    // Overall progress: each inner level fills the current step of the
    // level around it; 1.0 with no level open.
    double GetRatio() const;

    void SetCancel() { cancel = 1; }
    void ResetCancel() { cancel = 0; }
    int IsCancel() const { return cancel ? 1 : 0; }

    // No progress window.
    void SetDialogID();
    // Registers the progress window (an opaque key of the caller's window
    // system) and the message number it is sent.
    void SetDialogID(void* window, unsigned int message);

    // Lets the caller's window system handle one pending event, then
    // notifies the progress window when one is registered.
    void WatchMessage() const;

    void SetMessagePump(MessagePump pump) { message_pump = std::move(pump); }
    void SetProgressNotify(ProgressNotify notify) { progress_notify = std::move(notify); }

private:
    void PushIndicator();
    void PopIndicator();
    const INDICATOR* GetIndicator(int level) const;

    int cancel;
    INDICATOR* top;
    int window_flag;
    void* window;
    unsigned int message;
    MessagePump message_pump;
    ProgressNotify progress_notify;
};
