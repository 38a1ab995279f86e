#pragma once
// What the library's server session was given (the role it switched to, the company made current,
// the date style and time zone), read back from the session itself, so that a session opened again
// after the server restarted or a standby took over gets the same. The host's "*BDE*" rows are not
// part of it: DBSync reads and deletes them, so the lost session no longer had them.
// Nothing of it applies to the embedded database, whose connection never goes away under us.
#include <QString>
#include <QVariant>

namespace kalvo::data {
class Connection;
}

namespace kalvo::plugin {

class SessionProfile {
public:
    // Reads the session's settings now (one statement); on the embedded database it forgets them.
    void remember(kalvo::data::Connection& connection);
    bool isKnown() const { return known_; }
    // On a new session: the search path every server session needs, then, when known, the role,
    // the settings and the company the lost session had.
    void restore(kalvo::data::Connection& connection) const;

private:
    bool known_ = false;
    QString role_;       // empty: the login's own
    QVariant company_;   // null: none current
    QString dateStyle_;
    QString timeZone_;
};

} // namespace kalvo::plugin
