#pragma once
// Report suites: with KALVO_SCREENSHOT_DIR set, a laid-out report is also written there as a PDF
// (turn it into pictures with `pdftoppm -png -r 60 FILE.pdf FILE`) so a person can look at it.
// Include only from suites that link the report engine.
#include "report/layout.h"
#include "report/render.h"
#include <QDir>
#include <QString>

namespace kalvo::test {

inline void savePdf(const kalvo::report::Document& document, const QString& name)
{
    const QString folder = qEnvironmentVariable("KALVO_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    kalvo::report::writePdf(document, QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

} // namespace kalvo::test
