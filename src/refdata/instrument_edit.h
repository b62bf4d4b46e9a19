// The payment instruments of an annual base: reading them, and the renames, flag updates and
// deletes of the instruments dialog, each in one transaction.
#pragma once

#include <array>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

// The account types that have a flag column in Instruments, in the table's column order.
constexpr int kInstrumentTypeCount = 6;
extern const std::array<const char*, kInstrumentTypeCount> kInstrumentTypeColumns;

// Position of an account type among kInstrumentTypeColumns; -1 for a type with no column.
int InstrumentTypeIndex(const wxString& accountType);

// What the dialog shows and writes of one instrument.
struct InstrumentValues {
    wxString direction = "D";   // "D" or "C"
    bool display = true;
    std::array<bool, kInstrumentTypeCount> applies{}; // by kInstrumentTypeColumns
};

struct StoredInstrument {
    wxString name;
    InstrumentValues values;
};

// Every row of Instruments in table order. A flag is set only when its column holds exactly "Y";
// a column the base lacks reads as unset.
std::vector<StoredInstrument> ReadInstruments(wxSQLite3Database& base);
// One instrument by its stored name; false when there is no such row.
bool ReadInstrument(wxSQLite3Database& base, const wxString& name, InstrumentValues& values);
// True when the base holds an instrument of that stored name.
bool InstrumentExists(wxSQLite3Database& base, const wxString& name);

enum class InstrumentWrite {
    Done,
    NameTaken, // the new name is already another instrument's: nothing was written
    BuiltIn,   // the program's own rules name this instrument: not renamed nor deleted
    Failed,    // a statement failed: everything rolled back
};

struct InstrumentResult {
    InstrumentWrite outcome = InstrumentWrite::Failed;
    wxString failure; // Failed: what went wrong, for the user
};

// The instruments whose stored names the program's rules compare with (card debits, valuations,
// transfers, life-insurance movements, securities operations): renamed or deleted, their rows
// would no longer be found. Exact comparison with the stored English name.
bool IsBuiltInInstrument(const wxString& name);

// Gives the instrument a new name and the given values, in place, and renames it in Mouvements,
// MouvementsEnAttente and MouvementsType, all in one transaction. A built-in instrument keeps its
// name (BuiltIn, nothing written).
InstrumentResult RenameInstrument(wxSQLite3Database& base, const wxString& oldName, const wxString& newName,
                                  const InstrumentValues& values);
// Writes direction, display and every type flag the base has a column for.
InstrumentResult UpdateInstrument(wxSQLite3Database& base, const wxString& name, const InstrumentValues& values);
// Removes the instrument; transactions that name it keep the name. A built-in one stays (BuiltIn).
InstrumentResult DeleteInstrument(wxSQLite3Database& base, const wxString& name);

