#pragma once
// Replaces the built-in texts of the grid views (menus, group-by box, filter captions...) by the
// translations of an INI file: one section per language, named by its numeric Windows locale id
// ("[1046]", "[3082]", "[1033]"), holding "ResourceName=text" lines, plus an optional section
// "[Custom Resource Strings]" whose texts apply whatever language is selected.
//
// Languages are counted from 0 in the order their sections appear in the file, which is why the
// file is read by our own parser (QSettings sorts sections).
//
// Rules for callers: GUI thread only. While a localizer is active the grid code reaches it
// through GridLocalizer::translate(); at most one is active at a time, the last one activated.
#include <QHash>
#include <QList>
#include <QString>

namespace kalvo::ui {

class GridLocalizer {
public:
    GridLocalizer() = default;
    ~GridLocalizer();
    GridLocalizer(const GridLocalizer&) = delete;
    GridLocalizer& operator=(const GridLocalizer&) = delete;

    // Replaces whatever was loaded by the file's contents; the selection is cleared.
    // Throws kalvo::Error when the file cannot be read.
    void loadFromFile(const QString& path);
    // Same, from text already in memory (the file's contents).
    void loadFromText(const QString& text);
    void clear();

    // Locale ids of the language sections, in file order.
    QList<int> languageLocales() const;
    int languageCount() const { return static_cast<int>(languages_.size()); }

    // Selects a language by its position in the file (0-based). An index without a section
    // selects nothing; false is returned and only the custom texts remain.
    bool selectLanguageIndex(int index);
    int languageIndex() const { return selected_; }   // -1 when none
    int selectedLocale() const;                       // 0 when none

    void setActive(bool active);
    bool isActive() const { return active_; }

    // The translation of a resource string: the selected language's text, else the custom
    // text, else `fallback`. While inactive always `fallback`. Names ignore case, as in INI files.
    QString text(const QString& key, const QString& fallback) const;

    // What the grid code calls: the active localizer's text, or `fallback` when none is active.
    static QString translate(const QString& key, const QString& fallback);

private:
    struct Section {
        int locale = 0;
        QHash<QString, QString> texts;   // keys in lower case
    };
    static const QString* find(const QHash<QString, QString>& texts, const QString& key);

    QList<Section> languages_;
    QHash<QString, QString> custom_;
    int selected_ = -1;
    bool active_ = false;
};

} // namespace kalvo::ui
