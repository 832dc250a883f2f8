#pragma once
// How the C library's allocator gives memory back. A tool that draws and
// encodes one picture after another frees and takes back the same large
// buffers; handing them to the system and asking again each time costs more
// than the drawing.

namespace vorne {

// Keeps freed memory in the process for reuse instead of trimming the heap
// or unmapping large blocks after each picture, and lets each thread's heap
// grow in large steps. Once per process, from a tool's main; a no-op where
// the allocator has no such settings.
void KeepFreedMemoryForReuse();

}  // namespace vorne
