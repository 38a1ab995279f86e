// The stored services of the enterprise database, as SQL functions of an SQLite connection.
// The PostgreSQL backend defines functions of the same names, so one SQL text serves both.
#include "embedded_database.h"
#include "embedded_database_p.h"
#include "message_translation.h"
#include "sequence_store.h"
#include "sqlite_text_matching.h"
#include "sqlite_util.h"

#include <QDir>
#include <QUuid>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <optional>

namespace kalvo::db {

namespace {

using sqlite::argumentText;
using sqlite::resultText;

// Per-connection state, shared by all the functions registered on one connection and released
// (closing the private sequence connection) when SQLite drops the last of them, that is when the
// connection closes or the services are registered again.
struct ServiceState {
    ServiceState(sqlite3* db, QString user, const QString& folder)
        : db(db), user(std::move(user)), sequences(QDir(folder).filePath(SequenceStore::fileName()))
    {
    }
    sqlite3* db;
    QString user;
    QByteArray userUtf8 = user.toUtf8();
    std::optional<double> company; // NULL until pkg_kalvo_set_empresa
    std::optional<QString> role;   // NULL until kalvo_set_role succeeds
    // Which rows of the session-parameter table and of the inconsistency report belong to this
    // connection.
    QByteArray sessionId = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    SequenceStore sequences;
};
using StateRef = std::shared_ptr<ServiceState>;

ServiceState& stateOf(sqlite3_context* context)
{
    return **static_cast<StateRef*>(sqlite3_user_data(context));
}

void destroyStateRef(void* ref) { delete static_cast<StateRef*>(ref); }

void resultError(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_error(context, utf8.constData(), int(utf8.size()));
}

void resultNumber(sqlite3_context* context, double value)
{
    double whole = 0;
    if (std::modf(value, &whole) == 0.0 && std::fabs(whole) < 9.0e15)
        sqlite3_result_int64(context, sqlite3_int64(whole));
    else
        sqlite3_result_double(context, value);
}

// The value as a number: NULL and the empty text give nothing (as on the enterprise database,
// where '' is NULL); a text that is no number makes `ok` false.
std::optional<double> argumentNumber(sqlite3_value* value, bool& ok)
{
    ok = true;
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        if (argumentText(value).trimmed().isEmpty())
            return std::nullopt;
        ok = false;
        return std::nullopt;
    }
}

// Every callback runs through this: a C++ exception must never unwind into SQLite.
template <typename Body>
void guarded(sqlite3_context* context, const char* function, Body body)
{
    try {
        body();
    } catch (const std::exception& e) {
        resultError(context, QStringLiteral("%1: %2").arg(QLatin1String(function), QString::fromUtf8(e.what())));
    } catch (...) {
        resultError(context, QStringLiteral("%1: erro interno").arg(QLatin1String(function)));
    }
}

// ---------------------------------------------------------------------------------------- session

void setEmpresa(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "pkg_kalvo_set_empresa", [&] {
        bool ok = false;
        const std::optional<double> company = argumentNumber(argv[0], ok);
        if (!ok) {
            resultError(context, QStringLiteral("pkg_kalvo_set_empresa: código de empresa inválido (%1)")
                                     .arg(argumentText(argv[0])));
            return;
        }
        ServiceState& state = stateOf(context);
        state.company = company;
        if (company)
            resultNumber(context, *company);
        else
            sqlite3_result_null(context);
    });
}

void getEmpresa(sqlite3_context* context, int, sqlite3_value**)
{
    const ServiceState& state = stateOf(context);
    if (state.company)
        resultNumber(context, *state.company);
    else
        sqlite3_result_null(context);
}

void databaseUser(sqlite3_context* context, int, sqlite3_value**)
{
    const ServiceState& state = stateOf(context);
    sqlite3_result_text(context, state.userUtf8.constData(), int(state.userUtf8.size()), SQLITE_TRANSIENT);
}

void sessionId(sqlite3_context* context, int, sqlite3_value**)
{
    const ServiceState& state = stateOf(context);
    sqlite3_result_text(context, state.sessionId.constData(), int(state.sessionId.size()), SQLITE_TRANSIENT);
}

void setNlsParameters(sqlite3_context* context, int, sqlite3_value**)
{
    // Dates travel as ISO text and numbers as numbers on SQLite: no session format to set.
    sqlite3_result_int(context, 0);
}

