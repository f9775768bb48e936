#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The components of one scene that take part in one frame pass, in the order of that pass:
// objects in the scene's order, then components in the order they were added to their object.
// A walk goes on correctly while the calls it makes add or remove entries: an entry added after
// the one being called is visited by the same walk, one added before it is not, and removing an
// entry never makes the walk skip another.
//
// A removed entry stays in place, marked removed, and is taken out when enough of them gather and
// no walk is under way; entering the same component again revives it where it stands. Components
// switched off and on every few frames then move nothing.
class ComponentList {
public:
    struct Entry {
        std::uint64_t objectOrder = 0;  // the object's place in its scene
        std::uint32_t componentIndex = 0;
        GameObject* object = nullptr;
        Component* component = nullptr;
    };

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    void Insert(const Entry& entry);
    // Removes the entry of the component, found by its place; nothing when it is not there.
    void Remove(const Entry& entry);
    static bool IsRemoved(const Entry& entry) { return entry.component == nullptr; }

    // Removes the entries the predicate holds for and returns them in order.
    template <typename Predicate>
    std::vector<Entry> Extract(Predicate predicate);

    // Calls `call(entry)` for each entry, in order.
    template <typename Call>
    void ForEach(Call call);

    // For reading only, removed entries included (IsRemoved): a call that may change the list
    // walks it with ForEach.
    const std::vector<Entry>& entries() const { return entries_; }
    bool IsWalking() const { return !walks_.empty(); }
    std::size_t size() const { return entries_.size() - removed_; }
    void Clear() {
        entries_.clear();
        removed_ = 0;
    }

private:
    // Keeps the next position of a walk registered while it runs, also when a call throws.
    class WalkScope {
    public:
        WalkScope(ComponentList& list, std::size_t& next) : list_(list) {
            list_.walks_.push_back(&next);
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        ~WalkScope() { list_.walks_.pop_back(); }

    private:
        ComponentList& list_;
    };

    // Takes the removed entries out once they are a good part of the list; never during a walk.
    void CompactIfWorthIt();

    std::vector<Entry> entries_;
    std::size_t removed_ = 0;          // entries marked removed
    std::vector<std::size_t*> walks_;  // next positions of the walks under way, innermost last
};

template <typename Predicate>
std::vector<ComponentList::Entry> ComponentList::Extract(Predicate predicate) {
    // A walk's next position moves down by the number of entries removed before it.
    std::vector<std::size_t> walkPositions;
    for (const std::size_t* next : walks_) {
        walkPositions.push_back(*next);
    }
    std::vector<Entry> extracted;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const bool removed = IsRemoved(entries_[i]);  // goes too, but is not handed out
        if (!removed && !predicate(entries_[i])) {
            entries_[kept++] = entries_[i];
            continue;
        }
        if (!removed) {
            extracted.push_back(entries_[i]);
        }
        for (std::size_t w = 0; w < walks_.size(); ++w) {
            if (i < walkPositions[w]) {
                --*walks_[w];
            }
        }
    }
    entries_.resize(kept);
    removed_ = 0;
    return extracted;
}

template <typename Call>
void ComponentList::ForEach(Call call) {
    {
        std::size_t next = 0;
        WalkScope scope(*this, next);
        while (next < entries_.size()) {
            Entry entry = entries_[next++];
            if (!IsRemoved(entry)) {
                call(entry);
            }
        }
    }
    CompactIfWorthIt();
}

}  // namespace engine
