#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace delvora {

// Language tables are text resources asked for by name ("loc_de"); the file is
// "<folder>/<name>.xml" in the first folder that has it.
class TableResource {
public:
    // The tables among the assets found beside the executable (each build copies them there).
    static std::vector<std::filesystem::path> DefaultFolders();

    // The file's text, or nothing when no folder has it, it cannot be read, or the name is not a
    // plain resource name (letters, digits, '_' and '-').
    static std::optional<std::string> Read(std::string_view name,
                                           const std::vector<std::filesystem::path>& folders);

    static bool IsValidName(std::string_view name);
};

}  // namespace delvora
