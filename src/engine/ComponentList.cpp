#include "engine/ComponentList.h"

#include <algorithm>

namespace engine {

namespace {
bool Before(const ComponentList::Entry& a, const ComponentList::Entry& b) {
    return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder
                                          : a.componentIndex < b.componentIndex;
}

bool SamePlace(const ComponentList::Entry& a, const ComponentList::Entry& b) {
    return a.objectOrder == b.objectOrder && a.componentIndex == b.componentIndex;
}
}  // namespace

void ComponentList::Insert(const Entry& entry) {
    // Mostly a component of the newest object: the end, found at once.
    auto at = entries_.empty() || Before(entries_.back(), entry)
                  ? entries_.end()
                  : std::upper_bound(entries_.begin(), entries_.end(), entry, Before);
    if (at != entries_.begin() && IsRemoved(*(at - 1)) && SamePlace(*(at - 1), entry)) {
        *(at - 1) = entry;  // back where it was: nothing moves, no walk is affected
        --removed_;
        return;
    }
    const auto position = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, entry);
    for (std::size_t* next : walks_) {
        if (position < *next) {
            ++*next;
        }
    }
}

void ComponentList::Remove(const Entry& entry) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, Before);
    if (at == entries_.end() || at->component != entry.component) {
        return;
    }
    // Marked, not erased: its place keeps every walk's position valid.
    at->component = nullptr;
    at->object = nullptr;
    ++removed_;
    CompactIfWorthIt();
}

void ComponentList::CompactIfWorthIt() {
    constexpr std::size_t kFewRemoved = 16;
    if (removed_ <= kFewRemoved || removed_ * 4 <= entries_.size() || IsWalking()) {
        return;
    }
    std::erase_if(entries_, [](const Entry& e) { return IsRemoved(e); });
    removed_ = 0;
}

}  // namespace engine
