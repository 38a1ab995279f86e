#pragma once
// Names a screen reader reads for the controls of a window, in the active language:
//   - a control with a caption label (its buddy) is named by the caption;
//   - one without is named by the caption just left of it on its row (the check box that governs
//     it), else by its frame's title, its tab, its window;
//   - no two controls of a page share a name: a caption that is a sign only (">=") joins the
//     heading above the control ("Câmara Maturada >="), a value named after its check box takes
//     the unit right of it ("Caixas Aleatórias (Caixas)"), a grid named after its window only is
//     "Lista: <title>", a lookup's "..." button is "Pesquisar <edit's name>";
//   - a picture-only button is named by its hint; every button with a hint describes itself with
//     it, and a code edit or lookup button says that F3 opens the lookup;
//   - a window whose title is also one of its controls' names is "<title> – <program>".
// A grid's cells are named by their column's caption through the model (DatasetModel).
//
// Names given by the window itself are left alone. Rules for callers: GUI thread only; run again
// after the captions change (a new language).
class QWidget;

namespace kalvo::ui {

void nameControls(QWidget& window);

} // namespace kalvo::ui
