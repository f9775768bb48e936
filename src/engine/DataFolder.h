#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The application's private data folder (SDL's pref path, or --data-dir) and its config folder
// (the user's config folder, or the same --data-dir). Failures throw std::runtime_error with the
// path and the reason, so the caller can log and retry.
class DataFolder {
public:
    // Empty root = the user's folders.
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path Join(std::string_view name) const { return root_ / std::string(name); }
    std::filesystem::path ConfigPath(std::string_view name) const {
        return configRoot_ / std::string(name);
    }

    bool Exists(const std::filesystem::path& path) const;
    // nullopt when the file does not exist; throws when it exists but cannot be read.
    std::optional<std::string> ReadAllText(const std::filesystem::path& path) const;
    // Plain write: truncates and writes; throws on any failure.
    void WriteText(const std::filesystem::path& path, std::string_view text) const;
    // Writes a scratch file beside the target completely (short writes and EINTR handled,
    // every result checked), flushes it to disk and renames it over the target, then flushes the
    // folder: at no moment is the target torn. Throws on any failure, leaving the target as it was.
    static void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
    // What a bounded read found.
    enum class ReadStatus { Read, Missing, Unreadable, TooLarge };
    struct BoundedRead {
        ReadStatus status = ReadStatus::Missing;
        std::string text;   // the bytes, when Read
        std::string error;  // the reason, when Unreadable
    };
    // Reads at most maxBytes: a larger or endless file (a device, a pipe) is TooLarge after
    // maxBytes + 1 bytes. Never throws for the file's sake.
    static BoundedRead ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes);
    void Copy(const std::filesystem::path& from, const std::filesystem::path& to) const;
    void Delete(const std::filesystem::path& path) const;

private:
    std::filesystem::path root_;
    std::filesystem::path configRoot_;
};

}  // namespace engine
