#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast list of handlers, called in subscription order. Handlers may subscribe or
// unsubscribe (themselves or others) while the event is being raised: removals take effect at
// once, additions are first called on the next Raise.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        Token token = ++lastToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler)}));
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : entries_) {
            if (entry->token == token) {
                entry->token = 0;
                dirty_ = true;
            }
        }
        Compact();
    }

    void Clear() {
        for (auto& entry : entries_) {
            entry->token = 0;
        }
        dirty_ = true;
        Compact();
    }

    void Raise(Args... args) {
        ++raiseDepth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            // Held while it runs: the handler may unsubscribe itself, or a subscription may grow
            // the list under it, and it must survive its own call.
            std::shared_ptr<Entry> entry = entries_[i];
            if (entry->token != 0) {
                entry->handler(args...);
            }
        }
        --raiseDepth_;
        Compact();
    }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) {
            n += entry->token != 0 ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };

    void Compact() {
        if (raiseDepth_ > 0 || !dirty_) {
            return;
        }
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->token == 0; });
        dirty_ = false;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
    int raiseDepth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
