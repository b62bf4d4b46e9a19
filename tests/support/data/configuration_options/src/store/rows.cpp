// Returns the constant 0, which FillList passes on unchanged.
int CountRows() { return 0; }
