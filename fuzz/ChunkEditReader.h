// The chunk-edit reader of the fuzz program: grows and shrinks a chunk deep
// in a mutated chunk file through nested chunk streams, and adds and removes
// whole chunks around it through its parent iterator, with streams left open
// on its neighbours and inside it. Every open stream and iterator must read
// what the same edits made on plain bytes give, and so must the file once
// they are closed.
#pragma once

#include <cstddef>

// True when the input opened as a chunk file; throws CEditMismatch when the
// library's result differs from the plain one.
bool EditChunkFile(const unsigned char* data, size_t size);

// Not a std::exception, so the fuzz program reports it as a finding.
struct CEditMismatch {
};
