// Scoped change of a tolerance exponent: the exponent in effect when the
// guard was made comes back when it goes, also when an exception passes.
// Every routine of the engine that changes a process-wide tolerance for a
// while does it through one of these.
#pragma once

#include "solid/base/tolerance.h"

namespace Dif {

class CErrorGuard {
public:
    // Remembers the exponent of tol (to change it later with Set).
    explicit CErrorGuard(CError& tol) : tol_(tol), saved_(tol.GetCode()) {}
    // Remembers the exponent of tol and sets it to exponent.
    CErrorGuard(CError& tol, int exponent) : tol_(tol), saved_(tol.GetCode()) { tol_.Set(exponent); }
    ~CErrorGuard() { tol_.Set(saved_); }

    CErrorGuard(const CErrorGuard&) = delete;
    CErrorGuard& operator=(const CErrorGuard&) = delete;

    void Set(int exponent) { tol_.Set(exponent); }
    int GetSaved() const { return saved_; }

private:
    CError& tol_;
    int saved_;
};

}  // namespace Dif
