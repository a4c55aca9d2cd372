// CNewton_Cotes: the closed Newton-Cotes rule of any order.
//
// The weights are the standard closed weights divided by the step width
// (order 1: 1/2, 1/2; order 2: 1/3, 4/3, 1/3), so the caller applies the
// step, normally by scaling the samples.  Errors are thrown as Japanese
// texts (numeric_errors.h).
#pragma once

#include "solid/base/engine_arrays.h"

class CNewton_Cotes {
public:
    // Keeps the low byte of order; an order byte of 0 throws "次数が０".
    explicit CNewton_Cotes(int order);
    virtual ~CNewton_Cotes() = default;

    void ComputeWeights(int order);
    int Order() const { return m_order; }
    double Weight(int i) const { return m_weights.At(i); }

    // The composite sum over (count - 1) / order panels; throws
    // "（CNewton_Cotes）分点数が合わない" when the count is below the order, or
    // when the order is not 1 and count mod order is not 1.
    double Integrate(CStatic1D<double> samples) const;

private:
    CDynamic1D<double> m_weights;
    unsigned char m_order;
};
