// Package records (type 48): a group of child records covered by the
// head's cell count.
#pragma once

#include "engine/records/record_cell.h"

namespace package_record {
constexpr int kKind = 16;   // uint8 kPackage* kind
constexpr int kFlag = 17;   // uint8
constexpr int kKey = 20;    // uint16 key of the record the package belongs to
constexpr int kPid1 = 24;   // int32
constexpr int kPid2 = 28;   // int32
constexpr int kName = 32;   // 32 bytes, NUL-terminated
constexpr int kNameBytes = 32;
static_assert(kKind == 16 && kFlag == 17 && kKey == kCellKey && kPid1 == 24 && kPid2 == 28 && kName == 32,
              "package head fields keep their bytes");
static_assert(kName + kNameBytes == kCellBytes, "the package name ends with the head cell");
}  // namespace package_record
