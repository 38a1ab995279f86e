#pragma once
// The items a user picks in a group of buttons: by a click, or by a toggle that no click follows,
// which is how a screen reader checks a radio button (AT-SPI's action toggles it, it does not click
// it). A button checked while `fromCode` is true is no pick.
//
// Rules for callers: GUI thread only; `fromCode` outlives the group.
#include <functional>

class QButtonGroup;

namespace kalvo::ui {

void onPicked(QButtonGroup& group, const bool& fromCode, std::function<void(int id)> picked);

} // namespace kalvo::ui
