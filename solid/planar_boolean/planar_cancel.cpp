// Escape for long planar booleans: the watch the passes poll.
#include "solid/planar_boolean/planar_cancel.h"

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/visibility/process_control.h"

namespace planar {

namespace {

thread_local BooleanCancelWatch* g_cancel_watch = nullptr;

// Steps between two looks at the caller's events: a step is a few
// microseconds, so a key is seen within some milliseconds.
constexpr unsigned kStepsPerLook = 1024;

}  // namespace

BooleanCancelWatch::BooleanCancelWatch(CProcessControle* control) : control_(control), outer_(g_cancel_watch) {
    g_cancel_watch = this;
}

BooleanCancelWatch::~BooleanCancelWatch() { g_cancel_watch = outer_; }

void BooleanCancelWatch::Poll() {
    BooleanCancelWatch* w = g_cancel_watch;
    if (!w || !w->control_) return;
    if (++w->steps_ >= kStepsPerLook) {
        w->steps_ = 0;
        w->control_->WatchMessage();
    }
    if (w->control_->IsCancel()) SOLID_RAISE(SolidText::kOperationCancelled);
}

}  // namespace planar
