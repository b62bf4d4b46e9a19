/*
 * Begins a transaction on the caller's base and leaves ending it to the caller.
 */
#include <wx/wxsqlite3.h>

inline void Open(wxSQLite3Database& base) { base.Begin(); }
