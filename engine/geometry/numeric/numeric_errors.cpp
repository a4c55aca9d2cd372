/*
 * Maps a NumericError to its Japanese message and throws that message. The UTF-8 literals are
 * converted to CP932 together on first use and then looked up by the enumerator's value, so their
 * order must follow the enum.
 */
#include "engine/geometry/numeric/numeric_errors.h"

#include <array>
#include <string>

#include "platform/text/cp932.h"
#include "solid/base/engine_exception.h"

namespace {

constexpr const char* kUtf8Texts[] = {
    "除数が０",
    "長さが０です。",
    "階乗の終了値が１未満",
    "階乗の初期値が終了値より小さい",
    "全ての係数が０",
    "適用外の次数",
    "２次式ではない",
    "次数が０",
    "（CNewton_Cotes）分点数が合わない",
    "長軸が０",
    "短軸が０",
    "弧長が０になる",
    "Ｘ軸長が０",
    "Ｙ軸長が０",
    "弧長が０",
    "（CArcOfEllipse）楕円弧の弧長を求める場合の分割数が合わない",
    "（CArcOfEllipse）楕円弧の弧長を求める場合の次数が合わない",
    "（CArcOfEllipse）楕円弧の弧長を求める場合の分点数が合わない",
    "ＸＹの係数が共に０",
    "頂点は円の中心",
    "結果を格納する行列の行の数がおかしい。",
    "結果を格納する行列の列の数がおかしい。",
};
constexpr std::size_t kTextCount = sizeof kUtf8Texts / sizeof kUtf8Texts[0];
// Catches a text added or removed without its enumerator. Two texts in swapped places still
// compile and would give the wrong message.
static_assert(kTextCount == static_cast<std::size_t>(NumericError::ResultColumnCount) + 1,
              "one text per error");

const std::array<platform::CString, kTextCount>& Texts()
{
    // A local static is built once, on the first call, and lives until the program ends, so
    // references returned by NumericText stay valid.
    static const std::array<platform::CString, kTextCount> texts = [] {
        std::array<platform::CString, kTextCount> made;
        for (std::size_t i = 0; i < kTextCount; ++i)
            made[i] = platform::CString(std::string_view(platform::utf8_to_cp932(kUtf8Texts[i])));
        return made;
    }();
    return texts;
}

}  // namespace

const platform::CString& NumericText(NumericError error)
{
    return Texts()[static_cast<std::size_t>(error)];
}

// The throw copies the text, so handlers receive a platform::CString of their own and the shared
// table stays unchanged.
void ThrowNumeric(NumericError error) { throw NumericText(error); }
