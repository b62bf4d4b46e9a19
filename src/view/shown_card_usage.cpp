// The card usage of the account shown.
#include "view/shown_card_usage.h"

#include <cstdint>

#include "store/whole_units.h"
#include "view/books.h"

// The exercise gives the dates and the start month, the bases give the file names. The base for
// today is the exercise file.
CardUsageRequest CardUsageRequestOf(const Books& books, const wxString& account)
{
    CardUsageRequest request;
    request.account = account;
    request.today = books.Exercise().Today();
    request.thirtyDaysBack = books.Exercise().ThirtyDaysBack();
    request.previousYearBaseFile = books.Bases().PreviousYearBaseFile();
    request.annualBaseFile = books.Bases().AnnualBaseFile();
    request.todayBaseFile = books.Bases().ExerciseFile();
    request.exerciseStartMonth = books.Exercise().Values().monthStartOfExercise;
    return request;
}

wxString CardUsageButtonLabel(Money usage)
{
    // The sign goes after the truncation, so it never affects which whole unit is kept.
    const int64_t units = WholeUnits::Truncated(usage).Count();
    // The cast matches %lld, since int64_t is plain long on some platforms.
    return wxString::Format("%lld", static_cast<long long>(units < 0 ? -units : units));
}
