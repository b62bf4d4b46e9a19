// The letter picker: a 9 x 3 board of squares drawn by LetterSelector; one click ends it.
#include "view/Lettres.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "view/ScreenMetrics.h"
#include "view/picker_layout.h"

namespace {

// Kept for the whole run: the character chosen last, and the picker that is open.
int lastChosenCharacter = 0;
// Create sets this once the window exists and the destructor clears it, so it is null while no
// picker is up.
Lettres* openPicker = nullptr;

const wxColour LightGreen(200, 255, 200);
const wxColour White(255, 255, 255);
const wxColour LetterColour(0, 0, 0);
const wxColour CrossColour(255, 0, 0);

wxFont PickerFont()
{
    // Asked for by name; where the face is missing the swiss family brings the default sans face.
    return ScreenMetrics::FaceFont("Tahoma", 9);
}

wxBitmap FilledSquare(const wxColour& colour)
{
    // One pixel less than the cell: squares drawn a full cell apart keep a one pixel gap between
    // them.
    const int side = LetterCellSize - 1;
    wxBitmap square(side, side);
    wxMemoryDC dc(square);
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour));
    dc.DrawRectangle(0, 0, side, side);
    // The bitmap must leave the memory DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return square;
}

} // namespace

LetterSelector::LetterSelector(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "letters")
{
}

void LetterSelector::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(PickerFont());
    const wxBitmap white = FilledSquare(White);
    const wxBitmap green = FilledSquare(LightGreen);
    dc.SetTextForeground(LetterColour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (int row = 0; row < LetterRows; ++row) {
        for (int column = 0; column < LetterColumns; ++column) {
            dc.DrawBitmap(IsLightGreenSquare(column, row) ? green : white, LetterCellSize * column,
                          LetterCellSize * row);
            // The table is read row by row: with 9 columns, column 2 of row 1 is entry 2 + 9 * 1 =
            // 11.
            const wxString letter(LetterTable[column + LetterColumns * row]);
            wxCoord width = 0;
            wxCoord height = 0;
            dc.GetTextExtent(letter, &width, &height);
            int x = 0;
            int y = 0;
            LetterTextOrigin(column, row, width, height, x, y);
            dc.DrawText(letter, x, y);
        }
    }
    // A red cross over the blank square.
    dc.SetPen(wxPen(CrossColour, 5));
    // The blank is the last square, column 8 of row 2; the ends are set in from its edges to leave
    // room for the 5 pixel pen.
    const int left = 8 * LetterCellSize + 5;
    const int right = 9 * LetterCellSize - 6;
    const int top = 2 * LetterCellSize + 5;
    const int bottom = 3 * LetterCellSize - 5;
    dc.DrawLine(left, top, right, bottom);
    dc.DrawLine(left, bottom, right, top);
}

void LetterSelector::OnLeftUp(wxMouseEvent& event)
{
    // A code of 0 leaves the picker open and the former choice as it was.
    const int code = LetterCodeAt(event.GetX(), event.GetY());
    if (code != 0)
        Lettres::ChooseCharacter(code);
}

wxIMPLEMENT_DYNAMIC_CLASS(Lettres, PatternDialog);

wxBEGIN_EVENT_TABLE(Lettres, PatternDialog)
    EVT_CLOSE(Lettres::OnCloseWindow)
    EVT_CHAR_HOOK(Lettres::OnCharHook)
wxEND_EVENT_TABLE()

Lettres::Lettres() = default;

Lettres::Lettres(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position)
{
    Create(parent, id, title, position);
}

Lettres::~Lettres()
{
    // Only its own registration is cleared: a picker created since stays reachable.
    if (openPicker == this)
        openPicker = nullptr;
}

bool Lettres::Create(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint& position)
{
    // No caption: the popup shows no title bar, and it opens where the caller puts it.
    if (!CreatePatternDialog(parent, wxID_ANY, title, position, wxDefaultSize, wxCLOSE_BOX))
        return false;
    CreateControls();
    openPicker = this;
    return true;
}

void Lettres::CreateControls()
{
    SetClientSize(LetterPictureWidth, LetterPictureHeight);
    Layout();
    m_selector = new LetterSelector(this);
    m_selector->Move(0, 0);
    m_selector->SetSize(LetterPictureWidth, LetterPictureHeight);
    // The panel has no event table, so without these two bindings it would neither draw its
    // letters nor answer a click.
    m_selector->Bind(wxEVT_PAINT, &LetterSelector::OnPaint, m_selector);
    m_selector->Bind(wxEVT_LEFT_UP, &LetterSelector::OnLeftUp, m_selector);
    m_selector->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_selector->Show();
}

int Lettres::LastChosenCharacter()
{
    return lastChosenCharacter;
}

// The code is stored before the close is asked for, because Close runs OnCloseWindow at once and
// that reads it as the modal result. With no picker open, the code is only kept.
void Lettres::ChooseCharacter(int code)
{
    lastChosenCharacter = code;
    if (openPicker)
        openPicker->Close(false);
}

void Lettres::OnCloseWindow(wxCloseEvent& event)
{
    // EndModal is valid only during a modal run; shown otherwise, the picker leaves the event to
    // the base class.
    if (IsModal())
        EndModal(lastChosenCharacter);
    else
        event.Skip();
}

void Lettres::OnCharHook(wxKeyEvent& event)
{
    // Escape chooses nothing: 0 is the result every caller ignores.
    if (event.GetKeyCode() == WXK_ESCAPE && IsModal()) {
        // Ended directly, not through Close, which would return the last chosen character instead
        // of 0. That character itself is unchanged.
        EndModal(0);
        return;
    }
    // A key not skipped here would never reach the window that has the focus.
    event.Skip();
}
