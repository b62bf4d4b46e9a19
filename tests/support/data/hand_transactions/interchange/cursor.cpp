// Begin here is a plain getter returning 0; no database is involved.
struct Lines {
    int Begin() const { return 0; }
};

int First(const Lines& lines) { return lines.Begin(); }
