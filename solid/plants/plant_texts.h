// Texts of the errors the plant classes raise, as Shift-JIS bytes (the
// UTF-8 form of each stands in the comment beside it).  Each setter raises
// the "below" text for a value under its range and the "above" text for
// one over it.
#pragma once

#include "solid/base/solid_export.h"

namespace PlantText {

// Pieces of a segment (CSegmentShape).
SOLIDCORE_API extern const char kAzimuthBelow[];          // 回転角が０度より小さい
SOLIDCORE_API extern const char kAzimuthAbove[];          // 回転角が３６０度より大きい
SOLIDCORE_API extern const char kInclineBelow[];          // 傾斜角が０度より小さい
SOLIDCORE_API extern const char kInclineAbove[];          // 傾斜角が１８０度より大きい
SOLIDCORE_API extern const char kLengthBelow[];           // 長さの縮小率が０より小さい
SOLIDCORE_API extern const char kLengthAbove[];           // 長さの縮小率が１より大きい
SOLIDCORE_API extern const char kWidthBelow[];            // 幅の縮小率が０より小さい
SOLIDCORE_API extern const char kWidthAbove[];            // 幅の縮小率が１より大きい
SOLIDCORE_API extern const char kTriggerBelow[];          // 分配率が０より小さい
SOLIDCORE_API extern const char kTriggerAbove[];          // 分配率が１より大きい

// Segments (CPlantSegment).
SOLIDCORE_API extern const char kPiecesBelow[];           // 構成材数が１より小さい
SOLIDCORE_API extern const char kPiecesAbove[];           // 構成材数が１０度より大きい
SOLIDCORE_API extern const char kGravityBelow[];          // 耐重力性係数が０より小さい
SOLIDCORE_API extern const char kGravityAbove[];          // 耐重力性係数が１より大きい
SOLIDCORE_API extern const char kHeliotropicBelow[];      // 向日性係数が０より小さい
SOLIDCORE_API extern const char kHeliotropicAbove[];      // 向日性係数が１より大きい
SOLIDCORE_API extern const char kShadeBelow[];            // 耐陰性係数が０より小さい
SOLIDCORE_API extern const char kShadeAbove[];            // 耐陰性係数が１より大きい
SOLIDCORE_API extern const char kWitheringBelow[];        // 枯死係数が０より小さい
SOLIDCORE_API extern const char kWitheringAbove[];        // 枯死係数が１より大きい
SOLIDCORE_API extern const char kStartBelow[];            // 分岐開始階梯が［ １ ］より小さい
SOLIDCORE_API extern const char kStartAbove[];            // 分岐開始階梯が分岐回数より大きい
SOLIDCORE_API extern const char kFinishBelow[];           // 分岐終了階梯が［ １ ］より小さい
SOLIDCORE_API extern const char kFinishAbove[];           // 分岐終了階梯が分岐回数より大きい
SOLIDCORE_API extern const char kCriticalBelow[];         // 分枝生起物質臨界値が０より小さい
SOLIDCORE_API extern const char kCriticalAbove[];         // 分枝生起物質臨界値が１より大きい

// Plants (CPlant).
SOLIDCORE_API extern const char kLeafSizeBelow[];         // 葉球の半径が０より小さい
SOLIDCORE_API extern const char kLeafTransparencyBelow[]; // 葉球の透過率が０より小さい
SOLIDCORE_API extern const char kLeafTransparencyAbove[]; // 葉球の透過率が１より大きい
SOLIDCORE_API extern const char kGroundEffectBelow[];     // 地面の反射率が０より小さい
SOLIDCORE_API extern const char kGroundEffectAbove[];     // 地面の反射率が１より大きい
SOLIDCORE_API extern const char kGroundAreaBelow[];       // 地面の範囲が０度より小さい
SOLIDCORE_API extern const char kGroundAreaAbove[];       // 地面の範囲が１８０度より大きい
SOLIDCORE_API extern const char kRamificationBelow[];     // 分岐回数が１より小さい
SOLIDCORE_API extern const char kRamificationAbove[];     // 分岐回数が１６より大きい
SOLIDCORE_API extern const char kUnknownCode[];           // 存在しないデータのコード

}  // namespace PlantText
