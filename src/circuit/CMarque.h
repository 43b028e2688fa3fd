#pragma once
// One mark of a board node: which element occupies the node, and how.
#include <cstdint>

// How an element occupies a board node.
namespace NatureMarque {
inline constexpr int32_t MarqueInterneBloc = 1;               // inside a block: the node is private
inline constexpr int32_t MarqueBorneBloc = 2;                 // a terminal of a block
inline constexpr int32_t MarqueInterneSegmentHorizontal = 3;  // strictly between the ends of a horizontal wire
inline constexpr int32_t MarqueInterneSegmentVertical = 4;    // strictly between the ends of a vertical wire
inline constexpr int32_t MarqueBorneSegment = 5;              // an end of a wire or of a strap
}

class CMarque {
public:
    int32_t IDelement = 0;
    int32_t nature = 0;

    CMarque() = default;
    CMarque(int32_t idElement, int32_t natureMarque) : IDelement(idElement), nature(natureMarque) {}
};
