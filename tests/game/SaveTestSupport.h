/*
 * Supports save tests with two scoped helpers: one owns a temporary folder and moves raw bytes in
 * and out of it, the other diverts the engine's log into a vector. Each sets itself up in its
 * constructor and undoes that in its destructor, so it works as a local variable or a fixture
 * member.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace delvora::testing {

// A fresh folder for save files, removed with everything in it afterwards.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "delvora-save-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~SaveFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Put(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before Put returns.
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // nullopt when there is no such file.
    std::optional<std::string> Get(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        // An empty file still opens and gives an empty string, not nullopt.
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

// Collects the log lines while it lives, keeping them off standard error.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetQuiet(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        // The sink holds this object's address, so it must go before the object does.
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
    }
    // The sink would go on filling the original, and the copy's destructor would remove it too
    // early.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain part.
    int Count(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines) {
            // A line counts once, however often part occurs in it.
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    int CountExact(std::string_view line) const {
        int n = 0;
        for (const std::string& l : lines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    void Clear() { lines.clear(); }

    // Holds copies, since the sink is only handed views.
    std::vector<std::string> lines;
};

}  // namespace delvora::testing
