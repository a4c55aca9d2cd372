/*
 * Solves complex polynomial equations in closed form, and expands, integrates and evaluates
 * products of linear factors. Constructing an equation stores its coefficients by power and runs
 * Start, which strips zero leading terms, sizes the root array and picks a solver from the count
 * left. The solvers rely on a non-zero leading coefficient, and where it helps they build
 * temporary equations of lower degree and copy or shift their roots.
 */
#include "engine/geometry/numeric/polynomial.h"

#include <cstdint>

#include "engine/geometry/numeric/numeric_errors.h"
#include "engine/geometry/numeric/scalar_functions.h"

// ---- CPolynomial ----

CPolynomial::CPolynomial(int count) : m_coefficients(count, CComplex()) {}

CPolynomial::~CPolynomial() = default;

void CPolynomial::SetCoefficientCount(int n)
{
    m_coefficients.SetSize(static_cast<std::uint8_t>(n), CComplex());
}

// Index 0 is not looked at, so a constant such as 0x + 5 throws. Success leaves at least two
// coefficients with a non-zero leading one, which the solvers divide by.
void CPolynomial::Normalize()
{
    for (int i = GetCoefficientCount(); i >= 2; --i) {
        if (!Coefficient(i - 1).IsZero()) {
            SetCoefficientCount(i);
            return;
        }
    }
    ThrowNumeric(NumericError::AllCoefficientsZero);
}

// ---- CPolynomialEquation ----

CPolynomialEquation::CPolynomialEquation(CComplex c1, CComplex c0) : CPolynomial(2)
{
    Coefficient(1) = c1;
    Coefficient(0) = c0;
    Start();
}

CPolynomialEquation::CPolynomialEquation(CComplex c2, CComplex c1, CComplex c0) : CPolynomial(3)
{
    Coefficient(2) = c2;
    Coefficient(1) = c1;
    Coefficient(0) = c0;
    Start();
}

CPolynomialEquation::CPolynomialEquation(CComplex c3, CComplex c2, CComplex c1, CComplex c0)
    : CPolynomial(4)
{
    Coefficient(3) = c3;
    Coefficient(2) = c2;
    Coefficient(1) = c1;
    Coefficient(0) = c0;
    Start();
}

CPolynomialEquation::CPolynomialEquation(CComplex c4, CComplex c3, CComplex c2, CComplex c1, CComplex c0)
    : CPolynomial(5)
{
    Coefficient(4) = c4;
    Coefficient(3) = c3;
    Coefficient(2) = c2;
    Coefficient(1) = c1;
    Coefficient(0) = c0;
    Start();
}

CPolynomialEquation::~CPolynomialEquation() = default;

// Prepare sizes the roots again once leading zeros are gone, so 0x^2 + 2x - 4 ends with one root;
// Solve comes last because it writes into those slots.
void CPolynomialEquation::Start()
{
    m_roots.SetSize(GetCoefficientCount() - 1, CComplex());
    Prepare();
    Solve();
}

void CPolynomialEquation::Prepare()
{
    Normalize();
    SetRootCount(GetCoefficientCount() - 1);
}

void CPolynomialEquation::SetRootCount(int n) { m_roots.SetSize(static_cast<std::uint8_t>(n), CComplex()); }

// A caller that changes the coefficient count must run Prepare first, so that the root slots match
// the solver chosen.
void CPolynomialEquation::Solve()
{
    switch (GetCoefficientCount()) {
    case 2: SolveLinear(); break;
    case 3: SolveQuadratic(); break;
    case 4: SolveCubic(); break;
    case 5: SolveQuartic(); break;
    default: ThrowNumeric(NumericError::DegreeNotHandled);
    }
}

CComplex CPolynomialEquation::Discriminant() const
{
    if (GetCoefficientCount() != 3) ThrowNumeric(NumericError::NotQuadratic);
    const CComplex& b = Coefficient(1);
    return b.Power(2) - (RealComplex(4) * Coefficient(0)) * Coefficient(2);
}

void CPolynomialEquation::SolveLinear() { m_roots.At(0) = Coefficient(0).Negated() / Coefficient(1); }

