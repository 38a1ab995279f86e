/*
 * Walks the text one character at a time, the parity of the position deciding whether a class
 * letter or a separator is expected there.
 */
#include "classificacao_chile.h"
#include "ui/message_service.h"
#include <QCoreApplication>

namespace kalvo::destino_abate {

bool validaColunaClassificacaoChile(const QString& pString, QWidget* parent)
{
    static const QString classes = QStringLiteral("VCUON");
    bool result = true;
    for (qsizetype i = 1; i <= pString.size(); ++i) {
        // Trimming turns a blank into an empty string, and contains() is true for an empty string,
        // hence the separate isEmpty() test below.
        const QString c = QString(pString.at(i - 1)).trimmed();
        // In "VC", position 1 accepts the V and position 2 warns, because C is not ";".
        const bool even = i % 2 == 0;
        if (c != QLatin1String(";") && even) {
            kalvo::ui::MessageService::warning(
                QCoreApplication::translate("TF_DestinoAbate",
                                            "Atenção! Caracter na posição %1 inválido, é necessário informar \";\" ")
                    .arg(i),
                parent);
            result = false;
        } else if ((c.isEmpty() || !classes.contains(c)) && !even) {
            kalvo::ui::MessageService::warning(
                QCoreApplication::translate(
                    "TF_DestinoAbate",
                    "Atenção! Caracter na posição %1 inválido, é necessário informar os Valores \"V;C;U;O;N\"")
                    .arg(i),
                parent);
            result = false;
        }
    }
    return result;
}

} // namespace kalvo::destino_abate
