#pragma once
// What the session forbids the user on the registry screens, as the session package tells it.
// Read by the list window when it is shown and by the detail window at every insert and change.
namespace kalvo::data {
class Connection;
}

namespace kalvo::framework {

struct UserDenials {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// A denial holds exactly when the package answers 1; null and any other value allow.
// Database errors go to the caller.
UserDenials readUserDenials(kalvo::data::Connection& connection);

} // namespace kalvo::framework
