// Test seams of the new-version poll.
#pragma once

#include <functional>

class NewVersionSource;

// A checker the frame polls in place of its own (nullptr puts its own back); returns the previous one.
NewVersionSource* ReplaceNewVersionSource(NewVersionSource* source);

// Called once the wait window is on screen, before the bases are upgraded; returns the previous one.
using NewVersionWaitHook = std::function<void()>;
NewVersionWaitHook SetNewVersionWaitHook(NewVersionWaitHook hook);
