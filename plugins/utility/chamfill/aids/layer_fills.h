// The clearings of V3PAINT on the drawing's layer fill table, apart from
// any host: "全レイヤ消" and "ｺﾞﾐ削除" cover the layers 1 to 200 only, so
// layer 0 and the layers 201 to 255 keep their fills.
#pragma once

#include <cstdint>

namespace chamfill {

constexpr int kLayerFillsFirstCleared = 1;
constexpr int kLayerFillsLastCleared = 200;

// Every fill of the layers 1..200 becomes -1 (no fill).
void layer_fills_clear_all(int32_t* fills);
// The fills of the layers 1..200 that hold no primitive (`in_use` 0)
// become -1; gives how many were not -1 before.
int layer_fills_clear_empty(int32_t* fills, const int32_t* in_use);

}  // namespace chamfill
