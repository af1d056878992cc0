#pragma once

#include <cstdint>
#include <vector>

namespace pw {

// One peak. Packed to 10 bytes: a large library holds about a hundred million of them.
#pragma pack(push, 2)
struct TMassResp {
    float Mass = 0;
    float Resp = 0;
    uint16_t Flag = 0; // condensed peaks only: the library's flag 0..7
};
#pragma pack(pop)
static_assert(sizeof(TMassResp) == 10);

// A spectrum keeps the order in which it was read or built; matching expects ascending mass.
using TMassRespArray = std::vector<TMassResp>;

} // namespace pw
