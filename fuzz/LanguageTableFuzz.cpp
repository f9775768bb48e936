// The language-table reader on any bytes: it never crashes, a complete read says nothing went
// wrong, and an incomplete one says why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "localization/LocalizationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    delvora::LocalizationTable::Entries entries;
    const delvora::LocalizationTable::ReadResult result =
        delvora::LocalizationTable::Read(xml, entries);
    if (result.complete != result.error.empty()) {
        std::fprintf(stderr, "complete=%d with error '%s'\n", result.complete,
                     result.error.c_str());
        std::abort();
    }
    return 0;
}
