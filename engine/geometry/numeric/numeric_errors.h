// What the engine's numeric classes throw.  Every error is the Japanese text
// of the failure as a platform::CString (Shift-JIS bytes) thrown by value;
// there are no error codes.  The geometry functions that call into these
// classes catch everything and give an empty result.
//
// Array indexes outside the count throw the shared arrays' own text
// (SolidText::kIndexOverflow, "添字が配列の上限を超えている").
#pragma once

#include "platform/cstring/cstring_compat.h"

enum class NumericError {
    DivisorZero,          // 除数が０
    ZeroLength,           // 長さが０です。
    FactorialEndBelowOne, // 階乗の終了値が１未満
    FactorialStartBelowEnd, // 階乗の初期値が終了値より小さい
    AllCoefficientsZero,  // 全ての係数が０
    DegreeNotHandled,     // 適用外の次数
    NotQuadratic,         // ２次式ではない
    OrderZero,            // 次数が０
    SampleCountMismatch,  // （CNewton_Cotes）分点数が合わない
    MajorAxisZero,        // 長軸が０
    MinorAxisZero,        // 短軸が０
    ArcBecomesZero,       // 弧長が０になる
    XRadiusZero,          // Ｘ軸長が０
    YRadiusZero,          // Ｙ軸長が０
    ArcZero,              // 弧長が０
    ArcLengthPanels,      // （CArcOfEllipse）楕円弧の弧長を求める場合の分割数が合わない
    ArcLengthOrder,       // （CArcOfEllipse）楕円弧の弧長を求める場合の次数が合わない
    ArcLengthSamples,     // （CArcOfEllipse）楕円弧の弧長を求める場合の分点数が合わない
    LineCoefficientsZero, // ＸＹの係数が共に０
    PointAtCircleCentre,  // 頂点は円の中心
    ResultRowCount,       // 結果を格納する行列の行の数がおかしい。
    ResultColumnCount,    // 結果を格納する行列の列の数がおかしい。
};

// The Shift-JIS text of an error, made once.
const platform::CString& NumericText(NumericError error);
// Throws NumericText(error) by value.
[[noreturn]] void ThrowNumeric(NumericError error);
