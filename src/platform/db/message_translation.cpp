/*
 * Turns the error text a database driver reports into a readable sentence in the session's
 * language. translateDatabaseMessage() first puts Qt's translated driver phrases back in English,
 * then strips codes, prefixes and position lines, and tries the cleaned text against an ordered
 * table of patterns whose first match builds the answer. Text that no pattern knows is returned
 * cleaned, and a message that held nothing but driver additions gets a general sentence. The
 * sentences are Portuguese source texts looked up in one translation context when a failure is
 * reported, so the static tables hold no translated text.
 */
#include "message_translation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <vector>

namespace kalvo::db {

namespace {

using Match = QRegularExpressionMatch;

// Builds a pattern that ignores case, so a rule matches however the driver or server capitalises
// its text. A pattern is searched for anywhere in the text unless it carries ^ or $ itself.
QRegularExpression rx(const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption);
}

// Identifiers come back in upper case, the way the enterprise database has always shown them.
QString ident(const QString& name) { return name.trimmed().toUpper(); }

// "T.A, T.B" as SQLite lists the columns of a failed unique key.
struct QualifiedColumns {
    // Taken from the first column that has a dot; stays empty when none has.
    QString table;
    QStringList columns;
};

QualifiedColumns splitQualified(const QString& list)
{
    QualifiedColumns result;
    const QStringList parts = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString item = part.trimmed();
        // The last dot separates the column, so anything before it, a schema included, stays in
        // the table name. "pais.id, pais.nome" gives table PAIS and columns ID and NOME.
        const qsizetype dot = item.lastIndexOf(QLatin1Char('.'));
        if (dot < 0) {
            result.columns << ident(item);
            continue;
        }
        if (result.table.isEmpty())
            result.table = ident(item.left(dot));
        result.columns << ident(item.mid(dot + 1));
    }
    return result;
}

QString translated(const char* source);

// QT_TRANSLATE_NOOP marks the literal for the translation tools and returns it unchanged; the
// lookup happens in translated(). The context written in the mark must stay equal to kContext, or
// the lookup finds nothing and the Portuguese text comes back.
QString busyText()
{
    return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O banco de dados está em uso por outro usuário ou processo. "
                          "Aguarde alguns instantes e tente novamente."));
}

QString classificationTakenText()
{
    return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Atenção! Já possui uma Procedencia ativa com a mesma classificação."));
}

// The registry's own keys tell the user what happened in the session's language; the server's
// function (messages.sql) answers the same texts in Portuguese.
const char* const kContext = "kalvo::db::DatabaseMessages";
// This text and the ones after it are kept as untranslated source, since a constant is set once
// while the language may change; fixedText() looks them up when a rule fires.
const char* const kParRepetido = QT_TRANSLATE_NOOP(
    "kalvo::db::DatabaseMessages",
    "Esta procedência já está habilitada para o destino: outra estação de trabalho gravou a mesma "
    "habilitação. Abra o registro novamente para ver o que está gravado.");
const char* const kSiglaRepetida = QT_TRANSLATE_NOOP(
    "kalvo::db::DatabaseMessages", "Esta sigla de ponto de controle já existe para a procedência.");
const char* const kPaisRepetido = QT_TRANSLATE_NOOP(
    "kalvo::db::DatabaseMessages", "Este país já está vinculado ao destino.");
// Every foreign key of the schema points at DESTINO_ABATE and removes its children with it, so a
// failed key is always a child whose destination or origin is not stored.
const char* const kReferenciaAusente = QT_TRANSLATE_NOOP(
    "kalvo::db::DatabaseMessages",
    "O destino ou a procedência a que o registro se refere não está gravado (foi excluído por outra "
    "estação de trabalho, ou ainda não foi salvo).");

