// Fixed texts of the interface library as Shift-JIS bytes (the UTF-8 form
// of each stands in the comment beside it): the messages of what it throws
// and the names that mark the parts of a root tree.
#pragma once

#include "solidlink/base/solidlink_export.h"

namespace TovText {

// Messages of CExceptTovToWing.
SOLIDLINK_API extern const char kShikiById[];    // このＩＤでは  ［Shiki］クラスは作れない
SOLIDLINK_API extern const char kShikiByFlag[];  // このフラグでは［Shiki］クラスは作れない
SOLIDLINK_API extern const char kLoopById[];     // このＩＤでは［Loop］クラスは作れない
// Messages of CExcept.
SOLIDLINK_API extern const char kNoAreaMemory[];  // ＴＯＶデータ用メモリが確保できない
SOLIDLINK_API extern const char kTooManyCells[];  // レコードのセル数が65535を超えるため書き出せない
SOLIDLINK_API extern const char kTooManyChords[]; // 円弧の分割数が65535を超える
SOLIDLINK_API extern const char kTooDeep[];       // パッケージの入れ子が深すぎる
SOLIDLINK_API extern const char kTooFar[];        // 座標が大きすぎる、または数値でない

// Names of the nodes of a root tree.
SOLIDLINK_API extern const char kRootName[];  // ＴＯＶデータ群
SOLIDLINK_API extern const char kPart2D[];    // ＴＯＶ２Ｄデータ群
SOLIDLINK_API extern const char kPart3D[];    // ＴＯＶ３Ｄデータ群

}  // namespace TovText
