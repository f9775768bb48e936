#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace delvora {

// Reads one language table: a root element of any name holding a "Language" element whose
// children are the entries, each with its key in the attribute "name" and its value as text.
class LocalizationTable {
public:
    using Entries = std::unordered_map<std::string, std::string>;

    struct ReadResult {
        bool complete = false;  // every entry was read
        std::string error;      // why reading stopped; empty when complete
    };

    // Adds the entries to `entries` in document order. A fault (text that is not well-formed
    // XML, anything but an element inside "Language", a repeated key) stops the reading there:
    // the entries before it stay. A document without "Language" is complete and empty.
    static ReadResult Read(std::string_view xml, Entries& entries);
};

}  // namespace delvora
