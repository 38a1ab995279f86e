#include "tf_destino_abate_detalhe.h"

// Scaffolding: the in-memory table's fields; the grid and the routines come in the next commits.

using kalvo::data::FieldKind;

void TF_DestinoAbateDetalhe::buildProcedenciasTab()
{
    cdsDestinoProcedencia.setObjectName(QStringLiteral("cdsDestinoProcedencia"));
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"), FieldKind::Float);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("ID_DESTINO_ABATE"), FieldKind::Float);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("ID_DESTINO_PROCEDENCIA"), FieldKind::Float);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("PERMITIR"), FieldKind::Integer);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("SIGLA_PROCEDENCIA"), FieldKind::Text, 80);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("DESCRICAO_PROCEDENCIA"), FieldKind::Text, 100);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("CLASSIFICACOES_PERMITIDAS"), FieldKind::Text, 30);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE"), FieldKind::Integer);
}

void TF_DestinoAbateDetalhe::ExcluirProcedenciasDestinoAbate(double) {}
void TF_DestinoAbateDetalhe::CarregaProcedencias(double) {}
void TF_DestinoAbateDetalhe::MarcaProcedencias(const QString&) {}
void TF_DestinoAbateDetalhe::b_SelecionarTodosClick() {}
void TF_DestinoAbateDetalhe::b_DesmarcarTodosClick() {}
void TF_DestinoAbateDetalhe::b_InverterSelecaoClick() {}
void TF_DestinoAbateDetalhe::cdsDestinoProcedenciaAfterScroll() {}
