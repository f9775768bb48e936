// The preference store opened over a file of any bytes: it loads what it can or keeps the file
// aside, and what it then holds is saved and read back unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    // Memory-backed where there is such a place: every input is written to disk.
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "delvora-fuzz-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    folder = pattern;
    std::atexit([] { std::filesystem::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "preferences.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Preferences prefs(file);
    const char* keys[] = {"o_music",
                          "o_sound",
                          "o_num_format",
                          "policy",
                          "policy_year",
                          "policy_date_accepted",
                          "policy_date_revoked"};
    if (!prefs.Save()) {
        return 0;
    }
    const engine::Preferences again(file);
    for (const char* key : keys) {
        if (prefs.HasKey(key) != again.HasKey(key) ||
            prefs.GetInt(key, -7) != again.GetInt(key, -7) ||
            prefs.GetString(key, "-") != again.GetString(key, "-")) {
            std::fprintf(stderr, "preference %s changed through a save\n", key);
            std::abort();
        }
    }
    return 0;
}
