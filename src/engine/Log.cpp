/*
 * Passes each line to standard error and to one optional sink; the quiet flag silences only the
 * first of the two.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
// The log is process-wide by nature, like standard error itself.
Log::Sink& ExtraSink() {
    // Built on first use, so a line logged while other static objects are still being constructed
    // finds a valid sink.
    static Log::Sink sink;
    return sink;
}
bool& QuietFlag() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

void Log::Message(std::string_view text) {
    Write(Level::Message, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Log::SetSink(Sink sink) {
    ExtraSink() = std::move(sink);
}
void Log::SetQuiet(bool quiet) {
    QuietFlag() = quiet;
}

void Log::Write(Level level, std::string_view text) {
    if (!QuietFlag()) {
        const char* prefix = level == Level::Warning ? "warning: "
                             : level == Level::Error ? "error: "
                                                     : "";
        // The precision limits the print to the view's own length, since a string_view need not
        // end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (ExtraSink()) {
        ExtraSink()(level, text);
    }
}

}  // namespace engine
