/*
 * Answers small questions from the database for the screens, and holds helpers for widgets,
 * conditions and hour texts. The key lookups share one path: lookupStatement writes the SQL,
 * bindCondition fills the condition's parameters, and the key then goes into the parameter named
 * 1. HabilitaControles walks a widget tree, where isSelfContained decides how deep to go and
 * applyRule what to change. Iif and HorasParaDias both read numbers through toLibraryNumber, so
 * they accept the same number format.
 */
#include "shared_routines.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "data/sql_parameters.h"
#include "data/value_conversion.h"
#include "data_module.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace kalvo::plugin {

using kalvo::data::DatasetState;
using kalvo::data::FieldKind;
using kalvo::data::ParamList;
using kalvo::data::Query;

std::optional<double> toLibraryNumber(const QString& text)
{
    // A default QLocale follows the application's regional settings. Where the comma is the
    // decimal sign, "1,5" gives 1.5, while "1.234" is refused because its dot is a group
    // separator.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // QLocale reads "nan" and "inf" as numbers; no code, hour or company is either.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QDateTime DataHoraServidor()
{
    Query q(Data_Base());
    q.setSqlText(QStringLiteral("SELECT ") + q.connection()->dialect().serverDateTimeExpression()
                 + QStringLiteral(" AS \"Data\""));
    q.open();
    const QDateTime value = q.fieldByName(QStringLiteral("Data")).asDateTime();
    // An invalid date must not be returned: a caller comparing clocks would calculate with it as
    // if it were a time.
    if (!value.isValid()) throw Error(QStringLiteral("O servidor de banco de dados não informou a data e hora"));
    return value;
}

namespace {

// Whether nextval() failed because no sequence has that name (or the name cannot be one), as
// opposed to anything that keeps an existing sequence from answering.
bool noSuchSequence(kalvo::data::Backend backend, const kalvo::DatabaseError& e)
{
    switch (backend) {
    case kalvo::data::Backend::Postgres: {
        // undefined_table, invalid_schema_name, wrong_object_type ("is not a sequence"),
        // invalid_name and syntax_error (a name that cannot be one).
        static const QStringList missing = {QStringLiteral("42P01"), QStringLiteral("3F000"), QStringLiteral("42809"),
                                            QStringLiteral("42602"), QStringLiteral("42601")};
        return missing.contains(e.nativeCode());
    }
    case kalvo::data::Backend::Sqlite: {
        // The embedded nextval() says so in these words and in no other case.
        static const QRegularExpression missing(QStringLiteral("^sequence .* does not exist$"));
        return missing.match(e.databaseText()).hasMatch();
    }
    case kalvo::data::Backend::Other: break;
    }
    // On any other backend a failure is never taken for a missing sequence, so ProximoSequencial
    // passes it on unchanged.
    return false;
}

} // namespace

double ProximoSequencial(const QString& nome)
{
    const QString name = nome.trimmed();
    kalvo::data::Connection& connection = Data_Base();
    // Stays empty in two cases, an error recognised as a missing sequence and a statement that
    // gives no row; both end in the same message below.
    std::optional<double> value;
    try {
        Query q(connection, connection.dialect().nextValueStatement());
        q.param(QStringLiteral("SEQUENCIA")).setAsString(name);
        q.open();
        if (!q.eof()) value = q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const kalvo::DatabaseError& e) {
        // The bare throw passes on the original exception object, so its type and native code
        // survive.
        if (!noSuchSequence(connection.dialect().backend(), e)) throw;
    }
    if (!value) throw Error(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    return *value;
}

QVariant RetornaEmpresaAtual()
{
    Query q(Data_Base(), QStringLiteral("SELECT pkg_kalvo_get_empresa() AS EMPRESA"));
    q.open();
    return QVariant(static_cast<int>(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

QString RetornaNomeEmpresa(double codigo)
{
    if (codigo <= 0) return QStringLiteral("<Todas>");
    Query q(Data_Base(),
            QStringLiteral("SELECT RAZAO_SOCIAL AS NOME FROM KALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"));
    q.param(QStringLiteral("empresa")).setAsFloat(codigo);
    q.open();
    QString name = q.fieldByName(QStringLiteral("NOME")).asString();
    // Only the ASCII letters: names keep their accented capitals and small letters as written.
    for (QChar& c : name) {
        // The distance between the cases is 32, so 'a' (97) becomes 'A' (65). "São Paulo" turns
        // into "SãO PAULO", because ã lies outside the range.
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return name;
}

std::unique_ptr<QImage> RetornaLogotipoEmpresa() noexcept
{
    // The function is noexcept, so an exception leaving it would end the process; the catch-all
    // below has to cover everything, including a failure to reach the database.
    try {
        Query q(Data_Base());
        q.setSql({QStringLiteral("SELECT LOGOTIPO FROM KALVO_FIS.EMPRESA"),
                  QStringLiteral(" WHERE CODIGO_EMPRESA = pkg_kalvo_get_empresa()")});
        q.open();
        if (q.eof()) return nullptr;
        const kalvo::data::Field& logo = q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull()) return nullptr;
        auto image = std::make_unique<QImage>();
        // Bytes that are no image format QImage can read count as no logo, the same as a missing
        // row or a null column.
        if (!image->loadFromData(logo.asBlob())) return nullptr;
        return image;
    } catch (...) {
        // A report without its logo is still a report.
        return nullptr;
    }
}

QString RetornaUsuarioBanco()
{
    Query q(Data_Base());
    q.setSqlText(QStringLiteral("SELECT ") + q.connection()->dialect().databaseUserExpression()
                 + QStringLiteral(" AS \"USER\""));
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

namespace {

QStringList lookupStatement(const QString& tabela, const QString& campos, const QString& chave,
                            const QString& condicao)
{
    QStringList lines{QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + tabela
                      + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from escaping the key test. Without them, "A
    // = 1 OR B = 2" would also select rows with B = 2 that belong to other keys, since AND binds
    // tighter than OR.
    if (!condicao.isEmpty()) lines << QStringLiteral("AND (") + condicao + u')';
    return lines;
}

// The condition's own parameters, each named by it; the key's name stays the key's.
void bindCondition(Query& q, const QString& condicao, const ParamList& condicaoParams)
{
    // Names are taken from the condition alone, not from the whole statement, which also contains
    // the key's own parameter. The check then runs both ways: each name needs a value, and each
    // value needs a name.
    const QStringList named = kalvo::data::distinctParameterNames(condicao);
    for (const QString& name : named) {
        // lookupStatement has already used :1 for the key, so a condition naming it as well would
        // be compared with the key's value.
        if (name == QLatin1String("1"))
            throw Error(QStringLiteral("O parâmetro 1 da condição é o da chave"));
        const kalvo::data::Param* given = condicaoParams.find(name);
        if (!given)
            throw Error(QStringLiteral("Parâmetro '%1' da condição sem valor").arg(name));
        q.param(name) = *given;
    }
    // A value the condition does not name is refused rather than dropped, so a misspelt name shows
    // up at once. Letter case does not count in this check.
    for (const kalvo::data::Param& given : condicaoParams)
        if (!named.contains(given.name(), Qt::CaseInsensitive))
            throw Error(QStringLiteral("Parâmetro '%1' não está na condição").arg(given.name()));
}

} // namespace

QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& chave,
                         const QString& condicao, const QVariant& valor)
{
    // No values are passed on, so a condition that names a parameter ends in an error from
    // bindCondition; such conditions need the other overload.
    return BuscaValorCampo(tabela, campo, chave, condicao, ParamList(), valor);
}

QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& chave,
                         const QString& condicao, const ParamList& condicaoParams, const QVariant& valor)
{
    Query q(Data_Base());
    q.setSql(lookupStatement(tabela, campo, chave, condicao));
    bindCondition(q, condicao, condicaoParams);
    kalvo::data::Param& key = q.param(QStringLiteral("1"));
    const QString text = kalvo::data::variantToText(valor);
    if (text.isEmpty()) {
        // The null is declared as text, like the key in the other branch, so the kind of the
        // parameter does not depend on whether a key was given.
        key.setKind(FieldKind::Text);
        key.clear();
    } else {
        key.setAsString(text);
    }
    q.open();
    if (q.eof() || q.fieldCount() == 0) return {};
    // The column is taken by position, so campo may be an expression that has no name of its own.
    return q.field(0).value();
}

std::unique_ptr<ParamList> BuscaRegistro(const QString& tabela, const QString& campos, const QString& chave,
                                         const QString& condicao, const QVariant& valor)
{
    return BuscaRegistro(tabela, campos, chave, condicao, ParamList(), valor);
}

std::unique_ptr<ParamList> BuscaRegistro(const QString& tabela, const QString& campos, const QString& chave,
                                         const QString& condicao, const ParamList& condicaoParams,
                                         const QVariant& valor)
{
    Query q(Data_Base());
    q.setSql(lookupStatement(tabela, campos, chave, condicao));
    bindCondition(q, condicao, condicaoParams);
    // The variant goes in as it is. Unlike BuscaValorCampo, this routine does not itself turn an
    // empty text into a null key.
    q.param(QStringLiteral("1")).setValue(valor);
    q.open();
    if (q.eof()) return nullptr;
    auto record = std::make_unique<ParamList>();
    // Only the first row is copied; when the key matches several, the others are ignored.
    for (int i = 0; i < q.fieldCount(); ++i) {
        const kalvo::data::Field& f = q.field(i);
        // Declared with the column's kind, holding the text: callers read every value as text.
        QString text = f.asString();
        if (text.isNull()) text = QLatin1String("");   // a null text would read as a null value
        record->add(f.name(), f.kind()).setValue(QVariant(text));
    }
    return record;
}

bool RegistroAlterado(const kalvo::data::Dataset* query)
{
    if (!query || !query->isActive() || query->currentRow() < 0) return false;
    const DatasetState state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const kalvo::data::Field& f = query->field(i);
        // Blobs are judged by their modified flag, whatever the state, and never reach the text
        // comparisons below.
        if (f.kind() == FieldKind::Blob) {
            if (f.blobModified()) return true;
            continue;
        }
        if (state == DatasetState::Edit) {
            // QString treats a null and an empty text as equal, so a field whose old and new texts
            // differ only in that way does not count as changed.
            if (f.asString() != kalvo::data::variantToText(f.oldValue())) return true;
        } else if (state == DatasetState::Insert) {
            if (!f.isNull()) return true;
        }
    }
    // In a state other than Edit and Insert, only a modified blob can have given true.
    return false;
}

double LayoutEtiquetaAtivo(double id)
{
    Query q(Data_Base(), QStringLiteral("SELECT ativo FROM kalvo_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"));
    q.param(QStringLiteral("id_layout_exp")).setAsFloat(id);
    q.open();
    // A missing layout and one whose ATIVO is 0 give the same answer, so the caller cannot tell
    // them apart.
    if (q.eof()) return 0;
    return q.fieldByName(QStringLiteral("ATIVO")).asFloat();
}

namespace {

// The numeric edit lives above this layer; it is known by its class name only.
bool isNumericEdit(const QWidget* w)
{
    // Walking up the superclasses lets classes derived from TNumEdit match too. The match is on
    // text, so renaming that class would make it fail here without a compile error.
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
        const char* name = m->className();
        // className() includes the namespace, so only what follows the last colon is compared:
        // "a::TNumEdit" matches as well as "TNumEdit".
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, "TNumEdit") == 0) return true;
    }
    return false;
}

// Layouts and other children that are not widgets are skipped. A single label among the radio
// buttons makes the box an ordinary container, and so does having no buttons at all.
bool isRadioGroup(const QWidget* w)
{
    if (!qobject_cast<const QGroupBox*>(w)) return false;
    bool anyRadio = false;
    for (const QObject* child : w->children()) {
        const auto* cw = qobject_cast<const QWidget*>(child);
        if (!cw || cw->isWindow()) continue;
        if (!qobject_cast<const QRadioButton*>(cw)) return false;
        anyRadio = true;
    }
    return anyRadio;
}

// Controls whose child widgets are parts of the control itself, not controls placed in it.
bool isSelfContained(const QWidget* w)
{
    // This list is wider than the one in applyRule. Combo boxes, tab bars, sliders and calendars
    // are not changed there, but without their entries here the walk would go inside and switch
    // their inner line edits and buttons. A radio group is included because Qt disables its
    // buttons along with the box.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w)
        || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QCalendarWidget*>(w)
        || isRadioGroup(w);
}

bool hasChildWidget(const QWidget* w)
{
    for (const QObject* child : w->children()) {
        const auto* cw = qobject_cast<const QWidget*>(child);
        if (cw && !cw->isWindow()) return true;
    }
    return false;
}

void applyRule(QWidget* w, bool habilita)
{
    // Tested before QLineEdit on purpose of order: a numeric edit that derives from QLineEdit
    // would otherwise become read-only instead of disabled.
    if (isNumericEdit(w)) {
        w->setEnabled(habilita);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setReadOnly(!habilita);
    } else if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
               || qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) || isRadioGroup(w)) {
        w->setEnabled(habilita);
    }
}

} // namespace

