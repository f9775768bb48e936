#pragma once

#include <stdexcept>
#include <string>

namespace delvora {

// Raised by LargeNumber::Parse for text that is not an amount in storage form; the caller decides
// what a bad amount means (the save loader, for one, keeps the file and starts fresh).
class LargeNumberParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace delvora