// Reads one denial column of the connection user's permission row; answers what the column
// holds, NULL without a row.
template <int Column>
void denial(sqlite3_context* context, int, sqlite3_value**)
{
    static constexpr const char* names[] = {"NO_INSERT", "NO_UPDATE", "NO_DELETE"};
    static constexpr const char* functions[] = {"pkg_kalvo_get_no_insert", "pkg_kalvo_get_no_update",
                                                "pkg_kalvo_get_no_delete"};
    guarded(context, functions[Column], [&] {
        ServiceState& state = stateOf(context);
        sqlite::Statement query(state.db, QStringLiteral("SELECT %1 FROM kalvo.USUARIO_PERMISSAO WHERE USUARIO = ?1")
                                              .arg(QLatin1String(names[Column])));
        query.bind(1, state.user);
        if (query.step())
            sqlite3_result_value(context, sqlite3_column_value(query.get(), 0));
        else
            sqlite3_result_null(context);
    });
}

// ------------------------------------------------------------------------------------------ roles

// How role passwords are hashed. The count is stored with every role, so raising it here only
// affects databases created afterwards.
const QString kRoleHashAlgorithm = QStringLiteral("PBKDF2-HMAC-SHA256");
constexpr int kRoleHashIterations = 100000;
constexpr int kRoleSaltBytes = 16;
constexpr int kRoleHashBytes = 32;
// A stored count above this is damage, not security: it would hang every connection.
constexpr qint64 kMaxRoleHashIterations = 10000000;

QByteArray columnBlob(const sqlite::Statement& statement, int column)
{
    const void* data = sqlite3_column_blob(statement.get(), column);
    return data ? QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(statement.get(), column))
                : QByteArray();
}

// Takes as long whatever the contents, so the time of a refusal tells nothing about how much of
// a guess was right. Sizes are not secret (the hash size is fixed).
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// The password's bytes, wiped once the hash is derived so the clear text does not linger in
// freed memory.
class PasswordBytes {
public:
    explicit PasswordBytes(const QString& password) : bytes_(password.toUtf8()) {}
    ~PasswordBytes() { bytes_.fill('\0'); }
    PasswordBytes(const PasswordBytes&) = delete;
    PasswordBytes& operator=(const PasswordBytes&) = delete;
    const QByteArray& get() const { return bytes_; }

private:
    QByteArray bytes_;
};

// kalvo_set_role(role, password): enables the role in this session when the password is the one
// the role was stored with. Role names ignore case; passwords do not. Neither message repeats the
// password.
void setRole(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "kalvo_set_role", [&] {
        const QString role = argumentText(argv[0]);
        if (role.isEmpty()) {
            resultError(context, QStringLiteral("kalvo_set_role: o nome do papel não foi informado"));
            return;
        }
        ServiceState& state = stateOf(context);
        sqlite::Statement query(state.db, QStringLiteral(
            "SELECT PAPEL, ALGORITMO, ITERACOES, SALT, HASH_SENHA FROM kalvo.KALVO_PAPEL WHERE PAPEL = ?1"));
        query.bind(1, role);
        if (!query.step()) {
            resultError(context, QStringLiteral("O papel %1 não existe neste banco de dados").arg(role.toUpper()));
            return;
        }
        const QString name = query.text(0).toUpper();
        const qint64 iterations = query.int64(2);
        const QByteArray salt = columnBlob(query, 3);
        const QByteArray stored = columnBlob(query, 4);
        if (query.text(1) != kRoleHashAlgorithm || iterations < 1 || iterations > kMaxRoleHashIterations
            || salt.isEmpty() || stored.isEmpty()) {
            resultError(context, QStringLiteral("kalvo_set_role: o papel %1 está gravado num formato desconhecido")
                                     .arg(name));
            return;
        }
        const bool matches = [&] {
            if (sqlite3_value_type(argv[1]) == SQLITE_NULL)
                return false;
            const PasswordBytes password(argumentText(argv[1]));
            return equalInConstantTime(detail::pbkdf2Sha256(password.get(), salt, int(iterations), int(stored.size())),
                                       stored);
        }();
        if (!matches) {
            resultError(context, QStringLiteral("Senha inválida para o papel %1").arg(name));
            return;
        }
        state.role = name;
        sqlite3_result_int(context, 1);
    });
}

// kalvo_session_role(): the role enabled in this session, NULL while none is.
void sessionRole(sqlite3_context* context, int, sqlite3_value**)
{
    const ServiceState& state = stateOf(context);
    if (state.role)
        resultText(context, *state.role);
    else
        sqlite3_result_null(context);
}

// ------------------------------------------------------------------------------------ conversions

void errorMessage(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "pkg_erro_mensagem_erro", [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        const QString text = translateDatabaseMessage(argumentText(argv[0]));
        if (text.isEmpty())
            sqlite3_result_null(context);
        else
            resultText(context, text);
    });
}

