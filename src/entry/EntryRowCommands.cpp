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

void ShowCompositeLines(AccountView& view, const wxString& category, const wxString& note, const wxString& total)
{
    Books& books = view.TheBooks();
    CompositeAmountDTX composite;
    composite.Mode = "DisplayOnly";
    composite.Db = books.Bases().AnnualBase();
    composite.Font = view.Look().m_dialogFont;
    composite.Instruments = &books.Lists().InstrumentLabels();
    composite.TermsEnglish = &books.Lists().DbTermsEnglish();
    composite.TermsDisplay = &books.Lists().DbTermsLocal();
    composite.Categorie = category;
    composite.Reference = note;
    // The list's cell, which the program wrote: shown while the lines cannot be read.
    composite.Total = ReadShownMoney(total);
    composite.SeparatorComma = books.Preferences().CommaSeparator();
    composite.Table = "Mouvements";
    CompositeAmount dialog(view.Window(), wxGetTranslation("Composite amount"));
    dialog.SetRecord(composite);
    dialog.ShowModal();
}

TransactionEdit EditStoredTransaction(AccountView& view, MouvementCCDTX& record, const EditedTransaction& stored,
                                      int rowY, int rowHeight)
{
    record.NewMovement = false;
    record.Changed = false;
    record.PreviousMonth = false;
    record.Table = "Mouvements";
    record.RowY = rowY;
    record.RowHeight = rowHeight;
    record.Ordinal = stored.Ordinal;
    record.DateOperationAsStored = stored.DateOperationAsStored;
    record.DateComptabilisationAsStored = stored.DateComptabilisationAsStored;
    record.Instrument = stored.Instrument;
    record.Tier = stored.Tier;
    record.DebitCredit = stored.DebitCredit;
    record.Amount = stored.Montant;
    record.Rapprochement = stored.Rapprochement;
    record.Categorie = stored.Categorie;
    record.Note = stored.Note;
    record.Nature = stored.Nature;
    record.NoteDetail = stored.NoteDetail;
    record.NumGrandLivre = stored.NumGrandLivre;

    auto dialog = std::make_unique<MouvementCC>(view.Window(), wxGetTranslation("Financial account operation"));
    dialog->SetRecord(record, {view.TheBooks().Bases().AnnualBase(), view.TheBooks().Bases().GeneralBase()});
    TransactionEdit edit;
    edit.result = dialog->ShowModal();
    record = dialog->Record();
    dialog.reset();

    edit.changed = record.Changed;
    edit.row.Ordinal = record.Ordinal;
    edit.row.Compte = record.Compte;
    // A date the dialog holds no day for is the row's as stored.
    edit.row.DateComptabilisationAsStored = record.DateComptabilisation ? StoredDate(*record.DateComptabilisation)
                                                                        : stored.DateComptabilisationAsStored;
    edit.row.DateOperationAsStored =
        record.DateOperation ? StoredDate(*record.DateOperation) : stored.DateOperationAsStored;
    edit.row.Instrument = record.Instrument;
    edit.row.Tier = record.Tier;
    edit.row.DebitCredit = record.DebitCredit;
    edit.row.Montant = record.Amount;
    edit.row.Categorie = record.Categorie;
    edit.row.Rapprochement = record.Rapprochement;
    edit.row.Note = record.Note;
    edit.row.Nature = record.Nature;
    edit.row.NumGrandLivre = record.NumGrandLivre;
    edit.row.NoteDetail = record.NoteDetail;
    return edit;
}