void CPolynomialEquation::SolveQuadratic()
{
    const CComplex a = Coefficient(2), b = Coefficient(1);
    // x is a factor here: solve a x + b and put the root 0 last, so x^2 - 2x gives 2, then 0.
    if (Coefficient(0).IsZero()) {
        CPolynomialEquation linear(a, b);
        m_roots.At(0) = linear.Root(0);
        m_roots.At(1) = CComplex();
        return;
    }
    const CComplex s = Discriminant().Root(2);
    const CComplex two = RealComplex(2);
    m_roots.At(0) = ((-b + s) / a) / two;
    m_roots.At(1) = ((-b - s) / a) / two;
}

void CPolynomialEquation::SolveCubic()
{
    if (Coefficient(0).IsZero()) {
        CPolynomialEquation quadratic(Coefficient(3), Coefficient(2), Coefficient(1));
        m_roots.At(0) = quadratic.Root(0);
        m_roots.At(1) = quadratic.Root(1);
        m_roots.At(2) = CComplex();
        return;
    }
    // Cardano: x = y - b/3 reduces the cubic to y^3 + 3k y + 2h = 0.
    const CComplex b = Coefficient(2) / Coefficient(3);
    const CComplex c = Coefficient(1) / Coefficient(3);
    const CComplex d = Coefficient(0) / Coefficient(3);
    const CComplex n2 = RealComplex(2), n3 = RealComplex(3), n4 = RealComplex(4), n6 = RealComplex(6),
                   n9 = RealComplex(9), n27 = RealComplex(27), minus9 = RealComplex(-9);

    const CComplex h = ((b * b) * b) / n27 - (c * b) / n6 + d / n2;
    const CComplex k = (b * b) / minus9 + c / n3;
    // t equals 36 (h^2 + k^3), so s is the square root of h^2 + k^3. For x^3 - 6x^2 + 11x - 6, h =
    // 0, k = -1/3 and t = -4/3.
    const CComplex t = ((b * b) / n3 - c) * ((n4 * d) * b - c * c) - c * ((n2 * d) * b - (c * c) / n3) +
                       (n9 * d) * d;
    const CComplex s = t.Root(2) / n6;
    // When h equals s, -h + s would be 0 and lose the roots; x^3 + 1 has h = s = 0.5 and needs w =
    // -1.
    const CComplex w = h.IsEqual(s) ? -h - s : -h + s;

    CComplex u[3];
    u[0] = w.Root(3);
    const double half_sqrt3 = 0.8660254037844386;  // sqrt(3) / 2
    u[1] = u[0] * CComplex(-0.5, half_sqrt3, 1);
    u[2] = u[0] * CComplex(-0.5, -half_sqrt3, 1);
    const CComplex shift = b / n3;
    for (int j = 0; j < 3; ++j) {
        // A triple root gives u = 0, where k / u cannot be formed; (x - 1)^3 then yields -shift =
        // 1 three times.
        if (u[j].IsZero())
            m_roots.At(j) = u[j] - shift;
        else
            m_roots.At(j) = (u[j] - k / u[j]) - shift;
    }
}

