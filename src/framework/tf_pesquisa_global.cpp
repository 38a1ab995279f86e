#include "tf_pesquisa_global.h"

namespace {
void setUpLookupWindow(QDialog& dialog, const char* objectName)
{
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setWindowTitle(QStringLiteral("Pesquisa "));
    dialog.resize(560, 380);
}
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : QDialog(parent) { setUpLookupWindow(*this, "F_PesquisaGlobal5"); }
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : QDialog(parent) { setUpLookupWindow(*this, "F_PesquisaGlobal2"); }
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : QDialog(parent)
{
    setUpLookupWindow(*this, "F_PesquisaGlobal5Report");
}
