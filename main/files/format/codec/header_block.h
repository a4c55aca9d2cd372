// The header block of a drawing file: 512 doubles (4096 bytes) at the
// start of a Gyw file, which the older Gyp file keeps as 256 MBF singles.
// Byte offsets of its fields.
#pragma once

namespace gyw_header {
constexpr int kDoubles = 512;
constexpr int kSize = 4096;
constexpr int kVersion = 0;          // double: format number
constexpr int kUnit = 8;             // double: plot_scale
constexpr int kOrigin = 16;          // 2 doubles: gentenx, genteny
constexpr int kTablet = 32;          // 7 doubles: tablet calibration
constexpr int kBlocks = 88;          // 30 doubles: three blocks of ten values
constexpr int kSecondOrigin = 328;   // 2 doubles
constexpr int kMeshOrigin = 344;     // 2 doubles
constexpr int kMeshPitch = 360;      // 2 doubles
constexpr int kWindow = 376;         // 3 doubles: dwxmin, dwymin, dwxmax
constexpr int kShownLayers = 400;    // 32 bytes, most significant bit first
constexpr int kLockedCopy = 432;     // 32 bytes: first copy of the locked layers
constexpr int kPrintScale = 472;     // double
constexpr int kThirdOrigin = 480;    // 2 doubles
constexpr int kLockedLayers = 496;   // 32 bytes
constexpr int kViews = 560;          // 27 doubles: nine views (x min, y min, x max)
constexpr int kComment = 776;        // 80 bytes of Shift-JIS text
constexpr int kCommentBytes = 80;
constexpr int kCommentGuard = 856;   // 8 bytes zeroed after every read
}  // namespace gyw_header
