#include "host_options.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Abre o cadastro de destinos de abate."));
    parser.addHelpOption();
    const QCommandLineOption database({"d", "database"}, "Pasta do banco embarcado (criada com dados de demonstração se não existir).", "DIR");
    const QCommandLineOption language("language", "Idioma: 1 português, 2 espanhol, 3 inglês.", "N", "1");
    const QCommandLineOption company("company", "Empresa padrão da sessão.", "N", "1");
    const QCommandLineOption user("user", "Usuário do banco.", "NAME", "KALVO");
    const QCommandLineOption modeless("modeless", "Abre a janela sem bloquear (não modal).");
    const QCommandLineOption screenshot("screenshot", "Grava a primeira janela da biblioteca neste PNG e a fecha.", "FILE");
    const QCommandLineOption plugin("plugin", "Caminho da biblioteca do cadastro.", "PATH");
    const QCommandLineOption postgres("postgres",
        "Conecta a um servidor PostgreSQL (cadeia de conexão libpq, por exemplo \"host=srv dbname=kalvo user=joao\"); "
        "um banco vazio recebe as tabelas e os dados de demonstração.", "CONNINFO");
    parser.addOptions({database, language, company, user, modeless, screenshot, plugin, postgres});

    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("Argumento desconhecido: %1").arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    HostOptions o;
    o.databaseFolder = parser.isSet(database)
        ? QDir(parser.value(database)).absolutePath()
        : QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/demo-db");
    // LANGUAGE and DEFAULT COMPANY travel as text, as the session table holds them: the library
    // decides what a value that is not a number means.
    o.language = parser.value(language);
    o.company = parser.value(company);
    o.user = parser.value(user).trimmed().toUpper();
    if (o.user.isEmpty()) {
        *error = QStringLiteral("O usuário não pode ser vazio");
        return std::nullopt;
    }
    if (parser.isSet(postgres) && parser.isSet(database)) {
        *error = QStringLiteral("Use --database ou --postgres, não os dois");
        return std::nullopt;
    }
    o.postgresConninfo = parser.value(postgres).trimmed();
    if (parser.isSet(postgres) && o.postgresConninfo.isEmpty()) {
        *error = QStringLiteral("A cadeia de conexão do --postgres está vazia");
        return std::nullopt;
    }
    o.modeless = parser.isSet(modeless);
    o.screenshotFile = parser.value(screenshot);
    o.pluginPath = parser.value(plugin);
    return o;
}
