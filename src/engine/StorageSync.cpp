#include "engine/StorageSync.h"

namespace engine {

// Desktop writes are flushed to the disk by the writer itself (fsync of file and folder).
void StorageSync::Flush() {}

}  // namespace engine
