/*
 * Checks a destination row and fills in its dependent fields just before the row is saved.
 * validaGravacao builds one Validacao for the call, and run takes its steps in a fixed order, all
 * of them reading and changing the same row through campo, numero and texto. A step that finds a
 * problem shows its message and then calls para, which does not return, so the later steps are not
 * reached. The connection is used where a value must be compared with stored records: the
 * uniqueness of a classification, and the sector and reason codes of blocked production.
 */
#include "destino_abate_validacao.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "destino_abate_sql.h"
#include "shared_routines.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/message_service.h"
#include <QCoreApplication>

namespace kalvo::destino_abate {

using kalvo::ui::MessageService;

namespace {

// The save belongs to the list window: its messages are filed under that window's name and shown
// in its language.
QString traduz(const char* source) { return QCoreApplication::translate("TF_DestinoAbate", source); }

// Keeps references to the row, the connection and the label controls, so it must not outlive the
// call that supplied them. The steps are const because the object itself does not change, yet
// several of them write to the row through row_.
class Validacao {
public:
    Validacao(kalvo::data::Dataset& row, kalvo::data::Connection& connection, const ControlesEtiqueta& controles,
              QWidget* parent)
        : row_(row), connection_(connection), controles_(controles), parent_(parent)
    {
    }

    void run()
    {
        layoutEtiqueta();
        cronologia();
        carimboDesativacao();
        registroAtivo();
        // Without the signature check, the automatic lot downgrade is switched off too, whatever
        // the user left in it. This corrects the row silently, with no message and no stop.
        if (numero("EXIGE_CONFERENCIA_ASSINATURA") == 0) campo("REBAIXA_PROCEDENCIA_LOTE_AUT").setAsInteger(0);
        contraMarca();
        producaoBloqueada();
    }

private:
    kalvo::data::Field& campo(const char* name) const { return row_.fieldByName(QString::fromLatin1(name)); }
    // Flags and codes are read as double. Comparing them with 0 or 1 by == is exact, because a
    // double holds small whole numbers without rounding.
    double numero(const char* name) const { return campo(name).asFloat(); }
    QString texto(const char* name) const { return campo(name).asString(); }

    // Stops the post after the message the user has already seen.
    [[noreturn]] void para() const { kalvo::abortSilently(); }

    // Must be called before para, which never returns. The edit may be absent, hidden, disabled or
    // closed to focus, and in those cases the focus stays where it was.
    void focaLayout() const
    {
        kalvo::ui::DBEdit* edit = controles_.layoutEtiqueta;
        if (edit && edit->isVisible() && edit->isEnabled() && edit->focusPolicy() != Qt::NoFocus) edit->setFocus();
    }

    void layoutEtiqueta() const
    {
        // What the user sees on the screen wins over the row: the check box decides if there is
        // one, and the field only stands in for a missing control. The layout text below follows
        // the same rule.
        const bool imprime = controles_.imprimeEtiqueta ? controles_.imprimeEtiqueta->isChecked()
                                                        : numero("IMPRIME_ETIQUETA") == 1;
        if (!imprime) return;
        const QString layout = controles_.layoutEtiqueta ? controles_.layoutEtiqueta->text() : texto("LAYOUT_ETIQUETA");
        if (layout.isEmpty()) {
            MessageService::error(
                traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate", "O Layout para etiqueta não foi informado! Por favor, verifique! ")),
                parent_);
            focaLayout();
            para();
        }
        // The text above serves for the empty test and the message, while the lookup takes the
        // number from the row's own field. A result of 0 means inactive and stops the save.
        if (kalvo::plugin::LayoutEtiquetaAtivo(numero("LAYOUT_ETIQUETA")) == 0) {
            MessageService::error(
                traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate", "O Layout (%1) encontra-se inativo! Por favor, verifique! "))
                    .arg(layout),
                parent_);
            focaLayout();
            para();
        }
    }

