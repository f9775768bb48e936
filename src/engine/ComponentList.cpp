#include "engine/ComponentList.h"

#include <algorithm>

namespace engine {

void ComponentList::Insert(const Entry& entry) {
    auto before = [](const Entry& a, const Entry& b) {
        return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder
                                              : a.componentIndex < b.componentIndex;
    };
    // Mostly a component of the newest object: the end, found at once.
    auto at = entries_.empty() || before(entries_.back(), entry)
                  ? entries_.end()
                  : std::upper_bound(entries_.begin(), entries_.end(), entry, before);
    const auto position = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, entry);
    for (std::size_t* next : walks_) {
        if (position < *next) {
            ++*next;
        }
    }
}

}  // namespace engine
