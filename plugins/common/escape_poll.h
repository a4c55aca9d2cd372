// Long runs of writes (hatching, divisions, copies) stop on Esc: the
// type-ahead buffer is emptied before the run and one key is taken from it
// at fixed intervals while the run goes on; the pens are not rebuilt
// during the run.
#pragma once

namespace plugkit {

class EscapePoll {
public:
    // Empties the type-ahead buffer and stops pen rebuilding until the end.
    explicit EscapePoll(int interval);
    ~EscapePoll();
    EscapePoll(const EscapePoll&) = delete;
    EscapePoll& operator=(const EscapePoll&) = delete;
    // Called once per write: true when Esc was pressed (checked every
    // `interval` calls).
    bool stop_requested();

private:
    int interval_;
    int count_ = 0;
    bool stopped_ = false;
};

}  // namespace plugkit
