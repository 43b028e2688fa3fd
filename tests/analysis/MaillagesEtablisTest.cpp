// The meshed circuits' results against those of an earlier build: grids with shunts,
// rectangular grids, capacitor corners, strips and the bridge of bridges (the systems
// that the frontal expansion solves), two seeds each, switched on; the number made of
// every line of their results and of each reading's fraction (EmpreintesMaillages.h)
// is the one that a build whose frontal expansion still made the row operations'
// choices gave, written here as it was: the formulas, their texts, their values and
// their signs' placement are the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "AllumagesTestSupport.h"
#include "EmpreintesMaillages.h"

namespace {

class MaillagesEtablis : public allumages_test::Allumages {};

} // namespace

TEST_F(MaillagesEtablis, ResultsAsAnEarlierBuildShowedThem) {
    const std::map<std::string, std::pair<uint64_t, uint64_t>> attendu{
        {"3x3 DC shunts corner", {0x90e84d9c42c6feb7ull, 0xc1fdba2a6286599aull}},
        {"3x3 DC shunts every node", {0x508288c74080b1d7ull, 0x760a0de81647d31bull}},
        {"3x3 AC shunts corner", {0x996c6007aa8ab0beull, 0x6e66b86d20e6481cull}},
        {"3x3 AC capacitor corner every node", {0xbd78ce83377538c2ull, 0x8ba270f72f23d18cull}},
        {"3x3 AC capacitor corner shunts", {0xdd05a98bcffa47e2ull, 0x7f5ba141014d03a3ull}},
        {"3x4 DC", {0xdf0ca1b173e638b9ull, 0x98116142c5cfa937ull}},
        {"3x4 AC capacitor corner", {0x88b64521f5675483ull, 0x20389790f57d826cull}},
        {"2x7 DC strip", {0x9aee118d0cffbe78ull, 0x7ca85663ea0d15f7ull}},
        {"2x7 AC strip", {0xe80962df389cf3e1ull, 0xd04273f29dab450cull}},
        {"2x4 AC strip shunts", {0x599845ead3f39e70ull, 0x290efcf9c4dcb2ecull}},
        {"bridge of bridges DC", {0xe14c6fac2337dc90ull, 0x900034bd5f8b84bfull}},
        {"bridge of bridges AC", {0xa8ef0cdad7ff50a4ull, 0x1388e97012251b64ull}},
    };
    for (const auto& c : empreintes_maillages::LesCas()) {
        SCOPED_TRACE(c.nom);
        const auto it = attendu.find(c.nom);
        ASSERT_NE(it, attendu.end());
        EXPECT_EQ(empreintes_maillages::Empreinte(c, 1), it->second.first);
        EXPECT_EQ(empreintes_maillages::Empreinte(c, 2), it->second.second);
    }
}
