// The QIF import dialog: the file, the year of its transactions, the account, then Import.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/wxsqlite3.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "interchange/qif_import.h"
#include "store/money.h"

class wxButton;
class wxChoice;
class wxTextCtrl;

class ImportQuickenFileDTX : public wxObject {
public:
    ImportQuickenFileDTX() = default;
    ImportQuickenFileDTX(const ImportQuickenFileDTX& other) = default;
    ImportQuickenFileDTX& operator=(const ImportQuickenFileDTX& other) = default;

    Money netTotal;                         // out: net of the last import into an existing account
    wxString baseWord;                      // in
    wxString dataFolder;                    // in
    wxFont font;                            // in
    wxString accountName;                   // out: the account of the last import
    wxString referenceYear;                 // in: next exercise's base made in this run, or empty
    wxString exerciseYear;                  // in: the displayed exercise
    wxString importedYear;                  // out: the year of the last import into an existing account
    bool createdBase = false;    // out: an import made an annual base
    wxString today;              // in: "YYYY-MM-DD"
    int exerciseStartMonth = 1;  // in: the months of the folder's exercises
    int exerciseEndMonth = 12;
    AnnualUpgradeContext upgrade; // in: brings a base the import makes up to date
    bool comma = true;            // in: the preferences' decimal mark, for the figures said

private:
    wxDECLARE_DYNAMIC_CLASS(ImportQuickenFileDTX);
};

class ImportQuickenFile : public PatternDialog {
public:
    enum {
        ID_BROWSE = 10298,
        ID_FILE = 10299,
        ID_YEAR = 10301,
        ID_QUICKEN_NAME = 10302,
        ID_ACCOUNT = 10304,
        ID_PROCESSED = 10306,
    };

    ImportQuickenFile();
    ImportQuickenFile(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);

    bool Create(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);

    ImportQuickenFileDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const ImportQuickenFileDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

    void OnBrowse(wxCommandEvent& event);
    void OnFileChosen(wxCommandEvent& event);
    void OnYearChosen(wxCommandEvent& event);
    void OnAccountChosen(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);

private:
    void CreateControls();
    void OnClose(wxCloseEvent& event);
    // Checks the file's bank section of that index and proposes its year; false when it fails.
    bool CheckSection(const wxString& path, size_t section);
    void EnableInput(bool enable);
    void ResetFields();
    bool AskCode(const wxString& code, const wxArrayString& instruments, wxString& chosen);
    bool TargetHasTransactions(const wxString& year);
    std::optional<QifDateOrder> AskDateOrder(const wxString& written, const wxString& monthFirst,
                                             const wxString& dayFirst);
    std::optional<char> AskDecimalMark(const wxString& written, int line);
    // The question when records fall outside the chosen exercise; true to import the others.
    bool KeepOnlyTheExercise(const QifImportRequest& request);
    // When the section shown holds no record of the chosen exercise, shows the next bank section of
    // the file that does, for that exercise, saying so; false when none does.
    bool OfferSectionHolding(const QifImportRequest& request);
    // The import of the chosen file into the account and exercise year the dialog shows.
    QifImportRequest ImportRequest(const wxString& year);
    // A bank section of the file and an exercise its records are dated in.
    struct SectionYear {
        size_t section = 0;
        wxString year;
    };
    // The pair to offer after an import: the shown section's other exercises first, then the other
    // sections', each only while not imported in this session; none once all are.
    std::optional<SectionYear> NextOffer(const wxString& path);
    // What the person reads once the rows are in, with the pair offered next.
    wxString ImportedMessage(const QifImportOutcome& outcome, const wxString& year,
                             const std::optional<SectionYear>& next) const;

    ImportQuickenFileDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* GeneralBase() const { return m_books != nullptr ? m_books->GeneralBase() : nullptr; }
    wxButton* m_browseButton = nullptr;
    wxTextCtrl* m_fileText = nullptr;
    wxTextCtrl* m_yearText = nullptr;
    wxTextCtrl* m_quickenNameText = nullptr;
    wxChoice* m_accountChoice = nullptr;
    wxTextCtrl* m_processedText = nullptr;
    wxButton* m_importButton = nullptr; // wxID_OK
    wxButton* m_quitButton = nullptr;   // wxID_CANCEL
    QifLines m_lines; // the lines of the file that passed the check
    int m_firstLineNumber = 0;
    QifDateOrder m_dateOrder = QifDateOrder::MonthFirst;
    char m_decimalMark = 0;
    size_t m_otherSectionRecords = 0;
    std::vector<QifBankSection> m_bankSections; // of the file chosen
    size_t m_section = 0;                       // the one being imported
    wxString m_answersOf;                       // the file the answers below were given for
    std::optional<QifDateOrder> m_answeredOrder;
    std::optional<char> m_answeredMark;
    bool m_fileChecked = false;
    wxString m_importedOf;                           // the file the pairs below were imported from
    std::set<std::pair<size_t, wxString>> m_imported; // (section, exercise) imported in this session
    wxString m_account;
    ImportAccountInfo m_accountInfo;
    bool m_running = false;
    bool m_stopRequested = false;

    wxDECLARE_DYNAMIC_CLASS(ImportQuickenFile);
    wxDECLARE_EVENT_TABLE();
};
