// How SQLite is set up for this program, before its first base is opened.
#pragma once

// Each connection is used by one thread at a time (the download worker opens none), so SQLite is
// told not to lock the connection at every call: a mutex taken and released for each cell read,
// which a long list pays millions of times.
// Returns false when SQLite had started already (the mode is then the one it started with).
bool UseEachConnectionFromOneThread();
