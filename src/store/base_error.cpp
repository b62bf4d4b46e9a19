// The description of a database failure shown by every command.
#include "store/base_error.h"

#include <sqlite3.h>

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

namespace {

// wxSQLite3 puts the code's name and number before SQLite's words ("database is locked[5]: database
// is locked"); they mean nothing to the user.
wxString DatabaseWords(const wxSQLite3Exception& error)
{
    const wxString message = error.GetMessage();
    const size_t end = message.find("]: ");
    if (end == wxString::npos)
        return message;
    const size_t open = message.rfind('[', end);
    if (open == wxString::npos || open + 1 == end)
        return message;
    for (size_t i = open + 1; i < end; ++i)
        if (!wxIsdigit(message[i]))
            return message;
    return message.Mid(end + 3);
}

} // namespace

wxString DescribeBaseError(const wxSQLite3Exception& error)
{
    return DescribeBaseError(error, wxString());
}

wxString DescribeBaseError(const wxSQLite3Exception& error, const wxString& baseFile)
{
    // With the file known, a sentence about the base names it: a refusal over one of several bases
    // says which. A full disk or a broken rule is no fault of the file.
    const bool named = !baseFile.empty();
    const auto sentenceOf = [&](const wxString& plain, const wxString& withFile) {
        return named ? wxString::Format(withFile, baseFile) : plain;
    };
    wxString sentence;
    switch (error.GetErrorCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        sentence = sentenceOf(_("The base is in use by another program."), _("The base %s is in use by another program."));
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        sentence = sentenceOf(_("The base cannot be written: the file or its folder is read-only."),
                              _("The base %s cannot be written: the file or its folder is read-only."));
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        sentence = sentenceOf(_("The base is damaged or is not a database."), _("The base %s is damaged or is not a database."));
        break;
    case SQLITE_CANTOPEN:
        sentence = sentenceOf(_("The base cannot be found or opened."), _("The base %s cannot be found or opened."));
        break;
    case SQLITE_FULL:
        sentence = _("The disk is full.");
        break;
    case SQLITE_IOERR:
        sentence = sentenceOf(_("The base could not be read or written."), _("The base %s could not be read or written."));
        break;
    case SQLITE_CONSTRAINT:
        sentence = _("The change breaks a rule of the base.");
        break;
    default:
        sentence = _("The database reported an error.");
        break;
    }
    const wxString words = DatabaseWords(error).Strip(wxString::both);
    return words.empty() ? sentence : sentence + "\n" + words;
}

wxString BaseFailureText(const wxString& text, const wxSQLite3Exception& error)
{
    return BaseFailureText(text, DescribeBaseError(error));
}

wxString BaseFailureText(const wxString& text, const wxString& description)
{
    if (description.empty())
        return text;
    return text.empty() ? description : text + "\n\n" + description;
}
