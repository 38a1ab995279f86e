#include "ui/grid_keys.h"
#include <QHeaderView>
#include <QTableView>

namespace kalvo::ui {

namespace {

// The position of a cell in reading order: row, then column as shown.
std::pair<int, int> place(const QTableView& view, const QModelIndex& index)
{
    return {index.row(), view.horizontalHeader()->visualIndex(index.column())};
}

// The view's cursor actions are protected: read through a class derived from it.
struct CursorActions : QAbstractItemView {
    static constexpr int next = MoveNext, previous = MovePrevious, end = MoveEnd;
};

} // namespace

GridMove gridMoveOf(int action, Qt::KeyboardModifiers modifiers)
{
    if (action == CursorActions::next) return GridMove::Next;
    if (action == CursorActions::previous) return GridMove::Previous;
    if (action == CursorActions::end && (modifiers & Qt::ControlModifier)) return GridMove::LastRow;
    return GridMove::Other;
}

QModelIndex gridCursorMove(QTableView& view, GridMove move, const std::function<QModelIndex()>& viewMove)
{
    QAbstractItemModel* model = view.model();
    if (model && move == GridMove::LastRow)
        while (model->canFetchMore({})) {
            const int before = model->rowCount();
            model->fetchMore({});
            if (model->rowCount() == before) break;
        }
    if (move != GridMove::Next && move != GridMove::Previous) return viewMove();

    const bool forward = move == GridMove::Next;
    const QModelIndex current = view.currentIndex();
    QModelIndex target = viewMove();
    if (!current.isValid() || !target.isValid()) return target;
    // Past the last row read so far there may be more to read before going round.
    if (forward && place(view, target) <= place(view, current) && model && model->canFetchMore({})) {
        model->fetchMore({});
        target = viewMove();
    }
    const bool wentRound = forward ? place(view, target) <= place(view, current) : place(view, target) >= place(view, current);
    return wentRound ? QModelIndex() : target;
}

} // namespace kalvo::ui
