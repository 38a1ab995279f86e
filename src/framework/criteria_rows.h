#pragma once
// The repeating panel of the filter dialog: a fixed number of row panels, each editing one
// record of the criteria table (connector, column, operator, first and second value). Every
// change is written to the record and posted at once, so the table is always in browse state
// and the dialog reads plain rows on confirmation. Focusing a row makes its record current.
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QScrollBar;

namespace kalvo::data {
class Dataset;
}

namespace kalvo::framework {

class CriteriaRows : public QFrame {
    Q_OBJECT
public:
    CriteriaRows(kalvo::data::Dataset& criteria, int visibleRows, QWidget* parent = nullptr);

    void setFieldNames(const QStringList& names);
    // Runs after the user picked an operator, with the picked row current.
    std::function<void()> operatorChosen;

    struct RowControls {
        QFrame* panel = nullptr;
        QComboBox* conector = nullptr;   // DBComboBox3
        QComboBox* campo = nullptr;      // DBComboBox1
        QComboBox* operador = nullptr;   // DBComboBox2
        QLineEdit* valor1 = nullptr;     // DBEdit1
        QLineEdit* valor2 = nullptr;     // DBEdit2
    };
    // The controls of the panel that shows the record at `row`, or null when it is not shown.
    const RowControls* panelFor(int row) const;
    int topRow() const { return top_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowControls makePanel(int index);
    void render();
    void write(int panel, const QString& fieldName, const QString& text);
    void makeCurrent(int panel);
    void scrollToCurrent();

    kalvo::data::Dataset& criteria_;
    QList<RowControls> panels_;
    QScrollBar* scrollBar_ = nullptr;
    int top_ = 0;
    bool rendering_ = false;
};

// The editing rules of the value edits: the first is closed for "NULO", the second open only for
// "ENTRE"; a closed edit shows the "not allowed" cursor.
void applyValueEditRules(QLineEdit& valor1, QLineEdit& valor2, const QString& operador);

} // namespace kalvo::framework
