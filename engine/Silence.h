#pragma once

#include <cstdint>
#include <cstring>

// True when every sample is +0.0 (a -0.0 counts as sound: the stages' silent shortcuts assume the sign
// that their full processing would give). Cheap on sound: it stops after the first group with a non-zero.
inline bool isSilentBlock(const float* samples, int numSamples) noexcept
{
    constexpr int group = 64;
    int i = 0;
    for (; i + group <= numSamples; i += group)
    {
        uint32_t bits[group];
        std::memcpy(bits, samples + i, sizeof bits);
        uint32_t any = 0;
        for (int k = 0; k < group; ++k)
            any |= bits[k];
        if (any != 0)
            return false;
    }
    uint32_t any = 0;
    for (; i < numSamples; ++i)
    {
        uint32_t b;
        std::memcpy(&b, samples + i, sizeof b);
        any |= b;
    }
    return any == 0;
}
