#pragma once
// An allocation refused on purpose, for the tests of what the memory cannot hold:
// ModeleMemoireTest.cpp replaces the program's operator new (for the whole test
// program) so that one allocation fails, once, on the thread that armed the failure.
namespace allocation_refusee {

// The allocation after `avant` more allocations on the calling thread throws
// std::bad_alloc; the ones after it succeed again.
void Armer(long avant);
// No allocation of the calling thread fails any more.
void Desarmer();
// Whether an allocation was refused since the last Armer (on any thread).
bool Refusee();

} // namespace allocation_refusee