// Every text below is the registry's own, in the session's language (the library installs the
// translator; Portuguese needs none).
QString translated(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

// Makes the text function of a rule whose answer does not depend on the match. The lookup sits
// inside the lambda because the rule table is built once and would otherwise freeze the language
// of that moment. The lambda keeps just the pointer, so `source` must live as long as the table;
// the constants above do.
std::function<QString(const QRegularExpressionMatch&, const QString&)> fixedText(const char* source)
{
    return [source](const QRegularExpressionMatch&, const QString&) {
        return QCoreApplication::translate(kContext, source);
    };
}

// A pattern and the function that words the answer. The pattern runs on the cleaned message, so it
// must not rely on anything withoutNoise() removes.
struct Rule {
    QRegularExpression pattern;
    // `whole` is the message as received, for details a rule reads beyond its own match.
    std::function<QString(const Match&, const QString& whole)> text;
};

// Rules are tried from top to bottom and the first match answers, so a specific rule has to stand
// before a general one that would match the same text. For example, a repeated pair on
// DESTINO_ABATE_PAIS also fits the general "UNIQUE constraint failed" rule and would get its field
// list instead of the country text. The table is built on the first call and kept for the process.
const std::vector<Rule>& rules()
{
    static const std::vector<Rule> all = [] {
        std::vector<Rule> r;
        // --- unique keys
        // The one the registry's users meet: an active classification taken meanwhile by another save.
        r.push_back({rx(R"re(UNIQUE constraint failed:\s*DESTINO_ABATE\.CLASSIFICACAO_RASTREABILIDADE\s*$|unique constraint\s+"ux_destino_abate_classif_ativa")re"),
                     [](const Match&, const QString&) { return classificationTakenText(); }});
        // The pairs, abbreviations and country links (SQLite names the columns, the server the key).
        r.push_back({rx(R"re(UNIQUE constraint failed:\s*DESTINO_ABATE_PROCEDENCIA\.ID_DESTINO_ABATE\s*,\s*DESTINO_ABATE_PROCEDENCIA\.ID_DESTINO_PROCEDENCIA\s*$|unique constraint\s+"uk_destino_abate_proc_par")re"),
                     fixedText(kParRepetido)});
        // The $ belongs to the SQLite half: a key with further columns falls through to the
        // general rule. The server half has no $ because PostgreSQL can add detail after the
        // constraint name.
        r.push_back({rx(R"re(UNIQUE constraint failed:\s*SIGLA_IDENT_RASTREABILIDADE\.ID_DESTINO_PROCEDENCIA\s*,\s*SIGLA_IDENT_RASTREABILIDADE\.SIGLA\s*$|unique constraint\s+"uk_sigla_ident_rastreab_sigla")re"),
                     fixedText(kSiglaRepetida)});
        r.push_back({rx(R"re(UNIQUE constraint failed:\s*DESTINO_ABATE_PAIS\.ID_DESTINO_ABATE\s*,\s*DESTINO_ABATE_PAIS\.ID_PAIS\s*$|unique constraint\s+"uk_destino_abate_pais")re"),
                     fixedText(kPaisRepetido)});
        // SQLite names the index instead of columns when the unique index is built on an
        // expression.
        r.push_back({rx(R"re(UNIQUE constraint failed:\s*index\s+'([^']+)')re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Registro duplicado: já existe um registro com os mesmos valores (índice %1)."))
                .arg(ident(m.captured(1)));
        }});
        r.push_back({rx(R"re(UNIQUE constraint failed:\s*([\w$#]+\.[\w$#]+(?:\s*,\s*[\w$#]+\.[\w$#]+)*))re"),
                     [](const Match& m, const QString&) {
            // "UNIQUE constraint failed: PAIS.NOME" yields one column and the singular sentence;
            // "PAIS.ID, PAIS.NOME" yields two, listed as "ID, NOME".
            const QualifiedColumns key = splitQualified(m.captured(1));
            if (key.columns.size() == 1)
                return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Registro duplicado: já existe um registro com o mesmo valor no campo %1 "
                                      "da tabela %2.")).arg(key.columns.first(), key.table);
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Registro duplicado: já existe um registro com a mesma combinação de valores "
                                  "nos campos %1 da tabela %2.")).arg(key.columns.join(QLatin1String(", ")), key.table);
        }});
        r.push_back({rx(R"re(duplicate key value violates unique constraint\s+"([^"]+)")re"),
                     [](const Match& m, const QString& whole) {
            // Read from the message before cleaning, which would collapse blanks inside the
            // repeated value. "Key (id)=(5) already exists" with constraint "pk_x" gives "ID = 5
            // (restrição PK_X)".
            static const QRegularExpression detail = rx(R"re(Key\s+\((.+?)\)=\((.*?)\)\s+already exists)re");
            const Match d = detail.match(whole);
            if (d.hasMatch())
                return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Registro duplicado: já existe um registro com %1 = %2 (restrição %3)."))
                    .arg(ident(d.captured(1)), d.captured(2), ident(m.captured(1)));
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Registro duplicado: já existe um registro com os mesmos valores (restrição %1)."))
                .arg(ident(m.captured(1)));
        }});
        // --- required columns
        r.push_back({rx(R"re(NOT NULL constraint failed:\s*([\w$#]+)\.([\w$#]+))re"), [](const Match& m, const QString&) {
            // SQLite writes the table first, so the captures go in swapped: "PAIS.NOME" becomes
            // field NOME of table PAIS.
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O campo %1 da tabela %2 é de preenchimento obrigatório."))
                .arg(ident(m.captured(2)), ident(m.captured(1)));
        }});
        r.push_back({rx(R"re(null value in column\s+"([^"]+)"(?:\s+of relation\s+"([^"]+)")?\s+violates not-null constraint)re"),
                     [](const Match& m, const QString&) {
            // The relation part is optional in the pattern; a group that took no part captures an
            // empty string.
            if (m.captured(2).isEmpty())
                return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O campo %1 é de preenchimento obrigatório.")).arg(ident(m.captured(1)));
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O campo %1 da tabela %2 é de preenchimento obrigatório."))
                .arg(ident(m.captured(1)), ident(m.captured(2)));
        }});
        // --- foreign keys
        r.push_back({rx(R"re(FOREIGN KEY constraint failed|insert or update on table\s+"[^"]+"\s+violates foreign key constraint\s+"fk_(?:destino_abate_proc_destino|destino_abate_proc_origem|sigla_ident_rastreab_origem|destino_abate_pais_destino|class_carcaca_origem)")re"),
                     fixedText(kReferenciaAusente)});
        // Deleting or changing a row that others refer to. The server's order is table,
        // constraint, referring table, and the sentence puts the constraint last, hence captures
        // 1, 3, 2.
        r.push_back({rx(R"re(update or delete on table\s+"([^"]+)"\s+violates foreign key constraint\s+"([^"]+)"\s+on table\s+"([^"]+)")re"),
                     [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Operação não permitida: o registro da tabela %1 está sendo usado na tabela %2 "
                                  "(restrição %3).")).arg(ident(m.captured(1)), ident(m.captured(3)), ident(m.captured(2)));
        }});
        // Takes the foreign keys that the fk_ list above does not name; for those in the list the
        // earlier rule has already answered.
        r.push_back({rx(R"re(insert or update on table\s+"([^"]+)"\s+violates foreign key constraint\s+"([^"]+)")re"),
                     [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Operação não permitida: um valor informado na tabela %1 não existe no cadastro "
                                  "relacionado (restrição %2).")).arg(ident(m.captured(1)), ident(m.captured(2)));
        }});
        // --- check constraints
        r.push_back({rx(R"re(CHECK constraint failed:\s*([^\n]+))re"), [](const Match& m, const QString&) {
            // Left in the case it came in: for an unnamed check SQLite reports the expression
            // itself. The pattern takes the rest of the text, since cleaning has joined the lines.
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Valor não permitido: a regra de validação %1 não foi atendida."))
                .arg(m.captured(1).trimmed());
        }});
        r.push_back({rx(R"re(new row for relation\s+"([^"]+)"\s+violates check constraint\s+"([^"]+)")re"),
                     [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Valor não permitido na tabela %1: a regra de validação %2 não foi atendida."))
                .arg(ident(m.captured(1)), ident(m.captured(2)));
        }});
        // --- missing objects (the sequence rule comes before the relation rule: PostgreSQL reports a
        // missing sequence as a missing relation, ours names it)
        r.push_back({rx(R"re(\bsequence\s+"?(.+?)"?\s+does not exist)re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A sequência %1 não existe no banco de dados.")).arg(ident(m.captured(1)));
        }});
        // Before the relation rule, whose words it contains.
        r.push_back({rx(R"re(column\s+"?([\w$#.]+)"?\s+of relation\s+"([^"]+)"\s+does not exist)re"),
                     [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O campo %1 não existe na tabela %2.")).arg(ident(m.captured(1)), ident(m.captured(2)));
        }});
        r.push_back({rx(R"re(no such table:\s*([\w$#.]+))re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A tabela %1 não existe no banco de dados.")).arg(ident(m.captured(1)));
        }});
        r.push_back({rx(R"re(relation\s+"([^"]+)"\s+does not exist)re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A tabela %1 não existe no banco de dados.")).arg(ident(m.captured(1)));
        }});
        r.push_back({rx(R"re(table\s+([\w$#.]+)\s+has no column named\s+([\w$#]+))re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O campo %1 não existe na tabela %2.")).arg(ident(m.captured(2)), ident(m.captured(1)));
        }});
        r.push_back({rx(R"re(no such column:\s*([\w$#.]+))re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O campo %1 não existe.")).arg(ident(m.captured(1)));
        }});
        // Cannot take the "of relation" wording handled above, because this pattern wants "does
        // not exist" right after the column.
        r.push_back({rx(R"re(column\s+"?([\w$#.]+)"?\s+does not exist)re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O campo %1 não existe.")).arg(ident(m.captured(1)));
        }});
        r.push_back({rx(R"re((?:no such function:\s*([\w$#.]+)|function\s+([\w$#.]+)\s*\(.*?\)\s+does not exist))re"),
                     [](const Match& m, const QString&) {
            // One half of the alternation matched and the other's group is empty. The argument
            // list that PostgreSQL prints in parentheses is left out of the name.
            const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A função %1 não existe no banco de dados.")).arg(ident(name));
        }});
        // --- concurrency
        r.push_back({rx(R"re(database (?:table )?is locked|database is busy|could not obtain lock|lock timeout)re"),
                     [](const Match&, const QString&) { return busyText(); }});
        // Kept apart from the lock wait above: here the server has already cancelled the
        // transaction, so the user has to repeat the whole operation.
        r.push_back({rx(R"re(deadlock detected|could not serialize access)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A operação entrou em conflito com a de outro usuário e foi cancelada. "
                                  "Tente novamente."));
        }});
        // --- storage
        r.push_back({rx(R"re(attempt to write a readonly database|read-only transaction|readonly database)re"),
                     [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O banco de dados está disponível somente para leitura: a alteração não pode "
                                  "ser gravada."));
        }});
        r.push_back({rx(R"re(database or disk is full|no space left on device|could not extend file)re"),
                     [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não há espaço suficiente em disco para gravar no banco de dados."));
        }});
        r.push_back({rx(R"re(file is (?:encrypted or is )?not a database)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O arquivo informado não é um banco de dados válido."));
        }});
        r.push_back({rx(R"re(database disk image is malformed)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O arquivo do banco de dados está danificado."));
        }});
        // These words survive cleaning: driverPhrase() removes "Unable to" just with the actions
        // it lists, and opening a file is not among them.
        r.push_back({rx(R"re(unable to open database file)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível abrir o arquivo do banco de dados."));
        }});
        r.push_back({rx(R"re(disk I/O error)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Erro de leitura ou gravação em disco no banco de dados."));
        }});
        r.push_back({rx(R"re(out of memory)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Memória insuficiente para concluir a operação no banco de dados."));
        }});
        // --- statements
        r.push_back({rx(R"re((?:near\s+"(.*?)":\s*syntax error|syntax error at or near\s+"(.*?)"))re"),
                     [](const Match& m, const QString&) {
            const QString near = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Erro de sintaxe no comando SQL, próximo de \"%1\".")).arg(near);
        }});
        r.push_back({rx(R"re(incomplete input|syntax error at end of input)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Erro de sintaxe: o comando SQL está incompleto."));
        }});
        r.push_back({rx(R"re(datatype mismatch)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Tipo de dado incompatível com o campo."));
        }});
        // The word "type" is optional. From "invalid input syntax for type integer: "abc"" capture
        // 1 is integer and capture 2 is abc; the sentence names the value first.
        r.push_back({rx(R"re(invalid input syntax for (?:type\s+)?([\w ]+?):\s*"(.*?)")re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O valor \"%1\" não é válido para o tipo %2.")).arg(m.captured(2), m.captured(1));
        }});
        // The length is part of the capture: "character varying(10)" arrives whole, because
        // withoutNoise() leaves a parenthesis that directly follows a letter.
        r.push_back({rx(R"re(value too long for type\s+([\w ]+(?:\(\d+\))?))re"), [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O valor informado é maior do que o tamanho permitido para o campo (%1)."))
                .arg(m.captured(1).trimmed());
        }});
        r.push_back({rx(R"re(division by zero)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Divisão por zero."));
        }});
        r.push_back({rx(R"re(permission denied for (?:table|relation|schema|sequence|function|view)\s+"?([\w$#.]+)"?)re"),
                     [](const Match& m, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Permissão negada para acessar %1.")).arg(ident(m.captured(1)));
        }});
        r.push_back({rx(R"re(\bnot authorized\b)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Operação não autorizada no banco de dados."));
        }});
        r.push_back({rx(R"re(interrupted|canceling statement due to user request)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A operação no banco de dados foi interrompida."));
        }});
        r.push_back({rx(R"re(server closed the connection unexpectedly|could not connect to server|connection to server .*failed|no connection to the server|terminating connection)re"),
                     [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A conexão com o servidor de banco de dados foi perdida ou não pôde ser "
                                  "estabelecida."));
        }});
        // --- transactions
        r.push_back({rx(R"re(cannot start a transaction within a transaction)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Já existe uma transação em andamento."));
        }});
        r.push_back({rx(R"re(cannot (?:commit|rollback)(?: transaction)? - no transaction is active)re"),
                     [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não há transação em andamento."));
        }});
        // After an error PostgreSQL refuses further commands until the transaction is rolled back,
        // so the text sends the user back to that step.
        r.push_back({rx(R"re(current transaction is aborted)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "A transação foi cancelada por um erro anterior; desfaça-a e tente novamente."));
        }});
        // --- Qt driver
        r.push_back({rx(R"re(Parameter count mismatch)re"), [](const Match&, const QString&) {
            // This is a driver phrase too, but driverPhrase() does not list it, so it reaches the
            // rule.
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O número de parâmetros não confere com o comando SQL."));
        }});
        r.push_back({rx(R"re(Driver not loaded)re"), [](const Match&, const QString&) {
            return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "O driver do banco de dados não está disponível."));
        }});
        return r;
    }();
    return all;
}

