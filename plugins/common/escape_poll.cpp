/*
 * Drains pending keys and switches pen refresh off when a run starts, then looks at the keyboard
 * on every interval-th call until Esc latches the stop; the destructor switches the refresh on
 * again.
 */
#include "plugins/common/escape_poll.h"

#include "plugins/common/state_fields.h"

namespace plugkit {

namespace {

constexpr int kEscape = 27;
constexpr int kEscapeHeld = 8;  // the Esc bit of get_modifier_keys

}  // namespace

EscapePoll::EscapePoll(int interval) : interval_(interval > 0 ? interval : 1)
{
    if (served<&Xproc::host_pop_typeahead_key>())
        for (int guard = 0; guard < 4096 && table()->host_pop_typeahead_key() != 0; ++guard) {
        }
    if (drawing() != nullptr) pen_width_refresh() = 0;
}

EscapePoll::~EscapePoll()
{
    if (drawing() != nullptr) pen_width_refresh() = 1;
}

bool EscapePoll::stop_requested()
{
    if (stopped_) return true;
    // With an interval of 50 the first look comes on call 50; the constructor turns zero or less
    // into 1, so the remainder is always defined.
    if (++count_ % interval_ != 0) return false;
    if (host<&Xproc::host_pop_typeahead_key>() == kEscape) stopped_ = true;
    if ((host<&Xproc::get_modifier_keys>() & kEscapeHeld) != 0) stopped_ = true;
    return stopped_;
}

}  // namespace plugkit
