// The lines of a composite amount, their look-ups in the annual base and the rules that name
// and divide them.
#include "entry/composite_amount.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <wx/wxsqlite3.h>

#include "entry/entry_setup.h"
#include "refdata/membership_cards.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"
#include "store/plain_text.h"

namespace {

// Holds the detail lines of a composite amount while they are edited, and turns them into the rows
// to write. LoadCompositeLines fills a CompositeLines through AddStored; later edits go through
// Add, Modify and Remove, where the Ordinal tells a stored line from a new one.
// BuildCompositeChanges then sorts the outcome into updates, inserts and deletions, and
// CompositeOrdinalCount says how many numbers the inserts need. Instruments are held in display
// terms in between and converted back by ToStoredLine. The other functions work out categories,
// split names, card numbers and the instruments on offer.
wxString DisplayOf(const wxString& stored, const wxArrayString* termsDisplay, const wxArrayString* termsEnglish)
{
    if (termsDisplay == nullptr || termsEnglish == nullptr)
        return stored;
    const int index = termsEnglish->Index(stored);
    // The two term lists are parallel: an index found in one is used in the other, hence the bound
    // check. A term without a pair is shown as stored.
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= termsDisplay->size())
        return stored;
    return (*termsDisplay)[index];
}

// Text that is empty or not wholly a number counts as 0, so it cannot raise the maximum in
// HighestCardNumber; "012" gives 12.
int64_t NumberOf(const wxString& text)
{
    long long number = 0;
    return text.ToLongLong(&number) ? number : 0;
}

} // namespace

