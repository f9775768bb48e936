#pragma once

#include "game/SavegameError.h"

namespace delvora {

// A save file that is there but could not be read (permissions, a failing disk, a folder in its
// place). Unlike damage, it says nothing about the bytes, which may be a good save.
class SavegameReadError : public SavegameError {
public:
    using SavegameError::SavegameError;
};

}  // namespace delvora
