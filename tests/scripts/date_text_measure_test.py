#!/usr/bin/env python3
"""The measure of dates held as text, run on a small tree of its own: a date's text is listed where
it travels between two functions, not at a boundary, and a cut, a check of digits or a label that
only resembles one is no date."""
import importlib.util
import os
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
sys.path.insert(0, SCRIPTS)
spec = importlib.util.spec_from_file_location("layout_measures", os.path.join(SCRIPTS, "layout-measures.py"))
measures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(measures)

FEATURE = r'''
#include "feature/days.h"

wxString NextDay(int n)
{
    return StoredDate(CivilDate{2024, 1, n});
}

void Show(wxStaticText* label, const wxString& day)
{
    label->SetLabel(day);
}

void Pass(wxStaticText* label, const wxString& day)
{
    Show(label, day);
}

CivilDate ReadDay(const wxString& text)
{
    return *ReadStoredDate(text);
}

void Caller(const wxString& typed)
{
    ReadDay(typed);
}

wxString MonthShort(const wxString& monthName)
{
    return monthName.Left(4);
}

wxString CardShown(const wxString& card)
{
    return card.Mid(5);
}

bool Digits(const wxString& text)
{
    return !text.empty();
}

bool Opens(const wxString& group)
{
    return Digits(group);
}

void Use(wxStaticText* label)
{
    Pass(label, NextDay(1));
    Digits(NextDay(2));
    Opens("0458");
}
'''


class DateTextMeasure(unittest.TestCase):
    def test_lists_what_travels_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "feature"))
            with open(os.path.join(root, "feature", "days.cpp"), "w", encoding="utf-8") as file:
                file.write(FEATURE)
            found = measures.typed_text(root, measures.DATE_WRITERS, measures.DATE_READERS, measures.DATE_SHAPES,
                                        True)
        params = {entry.split(" ", 1)[1] for entry in found["parameters"]}
        returns = {entry.split(" ", 1)[1] for entry in found["returns"]}
        # Between two functions: handed a date's text, or drawn back from a reader of one.
        for travelling in ("Pass(day)", "Caller(typed)", "Digits(text)"):
            self.assertIn(travelling, params)
        self.assertIn("NextDay", returns)
        # Boundaries (a control's text, text read into a date) and what is no date (cuts, digits).
        for none in ("Show(day)", "ReadDay(text)", "MonthShort(monthName)", "CardShown(card)", "Opens(group)"):
            self.assertNotIn(none, params)
        for none in ("MonthShort", "CardShown"):
            self.assertNotIn(none, returns)


if __name__ == "__main__":
    unittest.main()
