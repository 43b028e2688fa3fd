#pragma once
// The memory policy of the program's heap. A document, a model or a solve builds and
// then drops many megabytes of small blocks; by default the allocator hands the freed
// top of the heap back to the system at once and takes it back, page by page, for the
// next one. The program keeps a margin of freed memory instead.
#include <cstddef>

namespace platform {

// The free memory each heap keeps at its top, and the step by which it grows (bytes).
inline constexpr std::size_t kMargeTas = std::size_t{16} << 20;

// Sets that margin for the whole process (every thread's heap); called once at start,
// before the threads. Nothing where the system's allocator has no such setting.
void ReglerTas();

} // namespace platform