// The pointer leads into the vector, so adding or removing a line can invalidate it. Keep the id
// across edits, not the pointer.
const CompositeItem* CompositeLines::Find(long id) const
{
    for (const CompositeItem& item : items_)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Clearing the Ordinal makes the line new whatever it was copied from, so Added returns it and no
// stored row is overwritten. Ids only rise: a removed line's id is not given out again.
long CompositeLines::Add(CompositeItem item)
{
    item.id = nextId_++;
    item.ordinal.clear();
    item.modified = false;
    items_.push_back(item);
    return item.id;
}

// The Ordinal is kept and the flag cleared, so a line read from the base is in neither Added nor
// Modified until Modify touches it.
long CompositeLines::AddStored(CompositeItem item)
{
    item.id = nextId_++;
    item.modified = false;
    items_.push_back(item);
    return item.id;
}

// The line takes the whole content of the item except its identity: the id and Ordinal already
// held win over those passed in. An unknown id changes nothing and returns false.
bool CompositeLines::Modify(long id, const CompositeItem& item)
{
    for (CompositeItem& line : items_) {
        if (line.id != id)
            continue;
        const wxString ordinal = line.ordinal;
        line = item;
        line.id = id;
        line.ordinal = ordinal;
        // Only a stored line is flagged. A new one stays in Added, which already carries its
        // latest content, and must not be written as an update too.
        line.modified = !ordinal.empty();
        return true;
    }
    return false;
}

bool CompositeLines::Remove(long id)
{
    const auto found = std::find_if(items_.begin(), items_.end(), [id](const CompositeItem& i) { return i.id == id; });
    if (found == items_.end())
        return false;
    // A stored row has to be deleted from the base later, so its Ordinal outlives the line. A line
    // never stored leaves no trace.
    if (!found->ordinal.empty())
        deleted_.push_back(found->ordinal);
    items_.erase(found);
    return true;
}

// A "Multi" line of 100 with two split halves of 50 gives 100, not 200.
Money CompositeLines::Total() const
{
    Money total;
    for (const CompositeItem& item : items_)
        if (item.nature != kNatureSplit)
            total += item.amount;
    return total;
}

std::vector<CompositeItem> CompositeLines::Added() const
{
    std::vector<CompositeItem> added;
    for (const CompositeItem& item : items_)
        if (item.ordinal.empty())
            added.push_back(item);
    return added;
}

std::vector<CompositeItem> CompositeLines::Modified() const
{
    std::vector<CompositeItem> modified;
    for (const CompositeItem& item : items_)
        if (!item.ordinal.empty() && item.modified)
            modified.push_back(item);
    return modified;
}

// Deleted Ordinals count as well: after the last stored line is removed, its row is still in the
// base until the changes are written.
bool CompositeLines::HasStoredLines() const
{
    return !deleted_.empty() ||
           std::any_of(items_.begin(), items_.end(), [](const CompositeItem& i) { return !i.ordinal.empty(); });
}

int64_t CompositeLines::HighestCardNumber() const
{
    int64_t highest = 0;
    for (const CompositeItem& item : items_)
        highest = std::max(highest, NumberOf(item.cardNumber));
    return highest;
}

// A table name cannot be bound as an SQL parameter and is joined into the statement text, so only
// these two fixed names get through. The reference returned is to a static string and stays valid.
const wxString& CompositeTable(const wxString& table)
{
    static const wxString mouvements = "Mouvements";
    static const wxString pending = "MouvementsEnAttente";
    if (table == mouvements)
        return mouvements;
    if (table == pending)
        return pending;
    throw std::invalid_argument("not a transaction table");
}

CompositeLines LoadCompositeLines(wxSQLite3Database& base, const wxString& table, const wxString& reference,
                                  const wxArrayString* termsDisplay, const wxArrayString* termsEnglish)
{
    const wxString& from = CompositeTable(table);
    CompositeLines lines;
    // Set even when no row is found, which tells a composite read as empty from one not read yet.
    lines.loaded = true;
    {
        // The summary row shares the lines' Note and differs by its Nature. Without such a row
        // globalOrdinal stays empty, which DeleteComposite takes as no summary to delete.
        wxSQLite3Statement global =
            base.PrepareStatement("SELECT Ordinal FROM " + from + " WHERE Note=? AND Nature=?");
        global.Bind(1, reference);
        global.Bind(2, wxString(kNatureGlobal));
        wxSQLite3ResultSet row = global.ExecuteQuery();
        if (row.NextRow())
            lines.globalOrdinal = row.GetAsString(0);
    }
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Ordinal, DateOperation, Tier, Instrument, Montant, Categorie, Rapprochement, NoteDetail, Nature, "
        "NumGrandLivre FROM " + from +
        " WHERE Note=? AND (Nature=? OR Nature=? OR Nature=?) ORDER BY Ordinal");
    query.Bind(1, reference);
    query.Bind(2, wxString(kNatureDetail));
    query.Bind(3, wxString(kNatureMulti));
    query.Bind(4, wxString(kNatureSplit));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow()) {
        CompositeItem item;
        item.ordinal = rows.GetAsString(0);
        item.day = RowDay::FromStored(rows.GetAsString(1));
        item.tier = rows.GetAsString(2);
        item.instrument = DisplayOf(rows.GetAsString(3), termsDisplay, termsEnglish);
        item.amount = StoredMoney(rows, 4);
        item.categorie = rows.GetAsString(5);
        item.rapprochement = rows.GetAsString(6);
        item.note = rows.GetAsString(7);
        item.nature = rows.GetAsString(8);
        const wxString ledger = rows.GetAsString(9);
        // A stored "0" means no ledger number and is shown as empty; BuildCompositeChanges turns
        // empty back into "0".
        item.ledgerNumber = ledger == "0" ? wxString() : ledger;
        // The card number is not in the line's row: it is looked up by third party, and stays
        // empty when none is found.
        if (const std::optional<wxString> card = StoredMemberCard(base, item.tier))
            item.cardNumber = ShownCardNumber(*card);
        lines.AddStored(item);
    }
    return lines;
}

bool IsReferenceInUse(wxSQLite3Database& base, const wxString& reference)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM Mouvements WHERE Note=? LIMIT 1");
    query.Bind(1, reference);
    return query.ExecuteQuery().NextRow();
}

