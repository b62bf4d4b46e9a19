// Returns the constant 1 and depends on nothing else.
int CountMore() { return 1; }
