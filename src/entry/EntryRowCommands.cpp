// The entry windows opened over a row of the transaction list.
#include "entry/EntryCommands.h"

#include <memory>

#include <wx/intl.h>

#include "entry/CompositeAmount.h"
#include "entry/MouvementCC.h"
#include "store/text_dates.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/books.h"
#include "store/money.h"

// Fills a display-only record and shows it. The dialog's closing code is ignored and nothing is
// read back, so neither the list nor the books' lists are updated afterwards. The record points at
// the books' own lists, which must stay in place while the dialog is open.
void ShowCompositeLines(AccountView& view, const wxString& category, const wxString& note, const wxString& total)
{
    Books& books = view.TheBooks();
    CompositeAmountDTX composite;
    composite.mode = CompositeMode::DisplayOnly;
    composite.font = view.Look().m_dialogFont;
    composite.lists.instruments = &books.Lists().InstrumentLabels();
    composite.lists.termsEnglish = &books.Lists().DbTermsEnglish();
    composite.lists.termsDisplay = &books.Lists().DbTermsLocal();
    composite.category = category;
    composite.reference = note;
    // The list's cell, which the program wrote: shown while the lines cannot be read.
    composite.total = ReadShownMoney(total);
    composite.commaSeparator = books.Preferences().CommaSeparator();
    composite.table = "Mouvements";
    CompositeAmount dialog(view.Window(), wxGetTranslation("Composite amount"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(composite, host);
    dialog.ShowModal();
}

// Works on its own copy of the record, so the caller's is not altered by the row's values added
// here. The caller gets the dialog's closing code with the row and must test it, because the row
// is filled in whatever the code. Updating the displayed list, and handing `lists` to the books,
// are left to the caller as well.
TransactionEdit EditStoredTransaction(AccountView& view, MouvementCCDTX record, const EditedTransaction& stored,
                                      int rowY, int rowHeight, EntryListCopies& lists)
{
    record.row.newMovement = false;
    record.choices.previousMonth = false;
    record.row.table = "Mouvements";
    record.look.rowY = rowY;
    record.look.rowHeight = rowHeight;
    record.row.ordinal = stored.Ordinal;
    // The stored texts are turned into days for the dialog; the originals in `stored` are still
    // needed after it closes, as the fallback for a date without a day.
    record.row.operationDate = RowDay::FromStored(stored.DateOperationAsStored);
    record.row.accountingDate = RowDay::FromStored(stored.DateComptabilisationAsStored);
    record.row.instrument = stored.Instrument;
    record.row.thirdParty = stored.Tier;
    record.row.debitCredit = stored.DebitCredit;
    record.row.amount = stored.Montant;
    record.row.statementMark = stored.Rapprochement;
    record.row.category = stored.Categorie;
    record.row.note = stored.Note;
    record.row.nature = stored.Nature;
    record.row.noteDetail = stored.NoteDetail;
    record.row.ledgerNumber = stored.NumGrandLivre;

    Books& books = view.TheBooks();
    BooksOnBases host(books.Bases().AnnualBase(), books.Bases().GeneralBase(), &view.Windows());
    auto dialog = std::make_unique<MouvementCC>(view.Window(), wxGetTranslation("Financial account operation"));
    dialog->SetRecord(record, host);
    TransactionEdit edit;
    edit.result = dialog->ShowModal();
    // A copy, since the dialog is destroyed on the next line and the fields are read after that.
    const EntryResult left = dialog->Result();
    dialog.reset();
    // Done before the closing code is looked at, so additions join the copies even when the edit
    // is cancelled.
    KeepEntryChanges(view, left, lists);

    edit.changed = left.changed;
    edit.row.Ordinal = left.ordinal;
    // The account is the one the record was filled with; it is not read from the dialog's result.
    edit.row.Compte = record.account.name;
    // A date the dialog holds no day for is the row's as stored.
    edit.row.DateComptabilisationAsStored =
        left.accountingDate ? StoredDate(*left.accountingDate) : stored.DateComptabilisationAsStored;
    // If the stored text is no date and the dialog leaves no day, the same text goes back rather
    // than an empty one; a day that is present is written in stored form.
    edit.row.DateOperationAsStored =
        left.operationDate ? StoredDate(*left.operationDate) : stored.DateOperationAsStored;
    edit.row.Instrument = left.instrument;
    edit.row.Tier = left.thirdParty;
    edit.row.DebitCredit = left.debitCredit;
    edit.row.Montant = left.amount;
    edit.row.Categorie = left.category;
    edit.row.Rapprochement = left.statementMark;
    edit.row.Note = left.note;
    edit.row.Nature = record.row.nature;
    edit.row.NumGrandLivre = left.ledgerNumber;
    edit.row.NoteDetail = record.row.noteDetail;
    return edit;
}
