#pragma once

#include <vector>

using ClickBank = std::vector<std::vector<float>>;

// Number of built-in click types; their order is that of the click type choice list.
constexpr int numClickTypes = 12;

// Synthesises the twelve built-in clicks at the given rate: 250 ms each, peak 1, the last 256 samples faded
// to 0. Deterministic: the noise comes from one fixed-seed sequence drawn once per sample of every type.
ClickBank generateClickBank(double sampleRate);

// The bank at the engines' fixed bank rate of 48000 Hz, generated once per process on first use (it is
// the same every time, and every offline render prepares an engine).
const ClickBank& clickBankAt48k();
