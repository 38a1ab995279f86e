#pragma once
// The few places where SQLite and PostgreSQL write SQL differently. Everything else the library
// sends is written once, in SQL both accept. Every identifier and literal that is built into a
// statement at run time goes through quoteIdentifier / quoteLiteral here, and nowhere else.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace kalvo::data {

enum class Backend { Sqlite, Postgres, Other };

class Dialect {
public:
    explicit Dialect(Backend backend = Backend::Sqlite) : backend_(backend) {}
    static Dialect forDatabase(const QSqlDatabase& db);

    Backend backend() const { return backend_; }

    // A complete statement returning the next value of a sequence in the column SEQUENCIAL.
    QString nextValueStatement(const QString& sequenceName) const;
    // Expression for the next value inside another statement.
    QString nextValueExpression(const QString& sequenceName) const;
    // Expression for the server's local date and time, to the second.
    QString serverDateTimeExpression() const;
    // Expression for the database user of the connection.
    QString databaseUserExpression() const;

    QString dateLiteral(const QDate& date) const;
    QString dateTimeLiteral(const QDateTime& dateTime) const;
    QString quoteLiteral(const QString& text) const;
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
