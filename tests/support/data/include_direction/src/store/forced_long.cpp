// Compiled with headers forced by the long option, with "=" and apart.
int ForcedLong() { return 1; }
