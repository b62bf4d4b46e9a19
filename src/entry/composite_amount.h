// A composite amount: its detail lines as the dialogs edit them, identified by Ordinal or by their
// own number, the changes still to write, and the look-ups and rules of the composite dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "entry/entry_update.h"
#include "store/civil_dates.h"
#include "store/money.h"
#include "store/money_rows.h"
#include "store/row_day.h"

class wxSQLite3Database;

// One detail line.
struct CompositeItem {
    long id = 0;             // this composite's own number for the line, stable while it is edited
    wxString ordinal;        // the stored row's Ordinal; empty for a line not yet stored
    // Empty for a line not dated yet; a stored row whose date's text is no date keeps that text, only
    // to be shown as it always was.
    RowDay day;
    wxString tier;
    wxString instrument;     // display term
    Money amount;
    wxString categorie;
    wxString rapprochement;  // of a stored line
    wxString note;           // the line's own note (NoteDetail)
    wxString nature = kNatureDetail;
    wxString cardNumber;     // without its year; empty for none
    wxString ledgerNumber;   // empty for none
    bool modified = false;   // a stored line changed in this entry dialog
};

// The lines of one composite and what happened to them since they were read.
class CompositeLines {
public:
    const std::vector<CompositeItem>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }
    const CompositeItem* Find(long id) const;

    // Returns the new line's number.
    long Add(CompositeItem item);
    // A line read from the base: kept as it is, not to be written.
    long AddStored(CompositeItem item);
    bool Modify(long id, const CompositeItem& item);
    bool Remove(long id);

    // The total of the lines; the halves of a split are part of their "Multi" line, not counted.
    Money Total() const;

    std::vector<CompositeItem> Added() const;    // lines not yet stored, in order
    std::vector<CompositeItem> Modified() const; // stored lines that changed
    const wxArrayString& DeletedOrdinals() const { return deleted_; }
    // Stored lines were read from or written to the base.
    bool HasStoredLines() const;
    // Something is left to write.
    bool HasChanges() const { return !Added().empty() || !Modified().empty() || !deleted_.empty(); }

    // The card numbers handed out to lines of this composite, as numbers.
    int64_t HighestCardNumber() const;

    wxString globalOrdinal; // the summary row's Ordinal, empty when not stored
    bool loaded = false;    // read from the base (or started empty) in this entry dialog

private:
    std::vector<CompositeItem> items_;
    wxArrayString deleted_;
    long nextId_ = 1;
};

// The grid and the line dialog show a line's day first ("DD-MM-YYYY"), whatever the preference.
inline constexpr int kLineDateOrder = 1;

// What the composite amount dialog hands back: how it ended (its end code), the lines as it left
// them, for a caller that gave its own lines to take on wxID_OK (none are left when the last one was
// deleted), and what the lines make of the composite.
struct CompositeEdited {
    int end = 0;
    CompositeLines lines;
    wxString reference;      // on OK
    bool credit = false;     // on OK: Credit was ticked
    wxString category;       // on OK: the summary's grouped category
    Money total;             // the total of the lines
    bool changed = false;    // a line was added, changed or removed
    bool deleted = false;    // the last line was deleted: the composite goes with it
};

// Only these tables hold composites; anything else throws std::invalid_argument.
const wxString& CompositeTable(const wxString& table);

// Reads the summary's Ordinal and the lines of the composite of that reference; stored instruments
// are shown through their display terms.
CompositeLines LoadCompositeLines(wxSQLite3Database& base, const wxString& table, const wxString& reference,
                                  const wxArrayString* termsDisplay, const wxArrayString* termsEnglish);

// A row of the reference's note exists in Mouvements.
bool IsReferenceInUse(wxSQLite3Database& base, const wxString& reference);

// The translated words of the summary category.
struct GroupedWords {
    wxString grouped = "Grouped";
    wxString groupedCredits = "Grouped credits";
    wxString groupedDebits = "Grouped debits";
};
// The summary row's category: built from the lines' common category, or by direction when they
// differ (and when there is no line).
wxString GroupedCategory(const CompositeLines& lines, bool credit, const GroupedWords& words);

// The halves of a split: the odd cent goes to the first.
std::pair<Money, Money> SplitHalves(Money amount);
// The family part of a third party, for the split's look-up: up to its first space, or to the
// second when the first word is shorter than four characters.
wxString SplitPrefix(const wxString& tier);
// The third parties whose names begin with the prefix, taken literally.
wxArrayString SplitCandidates(wxSQLite3Database& base, const wxString& prefix);

// The next card number of a new line: one past the highest of the exercise's year in Tiers or in
// this composite, "%03ld".
wxString NextCompositeCardNumber(wxSQLite3Database& base, int exerciseStartYear, const CompositeLines& lines);

// The display names of the instruments of the composite's direction; an instrument without a
// stored pair, a row or a direction is left out. Sorted.
wxArrayString CompositeInstruments(wxSQLite3Database& base, const wxArrayString& instruments,
                                   const wxArrayString* termsDisplay, const wxArrayString* termsEnglish, bool credit);

// The whole composite, summary and lines, deleted in one transaction of the base. Returns the
// number of rows deleted; database errors propagate after the rollback.
int DeleteComposite(wxSQLite3Database& base, const wxString& table, const wxString& globalOrdinal,
                    const wxArrayString& lineOrdinals);

// A line in the stored form: its date, stored instrument term. A line without a date is no line to
// write: std::invalid_argument.
CompositeLine ToStoredLine(const CompositeItem& item, const wxArrayString* termsDisplay,
                           const wxArrayString* termsEnglish);
// What an edited composite still has to write, with context (the summary's account, direction,
// mark, reference, exercise) given by the caller. firstOrdinal is left for the caller to reserve.
CompositeChanges BuildCompositeChanges(const CompositeLines& lines, const CompositeLineContext& context,
                                       const wxArrayString* termsDisplay, const wxArrayString* termsEnglish);
// How many transaction numbers the added lines take.
int CompositeOrdinalCount(const CompositeChanges& changes);
