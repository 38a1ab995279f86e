#pragma once
// Builds a data screen from its declaration (ui/screen_declaration.h): creates each row's control
// in its page or frame, names it, binds it to the data source and field, places it (absolute
// geometry, or a form layout with the caption beside the control), and keeps its captions in the
// active language: they are translated in the screen's context when built and again whenever the
// page hears of a language change (the language dispatcher's switch).
//
// The controls belong to their pages; the screen keeps only weak references, for typed access by
// name. A screen builds several pages (the tabs of a window) against one or more sources.
//
// A field the source's dataset lacks is named: at build time when the dataset is open (the build
// throws), and whenever the page is shown (the error goes to the application's error handler):
// a detail window is built before its list's query opens, and its fields matter when it shows.
#include "ui/screen_declaration.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QFormLayout;
class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

namespace kalvo::data {
class DataSource;
}

namespace kalvo::ui {

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLabel;
class DBMaskEdit;
class DBMemo;
class DBRadioGroup;

class DataScreen : public QObject {
    Q_OBJECT
public:
    // context: the translation context of the captions, the declaring window's class name
    // (staticMetaObject.className()), under which QT_TR_NOOP extracted them.
    explicit DataScreen(const char* context, QObject* parent = nullptr);
    ~DataScreen() override;

    // Throws kalvo::Error naming the row for a declaration that cannot be built: a name used twice,
    // a parent that is no frame declared before, a kind without what it needs, a field missing
    // from the source's open dataset.
    void build(QWidget& page, kalvo::data::DataSource* source, std::initializer_list<ControlRow> rows);

    // A control built by hand, placed in the page's form layout under a translated caption
    // (none when null) and reachable by its object name like the declared ones.
    void place(QWidget& page, QWidget& control, const char* caption = nullptr);

    // Typed access by object name; throws kalvo::Error naming the control when the screen has no
    // such control, or one of another kind.
    template <typename T>
    T* control(const QString& name) const
    {
        T* typed = qobject_cast<T*>(find(name));
        if (!typed) throwWrongKind(name, T::staticMetaObject.className());
        return typed;
    }
    QWidget* widget(const QString& name) const;
    DBEdit* edit(const QString& name) const;
    DBMaskEdit* maskEdit(const QString& name) const;
    DBMemo* memo(const QString& name) const;
    DBCheckBox* checkBox(const QString& name) const;
    DBRadioGroup* radioGroup(const QString& name) const;
    DBComboBox* comboBox(const QString& name) const;
    DBLabel* label(const QString& name) const;
    QToolButton* button(const QString& name) const;
    QGroupBox* frame(const QString& name) const;
    QLabel* text(const QString& name) const;
    // The caption label of an edit, memo, combo or code edit (shown and hidden with it).
    QLabel* captionOf(const QString& controlName) const;

    // Throws kalvo::Error naming every bound control whose field an open dataset lacks.
    void checkFields() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QPointer<QWidget> page;
        QString control;
        QString field;
        QPointer<kalvo::data::DataSource> source;
    };
    struct PageTexts {
        QPointer<QWidget> page;
        std::vector<std::function<void()>> apply;
    };

    QWidget* find(const QString& name) const;
    [[noreturn]] void throwWrongKind(const QString& name, const char* kind) const;
    QString translated(const char* source) const;

    void buildRow(QWidget& page, kalvo::data::DataSource* source, const ControlRow& row, PageTexts& texts);
    QWidget* containerOf(QWidget& page, const ControlRow& row) const;
    QWidget* createControl(QWidget& container, kalvo::data::DataSource* source, const ControlRow& row, PageTexts& texts);
    QWidget* createCodeEdit(QWidget& container, kalvo::data::DataSource* source, const ControlRow& row);
    QLabel* createCaption(QWidget& container, const ControlRow& row, PageTexts& texts);
    void placeRow(QWidget& container, const ControlRow& row, QWidget* control, QLabel* caption);
    void placeCodeEditParts(const ControlRow& row);
    QFormLayout& formOf(QWidget& container);
    void remember(const QString& name, QWidget* widget, const ControlRow* row);
    void bind(kalvo::data::DataSource* source, const QString& control, const char* field);
    QStringList missingFields(const QWidget* page) const;
    static void reportMissing(const QStringList& missing);
    PageTexts& textsOf(QWidget& page);

    const char* context_;
    QHash<QString, QPointer<QWidget>> controls_;
    QHash<QString, QPointer<QLabel>> captions_;
    QHash<QWidget*, QPointer<QFormLayout>> forms_;
    std::vector<Binding> bindings_;
    std::vector<PageTexts> pages_;
    QWidget* building_ = nullptr;   // the page whose rows are being built
};

} // namespace kalvo::ui