// A fraction of a day as "HH:MM" (hours may exceed 24 and take more digits), rounded to the
// nearest minute; negative values get a leading "-".
void hoursText(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "converte_numero_em_horas", [&] {
        bool ok = false;
        const std::optional<double> days = argumentNumber(argv[0], ok);
        if (!ok) {
            resultError(context, QStringLiteral("converte_numero_em_horas: valor não numérico (%1)")
                                     .arg(argumentText(argv[0])));
            return;
        }
        if (!days) {
            sqlite3_result_null(context);
            return;
        }
        const double minutes = std::fabs(*days) * 24.0 * 60.0;
        if (!std::isfinite(minutes) || minutes > 9.0e15) {
            resultError(context, QStringLiteral("converte_numero_em_horas: valor fora do intervalo"));
            return;
        }
        const long long total = std::llround(minutes);
        const QString text = QStringLiteral("%1%2:%3")
                                 .arg(*days < 0 && total > 0 ? QStringLiteral("-") : QString())
                                 .arg(total / 60, 2, 10, QLatin1Char('0'))
                                 .arg(total % 60, 2, 10, QLatin1Char('0'));
        resultText(context, text);
    });
}

// ------------------------------------------------------------------------------------- accounting

// Makes the company's (every company's, when none is current) inconsistencies nobody has seen yet
// this connection's report, replacing what it held; other connections' reports stay as they are.
// Answers the number of rows copied.
void gravaInconsistencia(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, "pkg_inconsistencia_contabil_grava_inconsistencia", [&] {
        ServiceState& state = stateOf(context);
        sqlite::exec(state.db, QStringLiteral("SAVEPOINT grava_inconsistencia"));
        try {
            sqlite::Statement clear(state.db, QStringLiteral(
                "DELETE FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO_DADOS WHERE SESSAO = ?1"));
            sqlite::Statement copy(state.db, QStringLiteral(
                "INSERT INTO kalvo_fis.INCONSISTENCIA_CONTABILIZACAO_DADOS "
                "       (SESSAO, ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                "SELECT ?1, ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                "  FROM kalvo_fis.INCONSISTENCIA_CONTABIL_PENDENTE "
                " WHERE PROCESSADO = 0 AND (?2 IS NULL OR CODIGO_EMPRESA = ?2) "
                " ORDER BY DATA, ID_INCONSISTENCIA"));
            const QString session = QString::fromLatin1(state.sessionId);
            clear.bind(1, session);
            copy.bind(1, session);
            if (state.company)
                copy.bind(2, *state.company);
            else
                copy.bindNull(2);
            clear.run();
            copy.run();
            const int copied = sqlite3_changes(state.db);
            sqlite::exec(state.db, QStringLiteral("RELEASE grava_inconsistencia"));
            sqlite3_result_int(context, copied);
        } catch (...) {
            sqlite3_exec(state.db, "ROLLBACK TO grava_inconsistencia; RELEASE grava_inconsistencia", nullptr, nullptr, nullptr);
            throw;
        }
    });
}

// Marks as seen what this connection's report holds, and nothing else: an inconsistency found
// after the report was made, or shown only on another workstation, still waits, so the posting
// stays refused until somebody has seen it. Answers the number of rows marked.
void zeraInconsistencia(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, "pkg_inconsistencia_contabil_zera_inconsistencia", [&] {
        ServiceState& state = stateOf(context);
        sqlite::Statement mark(state.db, QStringLiteral(
            "UPDATE kalvo_fis.INCONSISTENCIA_CONTABIL_PENDENTE SET PROCESSADO = 1 "
            " WHERE PROCESSADO = 0 "
            "   AND ID_INCONSISTENCIA IN (SELECT ID_INCONSISTENCIA FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO_DADOS "
            "                              WHERE SESSAO = ?1)"));
        mark.bind(1, QString::fromLatin1(state.sessionId));
        mark.run();
        sqlite3_result_int(context, sqlite3_changes(state.db));
    });
}

// -------------------------------------------------------------------------------------- sequences

void nextval(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        resultError(context, QStringLiteral("sequence name must not be null"));
        return;
    }
    ServiceState& state = stateOf(context);
    const QString name = argumentText(argv[0]);
    try {
        sqlite3_result_int64(context, state.sequences.advance(name).first);
    } catch (const SequenceError& e) {
        // The message is the whole text on purpose: callers recognise "does not exist".
        resultError(context, e.message());
    } catch (const std::exception& e) {
        resultError(context, QStringLiteral("nextval: %1").arg(QString::fromUtf8(e.what())));
    }
}

