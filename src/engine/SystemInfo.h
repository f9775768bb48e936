#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the operating system: the player's language and handing a link to the
// application that opens it.
class SystemInfo {
public:
    // A lower-case ISO 639 code such as "en" or "de": the override if one is set, else the first
    // of LC_ALL, LC_MESSAGES and LANG that names a real locale (not C or POSIX), else the first
    // preferred locale SDL reports, else "en".
    static std::string GetSystemLanguage();

    // The command line's `--lang CODE`. Accepts "ar", "de_DE", "pt-BR" and the like (kept as
    // the language part); anything else is refused with a log line and leaves the previous
    // override in place.
    static bool SetLanguageOverride(std::string_view code);
    static void ClearLanguageOverride();
    static std::optional<std::string> GetLanguageOverride();

    // The language part of a locale name ("de_DE.UTF-8" -> "de"); nothing for C, POSIX and
    // names that are not locales.
    static std::optional<std::string> LanguageOfLocale(std::string_view localeName);

    // Hands the link to the system (browser, mail composer, store); never through a shell.
    // Only http, https, mailto and market links are opened; anything else, or a link with
    // spaces or control characters, is refused with a log line. True when the link was handed
    // on; whether an application then opened it is not known.
    static bool OpenURL(std::string_view url);
};

}  // namespace engine
