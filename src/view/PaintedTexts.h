// Texts a window paints by hand, kept with where they went and the room they were given, so that
// they can be checked as a control's label is: no text past its room, none over another.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

struct PaintedText {
    wxString text;
    wxRect rect; // where it was drawn, in the window's own pixels as shown now
    wxRect room; // where it must stay: the window's whole area (scrolled parts too), or a fixed part
};

// A window that paints its texts through a TextPainter keeps those of its last paint here.
class PaintedTexts {
public:
    virtual ~PaintedTexts() = default;
    const std::vector<PaintedText>& Painted() const { return m_painted; }

protected:
    std::vector<PaintedText> m_painted;
};

// Draws texts on a device context and notes each, with the room in force, in a window's list,
// which it empties first: the list holds one paint.
class TextPainter {
public:
    TextPainter(wxDC& dc, std::vector<PaintedText>& painted, const wxRect& room);

    // The room of the texts drawn next, in the context's coordinates.
    void SetRoom(const wxRect& room) { m_room = room; }
    const wxRect& Room() const { return m_room; }

    void Text(const wxString& text, int x, int y);
    void RightAligned(const wxString& text, int right, int y);
    void Centred(const wxString& text, int left, int right, int y);

private:
    wxDC& m_dc;
    std::vector<PaintedText>& m_painted;
    wxRect m_room;
};
