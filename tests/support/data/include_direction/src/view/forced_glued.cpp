// Compiled with a header forced glued to its option.
int ForcedGlued() { return 1; }
