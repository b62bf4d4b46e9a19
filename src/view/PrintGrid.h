// Printing a grid as a boxed table, page by page, and what the two printouts share.
#pragma once

#include <functional>
#include <map>

#include <wx/cmndata.h>
#include <wx/font.h>
#include <wx/print.h>

#include "view/print_layout.h"

class wxGrid;
class wxWindow;

// wxGTK asks a printout for its pages once before the job has a drawing context: this range stands
// until the pages are laid out on the printer's context.
constexpr int kProvisionalLastPage = 9999;

// Runs a printout on the native printer, through its dialog; false when abandoned or failed.
bool RunPrintJob(wxWindow* parent, wxPrintout& printout, const wxPrintData* printData);

// Shows the page set-up dialog on the data; true on OK. Tests put their own in its place (an
// empty one brings the dialog back).
using PageSetupPrompt = std::function<bool(wxWindow* parent, wxPageSetupDialogData& setup)>;
void SetPageSetupPrompt(PageSetupPrompt prompt);
bool RunPageSetupPrompt(wxWindow* parent, wxPageSetupDialogData& setup);

// The page set-up in millimetres as the layout takes it.
PrintPageSetup PageSetupOf(const wxPageSetupDialogData& setup);
// Scales the printout's drawing context from screen to printer units and gives the printable area.
PrintArea ScalePrintout(wxPrintout& printout, const wxPageSetupDialogData& setup);

// Fonts of one face in the sizes asked, made once each; measures texts on a drawing context.
class PrintFonts {
public:
    PrintFonts(const wxFont& base, bool faceFromName);
    const wxFont& Get(int size, bool italic = false);
    PrintMeasure MeasureOn(wxDC& dc);

private:
    wxFont m_base;
    bool m_faceFromName; // "Tahoma" asked by name (falls back to the default sans face)
    std::map<std::pair<int, bool>, wxFont> m_fonts;
};

// The refusal of a layout (its error, empty when it can print) measured on the screen at the page
// set-up's area, before any printer is asked: the same fonts measure alike once scaled to the page.
// An upright page that holds the figures only once turned is turned, in `setup` and `data`, for
// this printout.
wxString ForeseenPrintRefusal(wxPageSetupDialogData& setup, wxPrintData& data, PrintFonts& fonts,
                              const std::function<wxString(PrintArea, const PrintMeasure&)>& layOut);

// Draws a text at x; one wider than clipWidth (a text the layout let shorten, never a figure) is
// shortened with a mark and clipped to [clipLeft, clipLeft + clipWidth).
void DrawClippedText(wxDC& dc, const wxString& text, int x, int y, int clipLeft, int clipWidth, int textWidth,
                     int lineHeight);

class PrintGrid : public wxPrintout {
public:
    // dateOrder as the preferences keep it: the printing date reads as the screen's dates.
    PrintGrid(wxGrid* grid, const wxString& title, const wxPageSetupDialogData& pageSetup, int printFontSize,
              const wxFont& font, int dateOrder);

    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    const GridPrintLayout& Layout() const { return m_layout; }

private:
    void Prepare();
    int DrawPageHeader(int page);

    wxGrid* m_grid;
    wxString m_title;
    wxPageSetupDialogData m_pageSetup;
    int m_printFontSize;
    int m_dateOrder;
    PrintFonts m_fonts;
    bool m_prepared = false;
    PrintArea m_area;
    PrintTable m_table;
    GridPrintLayout m_layout;
};

// Prints a grid: the printer's dialog, then the job; "Printing abandoned" when it does not complete.
void PrintGridDocument(wxGrid* grid, const wxString& title, wxPageSetupDialogData* pageSetup,
                       wxPrintData* printData, const wxFont& font, int printFontSize, int dateOrder);
