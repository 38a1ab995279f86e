#pragma once
// The few places where SQLite and PostgreSQL write SQL differently. Everything else the library
// sends is written once, in SQL both accept. Every identifier built into a statement at run time
// goes through quoteIdentifier here; values a user typed never enter the text at all, they are
// bound as parameters.
//
// Text matching behaves the same on both backends: LIKE tells capitals from small letters, and
// the case-folding expressions map every letter of Unicode exactly as QString::toUpper / toLower
// map the word they are compared with (the embedded database gets functions of ours for them).
#include <QSqlDatabase>
#include <QString>

namespace kalvo::data {

enum class Backend { Sqlite, Postgres, Other };

class Dialect {
public:
    explicit Dialect(Backend backend = Backend::Sqlite) : backend_(backend) {}
    static Dialect forDatabase(const QSqlDatabase& db);

    Backend backend() const { return backend_; }

    // A complete statement returning the next value of the sequence named by its parameter
    // SEQUENCIA (text) in the column SEQUENCIAL.
    QString nextValueStatement() const;
    // Expression for the server's local date and time, to the second.
    QString serverDateTimeExpression() const;
    // Expression for the database user of the connection.
    QString databaseUserExpression() const;

    // What ends a SELECT whose rows the transaction keeps from other writers until it ends, so
    // that a check and the write it allows are one step for every workstation: FOR UPDATE on the
    // server; nothing on the embedded database, whose write transaction holds the file's only
    // write lock from its start.
    QString lockRowsSuffix() const;

    // expression in capitals / in small letters, for comparing with a word folded by QString.
    QString upperExpression(const QString& expression) const;
    QString lowerExpression(const QString& expression) const;

    // Quotes a column name exactly as the database reported it (Field::sqlName), so that
    // ORDER BY and WHERE written over a derived table find that column on every backend.
    QString quoteIdentifier(const QString& name) const;
    // Name under which a result column is shown to the screens: an unquoted name the way Oracle
    // reports it (upper case), a quoted title with capitals ("Código") as written.
    QString reportedFieldName(const QString& columnName) const;

private:
    Backend backend_;
};

} // namespace kalvo::data
