/*
 * Turns the program's arguments into either a filled HostOptions or a text to print. One table of
 * options drives both the parsing and the help, so a row added there is recognised and listed at
 * once, but parseHostOptions() still has to carry its value into HostOptions. The language is
 * picked out of the arguments first, because the messages after that go through tr(). Values are
 * collected by option name, then checked and copied into the result; the first problem found ends
 * the work.
 */
#include "host_options.h"
#include "host_texts.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct OptionSpec {
    // The first name is also the key under which the parser files the value, so "-d x" and
    // "--database x" end in the same entry.
    QStringList names;        // the first is the one the program asks for
    QString valueName;        // empty: a switch
    HostText help;
};

// Built on the first call and kept for the whole run, so the pointers findSpec() returns stay
// valid. The order of the rows is the order of the help.
const std::vector<OptionSpec>& optionSpecs()
{
    static const std::vector<OptionSpec> specs = {
        {{"--help", "-h"}, {}, texts::helpOption},
        {{"--version"}, {}, texts::versionOption},
        {{"--database", "-d"}, "DIR", texts::databaseOption},
        {{"--postgres"}, "CONNINFO", texts::postgresOption},
        {{"--create-schema"}, {}, texts::createSchemaOption},
        {{"--no-demo"}, {}, texts::noDemoOption},
        {{"--backup"}, "DIR", texts::backupOption},
        {{"--restore"}, "DIR", texts::restoreOption},
        {{"--language"}, "N", texts::languageOption},
        {{"--company"}, "N", texts::companyOption},
        {{"--user"}, "NAME", texts::userOption},
        {{"--modeless"}, {}, texts::modelessOption},
        {{"--screenshot"}, "FILE", texts::screenshotOption},
        {{"--plugin"}, "PATH", texts::pluginOption},
    };
    return specs;
}

// Names are compared whole and with their case: "--data" and "--Database" both give nullptr.
const OptionSpec* findSpec(const QString& name)
{
    for (const OptionSpec& option : optionSpecs())
        if (option.names.contains(name)) return &option;
    return nullptr;
}

QString helpText(const QString& program)
{
    QStringList left;
    for (const OptionSpec& option : optionSpecs()) {
        QStringList names = option.names;
        std::reverse(names.begin(), names.end());   // "-d, --database"
        left << names.join(QStringLiteral(", ")) + (option.valueName.isEmpty() ? QString() : QStringLiteral(" <%1>").arg(option.valueName));
    }
    // The widest row sets the column: "--postgres <CONNINFO>" has 21 characters, so rows are
    // padded to 23 and the descriptions begin after 25, counting the indent of two.
    qsizetype width = 0;
    for (const QString& l : left) width = std::max(width, l.size());
    QString text = tr(texts::usage).arg(program) + u'\n' + tr(texts::description) + QStringLiteral("\n\n")
                   + tr(texts::options) + u'\n';
    for (size_t i = 0; i < optionSpecs().size(); ++i)
        text += QStringLiteral("  ") + left[qsizetype(i)].leftJustified(width + 2) + tr(optionSpecs()[i].help) + u'\n';
    return text + u'\n' + tr(texts::defaultDatabase).arg(QDir::toNativeSeparators(defaultDatabaseFolder())) + u'\n';
}

// The language of the messages is known before anything else is read.
QString languageArgument(const QStringList& arguments)
{
    QString language;
    // Index 0 is the program itself. A "--language" at the very end has no value and is passed
    // over here; the parser reports it later.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // "--language=" has 11 characters, so mid(11) leaves just the value. The last one given
        // wins, as it does in the parser.
        if (arguments[i] == QLatin1String("--language") && i + 1 < arguments.size()) language = arguments[++i];
        else if (arguments[i].startsWith(QLatin1String("--language="))) language = arguments[i].mid(11);
    }
    return language;
}

// A path as a shell would have expanded it: "~" and "~/..." are the user's home. The shell does
// not expand a tilde after "=" (--database=~/kalvo), nor inside quotes.
QString expandedPath(const QString& path)
{
    if (path == QLatin1String("~")) return QDir::homePath();
    // mid(1) keeps the slash: "~/db" becomes the home path followed by "/db". Another user's home,
    // as in "~name/db", is left as it is.
    if (path.startsWith(QLatin1String("~/"))) return QDir::homePath() + path.mid(1);
    return path;
}

// Empty options together with help set to false is what marks the text as an error.
CommandLine refuse(const QString& reason)
{
    return {std::nullopt, reason + u'\n' + tr(texts::seeHelp), false};
}

// What the screenshot file would need to be written; empty when it can be.
QString screenshotProblem(const QString& path)
{
    const QFileInfo file(path);
    // Has to come first: a folder exists and may be writable, so it would pass the tests below.
    if (file.isDir()) return tr(texts::screenshotIsFolder).arg(path);
    // For a bare name such as "a.png" this is the current folder.
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir()) return tr(texts::screenshotFolderMissing).arg(path, folder);
    // Overwriting a file needs write permission on the file, creating one needs it on the folder.
    if (file.exists() ? !file.isWritable() : !QFileInfo(folder).isWritable())
        return tr(texts::screenshotNotWritable).arg(path);
    return {};
}

} // namespace

QString defaultDatabaseFolder()
{
    // Qt builds this location from the organization and application names, so they must be set
    // before the call.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/demo-db");
}

