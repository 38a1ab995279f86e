#include "tf_destino_abate_detalhe.h"

// Scaffolding: the lookups and code checks come in the next commits.

void TF_DestinoAbateDetalhe::b_LayoutClick() {}
void TF_DestinoAbateDetalhe::btnMotivoClick() {}
void TF_DestinoAbateDetalhe::btnSetorResponsavelClick() {}
void TF_DestinoAbateDetalhe::btnMotivoBloqueioClick() {}
void TF_DestinoAbateDetalhe::BEtqCouroClick() {}
void TF_DestinoAbateDetalhe::DBEdit4Exit() {}
void TF_DestinoAbateDetalhe::DBEditLayoutEtqExit() {}
void TF_DestinoAbateDetalhe::edtMotivoCronologiaExit() {}
void TF_DestinoAbateDetalhe::edtSetorResponsavelExit() {}
void TF_DestinoAbateDetalhe::edtMotivoBloqueioExit() {}
void TF_DestinoAbateDetalhe::edtTempoParadaExit() {}
QString TF_DestinoAbateDetalhe::edtTempoParadaPropertiesValidate(const QString&) { return {}; }
