#pragma once

#include <stdexcept>

namespace delvora {

// A save document that cannot be taken as it is: not JSON, a member of the wrong kind, or a value
// the game could not restore. The message names the member, so the log says what is wrong.
class SavegameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace delvora
