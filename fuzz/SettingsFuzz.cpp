// Settings from any bytes, as a file's JSON and as --set overrides ("key=value" lines): a bad
// one is a SettingsError and leaves the settings as they were; nothing else escapes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/Settings.h"

namespace {

// Compares through the getters, one by one, so a setting added later has to be listed here too, or
// a refused file could change it unnoticed.
bool SameSettings(const delvora::Settings& a, const delvora::Settings& b) {
    return a.GetConsentEndpoint() == b.GetConsentEndpoint() &&
           a.GetGeolocationService() == b.GetGeolocationService() &&
           a.GetWebSite() == b.GetWebSite() && a.GetSupportEmail() == b.GetSupportEmail() &&
           a.GetApplicationId() == b.GetApplicationId() &&
           a.GetCommunityPage() == b.GetCommunityPage() && a.GetAdUnitId() == b.GetAdUnitId() &&
           a.GetAdFillRate() == b.GetAdFillRate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    delvora::Settings settings;
    const delvora::Settings before = settings;
    try {
        settings.ApplyJson(text, "fuzz");
    } catch (const delvora::SettingsError&) {
        if (!SameSettings(settings, before)) {
            std::fprintf(stderr, "a refused file changed the settings\n");
            std::abort();
        }
    }
    // Put as a negated range so that NaN fails as well: every comparison with NaN is false, and
    // "rate < 0 || rate > 1" would let it through.
    if (!(settings.GetAdFillRate() >= 0 && settings.GetAdFillRate() <= 1)) {
        std::abort();
    }
    // The same bytes now serve as override lines, applied on top of whatever the JSON left in the
    // settings.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // The first equals sign splits the line: "a=b=c" gives the key "a" and the value "b=c",
        // and "=x" reaches Set with an empty key.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        try {
            settings.Set(line.substr(0, equals), line.substr(equals + 1));
        } catch (const delvora::SettingsError&) {
        }
    }
    return 0;
}
