// Texts of the errors the solid engine raises, as Shift-JIS bytes (the
// UTF-8 form of each stands in the comment beside it).  Callers compare a
// caught text with these.
#pragma once

#include "solid/base/solid_export.h"

namespace SolidText {

// Thrown as a plain character pointer: a bad argument or array index.
SOLIDCORE_API extern const char kBadArgument[];          // 引数が不適切です。
// Thrown as a string object by the fixed arrays.
SOLIDCORE_API extern const char kIndexOverflow[];        // 添字が配列の上限を超えている
SOLIDCORE_API extern const char kNoMemory[];             // メモリを確保できない

// Messages of CExcept, by the class that raises them.
SOLIDCORE_API extern const char kZeroLength[];           // 絶対値が０
SOLIDCORE_API extern const char kZeroAxis[];             // 座標軸が０ベクトル
SOLIDCORE_API extern const char kSamePoints[];           // ２点は同一点
SOLIDCORE_API extern const char kNotSegment[];           // 線分には変換できない
SOLIDCORE_API extern const char kCollinearPoints[];      // ３点は一直線上
SOLIDCORE_API extern const char kLineParallelToPlane[];  // 直線は平面に平行
SOLIDCORE_API extern const char kPlanesParallel[];       // ２平面以上が平行
SOLIDCORE_API extern const char kTwoPlanesParallel[];    // ２平面が平行
SOLIDCORE_API extern const char kGeneratorHorizontal[];  // 母線はＸＹ平面に対し平行
SOLIDCORE_API extern const char kGeneratorOutside[];     // 母線とＸＹ平面の交点は円錐外
SOLIDCORE_API extern const char kToleranceTooSmall[];    // 誤差が小さすぎる
SOLIDCORE_API extern const char kRadiusBelowTolerance[]; // 半径が誤差より小さい
SOLIDCORE_API extern const char kCannotAddBelow[];         // このオブジェクト下には追加できない
SOLIDCORE_API extern const char kCannotMakeVertexBelow[];  // このオブジェクト下には頂点は作れない
SOLIDCORE_API extern const char kDivisionsBelowOne[];      // 分割数が１以下
SOLIDCORE_API extern const char kZeroVector[];             // ベクトル長が０
SOLIDCORE_API extern const char kZeroRadius[];             // 半径が０
SOLIDCORE_API extern const char kZeroCentreDistance[];     // 円の中心間が０
SOLIDCORE_API extern const char kRimsOverlapItself[];      // 輪郭が重なり合い図形の演算ができない
SOLIDCORE_API extern const char kOperationCancelled[];     // 処理を中断しました。
// Texts of the group union of bodies.
SOLIDCORE_API extern const char kUnionNotClosed[];         // [和]の結果に閉じない体があります。
SOLIDCORE_API extern const char kUnionEmpty[];             // [和]の結果が空集合です。
SOLIDCORE_API extern const char kUnionThreeOrMore[];       // [和]の結果が３つ以上の体になります。
// Name of the hatch segment through the hatch origin.
SOLIDCORE_API extern const char kHatchCentre[];            // 中央

}  // namespace SolidText