void HabilitaControles(QWidget* container, bool habilita)
{
    if (!container) return;
    const QObjectList children = container->children();   // the rules do not add or remove any
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        // The inner controls are handled before the widget that holds them. The child test only
        // spares a call that would find nothing to do.
        if (!isSelfContained(w) && hasChildWidget(w)) HabilitaControles(w, habilita);
        applyRule(w, habilita);
    }
}

namespace {

QString variantTypeName(const QVariant& v)
{
    // Tested before the type, because a null variant can still carry one, such as a null QString.
    if (v.isNull()) return QStringLiteral("Null");
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: return QStringLiteral("String");
    case QMetaType::QDate:
    case QMetaType::QDateTime: return QStringLiteral("Date");
    default: return QString::fromLatin1(v.typeName());
    }
}

// Marked noreturn so that the branches of variantToBoolean that end here need no return value.
[[noreturn]] void cannotConvert(const QVariant& v)
{
    throw Error(QStringLiteral("Could not convert variant of type (%1) into type (Boolean)").arg(variantTypeName(v)));
}

bool variantToBoolean(const QVariant& v)
{
    // Without this test a typed null would pass through the switch, and a null int would read as 0
    // and count as false.
    if (v.isNull()) cannotConvert(v);
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return v.toLongLong() != 0;
    case QMetaType::Double:
    // A NaN is unequal to 0 and therefore counts as true.
    case QMetaType::Float: return v.toDouble() != 0;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return true;   // day numbers start long before any date we keep
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // The words are tried before the number. " 0 " is false and "2" is true, while an empty
        // text is neither word nor number and throws.
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
        if (const std::optional<double> number = toLibraryNumber(text)) return *number != 0;
        cannotConvert(v);
    }
    default: cannotConvert(v);
    }
}

} // namespace

QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
    // This is an ordinary function, so both results are evaluated before the call; it cannot
    // shield an expression that must not run when the condition goes the other way.
    return variantToBoolean(condicao) ? seVerdadeiro : seFalso;
}

double HorasParaDias(const QString& texto) noexcept
{
    try {
        // mid() answers a shorter or empty text past the end, as the screens' Copy did.
        const std::optional<double> horas = toLibraryNumber(texto.mid(0, 2));
        const std::optional<double> minutos = toLibraryNumber(texto.mid(3, 2));
        // Both parts must convert. "08" has no minutes and gives 0, and so does "8:30", whose
        // first two characters are "8:"; " 8:30" works, because blanks are trimmed.
        if (!horas || !minutos) return 0;
        // For "08:30" this is 30 / 24 / 60 = 0.0208 plus 8 / 24 = 0.3333, about 0.3542 of a day.
        return *minutos / 24 / 60 + *horas / 24;
    } catch (...) {
        return 0;
    }
}

} // namespace kalvo::plugin
