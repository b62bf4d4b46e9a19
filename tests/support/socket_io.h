// Whole reads and writes on a stream socket between a test and the crash child it drives.
#pragma once

#include <cstddef>

// Reads exactly size bytes; false at the end of the stream or on an error.
bool ReadAll(int fd, void* data, std::size_t size);

// Writes exactly size bytes; false on an error, including a peer that is gone (no SIGPIPE).
bool WriteAll(int fd, const void* data, std::size_t size);
