/*
 * Connects the code edits of the record window with their lookup dialogs and checks. A button
 * opens a list through pesquisa and writes the chosen code into the record; most then call the
 * exit handler of the edit, so a picked code and a typed one get their description the same way.
 * Exit handlers act only while the record is being edited; for the chronology reason, the sector
 * and the blocking reason, an unknown code is cleared and the running action ends with Abort.
 * connectLookups needs the controls to exist, so the layout must be built first. The stop time has
 * a validator for its text and an exit handler that stores its numeric value.
 */
#include "tf_destino_abate_detalhe.h"
#include "data/errors.h"
#include "data/field.h"
#include "data_module.h"
#include "shared_routines.h"
#include "tf_pesquisa_global.h"
#include "ui/connect_handler.h"
#include "ui/db_edit.h"
#include "ui/db_mask_edit.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QToolButton>

// The code lookups (buttons and F3), the checks made when a code edit is left, and the stop-time
// editor. Every code typed reaches SQL as a bound parameter.

using kalvo::ui::DBEdit;
using kalvo::ui::MessageService;

namespace {

// Like the other lookup lists, it selects the code first and the description second; pesquisa
// opens them all with the same column arguments, so a new list has to keep this shape.
const QString kLayoutsAtivos = QStringLiteral(
    "SELECT id_layout_exp \"Código\", descricao \"Descrição\" FROM kalvo_ven.layout_exp WHERE ATIVO = 1");
const QString kTodosLayouts =
    QStringLiteral("SELECT id_layout_exp \"Código\", descricao \"Descrição\" FROM kalvo_ven.layout_exp");
// Has the same conditions as the check in edtMotivoCronologiaExit. If the two drift apart, the
// dialog offers reasons that are refused as soon as they are picked.
const QString kMotivosCronologia = QStringLiteral(
    "SELECT md.sigla \"Sigla\", md.descricao \"Descrição\" FROM kalvo_pec.motivo_desclassificacao md "
    "WHERE md.ativo = 1 AND md.visib_cronologia = 1");
const QString kSetores = QStringLiteral(
    "SELECT si.codigo_setor \"Código\", si.descricao \"Descrição\" FROM kalvo_pcp.setor_industria si "
    "WHERE si.ativo = 1 ORDER BY si.descricao asc");
const QString kMotivosBloqueio = QStringLiteral(
    "SELECT MB.CODIGO_MOTIVO_BLOQUEIO \"Código\", MB.DESCRICAO \"Descrição\" FROM KALVO_PCP.MOTIVO_BLOQUEIO MB "
    "WHERE MB.TIPO = 'B' AND MB.ATIVO = 1 ORDER BY MB.DESCRICAO ASC");

// checkBlockingCode reads DESCRICAO and the id column from the result by name, so both must stay
// in the select list. The filter on ATIVO matches that of kSetores.
const QStringList kSetorSql = {
    "SELECT SI.ID_SETOR_INDUSTRIA, ",
    "       SI.DESCRICAO ",
    "  FROM KALVO_PCP.SETOR_INDUSTRIA SI ",
    " WHERE SI.CODIGO_SETOR = :CODIGO_SETOR ",
    "   AND SI.ATIVO = 1 ",
};
// TIPO and ATIVO are filtered as in kMotivosBloqueio, so a reason picked from the list also passes
// this check.
const QStringList kMotivoBloqueioSql = {
    "SELECT MB.ID_MOTIVO_BLOQUEIO, ",
    "       MB.DESCRICAO ",
    "  FROM KALVO_PCP.MOTIVO_BLOQUEIO MB ",
    " WHERE MB.TIPO = 'B' ",
    "   AND MB.ATIVO = 1 ",
    "   AND MB.CODIGO_MOTIVO_BLOQUEIO  = :CODIGO_MOTIVO_BLOQUEIO ",
};

// The shared lookup dialog the library created at load; a window of our own when there is none
// (the screens shown without the library's application object).
TF_PesquisaGlobal5& lookupDialog(QWidget* owner)
{
    // Both the name and the class must match; a window that only bears the name is passed over.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("F_PesquisaGlobal5"))
            if (auto* dialog = qobject_cast<TF_PesquisaGlobal5*>(window)) return *dialog;
    return *new TF_PesquisaGlobal5(owner);   // owned by the window that asked
}

// A field that is already null is not written to, so emptying it again makes no change in the
// record.
void clearField(kalvo::data::Field& field)
{
    if (!field.isNull()) field.clear();
}

} // namespace

