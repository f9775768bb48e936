/*
 * Turns a table name into the text of its file: the name is checked first, then tried in each
 * folder in order until one yields a readable file. Nothing is cached, so a repeated call reads
 * the disk again.
 */
#include "localization/TableResource.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/AssetFolder.h"

namespace delvora {

std::vector<std::filesystem::path> TableResource::DefaultFolders() {
    return {engine::AssetFolder::Root() / "loc"};
}

bool TableResource::IsValidName(std::string_view name) {
    // Rules out separators and "..", so a name can never reach outside the folders.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::optional<std::string> TableResource::Read(std::string_view name,
                                               const std::vector<std::filesystem::path>& folders) {
    if (!IsValidName(name)) {
        return std::nullopt;
    }
    const std::string fileName = std::string(name) + ".xml";
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / fileName;
        std::error_code error;
        // The error_code overload reports a missing or inaccessible folder as false instead of
        // throwing, so the search moves on to the next one.
        if (!std::filesystem::is_regular_file(path, error)) {
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            continue;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            continue;
        }
        // An empty file still counts as found: it gives an empty string, not nullopt.
        return text;
    }
    return std::nullopt;
}

}  // namespace delvora
