// Kinds of boolean operation of solids and planar figures.
#pragma once

enum Boolean : int {
    BooleanUnion = 0,
    BooleanIntersection = 1,
    BooleanDifference = 2,
};