// The drivers' phrases as Qt's installed translations word them (the library installs Qt's own
// translations in the session's language), back in English, so the rules and the noise below
// read them whatever the language. Looked up on every call (a failure's path only): the
// session's language may change.
QString withDriverPhrasesInEnglish(QString message)
{
    // Key of one of Qt's own translations: the class name used as context, and the English source.
    // Both must match Qt's spelling exactly, or translate() returns the source and the phrase is
    // skipped.
    struct Phrase {
        const char* context;
        const char* source;
    };
    static const Phrase phrases[] = {
        {"QSQLiteResult", "Unable to fetch row"}, {"QSQLiteResult", "Unable to execute statement"},
        {"QSQLiteResult", "Unable to execute multiple statements at a time"}, {"QSQLiteResult", "Unable to bind parameters"},
        {"QSQLiteResult", "Unable to reset statement"}, {"QSQLiteResult", "Parameter count mismatch"},
        {"QSQLiteResult", "No query"}, {"QSQLiteDriver", "Error opening database"}, {"QSQLiteDriver", "Error closing database"},
        {"QSQLiteDriver", "Unable to begin transaction"}, {"QSQLiteDriver", "Unable to commit transaction"},
        {"QSQLiteDriver", "Unable to rollback transaction"}, {"QPSQLResult", "Unable to create query"},
        {"QPSQLResult", "Unable to prepare statement"}, {"QPSQLResult", "Unable to send query"},
        {"QPSQLResult", "Unable to get result"}, {"QPSQLDriver", "Unable to connect"},
        {"QPSQLDriver", "Could not begin transaction"}, {"QPSQLDriver", "Could not commit transaction"},
        {"QPSQLDriver", "Could not rollback transaction"},
    };
    // Only where a driver puts its phrase, after the database's own text: at the end of a line.
    // Elsewhere the same words may be a readable text's own ("... a transação no banco de dados").
    for (const Phrase& phrase : phrases) {
        const QString translation = QCoreApplication::translate(phrase.context, phrase.source);
        // Equal texts mean that no differing translation is installed for the phrase, so there is
        // nothing to put back; contains() avoids building a pattern for a phrase that is absent.
        if (translation == QLatin1String(phrase.source) || !message.contains(translation))
            continue;
        // escape() keeps punctuation in a translation from acting as pattern syntax. The lookahead
        // accepts blanks and full stops up to the line end without consuming them, so they survive
        // the replacement, and MultilineOption makes $ match at the end of each line.
        const QRegularExpression atLineEnd(QRegularExpression::escape(translation) + QStringLiteral(R"re((?=[\s.]*$))re"),
                                           QRegularExpression::MultilineOption);
        message.replace(atLineEnd, QLatin1String(phrase.source));
    }
    return message;
}

