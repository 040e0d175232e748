#pragma once

#include <QChar>

#include <array>
#include <string_view>

namespace words {

inline constexpr size_t kCount = 617;

// The secret words, five lower-case letters each. kWords[k - 1] is entry k of the word table; the
// order is part of the data and is not to be sorted.
extern const std::array<std::string_view, kCount> kWords;

// The same words in UTF-16, made from kWords when the program is built, so that a QString can
// stand on them without a conversion or an allocation (QString::fromRawData).
extern const std::array<std::array<QChar, 5>, kCount> kWordsUtf16;

} // namespace words
