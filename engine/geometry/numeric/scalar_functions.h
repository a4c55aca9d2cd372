// Four scalar functions of the numeric classes.
#pragma once

// 1 when a > t, -1 when a < -t, else 0 (a value equal to the tolerance
// counts as zero).
int SignTol(double a, double t);
// degrees * 3.141592653589793 / 180.
double DegToRad(double degrees);
// x to the integer power n by squaring; x^0 = 1, negative n gives 1 / x^|n|.
double PowerInt(double x, int n);
// n (n - 1) ... m as a double: 1 when n is 0; throws "階乗の終了値が１未満"
// when m < 1 and "階乗の初期値が終了値より小さい" when n < m.
double FactorialRange(int n, int m);
