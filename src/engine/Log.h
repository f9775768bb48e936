#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Plain messages and warnings go to standard error; tests can listen in to check log lines.
class Log {
public:
    enum class Level { Message, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Replaces the extra sink (nullptr removes it); standard error always gets the line too
    // unless quiet is set.
    static void SetSink(Sink sink);
    static void SetQuiet(bool quiet);

private:
    static void Write(Level level, std::string_view text);
};

}  // namespace engine
