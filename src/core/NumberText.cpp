/*
 * Cuts text to fit the inline buffer and joins such texts with others, building each joined
 * std::string in one reserved allocation.
 */
#include "core/NumberText.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace delvora {

NumberText::NumberText(std::string_view text) : NumberText() {
    // A 60-character text is cut to 47, which fits the one-byte size and leaves room for the
    // terminator.
    size_ = static_cast<unsigned char>(std::min(text.size(), kCapacity));
    std::memcpy(chars_, text.data(), size_);
    chars_[size_] = '\0';
}

std::string operator+(std::string_view a, const NumberText& b) {
    std::string result;
    result.reserve(a.size() + b.size());
    result.append(a).append(b.view());
    return result;
}

std::string operator+(const NumberText& a, std::string_view b) {
    std::string result;
    result.reserve(a.size() + b.size());
    result.append(a.view()).append(b);
    return result;
}

std::string operator+(const NumberText& a, const NumberText& b) {
    return a + b.view();
}

std::ostream& operator<<(std::ostream& out, const NumberText& text) {
    return out << text.view();
}

}  // namespace delvora
