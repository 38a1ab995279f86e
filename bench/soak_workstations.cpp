// Several workstations saving the same few destinations of one shared database at once, through
// the registry's real windows, and what the database holds afterwards.
//
//   soak_workstations [--postgres CONNINFO | --database DIR | --restart | --failover] [--workers N]
//                     [--seconds S] [--kill] [--destinations K] [--seed X]
//
// The parent makes a fresh database with the demo data (a new embedded folder through the
// platform's creation routine, or a scratch database on the server named by an administrative
// connection string, dropped at the end), picks K active destinations and the first active origin,
// and starts N workers: this same executable with --worker, each a process that loads the plug-in
// as the host does and works the windows for S seconds (soak_worker.*, soak_driver.*). With
// --kill, somewhere in the middle third of the run, the first worker seen inside a write
// transaction (soak_writer_probe.*: it holds the reserved lock of the embedded file, or its server
// transaction has an id) is killed with SIGKILL, and a replacement works for the rest of the time.
// With --restart or --failover the soak starts a PostgreSQL cluster of its own (with --failover a
// standby of it too, made with pg_basebackup -R, and the workers connect with host=a,b
// target_session_attrs=read-write); half way through the run the server restarts, or the primary
// stops and the standby is promoted. It prints how long after the server was back each worker's
// first save went through (soak_outage.*).
// Without --postgres and --database the test environment decides: KALVO_TEST_BACKEND=postgres
// takes the server from KALVO_TEST_POSTGRES (none: skipped, exit code 77), anything else a
// temporary embedded folder.
//
// How a save is made to prove something. Every save of a worker, through the record window:
//  - reads the priority (PRIORIDADE, edit DBEdit11) the window shows and types that value + 1:
//    the priority is a counter, and with no lost update it ends at its start plus the number of
//    saves that went through;
//  - types its token "soak w<worker> s<n>" as the description (DBEdit2), in the same row;
//  - in the "Habilitações Permitidas" grid, on the first active origin, writes the same token in
//    the permitted classifications (spelled in the letters that column accepts) and sets the
//    permitted flag to the parity of the new priority. So one save writes two rows, the
//    destination and its pair with that origin, in one transaction.
// A worker journals each save after its window came back from it (soak_journal.*). The parent
// then finds:
//  - lost updates: per destination, journaled saves the counter does not hold (journaled minus
//    the counter's increase), and journaled saves that wrote a value another one wrote too (both
//    started from the same value, so one overwrote the other). A killed worker may have committed
//    one save it never journaled: such increments are shown, not counted as faults;
//  - partial saves: a destination whose row and pair were not written by the same save (the
//    row's token is on no pair, a pair holds a token without its row, or the pair's flag does not
//    follow the row's priority). A kill inside a save's transaction must leave both or neither;
//  - duplicates and orphans in kalvo_pec: pairs (destination, origin), abbreviations
//    (origin, abbreviation) and country links (destination, country) present more than once;
//    pairs, abbreviations, Chile rows and country links whose destination or origin is gone;
//    counted beyond what the demo data starts with;
//  - conflicts ("outra estação de trabalho") and record-in-use messages the users were shown,
//    the longest a save waited before the latter, other error messages, and workers that hung.
// Exit code 0 when lost updates, duplicates, orphans, partial saves and hung workers are all zero,
// 1 otherwise, 2 when the soak could not run or no save went through. Times are printed, never
// judged.
#include "soak_parent.h"
#include "soak_worker.h"
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr int kSkipped = 77;

const char* const kUsage =
    "usage: soak_workstations [--postgres CONNINFO | --database DIR | --restart | --failover] [--workers N]\n"
    "                         [--seconds S] [--kill] [--destinations K] [--seed X]\n";

// argv[i + 1] as the value of option argv[i].
std::optional<QString> valueOf(int argc, char** argv, int& i)
{
    if (i + 1 >= argc) return std::nullopt;
    return QString::fromLocal8Bit(argv[++i]);
}

std::optional<int> positive(const std::optional<QString>& text)
{
    bool ok = false;
    const int value = text ? text->toInt(&ok) : 0;
    if (!ok || value < 1) return std::nullopt;
    return value;
}

int runWorkerMode(int argc, char** argv)
{
    soak::WorkerArguments a;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const std::optional<QString> value = valueOf(argc, argv, i);
        if (!value) return soak::WorkerBadArguments;
        if (!std::strcmp(option, "--worker")) a.planFile = *value;
        else if (!std::strcmp(option, "--journal")) a.journalFile = *value;
        else if (!std::strcmp(option, "--id")) a.driver.worker = value->toInt();
        else if (!std::strcmp(option, "--seconds")) a.driver.seconds = value->toInt();
        else if (!std::strcmp(option, "--seed")) a.driver.seed = value->toUInt();
        else return soak::WorkerBadArguments;
    }
    if (a.planFile.isEmpty() || a.journalFile.isEmpty() || a.driver.worker < 1) return soak::WorkerBadArguments;
    return soak::runWorker(argc, argv, a);
}

std::optional<soak::ParentOptions> parentOptions(int argc, char** argv)
{
    soak::ParentOptions o;
    o.seed = QRandomGenerator::global()->generate();
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (!std::strcmp(option, "--kill")) {
            o.kill = true;
            continue;
        }
        if (!std::strcmp(option, "--restart") || !std::strcmp(option, "--failover")) {
            o.outage = !std::strcmp(option, "--restart") ? soak::ParentOptions::Outage::Restart
                                                         : soak::ParentOptions::Outage::Failover;
            continue;
        }
        const std::optional<QString> value = valueOf(argc, argv, i);
        std::optional<int> number;
        if (!std::strcmp(option, "--postgres") && value && !value->isEmpty()) o.postgresAdmin = *value;
        else if (!std::strcmp(option, "--database") && value && !value->isEmpty()) o.databaseFolder = *value;
        else if (!std::strcmp(option, "--workers") && (number = positive(value))) o.workers = *number;
        else if (!std::strcmp(option, "--seconds") && (number = positive(value))) o.seconds = *number;
        else if (!std::strcmp(option, "--destinations") && (number = positive(value))) o.destinations = *number;
        else if (!std::strcmp(option, "--seed") && value) o.seed = value->toUInt();
        else return std::nullopt;
    }
    if (!o.postgresAdmin.isEmpty() && !o.databaseFolder.isEmpty()) return std::nullopt;
    // The outage needs a server the soak may restart: its own.
    if (o.outage != soak::ParentOptions::Outage::None && (!o.postgresAdmin.isEmpty() || !o.databaseFolder.isEmpty()))
        return std::nullopt;
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && !std::strcmp(argv[1], "--worker")) return runWorkerMode(argc, argv);

    std::optional<soak::ParentOptions> options = parentOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return soak::SoakFailed;
    }
    // Without a database named, the test environment picks the backend, as for the test suites.
    if (options->postgresAdmin.isEmpty() && options->databaseFolder.isEmpty()
        && options->outage == soak::ParentOptions::Outage::None && qgetenv("KALVO_TEST_BACKEND") == "postgres") {
        options->postgresAdmin = qEnvironmentVariable("KALVO_TEST_POSTGRES");
        if (options->postgresAdmin.isEmpty()) {
            std::puts("No PostgreSQL server given (KALVO_TEST_POSTGRES): skipped.");
            return kSkipped;
        }
    }
    return soak::runParent(argc, argv, *options);
}
