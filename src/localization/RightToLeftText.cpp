#include "localization/RightToLeftText.h"

#include "engine/Log.h"

#if __has_include("engine/ArabicShaper.h")
#include "engine/ArabicShaper.h"
#define DELVORA_HAS_ARABIC_SHAPER 1
#endif

namespace delvora {

std::string RightToLeftText::Shape(std::string_view logicalUtf8, bool tashkeel, bool hinduNumbers) {
#ifdef DELVORA_HAS_ARABIC_SHAPER
    return engine::ArabicShaper::Shape(logicalUtf8, tashkeel, hinduNumbers);
#else
    // FIXME: remove once the engine's shaper has landed; the text is shown in logical order.
    (void)tashkeel;
    (void)hinduNumbers;
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Error("No Arabic shaper in this build: right-to-left text is not shaped");
    }
    return std::string(logicalUtf8);
#endif
}

bool RightToLeftText::IsAvailable() {
#ifdef DELVORA_HAS_ARABIC_SHAPER
    return true;
#else
    return false;
#endif
}

}  // namespace delvora
