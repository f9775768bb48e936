#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Integer and string values by key. The in-memory store is the truth; Save() writes it to disk
// atomically (a crash never leaves a torn file). A file that cannot be read or parsed is logged,
// kept aside under a new name and replaced by empty preferences.
class Preferences {
public:
    // A handful of options and the consent record; far past anything the game writes.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    explicit Preferences(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Returns false (and logs) when the file could not be written; the store keeps the values.
    bool Save();

    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    void KeepAside(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