// A shared category is used only when every line has it and it is not empty; otherwise the
// direction alone names the summary.
wxString GroupedCategory(const CompositeLines& lines, bool credit, const GroupedWords& words)
{
    const std::vector<CompositeItem>& items = lines.Items();
    if (!items.empty()) {
        const wxString first = items.front().categorie;
        const bool same = std::all_of(items.begin(), items.end(),
                                      [&first](const CompositeItem& item) { return item.categorie == first; });
        if (same && !first.empty()) {
            // A short leading word (a sort number such as "0") stays in front of the grouping word.
            int blank = first.Find(' ');
            // "0 Divers" has its blank at 1 and becomes "0 Grouped Divers"; "Divers" has none and
            // becomes "Grouped Divers". A blank past position 2 ends an ordinary word, so "Frais
            // divers" becomes "Grouped Frais divers".
            if (blank == wxNOT_FOUND || blank > 2)
                blank = 0;
            // The category is named as the person wrote it: a letter added to make a plural would
            // be English, and wrong for many a name ("Divers", "Miscellaneous").
            if (blank == 0)
                return wxString::Format("%s %s", words.grouped, first);
            return wxString::Format("%s %s %s", first.Left(blank), words.grouped, first.Mid(blank + 1));
        }
    }
    return credit ? words.groupedCredits : words.groupedDebits;
}

// The first half is what remains after the second, so the two add up to the amount however Halved
// rounds: 10.01 gives 5.01 and 5.00.
std::pair<Money, Money> SplitHalves(Money amount)
{
    const Money second = amount.Halved();
    return {amount - second, second};
}

// "Martin Anne" has its first space at 6 and gives "Martin". "De La Tour" has it at 2, so the cut
// moves to the second space and gives "De La"; "Le Goff" has no second space and is kept whole.
wxString SplitPrefix(const wxString& tier)
{
    const int first = tier.Find(' ');
    if (first == wxNOT_FOUND)
        return tier;
    if (first > 3)
        return tier.Left(first);
    const size_t second = tier.find(' ', first + 1);
    return second == wxString::npos ? tier : tier.Left(second);
}

wxArrayString SplitCandidates(wxSQLite3Database& base, const wxString& prefix)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT Tier FROM Tiers WHERE Tier LIKE ? ESCAPE '\\'");
    // The wildcard is added after the escaping, so it alone acts as one; a "%" or "_" in the name
    // itself matches literally.
    query.Bind(1, EscapeLike(prefix) + "%");
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    wxArrayString names;
    while (rows.NextRow())
        names.push_back(rows.GetAsString(0));
    return names;
}

// The lines are consulted too because their numbers may not be in the base yet. With 41 in the
// base and 42 on a line the result is "043"; past 999 the text simply grows to four digits.
wxString NextCompositeCardNumber(wxSQLite3Database& base, int exerciseStartYear, const CompositeLines& lines)
{
    const int64_t highest = std::max(HighestCardNumber(base, exerciseStartYear), lines.HighestCardNumber());
    return wxString::Format("%03lld", static_cast<long long>(highest + 1));
}

wxArrayString CompositeInstruments(wxSQLite3Database& base, const wxArrayString& instruments,
                                   const wxArrayString* termsDisplay, const wxArrayString* termsEnglish, bool credit)
{
    wxArrayString shown;
    for (const wxString& display : instruments) {
        if (termsDisplay == nullptr || termsEnglish == nullptr)
            continue;
        const int index = termsDisplay->Index(display);
        if (index == wxNOT_FOUND || static_cast<size_t>(index) >= termsEnglish->size())
            continue;
        const wxString sens = GetInstrumentSens(base, (*termsEnglish)[index]);
        // Only "D" and "C" tie an instrument to one direction; another non-empty value is offered
        // for both.
        if (sens.empty() || (sens == "D" && credit) || (sens == "C" && !credit))
            continue;
        shown.push_back(display);
    }
    shown.Sort();
    return shown;
}

