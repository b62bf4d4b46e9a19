// Words that only look weak: a comment's __attribute__((weak)), a weak pointer, a string, a header.
#include <memory>
/* [[gnu::weak]] written in a comment */
std::weak_ptr<int> Observer() { return {}; }
const char* Word() { return "__attribute__((weak))"; }
[[nodiscard]] int Weakness() { return 0; }
