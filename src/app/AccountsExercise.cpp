// The main frame's commands on the bases as files: another exercise, another folder, a copy, the location.
#include "app/Accounts.h"

#include <wx/filename.h>
#include <wx/stattext.h>

#include "view/FolderPrompt.h"
#include "view/MessageBoxes.h"
#include "app/Years.h"
#include "store/exercise_choice.h"
#include "view/TransactionListCtrl.h"

void Accounts::OnChooseYear(wxCommandEvent& event)
{
    TraceHandler(__func__);
    m_displayedYearList.clear();
    m_displayedYearList.push_back(Exercise().YearText());

    YearsDTX record;
    record.year = Exercise().YearText();
    record.font = m_dialogFont;
    record.accountType = CurrentAccountType();
    record.calendarExercise = Exercise().Values().isCalendarYear;
    record.years = &Bases().YearTexts();
    record.displayedYears = &m_displayedYearList;
    // Titled, as every window: the window manager lists it by its title.
    Years dialog(this, wxGetTranslation("Choose year"), wxPoint(0, 0));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return;
    record = dialog.Record();

    // The chosen exercise's base is found by its name before anything is closed, so that a choice
    // that names no base leaves the displayed exercise as it was.
    ExerciseChoice choice;
    if (!ChooseExercise(record.year, Bases().YearTexts(), Bases().AnnualBaseFiles(), Bases().BaseWord(), Exercise().CurrentExerciseText(), Exercise().Today(),
                        Preferences().DaysInAdvance(), choice) ||
        !wxFileName::FileExists(choice.baseFile)) {
        wxString text = wxGetTranslation("The base of the exercise * cannot be found.");
        text.Replace("*", record.year);
        ShowMessage(text, this);
        return;
    }

    CloseFloatingWindows();
    if (Bases().AnnualBase()->IsOpen())
        Bases().AnnualBase()->Close();
    m_display.RestartSearch();
    if (TransactionList())
        TransactionList()->DeleteAllItems();
    m_exerciseState.m_yearText = record.year;
    m_exerciseState.m_values.startYear = choice.startYear;
    m_exerciseState.m_values.endYear = choice.endYear;
    m_exerciseState.SetCutoffDate(choice.cutoff);
    m_bases.m_displayedFileIndex = choice.displayedFileIndex;
    m_bases.m_annualBaseFile = choice.baseFile;
    m_bases.m_nextYearBaseFile = choice.nextYearBaseFile;
    // The exercise that holds today keeps the values of the opening; nothing is posted again.
    OnBaseOpened(Exercise().YearText(), Bases().AnnualBaseFile(), CurrentAccount());
}

void Accounts::OnOpenOtherBase(wxCommandEvent& event)
{
    TraceHandler(__func__);
    const wxString chosen = ChooseFolder(this, wxGetTranslation("Select a directory"), "wxDirCtrl");
    if (chosen.empty())
        return;
    if (Bases().AnnualBase()->IsOpen()) {
        Bases().AnnualBase()->Close();
        Bases().GeneralBase()->Close();
    }
    for (size_t k = 4; k < m_balanceTexts.size(); ++k) // 10072 to 10075
        m_balanceTexts[k]->SetLabel(wxEmptyString);
    m_accountLabel->SetLabel(wxEmptyString);
    m_linkedAccountLabel->SetLabel(wxEmptyString);
    Update();

    // The exercises of the former folder must not be offered for the new one.
    m_bases.SetBaseFiles(wxArrayString());
    wxString folder = chosen;
    if (!wxFileName::IsPathSeparator(folder.Last()))
        folder += wxFileName::GetPathSeparator();
    // The settings file keeps its folder: the next start opens that one again.
    OpenDataFolder(folder);
}

void Accounts::OnImportBase(wxCommandEvent& event)
{
    TraceHandler(__func__);
    const wxString chosen = ChooseFolder(this, wxGetTranslation("Select a directory"), "wxDirCtrl");
    if (chosen.empty())
        return;
    const BaseImportPlan plan = PlanBaseImport(chosen, Bases().BaseWord(), "Ravelund");
    if (!plan.IsValid())
        return;
    if (plan.ontoItself) {
        ShowMessage(wxGetTranslation("A folder cannot be copied onto itself: nothing was copied."), this);
        return;
    }
    if (wxFileName::DirExists(plan.targetFolder) &&
        AskQuestion(plan.targetFolder + wxGetTranslation("exists already. Overwrite?"), wxEmptyString, wxYES_NO,
                    this) != wxYES)
        return;
    // The working folder and its open bases stay as they are: the copy is opened later.
    CopyDataFolder(plan);
}

void Accounts::OnDatabaseLocation(wxCommandEvent& event)
{
    TraceHandler(__func__);
    wxString folder = Bases().DataFolder();
    if (!folder.empty() && wxFileName::IsPathSeparator(folder.Last()))
        folder.RemoveLast();
    ShowMessage(folder, this);
}
