#pragma once

#include <juce_core/juce_core.h>

// Reads a number written as plain decimal text ("0.25", "-3", "1.0e-7", "2E+3"), with surrounding
// white space allowed, exactly rounded and independent of the locale. Returns plus or minus infinity for
// a number beyond the range of a double (1e99999999999), zero for one too small to hold, and NaN for
// anything that is not such a number ("", "abc", "1.5x", "nan", "0x10"). JUCE's own reader stops at the
// first character it does not know and overflows on long exponents, so outside text goes through this.
double readNumberText(juce::StringRef text);
