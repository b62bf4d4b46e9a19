// Compiled with a header forced for its macros.
int ForcedMacros() { return 1; }
