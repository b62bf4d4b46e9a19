/*
 * Draws texts on a device context and records for each its measured rectangle and the room in
 * force, both turned to device pixels; the aligned variants only work out x, then hand over to the
 * plain one.
 */
#include "view/PaintedTexts.h"

#include <wx/dc.h>

namespace {

// A rectangle of the context's coordinates in the window's pixels (a scrolled context is offset).
wxRect ToDevice(const wxDC& dc, const wxRect& rect)
{
    return wxRect(dc.LogicalToDevice(rect.GetPosition()), dc.LogicalToDeviceRel(rect.GetSize()));
}

} // namespace

TextPainter::TextPainter(wxDC& dc, std::vector<PaintedText>& painted, const wxRect& room)
    : m_dc(dc), m_painted(painted), m_room(room)
{
    m_painted.clear();
}

void TextPainter::Text(const wxString& text, int x, int y)
{
    m_dc.DrawText(text, x, y);
    const wxSize size = m_dc.GetMultiLineTextExtent(text);
    m_painted.push_back({text, ToDevice(m_dc, wxRect(wxPoint(x, y), size)), ToDevice(m_dc, m_room)});
}

void TextPainter::RightAligned(const wxString& text, int right, int y)
{
    Text(text, right - m_dc.GetTextExtent(text).x, y);
}

void TextPainter::Centred(const wxString& text, int left, int right, int y)
{
    // Between 0 and 100, a text 40 wide starts at 30.
    Text(text, left + (right - left - m_dc.GetTextExtent(text).x) / 2, y);
}