void TF_DestinoAbateDetalhe::connectLookups()
{
    using kalvo::ui::connectHandler;
    const auto button = [this](const char* name, void (TF_DestinoAbateDetalhe::*handler)()) {
        connectHandler(screen.button(QString::fromLatin1(name)), &QToolButton::clicked, this, handler);
    };
    button("b_Layout", &TF_DestinoAbateDetalhe::b_LayoutClick);
    button("btnMotivo", &TF_DestinoAbateDetalhe::btnMotivoClick);
    button("btnSetorResponsavel", &TF_DestinoAbateDetalhe::btnSetorResponsavelClick);
    button("btnMotivoBloqueio", &TF_DestinoAbateDetalhe::btnMotivoBloqueioClick);
    button("BEtqCouro", &TF_DestinoAbateDetalhe::BEtqCouroClick);

    // The handlers take no argument: they read the record's fields and not the edit that was left.
    // That is why the button handlers can call them directly as well.
    const auto onExit = [this](const char* name, void (TF_DestinoAbateDetalhe::*handler)()) {
        screen.edit(QString::fromLatin1(name))->setExitHandler([this, handler](DBEdit&) { (this->*handler)(); });
    };
    onExit("DBEdit4", &TF_DestinoAbateDetalhe::DBEdit4Exit);
    onExit("DBEditLayoutEtq", &TF_DestinoAbateDetalhe::DBEditLayoutEtqExit);
    onExit("edtMotivoCronologia", &TF_DestinoAbateDetalhe::edtMotivoCronologiaExit);
    onExit("edtSetorResponsavel", &TF_DestinoAbateDetalhe::edtSetorResponsavelExit);
    onExit("edtMotivoBloqueio", &TF_DestinoAbateDetalhe::edtMotivoBloqueioExit);
    onExit("edtTempoParada", &TF_DestinoAbateDetalhe::edtTempoParadaExit);

    kalvo::ui::DBMaskEdit* tempo = screen.maskEdit(QStringLiteral("edtTempoParada"));
    tempo->ignoreMaskBlank = true;
    // Translates between two conventions: the check returns an empty text for a good time, while
    // the editor expects no value at all for good and a text for refused.
    tempo->validator = [this](const QString& text) -> std::optional<QString> {
        const QString error = edtTempoParadaPropertiesValidate(text);
        if (error.isEmpty()) return std::nullopt;
        return error;
    };
}

// The callers take a null result as nothing chosen and leave the record alone.
QVariant TF_DestinoAbateDetalhe::pesquisa(const QString& sql)
{
    return lookupDialog(this).Open(sql, 1, 2, 3, pgWordSearch);
}

// ---- lookups ------------------------------------------------------------------------------------

void TF_DestinoAbateDetalhe::b_LayoutClick()
{
    // The focus goes to the code edit before the dialog opens, and not to the button that was
    // clicked.
    DBEdit4->setFocus();
    const QVariant codigo = pesquisa(kLayoutsAtivos);
    // Both conditions are tested before ensureEditing, so a cancelled lookup does not put the
    // record into edit mode.
    if (codigo.isNull() || !hasCurrentRecord()) return;
    ensureEditing();
    recordField("LAYOUT_ETIQUETA").setValue(codigo);
}

void TF_DestinoAbateDetalhe::btnMotivoClick()
{
    const QVariant sigla = pesquisa(kMotivosCronologia);
    if (sigla.isNull() || !hasCurrentRecord()) return;
    ensureEditing();
    recordField("MOTIVO_DESCLASS_CRONOLOGIA").setValue(sigla);
    // Writing the code does not fill in its description; the exit check does that, looking the
    // code up as if it had been typed.
    edtMotivoCronologiaExit();
}

void TF_DestinoAbateDetalhe::btnSetorResponsavelClick()
{
    // Tested here too, so a direct call to this handler does nothing while the button is disabled.
    if (!screen.button(QStringLiteral("btnSetorResponsavel"))->isEnabled()) return;
    const QVariant codigo = pesquisa(kSetores);
    if (codigo.isNull() || !hasCurrentRecord()) return;
    ensureEditing();
    recordField("CODIGO_SETOR_INDUSTRIA").setValue(codigo);
    edtSetorResponsavelExit();
}

void TF_DestinoAbateDetalhe::btnMotivoBloqueioClick()
{
    if (!screen.button(QStringLiteral("btnMotivoBloqueio"))->isEnabled()) return;
    const QVariant codigo = pesquisa(kMotivosBloqueio);
    if (codigo.isNull() || !hasCurrentRecord()) return;
    ensureEditing();
    recordField("CODIGO_MOTIVO_BLOQUEIO").setValue(codigo);
    edtMotivoBloqueioExit();
}

