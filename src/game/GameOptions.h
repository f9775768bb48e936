#pragma once

#include <string>

#include "core/NumberFormat.h"

namespace delvora {

// The player's options, kept in the preference store rather than in the save file. No copy is
// cached: every query reads the store, and every write saves the store to disk at once so a
// change survives a crash right after it.
class GameOptions {
public:
    inline static const std::string Option_Music = "o_music";
    inline static const std::string Option_Sound = "o_sound";
    inline static const std::string Option_Number_Format = "o_num_format";

    bool GetMusic() const;
    void SetMusic(bool state);
    bool GetSound() const;
    void SetSound(bool state);
    // The stored integer as it is; values other than Scientific display as letter codes.
    NumberFormat GetNumberFormat() const;
    void SetNumberFormat(NumberFormat numberFormat);
    // The language table for the device's system language: "loc_de", "loc_ru", "loc_es", or
    // "loc_en" for every other language.
    std::string GetLanguage() const;
};

}  // namespace delvora
