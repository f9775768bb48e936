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
    inline static const std::string Option_Interface_Scale = "o_ui_scale";
    // The interface scales the options offer, in per cent, smallest first.
    static constexpr int kInterfaceScales[] = {100, 125, 150, 175, 200};

    bool GetMusic() const;
    void SetMusic(bool state);
    bool GetSound() const;
    void SetSound(bool state);
    // The stored integer as it is; values other than Scientific display as letter codes.
    NumberFormat GetNumberFormat() const;
    void SetNumberFormat(NumberFormat numberFormat);
    // Per cent, always one of kInterfaceScales: a stored value off the list (an edited or
    // damaged store) reads as the nearest one offered.
    int GetInterfaceScale() const;
    void SetInterfaceScale(int percent);
    static int NearestInterfaceScale(int percent);
    // The language table for the device's system language: "loc_de", "loc_ru", "loc_es", or
    // "loc_en" for every other language.
    std::string GetLanguage() const;
};

}  // namespace delvora
