#pragma once
// Names a screen reader reads for the controls of a window, in the active language:
//   - a control with a caption label (its buddy) is named by the caption;
//   - one without is named by the caption just left of it on its row (the check box that governs
//     it, a lookup edit for its "..." button), else by its frame's title, its tab, its window;
//   - a picture-only button is named by its hint; every button with a hint describes itself with
//     it, and a code edit or lookup button says that F3 opens the lookup.
// A grid's cells are named by their column's caption through the model (DatasetModel).
//
// Names given by the window itself are left alone. Rules for callers: GUI thread only; run again
// after the captions change (a new language).
class QWidget;

namespace kalvo::ui {

void nameControls(QWidget& window);

} // namespace kalvo::ui
