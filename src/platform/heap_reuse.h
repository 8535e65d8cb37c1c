#pragma once

namespace netprot {

// Lets the heap keep the memory a calculation frees for the next one instead of handing it
// back to the system: every solution allocates and frees its tables anew, and memory
// returned to the system comes back one page fault at a time (on networks of thousands of
// buses that was more than a third of a network solution). Blocks above 32 MB still come
// from and go back to the system directly. Call once, at the start of the program.
void KeepFreedMemoryForReuse();

}  // namespace netprot
