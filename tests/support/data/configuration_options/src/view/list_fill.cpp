// FillList returns CountRows unchanged, so the view needs the store at link time.
int CountRows();
int FillList() { return CountRows(); }
