/*
 * Answers which language the player uses and passes links on to the system. Language sources are
 * asked in turn, and each candidate goes through LanguageOfLocale, so whatever the source, the
 * result is a two- or three-letter lower-case code or the fallback. The override is the only state
 * kept between calls; the environment and SDL are read afresh whenever no override is set. OpenURL
 * is independent of this and runs two checks on the text before SDL sees the link.
 */
#include "engine/SystemInfo.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kFallbackLanguage = "en";

// Set once from the command line; process-wide like the environment variables it stands in for.
std::optional<std::string>& LanguageOverride() {
    // Constructed on the first call, so it is ready even if another static initializer asks for
    // it. Callers change it through the returned reference, without a lock.
    static std::optional<std::string> code;
    return code;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), ToLowerAscii);
    return out;
}

std::optional<std::string> FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            continue;
        }
        if (auto language = SystemInfo::LanguageOfLocale(value)) {
            return language;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> language;
    // SDL ends the array with an entry whose language is null. The loop also stops at the first
    // entry that parses.
    for (const SDL_Locale* locale = locales; locale->language != nullptr && !language; ++locale) {
        language = SystemInfo::LanguageOfLocale(locale->language);
    }
    // The array is the caller's to free; the result is already a copy, so it outlives it.
    SDL_free(locales);
    return language;
}

bool HasOnlyVisibleCharacters(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

// Mail and store links are handed to their apps as they are; web links must name a host.
bool HasAllowedScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 >= url.size()) {
        return false;
    }
    const std::string scheme = LowerAscii(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    return scheme == "mailto" || scheme == "market";
}

}  // namespace

std::optional<std::string> SystemInfo::LanguageOfLocale(std::string_view localeName) {
    // Without a separator, end is npos and substr takes the whole name; "pt-BR" gives end 2 and
    // "pt".
    const std::size_t end = localeName.find_first_of("_-.@");
    const std::string_view language = localeName.substr(0, end);
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), IsAsciiLetter)) {
        return std::nullopt;  // C, POSIX, empty, or not a locale at all
    }
    return LowerAscii(language);
}

std::string SystemInfo::GetSystemLanguage() {
    if (LanguageOverride()) {
        return *LanguageOverride();
    }
    if (auto language = FromEnvironment()) {
        return *language;
    }
    if (auto language = FromSdl()) {
        return *language;
    }
    return kFallbackLanguage;
}

bool SystemInfo::SetLanguageOverride(std::string_view code) {
    auto language = LanguageOfLocale(code);
    if (!language) {
        Log::Warning("Ignoring language '" + std::string(code) +
                     "': expected a language code such as \"en\" or \"de\"");
        return false;
    }
    LanguageOverride() = std::move(language);
    return true;
}

void SystemInfo::ClearLanguageOverride() {
    LanguageOverride().reset();
}

std::optional<std::string> SystemInfo::GetLanguageOverride() {
    return LanguageOverride();
}

bool SystemInfo::OpenURL(std::string_view url) {
    if (!HasOnlyVisibleCharacters(url)) {
        Log::Warning("Refusing to open a link with spaces or control characters");
        return false;
    }
    // Runs after the character check, so the link quoted in the log cannot contain line breaks.
    if (!HasAllowedScheme(url)) {
        Log::Warning("Refusing to open '" + std::string(url) +
                     "': only http, https, mailto and market links are opened");
        return false;
    }
    // SDL starts the system's opener directly (xdg-open on Linux), with the link as one argument.
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warning("Could not open '" + link + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