    void cronologia() const
    {
        if (numero("EXIGENCIA_CRONOLOGIA") != 1) return;
        // Equal months pass, so a range from 6 to 6 is accepted while 6 to 5 is refused. The
        // reason for declassification is looked at only once the range holds.
        if (numero("MES_MAXIMO_CRONOLOGIA") < numero("MES_MININO_CRONOLOGIA")) {
            MessageService::advertencia(traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate",
                                                                 "Faixa de Meses da Exigência \"Cronologia\" inválida !!!\n"
                                                                 "Informe algum mês Final maior do que o Inicial.")),
                                        parent_);
            para();
        }
        // Trimmed first, so a reason made only of spaces counts as missing.
        if (texto("MOTIVO_DESCLASS_CRONOLOGIA").trimmed().isEmpty()) {
            MessageService::advertencia(
                traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate", "É Necessário informar o Motivo de Desclassificação da Cronologia.")),
                parent_);
            para();
        }
    }

    // A row keeps the user and time of its deactivation through later saves; an active row has none.
    void carimboDesativacao() const
    {
        // Clearing both fields when the row is active lets a later deactivation get a fresh stamp.
        // On an inactive row only the user is tested, and user and time are written together, so a
        // row that already names a user keeps its old time as well.
        if (numero("ATIVO") != 0) {
            campo("USUARIO_DESATIVACAO").clear();
            campo("DATA_DESATIVACAO").clear();
        } else if (texto("USUARIO_DESATIVACAO").trimmed().isEmpty()) {
            campo("USUARIO_DESATIVACAO").setAsString(kalvo::plugin::RetornaUsuarioBanco());
            campo("DATA_DESATIVACAO").setAsDateTime(kalvo::plugin::DataHoraServidor());
        }
    }

    void registroAtivo() const
    {
        if (numero("ATIVO") != 1) return;
        // Priority and classification are mandatory only for type P. The uniqueness check after
        // this block runs for active rows of the other types too.
        if (texto("TIPO_DESTINO") == QLatin1String("P")) {
            if (texto("PRIORIDADE").trimmed().isEmpty()) {
                MessageService::advertencia(
                    traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate", "É Necessário informar o campo Prioridade da Procedência!")),
                    parent_);
                para();
            }
            if (texto("CLASSIFICACAO_RASTREABILIDADE").trimmed().isEmpty()) {
                MessageService::advertencia(
                    traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate", "É Necessário informar o campo Classificação da Procedência!")),
                    parent_);
                para();
            }
        }
        classificacaoUnica();
    }