void CPolynomialEquation::SolveQuartic()
{
    if (Coefficient(0).IsZero()) {
        CPolynomialEquation cubic(Coefficient(4), Coefficient(3), Coefficient(2), Coefficient(1));
        for (int j = 0; j < 3; ++j) m_roots.At(j) = cubic.Root(static_cast<unsigned char>(j));
        m_roots.At(3) = CComplex();
        return;
    }
    // Ferrari: x = y - m reduces the quartic to y^4 + p y^2 + q y + r.
    const CComplex b = Coefficient(3) / Coefficient(4);
    const CComplex c = Coefficient(2) / Coefficient(4);
    const CComplex d = Coefficient(1) / Coefficient(4);
    const CComplex e = Coefficient(0) / Coefficient(4);
    const CComplex n2 = RealComplex(2), n4 = RealComplex(4), n8 = RealComplex(8), n16 = RealComplex(16),
                   n20 = RealComplex(20), n256 = RealComplex(256), minus3 = RealComplex(-3);
    const CComplex m = b / n4;

    const CComplex p = ((minus3 * b) * b) / n8 + c;
    const CComplex q = (((n2 * b) * b) * b) / n16 - ((n2 * c) * b) / n4 + d;
    const CComplex r = ((((minus3 * b) * b) * b) * b) / n256 + ((c * b) * b) / n16 - (d * b) / n4 + e;

    // Each root z makes (y^2 + p + z)^2 equal to (s y - v)^2 with s^2 = p + 2z and v = q / 2s,
    // which splits the quartic into two quadratics.
    const CPolynomialEquation resolvent(n8, n20 * p, n8 * ((n2 * p) * p - r), (n4 * p) * (p * p - r) - q * q);

    for (int j = 0; j < resolvent.GetRootCount(); ++j) {
        const CComplex z = resolvent.Root(static_cast<unsigned char>(j));
        const CComplex g = p + n2 * z;
        // s is a divisor below, so this z is unusable; x^4 - 5x^2 + 4 has z = 2.5, 3 and 7, and
        // 2.5 gives g = 0.
        if (g.IsZero()) continue;
        const CComplex s = g.Root(2);
        const CComplex v = q / (n2 * s);
        const CPolynomialEquation first(RealComplex(1), s, p + z - v);
        const CPolynomialEquation second(RealComplex(1), -s, p + z + v);
        m_roots.At(0) = first.Root(0) - m;
        m_roots.At(1) = first.Root(1) - m;
        m_roots.At(2) = second.Root(0) - m;
        m_roots.At(3) = second.Root(1) - m;
        return;
    }
    // Reached when g counts as zero for every z, which needs p, q and r to vanish: y^4 = 0, as for
    // (x - 1)^4, whose four roots are -m = 1.
    const CPolynomialEquation square(RealComplex(1), CComplex(), resolvent.Root(0).Negated());
    m_roots.At(0) = square.Root(0) - m;
    m_roots.At(1) = square.Root(0) - m;
    m_roots.At(2) = square.Root(1) - m;
    m_roots.At(3) = square.Root(1) - m;
}

// ---- CPolynomialFunction ----

namespace {

// Adds to sums[k] the product of every k-element combination of the values
// (indexes in increasing order), for k = 0 .. n.
void AddCombinationProducts(const CStatic1D<CComplex>& values, int from, int chosen, const CComplex& product,
                            CDynamic1D<CComplex>& sums)
{
    // One call handles one combination and extends it only with later values, so none is counted
    // twice. The values 1, 2, -3 give the sums 1, 0, -7, -6.
    sums.At(chosen) = sums.At(chosen) + product;
    for (int i = from; i < values.GetSize(); ++i)
        AddCombinationProducts(values, i + 1, chosen + 1, product * values.At(i), sums);
}

}  // namespace

CPolynomialFunction::CPolynomialFunction(const CStatic1D<CComplex>& values) : CPolynomial(values.GetSize() + 1)
{
    const int n = values.GetSize();
    CDynamic1D<CComplex> sums(n + 1, CComplex());
    AddCombinationProducts(values, 0, 0, RealComplex(1), sums);
    // The k-element sums are the coefficients of x^(n - k).
    for (int k = 0; k <= n; ++k) Coefficient(n - k) = sums.At(k);
    // The leading coefficient is 1, so nothing is dropped; an empty value array leaves only a
    // constant and throws.
    Normalize();
}

CPolynomialFunction::~CPolynomialFunction() = default;

void CPolynomialFunction::Integrate(unsigned char m)
{
    if (m == 0) return;
    const int count = GetCoefficientCount() + m;
    SetCoefficientCount(count);
    // Runs downwards because Coefficient(i - m) must be read before it is overwritten. With m = 2,
    // x^3 moves to x^5 and is divided by 5 * 4 = 20.
    for (int i = GetCoefficientCount() - 1; i >= m; --i)
        Coefficient(i) = Coefficient(i - m) / RealComplex(FactorialRange(i, i - m + 1));
    // The low m entries still hold old values after the shift.
    for (int i = 0; i < m && i < GetCoefficientCount(); ++i) Coefficient(i) = CComplex();
}

CComplex CPolynomialFunction::Evaluate(double x) const
{
    CComplex sum;
    for (int i = 0; i < GetCoefficientCount(); ++i) sum = sum + Coefficient(i) * RealComplex(PowerInt(x, i));
    return sum;
}