// The summary and the lines go together or not at all: an exception before the commit leaves the
// rows in place. An Ordinal that matches no row adds nothing to the count returned.
int DeleteComposite(wxSQLite3Database& base, const wxString& table, const wxString& globalOrdinal,
                    const wxArrayString& lineOrdinals)
{
    const wxString& from = CompositeTable(table);
    BaseTransaction transaction(base);
    wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM " + from + " WHERE Ordinal=?");
    int deleted = 0;
    wxArrayString all = lineOrdinals;
    if (!globalOrdinal.empty())
        all.push_back(globalOrdinal);
    for (const wxString& ordinal : all) {
        // The one prepared statement serves all the rows, and must be reset before a new value can
        // be bound.
        remove.Reset();
        remove.Bind(1, ordinal);
        deleted += remove.ExecuteUpdate();
    }
    transaction.Commit();
    return deleted;
}

// The optional date is checked before it is dereferenced. A row whose date text could not be read
// has no date either, so it is refused here even though it can be displayed.
CompositeLine ToStoredLine(const CompositeItem& item, const wxArrayString* termsDisplay,
                           const wxArrayString* termsEnglish)
{
    if (!item.day.date)
        throw std::invalid_argument("a composite line without a date");
    CompositeLine line;
    line.date = *item.day.date;
    line.tier = item.tier;
    line.instrument = StoredTerm(item.instrument, termsDisplay, termsEnglish);
    line.amount = item.amount;
    line.categorie = item.categorie;
    line.ledgerNumber = item.ledgerNumber;
    line.cardNumber = item.cardNumber;
    line.mark = item.rapprochement;
    line.nature = item.nature.empty() ? wxString(kNatureDetail) : item.nature;
    line.noteDetail = item.note;
    return line;
}

// Modified lines carry their Ordinal for an update, added ones have none yet, and removed ones
// survive only as Ordinals, so a line falls into one group at most. One undated line among those
// to write throws, and no changes are returned.
CompositeChanges BuildCompositeChanges(const CompositeLines& lines, const CompositeLineContext& context,
                                       const wxArrayString* termsDisplay, const wxArrayString* termsEnglish)
{
    CompositeChanges changes;
    changes.context = context;
    for (const CompositeItem& item : lines.Modified()) {
        const CompositeLine line = ToStoredLine(item, termsDisplay, termsEnglish);
        CompositeLineColumns columns;
        columns.ordinal = item.ordinal;
        columns.compte = context.compte;
        columns.date = line.date;
        columns.instrument = line.instrument;
        columns.tier = line.tier;
        columns.montant = line.amount;
        columns.categorie = line.categorie;
        columns.rapprochement = item.rapprochement;
        // In the row, Note holds the composite's reference, which ties the lines to their summary;
        // the line's own note goes to NoteDetail.
        columns.note = context.reference;
        columns.noteDetail = line.noteDetail;
        columns.nature = line.nature;
        columns.numGrandLivre = line.ledgerNumber.empty() ? wxString("0") : line.ledgerNumber;
        columns.cardNumber = line.cardNumber;
        columns.exerciseStartYear = context.startYear;
        changes.modified.push_back(columns);
    }
    for (const CompositeItem& item : lines.Added())
        changes.added.push_back(ToStoredLine(item, termsDisplay, termsEnglish));
    changes.deletedOrdinals = lines.DeletedOrdinals();
    return changes;
}

// Updates and deletions reuse existing Ordinals and need no new ones. The added lines are summed
// through CompositeLineOrdinalCount rather than counted, since the number depends on the line and
// the context.
int CompositeOrdinalCount(const CompositeChanges& changes)
{
    int count = 0;
    for (const CompositeLine& line : changes.added)
        count += CompositeLineOrdinalCount(line, changes.context);
    return count;
}
