// Printing through GTK's own printer and its print dialog to a PDF file, as a person does, and
// reading the file back with pdftotext.
#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>


// The printer GTK's file backend offers ("Print to File", its name translated).
inline wxString FilePrinterName()
{
    wxString name;
    gtk_enumerate_printers(
        [](GtkPrinter* printer, gpointer data) -> gboolean {
            if (gtk_printer_is_virtual(printer) && gtk_printer_accepts_pdf(printer)) {
                *static_cast<wxString*>(data) = wxString::FromUTF8(gtk_printer_get_name(printer));
                return TRUE;
            }
            return FALSE;
        },
        &name, nullptr, TRUE);
    return name;
}

// Answers GTK's print dialog, once shown, as a user does who prints every page to a PDF file at
// `path` with the file printer: chooses it, the file, then Print once the printer is selected.
class AnswerPrintDialog {
public:
    AnswerPrintDialog(const wxString& printer, const wxString& path) : printer_(printer), path_(path)
    {
        source_ = g_timeout_add(50, &AnswerPrintDialog::Look, this);
    }
    ~AnswerPrintDialog()
    {
        if (source_ != 0)
            g_source_remove(source_);
    }
    bool Answered() const { return answered_; }

private:
    static gboolean Look(gpointer data)
    {
        auto* self = static_cast<AnswerPrintDialog*>(data);
        GList* windows = gtk_window_list_toplevels();
        GtkPrintUnixDialog* dialog = nullptr;
        for (GList* w = windows; w != nullptr; w = w->next)
            if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
                dialog = GTK_PRINT_UNIX_DIALOG(w->data);
        g_list_free(windows);
        if (dialog != nullptr && !self->chosen_) {
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
            gtk_print_settings_set_printer(settings, self->printer_.utf8_str());
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
            gchar* uri = g_filename_to_uri(self->path_.fn_str(), nullptr, nullptr);
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
            g_free(uri);
            gtk_print_unix_dialog_set_settings(dialog, settings);
            g_object_unref(settings);
            self->chosen_ = true;
        } else if (dialog != nullptr) {
            GtkPrinter* selected = gtk_print_unix_dialog_get_selected_printer(dialog);
            if (selected != nullptr && self->printer_ == wxString::FromUTF8(gtk_printer_get_name(selected))) {
                self->answered_ = true;
                self->source_ = 0;
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
                return FALSE;
            }
        }
        // No dialog within 20 s: the test fails on the missing file, nothing hangs on a dialog.
        if (++self->tries_ > 400) {
            self->source_ = 0;
            if (dialog != nullptr)
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return FALSE;
        }
        return TRUE;
    }

    wxString printer_;
    wxString path_;
    guint source_ = 0;
    int tries_ = 0;
    bool chosen_ = false;
    bool answered_ = false;
};

inline wxString CommandOutput(const wxString& command)
{
    wxArrayString output, errors;
    if (wxExecute(command, output, errors, wxEXEC_SYNC) != 0)
        return wxString();
    wxString text;
    for (const wxString& line : output)
        text << line << '\n';
    return text;
}

// The PDF's text, its pages split by form feeds.
inline wxString PdfText(const wxString& path)
{
    return CommandOutput("pdftotext -layout \"" + path + "\" -");
}

// The first page's size and words with their boxes, in points from the paper's top left corner.
struct PdfWord {
    wxString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;
    const PdfWord* Find(const wxString& text) const
    {
        for (const PdfWord& word : words)
            if (word.text == text)
                return &word;
        return nullptr;
    }
};

inline double PdfNumber(const wxString& tag, const wxString& name)
{
    const int at = tag.Find(name + "=\"");
    double value = 0;
    if (at != wxNOT_FOUND)
        tag.Mid(at + name.length() + 2).BeforeFirst('"').ToCDouble(&value);
    return value;
}

inline PdfPage PdfFirstPage(const wxString& path)
{
    PdfPage page;
    const wxString boxes = CommandOutput("pdftotext -bbox -f 1 -l 1 \"" + path + "\" -");
    for (const wxString& line : wxSplit(boxes, '\n', '\0')) {
        const wxString trimmed = wxString(line).Trim(false);
        if (trimmed.StartsWith("<page ")) {
            page.width = PdfNumber(trimmed, "width");
            page.height = PdfNumber(trimmed, "height");
        }
        else if (trimmed.StartsWith("<word "))
            page.words.push_back({trimmed.AfterFirst('>').BeforeFirst('<'), PdfNumber(trimmed, "xMin"),
                                  PdfNumber(trimmed, "yMin"), PdfNumber(trimmed, "xMax"),
                                  PdfNumber(trimmed, "yMax")});
    }
    return page;
}

// The page set-up's 20 mm margins, in points: the printout's left edge ("Page n/m"), its top (the
// title) and its right edge (the printing date, the last word of the header) keep to them.
inline void ExpectWithinMargins(const wxString& path, const wxString& titleWord)
{
    constexpr double kMargin = 20 / 25.4 * 72;
    const PdfPage page = PdfFirstPage(path);
    ASSERT_GT(page.width, 0) << path;
    const PdfWord* pageWord = page.Find("Page");
    const PdfWord* title = page.Find(titleWord);
    ASSERT_TRUE(pageWord && title) << path;
    // The last word of the line that starts with "Page n/m".
    const PdfWord* last = pageWord;
    for (const PdfWord& word : page.words)
        if (std::abs(word.yMin - pageWord->yMin) < 2 && word.xMax > last->xMax)
            last = &word;
    EXPECT_NEAR(pageWord->xMin, kMargin, 4) << "left";
    EXPECT_NEAR(page.width - last->xMax, kMargin, 4) << "right";
    EXPECT_GE(title->yMin, kMargin - 1) << "top";
    EXPECT_LT(title->yMin, kMargin + 15) << "top";
}

inline int PdfPages(const wxString& path)
{
    const wxString info = CommandOutput("pdfinfo \"" + path + "\"");
    long pages = -1;
    const int at = info.Find("Pages:");
    if (at == wxNOT_FOUND || !info.Mid(at + 6).BeforeFirst('\n').Trim(false).ToLong(&pages))
        return -1;
    return static_cast<int>(pages);
}

