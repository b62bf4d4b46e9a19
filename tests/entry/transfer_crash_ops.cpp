// The writes that make, change or take away a transfer, each run whole by the crash child so that a
// test can kill it at any of its write points. Arguments: the general base, the exercise's base,
// the next exercise's base, then what the write needs.
#include "support/crash_ops.h"

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "actions/pending_series.h"
#include "actions/transaction_removal.h"
#include "entry/entry_save.h"
#include "entry/entry_update.h"
#include "entry/repetition.h"
#include "store/later_bases.h"
#include "store/movement_rows.h"

namespace {

struct TransferBases {
    wxSQLite3Database general;
    wxSQLite3Database annual;
    wxString nextFile;

    explicit TransferBases(const std::vector<std::string>& args) : nextFile(wxString::FromUTF8(args.at(2)))
    {
        general.Open(wxString::FromUTF8(args.at(0)), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        annual.Open(wxString::FromUTF8(args.at(1)), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    }
};

wxString Arg(const std::vector<std::string>& args, size_t k)
{
    return wxString::FromUTF8(args.at(k));
}

const wxString kTransferCategory = "Account to account transfer";

// What the Repetition dialog asks for a transfer from Courant to Compte joint.
RepetitionRequest JointTransfer(Money amount, const wxString& note, CivilDate date)
{
    RepetitionRequest request;
    request.compte = "Courant";
    request.tier = "Compte joint";
    request.instrument = "Transfer sent";
    request.debitCredit = "D";
    request.montant = amount;
    request.categorie = kTransferCategory;
    request.note = note;
    request.dateOperation = request.dateComptabilisation = date;
    request.transfer = true;
    return request;
}

// The rent transfer (Courant to Compte joint, 350,00, "loyer", 10 March) as the entry opens it.
EditedMovementInput RentTransferOpened(const TransferBases& bases, const wxString& ordinal)
{
    EditedMovementInput input;
    input.ordinal = ordinal;
    input.compte = "Courant";
    input.opened.tier = input.fields.thirdPartyText = "Compte joint";
    input.opened.amount = input.fields.amount = Money(35000);
    input.opened.categorie = input.fields.categoryText = kTransferCategory;
    input.opened.dateOperationAsStored = "2026-03-10";
    input.opened.instrument = input.fields.instrument = "Transfer sent";
    input.opened.note = input.fields.noteText = "loyer";
    input.fields.dateOperation = CivilDate{2026, 3, 10};
    input.exerciseStartYear = 2026;
    input.nextYearBaseFile = bases.nextFile;
    return input;
}

} // namespace

// A new transfer of 120,00 from Courant to the account args[3], saved as the entry dialog saves it.
RAVELUND_CRASH_OPERATION(transfer_save)
{
    TransferBases bases(args);
    NewMovementInput input;
    input.compte = "Courant";
    input.accountType = "Checking";
    input.instrument = "Transfer sent";
    input.dateOperation = input.dateComptabilisation = CivilDate{2026, 5, 4};
    input.exercise.startYear = input.exercise.endYear = 2026;
    input.fields.thirdPartyText = Arg(args, 3);
    input.fields.amount = Money(12000);
    input.fields.categoryText = kTransferCategory;
    input.fields.noteText = "vacances";
    input.transfer = TransferCounterpart{Arg(args, 3), "Transfer received", "Courant", kTransferCategory};
    const SavedMovement saved =
        SaveNewMovement(bases.annual, bases.general, input, EntryLists(), EntryWords(), LedgerQuestion());
    return saved.outcome == EntrySaveOutcome::Saved ? 0 : 1;
}

// A transfer of 80,00 from Courant to Compte joint of 15 December, repeated monthly twice from the
// entry of 10 December: both copies fall in the next exercise, whose base exists.
RAVELUND_CRASH_OPERATION(transfer_save_repeated_across_years)
{
    TransferBases bases(args);
    const RepetitionRequest request = JointTransfer(Money(8000), "courses", CivilDate{2026, 12, 15});
    const RepetitionPlan plan = PlanRepetition(request, 2, 1, CivilDate{2026, 12, 10});
    NewMovementInput input;
    input.compte = "Courant";
    input.accountType = "Checking";
    input.instrument = "Transfer sent";
    input.dateOperation = input.dateComptabilisation = CivilDate{2026, 12, 15};
    input.exercise.startYear = input.exercise.endYear = 2026;
    input.fields.thirdPartyText = "Compte joint";
    input.fields.amount = Money(8000);
    input.fields.categoryText = kTransferCategory;
    input.fields.noteText = "courses";
    input.transfer = TransferCounterpart{"Compte joint", "Transfer received", "Courant", kTransferCategory};
    input.repetition = &plan;
    const wxString folder = wxFileName(bases.nextFile).GetPathWithSep();
    input.exercise.laterBases = LaterExerciseBases(folder + "Ravelund", 2026, 1, 12);
    input.exercise.yearText = "2026";
    if (input.exercise.laterBases.size() != 1)
        return 2;
    const SavedMovement saved =
        SaveNewMovement(bases.annual, bases.general, input, EntryLists(), EntryWords(), LedgerQuestion());
    return saved.outcome == EntrySaveOutcome::Saved ? 0 : 1;
}

// The transfer of Ordinal args[3] (Courant to Compte joint, 350,00, "loyer", 10 March) edited as the
// entry dialog does, applied to its pending copies in both bases: a new date and amount, and, when
// args[4] names an account, that account on the other side.
RAVELUND_CRASH_OPERATION(transfer_edit)
{
    TransferBases bases(args);
    EditedMovementInput input = RentTransferOpened(bases, Arg(args, 3));
    input.fields.dateOperation = CivilDate{2026, 3, 12};
    input.dateChanged = true;
    input.fields.amount = Money(36500);
    if (args.size() > 4) {
        input.fields.thirdPartyText = Arg(args, 4);
        input.transfer = TransferCounterpart{Arg(args, 4), "Transfer received", "Courant", kTransferCategory};
    }
    const UpdatedMovement updated =
        UpdateEditedMovement(bases.annual, input, UpdateLists(), UpdateWords(), [] { return true; });
    return updated.outcome == UpdateOutcome::Saved ? 0 : 1;
}

// The transfer of Ordinal args[3] (Courant to Compte joint, 350,00, "loyer", 10 March) opened and
// given two monthly copies from 10 December in the Repetition dialog: both fall in the next
// exercise, whose base exists.
RAVELUND_CRASH_OPERATION(transfer_edit_repeated_across_years)
{
    TransferBases bases(args);
    const RepetitionRequest request = JointTransfer(Money(35000), "loyer", CivilDate{2026, 12, 10});
    RepetitionPlan plan = PlanRepetition(request, 2, 1, CivilDate{2026, 12, 1});
    long long first = 0;
    if (!NextOrdinals(bases.general, static_cast<int>(plan.rows.size())).ToLongLong(&first) || first < 0)
        return 2;
    NumberRepetitionRows(plan, first);
    EditedMovementInput input = RentTransferOpened(bases, Arg(args, 3));
    input.laterBases = LaterExerciseBases(wxFileName(bases.nextFile).GetPathWithSep() + "Ravelund", 2026, 1, 12);
    input.yearText = "2026";
    input.repetition = &plan;
    if (input.laterBases.size() != 1)
        return 2;
    const UpdatedMovement updated =
        UpdateEditedMovement(bases.annual, input, UpdateLists(), UpdateWords(), [] { return false; });
    return updated.outcome == UpdateOutcome::Saved && updated.sentToLaterBases.size() == 1 ? 0 : 1;
}

// The pending row of Ordinal args[3] and its following copies deleted, each with its other side.
RAVELUND_CRASH_OPERATION(transfer_series_delete)
{
    TransferBases bases(args);
    const std::optional<PendingRow> row = ReadPendingRow(bases.annual, Arg(args, 3));
    if (!row)
        return 1;
    return DeletePendingRows(bases.annual, *row, false).deleted > 0 ? 0 : 1;
}

// Three monthly copies of a transfer of 50,00 from Courant to l'Épargne de Léa of 20 June.
RAVELUND_CRASH_OPERATION(transfer_repetition)
{
    TransferBases bases(args);
    RepetitionRequest request;
    request.compte = "Courant";
    request.tier = wxString::FromUTF8("l'Épargne de Léa");
    request.instrument = "Transfer sent";
    request.debitCredit = "D";
    request.montant = Money(5000);
    request.categorie = kTransferCategory;
    request.note = "épargne";
    request.dateOperation = request.dateComptabilisation = CivilDate{2026, 6, 20};
    request.transfer = IsAccountTransfer(bases.annual, request);
    if (!request.transfer)
        return 2;
    return WriteRepetition(bases.annual, bases.general, request, 3, 1, CivilDate{2026, 6, 20}).outcome ==
                   RepetitionOutcome::Written
               ? 0
               : 1;
}

// The transfer of Ordinal args[3], shown in Courant, moved to the account args[4].
RAVELUND_CRASH_OPERATION(transfer_move)
{
    TransferBases bases(args);
    ListContext context;
    context.account = "Courant";
    context.today = CivilDate{2026, 6, 20};
    context.thirtyDaysBack = CivilDate{2026, 5, 21};
    return MoveTransaction(bases.annual, Arg(args, 3), Arg(args, 4), context).outcome == ListCommandOutcome::Done
               ? 0
               : 1;
}
