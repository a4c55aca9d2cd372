// A saved view: the window, the device rectangle, the camera, the view kind
// and the vertical correction of an engine view.  The document keeps two
// tables of 32 of them and the archive stores them byte for byte, so the
// layout below is part of the file format.  Callers zero the record before
// it is filled.
#pragma once

#include <cstddef>
#include <cstdint>

struct ViewStateRec {
    double reserved[4];      // 0
    double windowLeft;       // 32
    double windowBottom;     // 40
    double windowRight;      // 48
    double windowTop;        // 56
    double deviceLeft;       // 64
    double deviceTop;        // 72
    double deviceRight;      // 80
    double deviceBottom;     // 88
    double camera[10];       // 96: focal length, eye x, y, z, target x, y, z, azimuth, elevation, twist
    int16_t viewKind;        // 176
    uint8_t reserved178;     // 178
    uint8_t verticalCorrection;  // 179
    uint8_t reserved180[4];  // 180
};
static_assert(sizeof(ViewStateRec) == 184);
static_assert(offsetof(ViewStateRec, reserved) == 0);
static_assert(offsetof(ViewStateRec, windowLeft) == 32 && offsetof(ViewStateRec, windowBottom) == 40);
static_assert(offsetof(ViewStateRec, windowRight) == 48 && offsetof(ViewStateRec, windowTop) == 56);
static_assert(offsetof(ViewStateRec, deviceLeft) == 64 && offsetof(ViewStateRec, deviceTop) == 72);
static_assert(offsetof(ViewStateRec, deviceRight) == 80 && offsetof(ViewStateRec, deviceBottom) == 88);
static_assert(offsetof(ViewStateRec, camera) == 96);
static_assert(offsetof(ViewStateRec, viewKind) == 176 && offsetof(ViewStateRec, reserved178) == 178);
static_assert(offsetof(ViewStateRec, verticalCorrection) == 179 && offsetof(ViewStateRec, reserved180) == 180);

constexpr int kSavedViewCount = 32;
