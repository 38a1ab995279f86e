#pragma once
#include <QTranslator>
#include <memory>

// The library's translations in the host: what the database layer says about a failure (its
// readable causes) reaches the user in the session's language, before the plug-in is loaded.
// Installed for the life of the object; Portuguese needs none.
class HostTranslator {
public:
    explicit HostTranslator(int language);
    ~HostTranslator();
    HostTranslator(const HostTranslator&) = delete;
    HostTranslator& operator=(const HostTranslator&) = delete;

private:
    std::unique_ptr<QTranslator> translator_;
};
