#include "language_dispatcher.h"
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

namespace kalvo::ui {

LanguageDispatcher::LanguageDispatcher(QObject* parent)
    : QObject(parent), translationDirectory_(QStringLiteral(":/translations"))
{
    // The registry's texts start in Portuguese, their source language; Qt's own start in English
    // unless told otherwise.
    qtTranslator_ = loadQtTranslator(Portuguese);
    if (qtTranslator_ && QCoreApplication::instance()) QCoreApplication::installTranslator(qtTranslator_.get());
}

LanguageDispatcher::~LanguageDispatcher() { removeTranslator(); }

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Portuguese: return QStringLiteral("Portuguese");
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return {};
    }
}

QString LanguageDispatcher::translationFileName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("kalvo_es.qm");
    case English: return QStringLiteral("kalvo_en.qm");
    default: return {};
    }
}

QString LanguageDispatcher::qtTranslationName(int language)
{
    switch (language) {
    case Portuguese: return QStringLiteral("qtbase_pt_BR");
    case Spanish: return QStringLiteral("qtbase_es");
    case English: return QStringLiteral("qtbase_en");
    default: return {};
    }
}

std::unique_ptr<QTranslator> LanguageDispatcher::loadQtTranslator(int language)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(qtTranslationName(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        translator.reset();
    return translator;
}

void LanguageDispatcher::removeTranslator()
{
    // Removing an installed translator already tells every widget; a dying application does not
    // need to hear it.
    for (std::unique_ptr<QTranslator>* t : {&translator_, &qtTranslator_}) {
        if (*t && QCoreApplication::instance()) QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
}

bool LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > kLanguageCount) return false;
    if (language == active_) return true;

    // Load the new translations before dropping the old ones, so a failure cannot leave the
    // application between two languages.
    std::unique_ptr<QTranslator> next;
    const QString file = translationFileName(language);
    if (!file.isEmpty()) {
        next = std::make_unique<QTranslator>();
        if (!next->load(QDir(translationDirectory_).filePath(file))) next.reset();
    }
    std::unique_ptr<QTranslator> nextQt = loadQtTranslator(language);

    removeTranslator();
    active_ = language;
    translator_ = std::move(next);
    qtTranslator_ = std::move(nextQt);

    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (qtTranslator_) QCoreApplication::installTranslator(qtTranslator_.get());
        const bool installed = translator_ && QCoreApplication::installTranslator(translator_.get());
        // installTranslator announces the change itself; when there is nothing to install
        // (Portuguese, or a language without its file) the windows still have to hear of it to
        // show their source texts again.
        if (!installed) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(app, &change);
        }
    }
    Q_EMIT languageChanged(active_);
    return true;
}

} // namespace kalvo::ui
