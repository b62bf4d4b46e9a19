// The instant shares report: the held shares with their latest quotes and values, and their total.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "view/DialogPattern.h"
#include "view/SharesInstantRecord.h"

class wxGrid;

class SharesInstantReport : public PatternDialog {
public:
    enum { ID_SHARES_INSTANT_REPORT = 10550, ID_REPORT_GRID = 10551 };

    SharesInstantReport() = default;
    bool Create(wxWindow* parent, const wxString& title);

    SharesInstantReportDTX& Record() { return m_record; }
    void SetRecord(const SharesInstantReportDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;
    // The quotes as the rows read them, once shown; the caller keeps them.
    const SharesInstantResult& Result() const { return m_result; }

private:
    // Appends a row with the alignments of its eight cells; returns its index.
    int AppendRow();

    wxGrid* m_grid = nullptr;
    SharesInstantReportDTX m_record;
    SharesInstantResult m_result;

    wxDECLARE_DYNAMIC_CLASS(SharesInstantReport);
};

// The report over parent on the record, modal, as the windows of other features open it; what it
// hands back once closed.
SharesInstantResult ShowSharesInstantReportWindow(wxWindow* parent, const SharesInstantReportDTX& record);