CommandLine parseHostOptions(const QStringList& arguments)
{
    // Must precede the first tr(), or a refusal would come out in the default language.
    setHostLanguage(languageArgument(arguments));
    const QString program = arguments.isEmpty() ? QStringLiteral("kalvo_host") : QFileInfo(arguments.first()).fileName();

    QHash<QString, QString> values;   // by the option's first name; a repeated option keeps the last
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString name = argument;
        // Tells "no value" from "empty value": "--user=" attaches an empty text, while "--user"
        // attaches nothing and takes the next argument.
        std::optional<QString> attached;
        if (argument.startsWith(QLatin1String("--"))) {
            // Only the first "=" splits, so --postgres=host=srv gives the value "host=srv".
            const qsizetype equals = argument.indexOf(u'=');
            if (equals > 0) {
                name = argument.left(equals);
                attached = argument.mid(equals + 1);
            }
        } else if (argument.startsWith(u'-') && argument.size() > 2) {
            // A short option may have its value joined on: "-d/data" becomes "-d" and "/data".
            name = argument.left(2);
            attached = argument.mid(2);
        } else if (!argument.startsWith(u'-') || argument.size() == 1) {
            return refuse(tr(texts::unexpectedArgument).arg(argument));
        }
        const OptionSpec* option = findSpec(name);
        if (!option) return refuse(tr(texts::unknownOption).arg(name));
        if (option->valueName.isEmpty()) {
            if (attached) return refuse(tr(texts::noValueAllowed).arg(name));
            values.insert(option->names.first(), QString());
        } else if (attached) {
            values.insert(option->names.first(), *attached);
        } else if (i + 1 < arguments.size()) {
            // The increment consumes the next argument whatever it looks like, so a value may
            // begin with a dash.
            values.insert(option->names.first(), arguments[++i]);
        } else {
            return refuse(tr(texts::missingValue).arg(name));
        }
    }
    // Asked after the whole line was read, so an unknown option beside --help is still refused,
    // but before the checks below, so contradictory options do not hide the help.
    if (values.contains(QStringLiteral("--help"))) return {std::nullopt, helpText(program), true};
    if (values.contains(QStringLiteral("--version")))
        return {std::nullopt, QStringLiteral("%1 %2").arg(program, QStringLiteral(KALVO_VERSION)), true};
    for (const char* path : {"--database", "--screenshot", "--plugin", "--backup", "--restore"}) {
        const QString name = QLatin1String(path);
        if (values.contains(name)) values[name] = expandedPath(values.value(name));
    }

    // With blank values refused, an empty postgresConninfo or pluginPath in the result can only
    // mean that the option was not given.
    for (const char* required : {"--database", "--postgres", "--company", "--user", "--screenshot", "--plugin", "--backup", "--restore"}) {
        const QString name = QLatin1String(required);
        if (values.contains(name) && values.value(name).trimmed().isEmpty())
            return refuse(tr(texts::emptyValue).arg(name));
    }
    if (values.contains(QStringLiteral("--database")) && values.contains(QStringLiteral("--postgres")))
        return refuse(tr(texts::databaseOrServer));
    if (values.contains(QStringLiteral("--backup")) && values.contains(QStringLiteral("--restore")))
        return refuse(tr(texts::backupOrRestore));
    for (const char* copy : {"--backup", "--restore"})
        if (values.contains(QLatin1String(copy)) && values.contains(QStringLiteral("--postgres")))
            return refuse(tr(texts::copyNotOnServer).arg(QLatin1String(copy)));
    // Restoring over the default demo folder by accident is not what anybody means.
    if (values.contains(QStringLiteral("--restore")) && !values.contains(QStringLiteral("--database")))
        return refuse(tr(texts::restoreNeedsDatabase));

    HostOptions o;
    // With --postgres the default folder is filled in as well; a non-empty postgresConninfo is
    // what marks the server.
    o.databaseFolder = values.contains(QStringLiteral("--database"))
        ? QDir(values.value(QStringLiteral("--database"))).absolutePath()
        : defaultDatabaseFolder();
    o.postgresConninfo = values.value(QStringLiteral("--postgres")).trimmed();
    // LANGUAGE and DEFAULT COMPANY travel as text, as the session table holds them: the library
    // decides what a language that is not a number means.
    o.language = values.value(QStringLiteral("--language"), o.language);
    // The company, though, is made current on the host's connection before the library gets it,
    // as the enterprise system does: it must be a company code.
    o.company = values.value(QStringLiteral("--company"), o.company).trimmed();
    bool companyIsCode = false;
    // The number itself is dropped: only whether the text is one counts, and the company stays
    // text.
    o.company.toLongLong(&companyIsCode);
    if (!companyIsCode) return refuse(tr(texts::companyNotACode).arg(o.company));
    o.user = values.value(QStringLiteral("--user"), o.user).trimmed().toUpper();
    o.modeless = values.contains(QStringLiteral("--modeless"));
    o.withDemoData = !values.contains(QStringLiteral("--no-demo"));
    o.createSchema = values.contains(QStringLiteral("--create-schema"));
    o.pluginPath = values.value(QStringLiteral("--plugin"));
    o.screenshotFile = values.value(QStringLiteral("--screenshot"));
    // Pointers to the two fields let one loop fill them; a folder whose option was not given stays
    // empty.
    for (const auto& [name, folder] : {std::pair{"--backup", &o.backupFolder}, std::pair{"--restore", &o.restoreFolder}})
        if (values.contains(QLatin1String(name))) *folder = QDir(values.value(QLatin1String(name))).absolutePath();
    if (!o.screenshotFile.isEmpty()) {
        const QString problem = screenshotProblem(o.screenshotFile);
        if (!problem.isEmpty()) return refuse(problem);
    }
    return {o, {}, false};
}
