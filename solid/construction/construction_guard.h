// Keeping a body as it was when a maker gives up or fails.
//
// A BodyAdditionGuard notes the last face of a body and the last vertex of
// its vertex list when it is made.  Unless the maker commits, the guard's
// destructor deletes every face and vertex appended after those, so a
// refused or failed maker leaves no half-built nodes behind.  Makers append
// through the factory slots (which always append) and commit before they
// reorder anything.
#pragma once

#include <new>
#include <utility>

#include "solid/base/engine_exception.h"

class CTree;
class CWNGBody;

namespace construction {

class BodyAdditionGuard {
public:
    explicit BodyAdditionGuard(CWNGBody* body);
    BodyAdditionGuard(const BodyAdditionGuard&) = delete;
    BodyAdditionGuard& operator=(const BodyAdditionGuard&) = delete;
    ~BodyAdditionGuard();

    void Commit() { armed_ = false; }
    // Deletes what was appended since the guard was made.
    void Rollback();

private:
    CWNGBody* body_;
    CTree* last_face_;
    CTree* last_vertex_;
    bool armed_;
};

// Runs make(guard) under a guard of body: whatever make appended is deleted
// again unless it commits, and a failed allocation leaves as the engine's
// no-memory text.
template <class Make>
auto RunMaker(CWNGBody* body, Make&& make) -> decltype(make(std::declval<BodyAdditionGuard&>())) {
    BodyAdditionGuard guard(body);
    try {
        return make(guard);
    } catch (const std::bad_alloc&) {
        guard.Rollback();
        ThrowNoMemory();
    }
}

}  // namespace construction
