#pragma once
// Switches the user-interface language of every window at once.
//
// Portuguese is the language the texts are written in; Spanish and English come from compiled
// Qt Linguist files (<translationDirectory>/kalvo_es.qm, kalvo_en.qm). Switching replaces the
// dispatcher's translator on the application, so every widget receives QEvent::LanguageChange
// and retranslates itself; the languageChanged signal serves objects that are not widgets.
// Qt's own dialogs (the file dialog of an export, the standard buttons) follow too, from Qt's
// translations (qtbase_<language>.qm, Debian package qt6-translations-l10n) where installed.
//
// Rules for callers: GUI thread only. The translator is installed on the QCoreApplication that
// exists when the language is switched; the dispatcher removes it again when it is destroyed,
// so it must not outlive that application.
#include <QObject>
#include <QString>
#include <memory>

class QTranslator;

namespace kalvo::ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };
    static constexpr int kLanguageCount = 3;

    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    int activeLanguage() const { return active_; }
    // Numbers outside 1..kLanguageCount are ignored: the active language stays and false is
    // returned. Asking for the active language again changes nothing and sends nothing.
    bool setActiveLanguage(int language);

    // "Portuguese", "Spanish", "English"; empty for any other number.
    static QString languageName(int language);
    // File name of a language's compiled translations ("kalvo_es.qm"); empty for Portuguese.
    static QString translationFileName(int language);
    // Qt's own translations of a language ("qtbase_pt_BR"), Portuguese included.
    static QString qtTranslationName(int language);

    // Folder (or resource prefix) holding the compiled translations; ":/translations" by
    // default. Takes effect at the next switch.
    const QString& translationDirectory() const { return translationDirectory_; }
    void setTranslationDirectory(const QString& directory) { translationDirectory_ = directory; }

    // True when the active language's translations were found and installed. A language whose
    // file is missing still switches: windows fall back to the Portuguese source texts.
    bool hasTranslations() const { return translator_ != nullptr; }

Q_SIGNALS:
    void languageChanged(int language);

private:
    static std::unique_ptr<QTranslator> loadQtTranslator(int language);
    void removeTranslator();

    int active_ = Portuguese;
    QString translationDirectory_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> qtTranslator_;
};

} // namespace kalvo::ui
