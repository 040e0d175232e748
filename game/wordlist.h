#pragma once

#include <array>
#include <string_view>

namespace words {

// The secret words, five lower-case letters each. kWords[k - 1] is entry k of the word table; the
// order is part of the data and is not to be sorted.
extern const std::array<std::string_view, 617> kWords;

} // namespace words
