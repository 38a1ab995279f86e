#include "tf_erro.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "data_module.h"
#include <QMessageBox>

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    resize(479, 208);
}

QString TF_Erro::textFor(const QString& technicalMessage)
{
    try {
        kalvo::data::Query q(kalvo::plugin::Data_Base(), QStringLiteral("SELECT pkg_erro_mensagem_erro(:mensagem) AS MENSAGEM"));
        q.param(QStringLiteral("mensagem")).setAsString(technicalMessage);
        q.open();
        if (!q.isEmpty() && !q.fieldByName(QStringLiteral("MENSAGEM")).isNull())
            return q.fieldByName(QStringLiteral("MENSAGEM")).asString();
    } catch (...) {
        // Without the translation the technical text is still better than nothing.
    }
    return technicalMessage;
}

void TF_Erro::Translate(const std::exception& error)
{
    const auto* own = dynamic_cast<const kalvo::Error*>(&error);
    sMensagemTecnica = own ? own->message() : QString::fromUtf8(error.what());
    QMessageBox::warning(parentWidget(), windowTitle(), textFor(sMensagemTecnica));
}
