/*
 * Supplies the callbacks SQLite runs for upper, lower and like, and installs them on a connection.
 * A callback answers NULL first, decodes its arguments into Qt strings and replies through the
 * context. For LIKE, the pattern is parsed into items on each call and then matched against the
 * text, both as code points, so a character that takes two UTF-16 units still counts as one.
 * Nothing is kept between calls.
 */
#include "sqlite_text_matching.h"

#include "sqlite_util.h"
#include <QString>
#include <sqlite3.h>
#include <optional>
#include <vector>

namespace kalvo::db {

namespace {

using sqlite::argumentText;
using sqlite::resultText;

enum class Fold { Upper, Lower };

template <Fold fold>
void folded(sqlite3_context* context, int, sqlite3_value** argv)
{
    // NULL has to be answered here: argumentText turns it into a null string, which resultText
    // would hand back as empty text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = argumentText(argv[0]);
    resultText(context, fold == Fold::Upper ? text.toUpper() : text.toLower());
}

// A LIKE pattern read once: literal characters (code points), '_' and '%'.
struct PatternItem {
    enum Kind { Literal, AnyOne, AnyRun } kind;
    uint character = 0;
};

// Empty when the pattern ends in its escape character, which the server refuses as well.
std::optional<std::vector<PatternItem>> readPattern(const QList<uint>& pattern, std::optional<uint> escape)
{
    std::vector<PatternItem> items;
    items.reserve(size_t(pattern.size()));
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const uint c = pattern.at(i);
        // The escape is tested before the wildcards, so ESCAPE '%' turns '%' into the escape.
        // Whatever follows it becomes a literal: with backslash, 50\% gives the literals 5, 0 and
        // %.
        if (escape && c == *escape) {
            if (++i == pattern.size())
                return std::nullopt;
            items.push_back({PatternItem::Literal, pattern.at(i)});
        } else if (c == uint(u'%')) {
            // Adjacent '%' collapse into one item because a second adds nothing: a%%b yields three
            // items.
            if (items.empty() || items.back().kind != PatternItem::AnyRun)
                items.push_back({PatternItem::AnyRun});
        } else if (c == uint(u'_')) {
            items.push_back({PatternItem::AnyOne});
        } else {
            items.push_back({PatternItem::Literal, c});
        }
    }
    return items;
}

// Wildcard matching that returns to the last '%' on a mismatch: linear in practice, never
// recursive.
bool matches(const std::vector<PatternItem>& pattern, const QList<uint>& text)
{
    const size_t none = size_t(-1);
    // runAt is the last '%' passed and runText the text position up to which it has swallowed
    // characters. For a%b against axbb, the run starts at 1, grows past x, matches the first b
    // with text left over, grows again to 3 and matches the final b.
    size_t p = 0, t = 0, runAt = none, runText = 0;
    const size_t n = size_t(text.size());
    while (t < n) {
        if (p < pattern.size() && pattern[p].kind == PatternItem::AnyRun) {
            runAt = p++;
            runText = t;
        } else if (p < pattern.size()
                   && (pattern[p].kind == PatternItem::AnyOne || pattern[p].character == text.at(qsizetype(t)))) {
            ++p;
            ++t;
        } else if (runAt != none) {
            // Let the last '%' take one more character and retry what follows it. Earlier runs
            // need no retry, since the last one can absorb any extra text.
            p = runAt + 1;
            t = ++runText;
        } else {
            return false;
        }
    }
    // The text is used up, so only a '%' may remain, as it also matches nothing.
    while (p < pattern.size() && pattern[p].kind == PatternItem::AnyRun)
        ++p;
    return p == pattern.size();
}

// like(pattern, text [, escape]): what SQLite calls for "text LIKE pattern [ESCAPE escape]".
void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // A NULL in any argument, the escape included, makes the result NULL.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    std::optional<uint> escape = uint(u'\\');
    if (argc == 3) {
        const QList<uint> given = argumentText(argv[2]).toUcs4();
        if (given.size() > 1) {
            sqlite3_result_error(context, "invalid escape string", -1);
            return;
        }
        // An empty escape string turns escaping off, so backslash is then an ordinary character.
        escape = given.isEmpty() ? std::nullopt : std::optional<uint>(given.first());
    }
    const auto pattern = readPattern(argumentText(argv[0]).toUcs4(), escape);
    if (!pattern) {
        sqlite3_result_error(context, "LIKE pattern must not end with escape character", -1);
        return;
    }
    sqlite3_result_int(context, matches(*pattern, argumentText(argv[1]).toUcs4()) ? 1 : 0);
}

struct TextFunction {
    const char* name;
    int arguments;
    void (*callback)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite tells functions apart by name and argument count, so like needs an entry for each form;
// the shared callback reads argc.
const TextFunction kTextFunctions[] = {
    {"upper", 1, folded<Fold::Upper>},
    {"lower", 1, folded<Fold::Lower>},
    {"like", 2, like},
    {"like", 3, like},
};

} // namespace

void registerTextMatching(sqlite3* handle)
{
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const TextFunction& function : kTextFunctions) {
        const int rc = sqlite3_create_function_v2(handle, function.name, function.arguments, flags, nullptr,
                                                  function.callback, nullptr, nullptr, nullptr);
        // A failure stops the loop, and functions registered before it stay in place.
        if (rc != SQLITE_OK)
            throw sqlite::SqliteError(rc, QStringLiteral("não foi possível registrar a função %1: %2")
                                              .arg(QLatin1String(function.name), sqlite::lastError(handle)));
    }
}

} // namespace kalvo::db
