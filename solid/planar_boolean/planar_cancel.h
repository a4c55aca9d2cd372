// Escape for long planar booleans.  While a watch is set on a thread, the
// passes of the booleans on that thread poll it: now and then they let the
// caller's window system run (CProcessControle::WatchMessage, whose pump may
// see the Escape key and call SetCancel), and once the controller reports a
// cancel the boolean stops with the engine's exception
// SolidText::kOperationCancelled.  The operands are left as given (the
// booleans work on copies) and nothing is leaked.
#pragma once

#include "solid/base/solid_export.h"

class CProcessControle;

namespace planar {

class SOLIDCORE_API BooleanCancelWatch {
public:
    // control may be null: nothing is watched then.
    explicit BooleanCancelWatch(CProcessControle* control);
    ~BooleanCancelWatch();
    BooleanCancelWatch(const BooleanCancelWatch&) = delete;
    BooleanCancelWatch& operator=(const BooleanCancelWatch&) = delete;

    // One step of a pass: raises when the innermost watch's controller was
    // cancelled; every so many steps the caller's events are let through
    // first.  Costs a test of a thread-local pointer when no watch is set.
    static void Poll();

private:
    CProcessControle* control_;
    BooleanCancelWatch* outer_;
    unsigned steps_ = 0;
};

}  // namespace planar
