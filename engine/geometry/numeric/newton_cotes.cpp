/*
 * Derives the weights of a closed Newton-Cotes rule by integrating one Lagrange basis polynomial
 * per node, then applies them to equally spaced samples panel by panel. The constructor computes
 * the weights, so a constructed rule is ready for Integrate.
 */
#include "engine/geometry/numeric/newton_cotes.h"

#include "engine/geometry/numeric/numeric_errors.h"
#include "engine/geometry/numeric/polynomial.h"
#include "engine/geometry/numeric/scalar_functions.h"

CNewton_Cotes::CNewton_Cotes(int order) : m_order(static_cast<unsigned char>(order)) { ComputeWeights(m_order); }

void CNewton_Cotes::ComputeWeights(int order)
{
    const int n = static_cast<unsigned char>(order);
    if (n == 0) ThrowNumeric(NumericError::OrderZero);
    CDynamic1D<double> weights(n + 1, 0.0);
    for (int i = 0; i <= n; ++i) {
        // One over the product of (i - j) for j != i. For n = 2, i = 1 this is -1; the integral of
        // x (x - 2) over [0, 2] is -4/3, so the weight is 4/3.
        double w = ((n - i) % 2 ? -1.0 : 1.0) / FactorialRange(i, 1) / FactorialRange(n - i, 1);
        // The integral over [0, n] of the product of (x - j) for j != i.
        CStatic1D<CComplex> values(n, CComplex());
        for (int j = 0, k = 0; j <= n; ++j)
            if (j != i) values.At(k++) = RealComplex(-j);
        CPolynomialFunction p(values);
        p.Integrate(1);
        w *= (p.Evaluate(n) - p.Evaluate(0)).Real();
        weights.At(i) = w;
    }
    m_weights = weights;
}

double CNewton_Cotes::Integrate(CStatic1D<double> samples) const
{
    const int n = m_order;
    const int count = samples.GetSize();
    // Order 2 takes 5 samples (two panels) and refuses 4. Order 1 is exempt from the remainder
    // test because count % 1 is 0 for any count.
    if (count < n || (n != 1 && count % n != 1)) ThrowNumeric(NumericError::SampleCountMismatch);
    const int panels = (count - 1) / n;
    double result = 0.0;
    for (int i = 0; i <= n; ++i) {
        // Neighbouring panels share a sample, which is counted as the end of one and the start of
        // the next: with order 2 and five samples, the middle one gets 1/3 + 1/3.
        double sum = 0.0;
        for (int j = 0; j < panels; ++j) sum += samples.At(i + j * n);
        result += m_weights.At(i) * sum;
    }
    return result;
}