// What the Qt drivers add around the database's own text.
const QRegularExpression& driverPhrase()
{
    // What is listed here is gone before the rules run, so no rule can depend on it. The pattern
    // is one alternation spread over several literals: an entry added at the end of the first or
    // second needs its trailing |, or it merges with the first entry of the next.
    static const QRegularExpression re = rx(
        R"re(\b(?:Unable to|Could not)\s+(fetch row|execute multiple statements at a time|execute statement|)re"
        R"re(create query|prepare statement|bind parameters|bind value|begin transaction|commit transaction|)re"
        R"re(rollback transaction|send query|get result)\b|\bError (?:opening|closing) database\b|\bNo query\b)re");
    return re;
}

// Chooses a general sentence when cleaning left nothing. It must get the message before cleaning,
// as it looks for the very driver words that driverPhrase() removes: "Unable to begin transaction"
// cleans to nothing and is recognised here by "begin transaction".
QString fallbackFor(const QString& message)
{
    if (message.contains(QLatin1String("begin transaction"), Qt::CaseInsensitive))
        return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível iniciar a transação no banco de dados."));
    if (message.contains(QLatin1String("commit transaction"), Qt::CaseInsensitive))
        return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível confirmar a transação no banco de dados."));
    if (message.contains(QLatin1String("rollback transaction"), Qt::CaseInsensitive))
        return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível desfazer a transação no banco de dados."));
    return translated(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível executar o comando no banco de dados."));
}

// The message without the drivers' additions: driver phrases and prefixes, severity words,
// SQLSTATE and error codes, the position lines PostgreSQL adds under a statement.
QString withoutNoise(const QString& message)
{
    static const QRegularExpression driverPrefix = rx(R"re(\bQ(?:SQLITE|PSQL|OCI|ODBC|MYSQL|IBASE)\d*\s*:\s*)re");
    static const QRegularExpression severity = rx(R"re(^\s*(?:ERROR|ERRO|FATAL|PANIC)\s*:\s*)re");
    // A line that matches is dropped whole: the quoted statement, the lone ^ under it and the
    // context lines. DETAIL is not listed, so a duplicate key's detail stays in the text.
    static const QRegularExpression positionLine = rx(R"re(^\s*(?:LINE|LINHA)\s+\d+\s*:|^\s*\^\s*$|^\s*(?:CONTEXT|CONTEXTO|QUERY|STATEMENT|COMANDO)\s*:)re");
    // Only standing alone at the edges of a line: elsewhere a parenthesised number is data, as in
    // PostgreSQL's "Key (id)=(5) already exists" or "character varying(10)".
    static const QRegularExpression parenCode(
        QStringLiteral(R"re(^\s*\(\s*(?=[0-9A-Z]*\d)[0-9A-Z]{1,6}\s*\)(?=\s|$)|\s\(\s*(?=[0-9A-Z]*\d)[0-9A-Z]{1,6}\s*\)\s*$)re"));
    static const QRegularExpression namedCode = rx(R"re(\[?\b(?:SQLSTATE|error code|c[oó]digo(?: do erro)?)\s*[:=]?\s*\[?[0-9A-Z]{1,6}\]?\]?)re");
    static const QRegularExpression sqliteCode(QStringLiteral(R"re(\bSQLITE_[A-Z_]+\b)re"));
    static const QRegularExpression blanks(QStringLiteral(R"re(\s+)re"));
    // A full stop is trimmed at the front but not at the end, where it closes the sentence.
    static const QRegularExpression edges(QStringLiteral(R"re(^[\s:;,.\-]+|[\s:;,\-]+$)re"));

    QStringList kept;
    const QStringList lines = message.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // The statement quoted on such a line could contain words that a rule would match.
        if (positionLine.match(line).hasMatch())
            continue;
        // A removal can bring the next pattern to a line edge, so the order counts. In "ERROR:
        // relation "x" does not exist (42P01) QPSQL: Unable to create query", dropping the prefix
        // and the phrase leaves (42P01) at the end, where parenCode can take it; the result is
        // "relation "x" does not exist".
        line.remove(driverPrefix);
        line.remove(severity);
        line.remove(driverPhrase());
        line.remove(namedCode);
        line.remove(sqliteCode);
        line.remove(parenCode);
        line.remove(severity); // again: a driver prefix may have stood before it
        line = line.trimmed();
        if (!line.isEmpty())
            kept << line;
    }
    QString text = kept.join(QLatin1Char(' '));
    // The removals leave gaps, and many patterns contain plain single spaces that must match, as
    // in "database is locked".
    text.replace(blanks, QStringLiteral(" "));
    text.remove(edges);
    return text;
}

} // namespace

// Opens the same lookup to callers outside the unnamed namespace. `source` must be marked with the
// context in kContext for a translation to be found.
QString databaseText(const char* source) { return translated(source); }

// For example, "no such table: pais Unable to execute statement" is cleaned to "no such table:
// pais" and answered with "A tabela PAIS não existe no banco de dados."
QString translateDatabaseMessage(const QString& received)
{
    // Null stays null and blank text becomes an empty string that is not null, so a caller can
    // still tell the two apart.
    if (received.isNull())
        return QString();
    if (received.trimmed().isEmpty())
        return QLatin1String("");
    // Must come before cleaning: the patterns there and the searches in fallbackFor() know the
    // driver phrases in English.
    const QString message = withDriverPhrasesInEnglish(received);

    const QString cleaned = withoutNoise(message);
    for (const Rule& rule : rules()) {
        const Match m = rule.pattern.match(cleaned);
        // The match refers to the cleaned text; the message goes along for a rule that reads
        // details cleaning may alter.
        if (m.hasMatch())
            return rule.text(m, message);
    }
    // No rule knew the text, so it goes out in the wording it came in, after cleaning.
    if (!cleaned.isEmpty())
        return cleaned;
    return fallbackFor(message);
}

} // namespace kalvo::db
