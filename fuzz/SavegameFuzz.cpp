// The save loader on any bytes: it either refuses them with a SavegameError or takes them, and
// whatever it takes, written again and reloaded, comes back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "game/Savegame.h"
#include "game/SavegameError.h"
#include "game/SavegameFile.h"
#include "game/SavegameJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    delvora::Savegame loaded;
    try {
        loaded = delvora::SavegameFile::Parse(text);
    } catch (const delvora::SavegameError&) {
        return 0;
    }
    // Mines other than the mine of the scene are only carried along; whatever loads must also be
    // written in a form that loads again unchanged.
    const std::string written = delvora::SavegameJson::Write(loaded);
    delvora::Savegame reloaded;
    try {
        reloaded = delvora::SavegameFile::Parse(written);
    } catch (const delvora::SavegameError& e) {
        std::fprintf(stderr, "a loaded save, written again, does not load: %s\n", e.what());
        std::abort();
    }
    if (!(reloaded == loaded)) {
        std::fprintf(stderr, "a loaded save, written again, loads differently\n");
        std::abort();
    }
    (void)delvora::SavegameFile::MentionedMines(text);
    return 0;
}