void TF_DestinoAbateDetalhe::BEtqCouroClick()
{
    screen.edit(QStringLiteral("DBEditLayoutEtq"))->setFocus();
    // Inactive layouts are offered too.
    const QVariant codigo = pesquisa(kTodosLayouts);
    if (codigo.isNull() || !hasCurrentRecord()) return;
    ensureEditing();
    recordField("ID_LAYOUT_ETIQUETA").setValue(codigo);
    // Fills the description, for inactive layouts as well, since that lookup has no condition on
    // ATIVO.
    DBEditLayoutEtqExit();
}

// ---- checks on leaving a code edit --------------------------------------------------------------

void TF_DestinoAbateDetalhe::edtMotivoCronologiaExit()
{
    // Outside edit mode nothing is looked up or written, so merely passing through the edit leaves
    // the record unchanged.
    if (!isEditingRecord()) return;
    const QString sigla = recordField("MOTIVO_DESCLASS_CRONOLOGIA").asString().trimmed();
    // The code is trimmed first, so one made of spaces counts as empty. That is allowed and only
    // removes the description.
    if (sigla.isEmpty()) {
        clearField(recordField("DESCRICAO_MOTIVO"));
        return;
    }
    const QVariant descricao =
        kalvo::plugin::BuscaValorCampo(QStringLiteral("kalvo_pec.motivo_desclassificacao"), QStringLiteral("descricao"),
                                       QStringLiteral("sigla"), QStringLiteral("ativo = 1 and visib_cronologia = 1 "),
                                       sigla);
    // The fields are emptied before the message appears, so the record holds no refused code while
    // the user reads it or after the throw. Abort then ends the action that made the edit lose the
    // focus.
    if (descricao.isNull()) {
        clearField(recordField("DESCRICAO_MOTIVO"));
        clearField(recordField("MOTIVO_DESCLASS_CRONOLOGIA"));
        MessageService::advertencia(tr("Motivo desclassificação inválido ou não esta ativo no Sistema!"), this);
        throw kalvo::Abort();
    }
    recordField("DESCRICAO_MOTIVO").setValue(descricao);
}

namespace {

// A code typed in a number column's place: anything that is not a number names no row.
std::optional<double> codeAsNumber(const QString& code) { return kalvo::plugin::toLibraryNumber(code); }

} // namespace

// The sector and the blocking reason are checked alike: an empty code empties its description and
// id; a code no active row has empties all three, says so and stops what was going on.
void TF_DestinoAbateDetalhe::checkBlockingCode(const BlockingCode& code)
{
    if (!isEditingRecord()) return;
    // The code is read from the record and not from the edit, so the same check serves typed and
    // picked codes.
    const QString codigo = recordField(code.codeField).asString().trimmed();
    kalvo::data::Field& descricao = recordField(code.descriptionField);
    kalvo::data::Field& id = recordField(code.idField);
    if (codigo.isEmpty()) {
        clearField(descricao);
        clearField(id);
        return;
    }
    // The parameter is numeric, so a text such as "A1" is never sent to the database; it skips the
    // query and meets the same refusal as a number that no active row has.
    if (const auto numero = codeAsNumber(codigo)) {
        kalvo::data::Query row(kalvo::plugin::Data_Base());
        row.setSql(code.sql);
        row.param(QLatin1String(code.parameter)).setAsFloat(*numero);
        row.open();
        if (!row.eof()) {
            descricao.setValue(row.fieldByName(QStringLiteral("DESCRICAO")).value());
            // idField names both the column in the query's result and the record field, so the two
            // must be called the same.
            id.setValue(row.fieldByName(QLatin1String(code.idField)).value());
            return;
        }
    }
    // Reached by both kinds of bad code. The description, the id and the code go together, so no
    // id stays behind for a code that is gone.
    clearField(descricao);
    clearField(id);
    clearField(recordField(code.codeField));
    // The message arrives as untranslated source text, marked with QT_TR_NOOP where the code is
    // described, and is translated only here.
    MessageService::advertencia(tr(code.message), this);
    throw kalvo::Abort();
}

void TF_DestinoAbateDetalhe::edtSetorResponsavelExit()
{
    // The values are, in order, the code, description and id fields, the query, its parameter and
    // the refusal message.
    checkBlockingCode({"CODIGO_SETOR_INDUSTRIA", "DESCRICAO_SETOR_INDUSTRIA", "ID_SETOR_INDUSTRIA", kSetorSql,
                       "CODIGO_SETOR", QT_TR_NOOP("Setor Responsável inválido ou não esta ativo no Sistema!")});
}

