#include "engine/StorageSync.h"

#include <emscripten.h>

namespace engine {

// The page mounted the data folders on IndexedDB (storage.pre.js) and owns the copy logic.
void StorageSync::Flush() {
    EM_ASM({
        if (Module.delvoraStorage) {
            Module.delvoraStorage.flush();
        }
    });
}

}  // namespace engine
