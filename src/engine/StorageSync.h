#pragma once

namespace engine {

// Makes finished file writes durable where the file system itself does not: the browser keeps
// the data folder in memory and copies it to its own storage only when asked.
class StorageSync {
public:
    // After a file was written completely; cheap to call often (calls made while a copy runs are
    // folded into one more).
    static void Flush();
};

}  // namespace engine
