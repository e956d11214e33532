#pragma once
#include <cstdint>

namespace brenmoor {

struct IntrospectiveSortUtilities {
    static constexpr int32_t IntrosortSizeThreshold = 16;
    static constexpr int32_t QuickSortDepthThreshold = 32;

    // How many times `number` can be halved while above 0: its count of binary digits
    // (1 -> 1, 2 and 3 -> 2, 16 -> 5); 0 and negative numbers give 0.
    static constexpr int32_t FloorLog2(int32_t number) {
        int32_t result = 0;
        while (number >= 1) {
            ++result;
            number /= 2;
        }
        return result;
    }
};

}  // namespace brenmoor
