#include "ui/button_picks.h"
#include <QButtonGroup>
#include <QTimer>
#include <memory>

namespace kalvo::ui {

void onPicked(QButtonGroup& group, const bool& fromCode, std::function<void(int id)> picked)
{
    // A click toggles first and then reports the click: a toggle waits one turn of the event loop
    // for the click that may follow it.
    auto toggledAlone = std::make_shared<int>(-1);
    QObject::connect(&group, &QButtonGroup::idClicked, &group, [toggledAlone, picked](int id) {
        *toggledAlone = -1;
        picked(id);
    });
    QObject::connect(&group, &QButtonGroup::idToggled, &group, [&group, &fromCode, toggledAlone, picked](int id, bool checked) {
        if (!checked || fromCode) return;
        *toggledAlone = id;
        QTimer::singleShot(0, &group, [toggledAlone, picked, id] {
            if (*toggledAlone != id) return;
            *toggledAlone = -1;
            picked(id);
        });
    });
}

} // namespace kalvo::ui
