#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace delvora {

// A short text held inline, so that formatting an amount never touches the heap. Big enough for
// every display and storage form of a number; converts to std::string where one is needed.
class NumberText {
public:
    static constexpr std::size_t kCapacity = 47;

    NumberText() { chars_[0] = '\0'; }
    // Keeps at most kCapacity characters.
    explicit NumberText(std::string_view text);

    std::string_view view() const { return {chars_, size_}; }
    const char* c_str() const { return chars_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string str() const { return std::string(view()); }

    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }

    friend bool operator==(const NumberText& a, const NumberText& b) {
        return a.view() == b.view();
    }
    friend bool operator==(const NumberText& a, std::string_view b) { return a.view() == b; }

    friend std::string operator+(std::string_view a, const NumberText& b);
    friend std::string operator+(const NumberText& a, std::string_view b);
    friend std::string operator+(const NumberText& a, const NumberText& b);

private:
    friend class LargeNumber;

    char chars_[kCapacity + 1];  // only the first size_ + 1 are written
    unsigned char size_ = 0;
};

std::ostream& operator<<(std::ostream& out, const NumberText& text);

}  // namespace delvora
