#pragma once
// One soak workstation: a process that starts the registry exactly as the host does (database,
// session rows, the plug-in through QLibrary, DBSync, the list window without blocking) and lets
// a SaveDriver work on it for its time.
#include "soak_driver.h"

namespace soak {

enum WorkerExit { WorkerDone = 0, WorkerNoDatabase = 2, WorkerNoPlugin = 3, WorkerLibraryFailed = 4, WorkerBadArguments = 5 };

struct WorkerArguments {
    QString planFile;
    QString journalFile;
    DriverSettings driver;
};

int runWorker(int argc, char** argv, const WorkerArguments& arguments);

} // namespace soak
