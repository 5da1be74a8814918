#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A text file's bytes as UTF-8, by the byte-order mark that text editors (Windows Notepad among them) put
// first: bytes without a mark as they are, UTF-8 less its mark, UTF-16 of either byte order decoded.
// Nothing for UTF-16 that is not whole (an odd number of bytes, a surrogate without its partner). The
// result is not checked further: UTF-8 from outside still goes through isValidUtf8.
std::optional<std::string> utf8FromMarkedText(const char* bytes, size_t size);
