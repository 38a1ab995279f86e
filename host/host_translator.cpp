/*
 * Picks a compiled Qt translation from the program's resources by language number; languages other
 * than 2 and 3 install nothing.
 */
#include "host_translator.h"
#include <QCoreApplication>

HostTranslator::HostTranslator(int language)
{
    const QString file = language == 2 ? QStringLiteral(":/host-translations/kalvo_es.qm")
                         : language == 3 ? QStringLiteral(":/host-translations/kalvo_en.qm")
                                         : QString();
    if (file.isEmpty()) return;
    auto translator = std::make_unique<QTranslator>();
    // Kept only if both steps succeed; otherwise the local pointer frees it and translator_ stays
    // null, which the destructor checks.
    if (translator->load(file) && QCoreApplication::installTranslator(translator.get())) translator_ = std::move(translator);
}

HostTranslator::~HostTranslator()
{
    if (translator_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(translator_.get());
}
