#include "platform/heap_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace netprot {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  constexpr int kOwnBlocksFrom = 32 * 1024 * 1024;  // the largest threshold the allocator takes
  constexpr int kKeptAtTop = 512 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnBlocksFrom);
  mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
#endif
}

}  // namespace netprot