struct ServiceFunction {
    const char* name;
    int arguments;
    int flags;
    void (*callback)(sqlite3_context*, int, sqlite3_value**);
};

// DIRECTONLY for what changes state, so no view or stored trigger can run it behind a statement's
// back; INNOCUOUS (and DETERMINISTIC) where that is true, so triggers and views may use them.
constexpr int kReads = SQLITE_UTF8;
constexpr int kChanges = SQLITE_UTF8 | SQLITE_DIRECTONLY;
constexpr int kPure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

const ServiceFunction kFunctions[] = {
    {"pkg_kalvo_set_empresa", 1, kChanges, setEmpresa},
    {"pkg_kalvo_get_empresa", 0, kReads, getEmpresa},
    {"pkg_kalvo_get_no_insert", 0, kReads, denial<0>},
    {"pkg_kalvo_get_no_update", 0, kReads, denial<1>},
    {"pkg_kalvo_get_no_delete", 0, kReads, denial<2>},
    {"pkg_erro_mensagem_erro", 1, kPure, errorMessage},
    {"converte_numero_em_horas", 1, kPure, hoursText},
    {"set_nls_parameters", 0, kReads, setNlsParameters},
    {"pkg_inconsistencia_contabil_grava_inconsistencia", 0, kChanges, gravaInconsistencia},
    {"pkg_inconsistencia_contabil_zera_inconsistencia", 0, kChanges, zeraInconsistencia},
    {"nextval", 1, kChanges, nextval},
    {"kalvo_db_user", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, databaseUser},
    {"kalvo_session_id", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, sessionId},
    {"kalvo_set_role", 2, kChanges, setRole},
    {"kalvo_session_role", 0, kReads, sessionRole},
};

} // namespace

namespace detail {

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    if (iterations < 1 || length < 1)
        throw std::invalid_argument("pbkdf2Sha256: iterations and length must be positive");
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray derived;
    derived.reserve(length);
    for (quint32 block = 1; derived.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        derived.append(t.left(length - derived.size()));
    }
    return derived;
}

void storeRole(sqlite3* db, const QString& role, const QString& password)
{
    if (password.isEmpty())
        throw sqlite::SqliteError(SQLITE_MISUSE, QStringLiteral("a senha do papel %1 está vazia").arg(role));
    quint32 random[kRoleSaltBytes / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(random);
    const QByteArray salt(reinterpret_cast<const char*>(random), sizeof random);
    const PasswordBytes bytes(password);
    sqlite::Statement insert(db, QStringLiteral(
        "INSERT INTO kalvo.KALVO_PAPEL (PAPEL, ALGORITMO, ITERACOES, SALT, HASH_SENHA) VALUES (?1, ?2, ?3, ?4, ?5)"));
    insert.bind(1, role.toUpper());
    insert.bind(2, kRoleHashAlgorithm);
    insert.bind(3, qint64(kRoleHashIterations));
    insert.bind(4, salt);
    insert.bind(5, pbkdf2Sha256(bytes.get(), salt, kRoleHashIterations, kRoleHashBytes));
    insert.run();
}

} // namespace detail

void registerServices(QSqlDatabase& db, const QString& user, const QString& folder)
{
    sqlite3* handle = sqlite::nativeHandle(db);
    if (!handle)
        throw DatabaseSetupError(QStringLiteral("Não foi possível registrar os serviços do banco de dados: "
                                                "a conexão \"%1\" não é uma conexão SQLite aberta.")
                                     .arg(db.connectionName()));
    const QString databaseUser = user.trimmed().isEmpty() ? QStringLiteral("KALVO") : user.trimmed().toUpper();
    const auto state = std::make_shared<ServiceState>(handle, databaseUser, folder);
    for (const ServiceFunction& function : kFunctions) {
        // SQLite calls destroyStateRef itself, also when the registration fails.
        const int rc = sqlite3_create_function_v2(handle, function.name, function.arguments, function.flags,
                                                  new StateRef(state), function.callback, nullptr, nullptr,
                                                  destroyStateRef);
        if (rc != SQLITE_OK)
            throw DatabaseSetupError(QStringLiteral("Não foi possível registrar o serviço %1 do banco de dados: %2")
                                         .arg(QLatin1String(function.name), sqlite::lastError(handle)));
    }
    try {
        registerTextMatching(handle);
    } catch (const sqlite::SqliteError& e) {
        throw DatabaseSetupError(e.message());
    }
}

} // namespace kalvo::db