void TF_DestinoAbateDetalhe::edtMotivoBloqueioExit()
{
    checkBlockingCode({"CODIGO_MOTIVO_BLOQUEIO", "DESCRICAO_MOTIVO_BLOQUEIO", "ID_MOTIVO_BLOQUEIO", kMotivoBloqueioSql,
                       "CODIGO_MOTIVO_BLOQUEIO", QT_TR_NOOP("Motivo Bloqueio inválido ou não esta ativo no Sistema!")});
}

void TF_DestinoAbateDetalhe::DBEdit4Exit()
{
    // Told, not stopped: the list's save refuses an inactive layout.
    if (!isEditingRecord() || DBEdit4->text().isEmpty()) return;
    // Only the value 0 brings up the message. The code stays in the record and no Abort is thrown,
    // so the user can move on.
    if (kalvo::plugin::LayoutEtiquetaAtivo(recordField("LAYOUT_ETIQUETA").asFloat()) == 0)
        MessageService::error(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(DBEdit4->text()),
                              this);
}

void TF_DestinoAbateDetalhe::DBEditLayoutEtqExit()
{
    if (!isEditingRecord()) return;
    kalvo::data::Field& layout = recordField("ID_LAYOUT_ETIQUETA");
    // With 15 significant digits an id of 1234567 stays "1234567"; the default of 6 would give
    // "1.23457e+06", which is not the key's text. An empty code is passed on as a null key.
    const QVariant chave = layout.isNull() ? QVariant() : QVariant(QString::number(layout.asFloat(), 'g', 15));
    const QVariant descricao = kalvo::plugin::BuscaValorCampo(QStringLiteral("KALVO_VEN.LAYOUT_EXP"),
                                                              QStringLiteral("DESCRICAO"),
                                                              QStringLiteral("ID_LAYOUT_EXP"), QString(), chave);
    kalvo::data::Field& shown = recordField("DESCRICAO_LAYOUT");
    // A layout that is not found only loses its description; the code stays and there is no
    // message.
    if (descricao.isNull()) clearField(shown);
    else shown.setValue(descricao);
}

// ---- stop time ----------------------------------------------------------------------------------

namespace {

// A blank position ("_", or the blank the field keeps) counts as 0.
QString blanksAsZero(QString text)
{
    // Replacing character by character keeps the length, so the colon stays at position 2: "1_:3_"
    // becomes "10:30".
    text.replace(u'_', u'0');
    text.replace(u' ', u'0');
    return text;
}

} // namespace

// Returns an empty text for a good time and the message otherwise. Hours are the two characters
// from position 0, minutes the two from position 3. "2_:15" is read as 20:15 and accepted, while
// "24:00" and "12:60" are refused.
QString TF_DestinoAbateDetalhe::edtTempoParadaPropertiesValidate(const QString& text)
{
    const QString time = blanksAsZero(text);
    const auto horas = kalvo::plugin::toLibraryNumber(time.mid(0, 2));
    const auto minutos = kalvo::plugin::toLibraryNumber(time.mid(3, 2));
    // What does not read as a time of day is refused with the same text as one out of range.
    if (!horas || !minutos || *horas > 23 || *minutos > 59) return tr("Atenção! Hora Inválida. Por favor verifique.");
    return {};
}

// Keeps two fields in step: DESC_TEMPO_PARADA_LOTE with the text that is shown and
// TEMPO_PARADA_LOTE with the number computed from it.
void TF_DestinoAbateDetalhe::edtTempoParadaExit()
{
    if (!isEditingRecord()) return;
    kalvo::ui::DBMaskEdit* editor = screen.maskEdit(QStringLiteral("edtTempoParada"));
    kalvo::data::Field& shown = recordField("DESC_TEMPO_PARADA_LOTE");
    kalvo::data::Field& tempo = recordField("TEMPO_PARADA_LOTE");
    // What was typed has reached the field by now, its blanks kept as blanks. An editor with
    // nothing typed in it (left untouched on no stop time, or emptied) is no stop time, not
    // "00:00": an untouched one changes nothing, so closing finds nothing to save.
    if (shown.isNull()) {
        // The number must not outlive the text, so it is cleared as well, but only when there is
        // one.
        if (!tempo.isNull()) tempo.clear();
        return;
    }
    const QString text = blanksAsZero(shown.asString());
    // Written back only when a blank was really replaced; a time typed in full leaves the field
    // alone.
    if (shown.asString() != text) shown.setAsString(text);
    editor->setText(text);
    const double dias = kalvo::plugin::HorasParaDias(text);
    // Compared before writing, so leaving the edit with the time unchanged makes no change in the
    // record.
    if (tempo.isNull() || tempo.asFloat() != dias) tempo.setAsFloat(dias);
}
