// C2DV: a plane vector or point of the numeric classes.
#pragma once

class C2DV {
public:
    C2DV() = default;
    C2DV(double x_, double y_) : x(x_), y(y_) {}
    C2DV(const C2DV&) = default;
    C2DV& operator=(const C2DV&) = default;
    virtual ~C2DV() = default;

    C2DV Minus(const C2DV& other) const { return C2DV(x - other.x, y - other.y); }
    C2DV Plus(const C2DV& other) const { return C2DV(x + other.x, y + other.y); }
    C2DV Scaled(double k) const { return C2DV(k * x, k * y); }
    double Length() const;
    // The vector of length 1 in the same direction; throws "長さが０です。"
    // for a vector whose length is 0 or less.
    C2DV Unit() const;

    double x = 0.0;
    double y = 0.0;
};
