// Heap blocks that end right at an inaccessible page. While a guard scope
// lives, every block that malloc or realloc hand to the thread that opened
// it is placed so that its last byte touches a page that faults when it is
// read or written: a write of even one byte past a block crashes the test at
// once instead of quietly corrupting the heap. Blocks keep that placement
// until they are freed, also after the scope has ended.
//
// GuardedHeap.cpp defines the program's malloc, realloc and free (every other
// block goes on to the C library's own). Compile it straight into the test
// program that uses the scope, never into a library that other programs
// link: there it would take over their heap too.
#pragma once

namespace testing_support {

class GuardedHeapScope
{
public:
    GuardedHeapScope();
    ~GuardedHeapScope();
    GuardedHeapScope(const GuardedHeapScope&) = delete;
    GuardedHeapScope& operator=(const GuardedHeapScope&) = delete;

    // The blocks handed out with a guard page since the scope began; a test
    // checks it to know that the code it watched allocated under the guard.
    int GuardedBlocks() const;

private:
    int m_blocksAtStart;
};

} // namespace testing_support
