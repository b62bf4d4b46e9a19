#include "view/TextBoxSizing.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/textctrl.h>

#include "view/WorkAreaFit.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// The least height GTK accepts for the box, its scroll bars included (they count even while hidden).
int NativeMinimumHeight(wxTextCtrl* text)
{
#ifdef __WXGTK__
    GtkWidget* widget = static_cast<GtkWidget*>(text->GetHandle());
    if (widget == nullptr)
        return 0;
    // The size wx requested would otherwise be read back as the minimum.
    int requestedWidth = -1, requestedHeight = -1;
    gtk_widget_get_size_request(widget, &requestedWidth, &requestedHeight);
    gtk_widget_set_size_request(widget, -1, -1);
    int minimum = 0;
    gtk_widget_get_preferred_height(widget, &minimum, nullptr);
    gtk_widget_set_size_request(widget, requestedWidth, requestedHeight);
    return minimum;
#else
    return 0;
#endif
}

} // namespace

void SetMultilineMinSize(wxTextCtrl* text, int width)
{
    text->SetMinSize(wxDefaultSize);
    text->InvalidateBestSize();
    int height = text->GetBestSize().y;
    // Raised by whole lines, so that no line shows cut in half.
    const int line = std::max(text->GetCharHeight(), 1);
    const int least = NativeMinimumHeight(text);
    if (height < least)
        height += (least - height + line - 1) / line * line;
    text->SetMinSize(wxSize(width, height));
}

int FieldWidthForTexts(wxTextCtrl* field, const wxArrayString& texts)
{
    int longest = 0;
    for (const wxString& text : texts)
        longest = std::max(longest, field->GetTextExtent(text).x);
    // Measured before the window is realized, a text's width may round a pixel below what GTK
    // draws once it is: the pixel more keeps the last letter whole.
    return field->GetSizeFromTextSize(longest + 1).x;
}

void FitFieldToTexts(wxTextCtrl* field, const wxArrayString& texts)
{
    const wxSize made = field->GetMinSize();
    const int madeWidth = made.x > 0 ? made.x : field->GetSize().x;
    const int needed = FieldWidthForTexts(field, texts);
    if (needed <= madeWidth)
        return;
    field->SetMinSize(wxSize(needed, made.y));
    // Measured with the box at its new width among the window's other contents.
    const int widest = WidestWithinWorkArea(field);
    if (needed > widest)
        field->SetMinSize(wxSize(std::max(madeWidth, widest), made.y));
}

bool PlaceFieldToShowTexts(wxTextCtrl* field, const wxArrayString& texts, int least,
                           const std::function<void(bool first)>& place)
{
    const int needed = FieldWidthForTexts(field, texts);
    for (const bool first : {true, false}) {
        place(first);
        field->SetMinSize(wxSize(least, -1));
        FitFieldToTexts(field, texts);
        if (field->GetMinSize().x >= needed)
            return true;
    }
    return false;
}
