// CProcessControle: the stack of process levels, the ratios and the message
// watching through the caller's hooks.
#include "solid/visibility/process_control.h"

#include <cstddef>

// Keeps the open levels as a linked stack with the innermost on top, each with a table of
// cumulative weights that turns its counter into a fraction. Opening a level pushes it and builds
// its table, and the ratio methods read those tables from the top outwards. The cancel flag lies
// outside the stack, so closing a level leaves it as it was.
CProcessControle::CProcessControle() : cancel(0), top(nullptr), window_flag(0), window(nullptr), message(0) {}

CProcessControle::~CProcessControle() { Initialize(); }

void CProcessControle::Initialize() {
    cancel = 0;
    while (top) PopIndicator();
}

void CProcessControle::PushIndicator() {
    INDICATOR* level = new INDICATOR();
    level->next = top;
    top = level;
}

void CProcessControle::PopIndicator() {
    if (!top) return;
    INDICATOR* level = top;
    top = level->next;
    delete[] level->weights;
    delete level;
}

const INDICATOR* CProcessControle::GetIndicator(int level) const {
    const INDICATOR* at = top;
    // Stops at the outermost level, and a level of 1 or below never enters the loop, so null comes
    // back only when the stack is empty.
    for (int i = 1; i < level && at && at->next; ++i) at = at->next;
    return at;
}

void CProcessControle::SetProcess(const CString& title, int total, const int* weights) {
    // Has to be tested before the push, after which top is never null.
    if (!top) cancel = 0;
    PushIndicator();
    top->title = title;
    top->counter = 0;
    // The new level has no weights table before this call, and Share reads the table without a
    // null check.
    SetTotal(total < 1 ? 1 : total, weights);
}

void CProcessControle::ResetProcess() { PopIndicator(); }

int CProcessControle::GetDepth() const {
    int depth = 0;
    for (const INDICATOR* at = top; at; at = at->next) ++depth;
    return depth;
}

void CProcessControle::SetTitle(const CString& title) {
    if (top) top->title = title;
}

void CProcessControle::SetTotal(int total, const int* weights) {
    if (!top) return;
    if (total < 1) total = 1;
    int* table = new int[static_cast<std::size_t>(total) + 1];
    table[0] = 0;
    // Step weights 1 and 3 give the table 0, 1, 4; without weights three steps give 0, 1, 2, 3.
    for (int i = 1; i <= total; ++i) table[i] = table[i - 1] + (weights ? weights[i - 1] : 1);
    delete[] top->weights;
    top->weights = table;
    top->total = total;
    // A shrinking total pulls the counter back to the last step, which keeps counter + 1 a valid
    // index for GetRatio.
    if (top->counter >= total) top->counter = total - 1;
}

void CProcessControle::IncrementCounter() {
    if (top && top->counter + 1 < top->total) ++top->counter;
}

void CProcessControle::SetCounter(int c) {
    if (top && c >= 0 && c < top->total) top->counter = c;
}

CString CProcessControle::GetTitle(int level) const {
    const INDICATOR* at = GetIndicator(level);
    return at ? at->title : CString();
}

int CProcessControle::GetTotal(int level) const {
    const INDICATOR* at = GetIndicator(level);
    return at ? at->total : 0;
}

int CProcessControle::GetCounter(int level) const {
    const INDICATOR* at = GetIndicator(level);
    return at ? at->counter : 0;
}

namespace {

// weights[i] / weights[total]; 0 when the weights sum to nothing.
double Share(const INDICATOR* level, int i) {
    const int whole = level->weights[level->total];
    return whole != 0 ? static_cast<double>(level->weights[i]) / whole : 0.0;
}

}  // namespace

double CProcessControle::GetRatio(int level) const {
    const INDICATOR* at = GetIndicator(level);
    return at ? Share(at, at->counter) : 1.0;
}

double CProcessControle::GetRatio() const {
    if (!top) return 1.0;
    double r = 0.0;
    // Works outwards, with r the progress inside the step that the next level is on. An inner
    // level at 5 of 10 gives 0.5; an outer one with weights 1 and 3 at counter 1 then gives 0.25 +
    // 0.5 * 0.75 = 0.625.
    for (const INDICATOR* at = top; at; at = at->next) {
        const double step = Share(at, at->counter + 1) - Share(at, at->counter);
        r = Share(at, at->counter) + r * step;
    }
    return r;
}

void CProcessControle::SetDialogID() {
    window_flag = 0;
    window = nullptr;
    message = 0;
}

void CProcessControle::SetDialogID(void* w, unsigned int m) {
    window_flag = 1;
    window = w;
    message = m;
}

void CProcessControle::WatchMessage() const {
    // Calling an empty std::function throws, so each hook is tested first.
    if (message_pump) message_pump();
    if (window_flag && progress_notify) progress_notify(window, message);
}
