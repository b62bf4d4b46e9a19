// A window test acts as a person does: real clicks and key presses on controls a person can reach.
// Each helper waits (with a deadline) until the control is shown, enabled and in a window that takes
// input; when it is not, it adds a test failure and returns false without acting: a disabled button
// is never "pressed". Those that send a command wait until the program has dispatched it, so the
// caller reads its result at once (and a wxTEST_DIALOG around the call sees the dialogs it opens).
#pragma once

#include <functional>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/treebase.h>

class wxCalendarCtrlBase;
class wxChoice;
class wxComboBox;
class wxControl;
class wxFrame;
class wxGrid;
class wxListBox;
class wxListCtrl;
class wxTreeCtrl;
class wxWindow;

// Whether a person could click the control now: shown on screen, enabled (with its parents, so not
// behind a modal dialog), and with its middle inside its top-level window. Waits for it.
bool WaitClickable(wxWindow* control);

// While one lives, the helpers wait at most that long for a control to become clickable. Only for a
// test of the refusals themselves: its control stays disabled or hidden, and waiting the common
// deadline for it proves nothing more.
class ClickableWaitLimit {
public:
    explicit ClickableWaitLimit(int deadlineMs);
    ~ClickableWaitLimit();
    ClickableWaitLimit(const ClickableWaitLimit&) = delete;
    ClickableWaitLimit& operator=(const ClickableWaitLimit&) = delete;

private:
    int previous_;
};

// A real click on the control's middle. The caller waits on what it changes.
bool ClickControl(wxWindow* control, int button = 1 /* wxMOUSE_BTN_LEFT */);

// A real click at a point of the control (its client coordinates). The caller waits on what it changes.
bool ClickControlAt(wxWindow* control, const wxPoint& clientPoint, int button = 1 /* wxMOUSE_BTN_LEFT */);

// A real click on a button, returning once the program has handled its command.
bool PressButton(wxWindow* button);

// A real click on a check box (or radio button): returns once it holds that value and, where it
// changed, once the program has handled the change.
bool TickCheckBox(wxWindow* checkBox, bool ticked = true);
bool ChooseRadioButton(wxWindow* radio);

// The frame's menu bar: a real click on the menu's title, on each sub-menu on the way, then on the
// item; returns once the frame has handled the command. An item that is disabled is not chosen.
bool ChooseMenuItem(wxFrame* frame, int id);

// From a pop-up menu that a real click opened (and that runs its own loop): the item, by keys,
// once the menu is up. Call it before the click (it acts from a timer, as the menu runs modally).
class PopUpChoice {
public:
    explicit PopUpChoice(int downPresses);
    ~PopUpChoice();
    bool Chosen() const;

private:
    struct State;
    State* state_;
};

// Choosing an entry as a person does: a click on the list-box row; the choice or combo box opened
// by a click and its entry taken by keys. Each returns once the program has handled the choice.
bool ChooseListBoxItem(wxListBox* list, int index);
bool DoubleClickListBoxItem(wxListBox* list, int index);
bool ChooseChoiceItem(wxChoice* choice, int index);
bool ChooseComboItem(wxComboBox* combo, int index);
// For a combo box whose program takes the pick and clears the box at once, so it never shows the
// entry chosen: returns once chosen() holds.
bool ChooseComboItemUntil(wxComboBox* combo, int index, const std::function<bool()>& chosen);
// The list of a choice or combo box opened by a real click and left open: returns once it shows.
bool OpenComboPopUp(wxControl* control);
// Whether a pop-up menu is on screen.
bool PopUpMenuShown();
// Whether the list of a choice or combo box is open.
bool ComboPopUpShown(wxControl* control);

// A real click (left or right) on a row of a list control, away from its first column; a right
// click returns once the program has handled it (and any pop-up it opened has closed).
bool ClickListRow(wxListCtrl* list, long row, int button = 1 /* wxMOUSE_BTN_LEFT */);
// The same at a given distance from the list's left edge, where the program tells columns apart.
bool ClickListRowAt(wxListCtrl* list, long row, int x, int button = 1 /* wxMOUSE_BTN_LEFT */);

// A real click on a grid cell (scrolled into view first, as a person scrolls to it); returns once
// the program has handled it.
bool ClickGridCell(wxGrid* grid, int row, int column, int button = 1 /* wxMOUSE_BTN_LEFT */);

// A real double click on a grid cell, the same way; wxGrid opens the cell's editor on it.
bool DoubleClickGridCell(wxGrid* grid, int row, int column);
// Whether the cell's editor is open with the keyboard, as a person sees it before typing on.
bool EditingGridCell(wxGrid* grid, int row, int column);
// Types into a text cell as a person does: a click chooses the cell (on the cell already chosen it
// opens the editor, its text selected), the first key opens the editor, Return ends it. Returns once
// the editor has closed with the cell showing the text.
bool TypeIntoGridCell(wxGrid* grid, int row, int column, const wxString& text);

// A real click on a tree item's label; returns once it is selected.
bool PickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item);
// A real double click on a tree item's label; returns once the tree has handled it and the item is selected.
bool DoubleClickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item);
// A real right click on a tree item's label; returns once the tree has handled it.
bool RightClickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item);

// Typing into a control: a click gives it the keyboard, the text already there is selected and
// replaced by the typed text. Returns once the control shows it.
bool TypeInto(wxWindow* control, const wxString& text);
// The same where the program takes the text as it comes (and may clear the box): returns once
// taken() holds.
bool TypeIntoUntil(wxWindow* control, const wxString& text, const std::function<bool()>& taken);

// Keys typed after what the control holds (the caret put at its end with Ctrl+End; a line break is
// Return), as a person adds to a field. Returns once taken() holds.
bool TypeAtEnd(wxWindow* control, const wxString& text, const std::function<bool()>& taken);

// Pasting into a control: the text put on the clipboard, the control given the keyboard, what it
// holds selected and Ctrl+V pressed. Returns once the control shows the text.
bool PasteInto(wxWindow* control, const wxString& text);

// The mouse wheel turned over a point of the control (its client coordinates): notches down (or
// right, sideways), negative ones up (or left). The caller waits on what it scrolls.
bool TurnWheelAt(wxWindow* control, const wxPoint& clientPoint, int notches, bool sideways = false);

// A real key press to whatever has the keyboard, returning once the program received it.
bool PressRealKey(int keyCode, int modifiers = 0 /* wxMOD_NONE */);

// A date picked in a calendar by keys (months, weeks, days), as a person moves through it.
bool PickCalendarDate(wxCalendarCtrlBase* calendar, const wxDateTime& date);

// A real click on a day of the month the calendar shows; returns once the program has handled it.
bool ClickCalendarDay(wxCalendarCtrlBase* calendar, const wxDateTime& date);

// A real double click on a day of the month the calendar shows; returns once the program has handled it.
bool DoubleClickCalendarDay(wxCalendarCtrlBase* calendar, const wxDateTime& date);

// The centre of a rectangle.
inline wxPoint MiddleOf(const wxRect& rect)
{
    return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
}
