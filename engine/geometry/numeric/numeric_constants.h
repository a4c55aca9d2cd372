// The fixed tolerances and pi of the engine's numeric classes (complex
// numbers, polynomials, ellipses and conics).  Length and angle tolerances
// of the drawing code are settings of the application object instead
// (engineSettings.m_dTolerance, engineSettings.m_dAngleTolerance).
#pragma once

// Zero and equality tests of complex numbers, polynomial coefficients,
// elliptic-arc angles and conic computations: the double nearest 1e-10.
inline constexpr double Epsilon = 1.0 / 1e10;
// Lower limit of the same tests.
inline constexpr double NegEpsilon = -Epsilon;
// Tests of the ellipse and line classes (axes, the implicit equation).
inline constexpr double Epsilon8 = 1.0 / 1e8;

// pi as the numeric classes write it.
inline constexpr double kNumericPi = 3.141592653589793;
inline constexpr double kNumericTwoPi = 2.0 * kNumericPi;
inline constexpr double kNumericHalfPi = kNumericPi / 2.0;
