#pragma once
// Collects, for its lifetime, the text of every error that reaches the application's error handler
// (what a person would have seen in the error window) into a list the test reads.
#include "data/errors.h"
#include "ui/error_routing.h"
#include <QStringList>

namespace kalvo::test {

class ErrorCapture {
public:
    explicit ErrorCapture(QStringList& into)
    {
        kalvo::ui::setApplicationErrorHandler([&into](const std::exception& e) {
            const auto* own = dynamic_cast<const kalvo::Error*>(&e);
            into << (own ? own->message() : QString::fromUtf8(e.what()));
        });
    }
    ~ErrorCapture() { kalvo::ui::setApplicationErrorHandler({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
};

} // namespace kalvo::test
