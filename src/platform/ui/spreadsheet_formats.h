#pragma once
// The screens' display formats ("0.00", ",0.00", "dd/mm/yyyy hh:nn:ss") as the number-format codes
// of a spreadsheet ("0.00", "#,##0.00", "dd/mm/yyyy hh:mm:ss"), so that a cell shows in the
// spreadsheet what it showed on the screen while it keeps its value. The screen's rules are the
// ones followed (data::formatValue), including its quirks: a number shows every decimal its
// format names, always one whole digit, and the text around the digits as it stands (a "%" is
// such text: the value is not multiplied by 100); a date's "mm" is the month and "nn" the minutes.
#include <QString>

namespace kalvo::ui::spreadsheet {

// Empty for an empty display format (the spreadsheet's general form).
QString numberFormatCode(const QString& displayFormat);
QString dateFormatCode(const QString& displayFormat);

// The decimals a number shows under a display format or a number-format code.
int decimalsOf(const QString& format);

} // namespace kalvo::ui::spreadsheet
