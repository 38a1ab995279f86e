#pragma once
// How long a write waits for a lock that another workstation holds before it gives up with the
// "in use" message: environment KALVO_LOCK_TIMEOUT, or key LockTimeout in section [database] of
// the installation settings, in seconds (decimals allowed, at least 0.1, at most 600). Missing or
// unreadable: 5 seconds.
#include "installation_settings.h"

namespace kalvo::db {

inline constexpr const char* kLockTimeoutVariable = "KALVO_LOCK_TIMEOUT";
inline constexpr const char* kLockTimeoutKey = "database/LockTimeout";
inline constexpr int kDefaultLockTimeoutMs = 5000;

int lockTimeoutMs();

} // namespace kalvo::db