    void classificacaoUnica() const
    {
        const QString classificacao = texto("CLASSIFICACAO_RASTREABILIDADE");
        // An empty classification is no classification: it never matches another row.
        if (classificacao.isEmpty()) return;
        kalvo::data::Query q(connection_);
        q.setSql(classificacaoRepetidaSql());
        q.param(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(numero("ID_DESTINO_ABATE"));
        q.param(QStringLiteral("CLASSIFICACAO_RASTREABILIDADE")).setAsString(classificacao);
        q.open();
        // A single row from the query is enough to stop the save, and its description goes into
        // the message so the user can find the other record.
        if (q.isEmpty()) return;
        MessageService::warning(
            traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate", "Atenção! Já possui uma Procedencia ativa com a mesma classificação, (%1)"))
                .arg(q.fieldByName(QStringLiteral("DESCRICAO")).asString()),
            parent_);
        para();
    }

    void contraMarca() const
    {
        // With the control on, both limits must be above zero. Volume is tested first, so when
        // both are missing the user is told about the volume, and about the weight on the next
        // attempt.
        if (numero("EXIGE_CONTROLE_CONTRA_MARCA") <= 0) return;
        if (numero("VOLUME_MAXIMO_CONTRA_MARCA") <= 0) {
            MessageService::warning(
                traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate", "Atenção! É Necessário informar o Volume Máximo (Contra Marca)")),
                parent_);
            para();
        }
        if (numero("PESO_MAXIMO_CONTRA_MARCA") <= 0) {
            MessageService::warning(
                traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate", "Atenção! É Necessário informar o Peso Máximo (Contra Marca)")),
                parent_);
            para();
        }
    }

    void producaoBloqueada() const
    {
        // With blocking off, ids, codes, descriptions and the note are all emptied, so no sector
        // or reason chosen earlier is saved with a row that no longer blocks production.
        if (numero("GERAR_PRODUCAO_BLOQUEADA") == 0) {
            for (const char* name : {"ID_SETOR_INDUSTRIA", "ID_MOTIVO_BLOQUEIO", "OBSERVACAO_BLOQUEIO",
                                     "CODIGO_SETOR_INDUSTRIA", "CODIGO_MOTIVO_BLOQUEIO", "DESCRICAO_SETOR_INDUSTRIA",
                                     "DESCRICAO_MOTIVO_BLOQUEIO"})
                campo(name).clear();
            return;
        }
        if (texto("CODIGO_SETOR_INDUSTRIA").isEmpty()) {
            MessageService::warning(traduz(QT_TRANSLATE_NOOP("TF_DestinoAbate",
                                                             "Atenção! Está selecionado Gerar Produção Bloqueada e não foi "
                                                             "informado o Setor Responsável.")),
                                    parent_);
            para();
        }
        // The sector is resolved completely before the reason is looked at. If the reason then
        // fails, the sector's id and description are already in the row.
        resolveCodigo(setorAtivoSql(), "CODIGO_SETOR", "CODIGO_SETOR_INDUSTRIA", "ID_SETOR_INDUSTRIA",
                      "DESCRICAO_SETOR_INDUSTRIA",
                      QT_TRANSLATE_NOOP("TF_DestinoAbate", "Setor Responsável inválido ou não esta ativo no Sistema!"));
        if (texto("CODIGO_MOTIVO_BLOQUEIO").isEmpty()) {
            MessageService::warning(traduz(QT_TRANSLATE_NOOP(
                                        "TF_DestinoAbate",
                                        "Atenção! Está selecionado Gerar Produção Bloqueada e não foi informado o Motivo.")),
                                    parent_);
            para();
        }
        resolveCodigo(motivoBloqueioAtivoSql(), "CODIGO_MOTIVO_BLOQUEIO", "CODIGO_MOTIVO_BLOQUEIO",
                      "ID_MOTIVO_BLOQUEIO", "DESCRICAO_MOTIVO_BLOQUEIO",
                      QT_TRANSLATE_NOOP("TF_DestinoAbate", "Motivo Bloqueio inválido ou não esta ativo no Sistema!"));
    }

    // Carries an active entry's code into its id and description; a code that is not a number,
    // names no entry or an inactive one clears both and stops.
    void resolveCodigo(const QStringList& sql, const char* parametro, const char* codigo, const char* id,
                       const char* descricao, const char* invalido) const
    {
        // Text that gives no number skips the query and falls through to the same clearing and
        // message as an unknown code.
        const std::optional<double> valor = kalvo::plugin::toLibraryNumber(texto(codigo));
        bool achou = false;
        if (valor) {
            kalvo::data::Query q(connection_);
            q.setSql(sql);
            q.param(QString::fromLatin1(parametro)).setAsFloat(*valor);
            q.open();
            if (!q.isEmpty()) {
                achou = true;
                campo(descricao).setValue(q.fieldByName(QStringLiteral("DESCRICAO")).value());
                // The same name is used for the query's column and the row's field, so the lookup
                // SQL must return the id under the row's field name. The description is read as
                // DESCRICAO in both lookups.
                campo(id).setValue(q.fieldByName(QString::fromLatin1(id)).value());
            }
        }
        if (achou) return;
        // Cleared before the message because para does not return. The typed code stays, so the
        // user can correct it, but it no longer sits beside the id of another entry.
        campo(descricao).clear();
        campo(id).clear();
        // The caller only marks the text with QT_TRANSLATE_NOOP; the translation happens here, in
        // the language current when the message is shown.
        MessageService::warning(traduz(invalido), parent_);
        para();
    }

    kalvo::data::Dataset& row_;
    kalvo::data::Connection& connection_;
    const ControlesEtiqueta& controles_;
    QWidget* parent_;
};

} // namespace

void validaGravacao(kalvo::data::Dataset& row, kalvo::data::Connection& connection,
                    const ControlesEtiqueta& controles, QWidget* parent)
{
    // The temporary lives until run ends, which keeps its references valid throughout.
    Validacao(row, connection, controles, parent).run();
}

} // namespace kalvo::destino_abate
