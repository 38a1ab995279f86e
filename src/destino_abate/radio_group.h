#pragma once
// A framed group of radio buttons laid out in columns, bound to nothing: the list window's
// situation and kind choices. Clicking an item reports it, and so does checking it by a screen
// reader's toggle; setting the index from code does not.
#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace kalvo::destino_abate {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& objectName, int columns, QWidget* parent = nullptr);

    // New captions; the selection stays on the same index.
    void setItems(const QStringList& captions);
    int itemIndex() const;
    void setItemIndex(int index);
    // The item's button, for tests and the keyboard.
    QAbstractButton* button(int index) const;

Q_SIGNALS:
    void clicked(int index);

private:
    QButtonGroup* buttons_;
    int columns_;
    bool settingFromCode_ = false;
};

} // namespace kalvo::destino_abate
