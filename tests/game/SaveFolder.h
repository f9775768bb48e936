/*
 * Gives a test a directory of its own on disk: the constructor creates it under the system's
 * temporary directory, files are then written, read and looked up in it by name, and the
 * destructor deletes the whole tree.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace delvora::testing {

// A fresh folder for save files, removed with everything in it afterwards.
class SaveFolder {
public:
    SaveFolder() {
        // mkdtemp replaces the six X's in place, so it needs a writable string, not a literal.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "delvora-save-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~SaveFolder() {
        // With an error_code, a failed removal does not throw out of the destructor, which would
        // end the program.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would remove the same folder while the other object still uses it.
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // nullopt when there is no such file.
    std::optional<std::string> Get(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace delvora::testing
